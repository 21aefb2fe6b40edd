/*
 * Composes the full-screen title pictures and the help sheet with cairo. The scenes are painted
 * from back to front on one canvas: sky, ridges, a totem pole, figures in the logo, lettering, and
 * a vignette over the lot, so the order of the calls decides what hides what. The helpers share
 * the fixed screen size kW by kH, while the help sheet has its own size and borrows its button
 * pictures from paintHudGlyph. Each finished canvas goes to the AssetWriter as a PNG.
 */
#include "TitleImages.h"

#include "CharacterLook.h"
#include "CharacterPainter.h"
#include "Paint.h"
#include "UiImages.h"

#include <cmath>
#include <string>

using art::Color;

namespace {

constexpr int kW = 640, kH = 360;
const char* const kTitleFont = "NanumSquareRoundEB.ttf";
const char* const kBold = "NanumGothicExtraBold.ttf";
const char* const kRegular = "NanumGothic.ttf";

// The blend ends at 72% of the height, y = 259 of 360, and the horizon colour stays flat below
// that, where the ridges are painted.
void sky(cairo_t* cr, const Color& top, const Color& horizon) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, kH);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.72, horizon.r, horizon.g, horizon.b);
    cairo_pattern_add_color_stop_rgb(p, 1, horizon.r, horizon.g, horizon.b);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

/// A rolling ridge line across the picture at height y.
void hills(cairo_t* cr, double y, double amplitude, double phase, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    // 640 is a multiple of 8, so the last point falls exactly on the right edge and the outline
    // closes without a gap.
    for (int x = 0; x <= kW; x += 8) {
        // Two sines of different wavelength keep the ridge from looking regular. The swing is at
        // most 1.4 times the amplitude: y = 250 with amplitude 14 stays between 230.4 and 269.6.
        const double h = y + std::sin(x * 0.011 + phase) * amplitude + std::sin(x * 0.027 + phase * 2) * amplitude * 0.4;
        cairo_line_to(cr, x, h);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    art::fill(cr, c);
}

void title(cairo_t* cr, const std::string& s, double size, double y, const Color& top, const Color& bottom) {
    const double width = art::textWidth(cr, kTitleFont, size, s);
    // cairo_text_path starts at the left end of the text, unlike the centred art::text calls, so
    // the left edge is worked out from the measured width to make the layers coincide.
    const double x = kW / 2.0 - width / 2;
    art::text(cr, kTitleFont, size, s, kW / 2.0 + 3, y + 5, art::Align::Center, Color::hex(0x000000, 0.45));
    art::text(cr, kTitleFont, size, s, kW / 2.0, y, art::Align::Center, Color::hex(0x2a1410), Color::hex(0x2a1410), 10);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    // Takes the font and size currently set on the context. No font is set in this function, so it
    // relies on the art calls above leaving the title font selected.
    cairo_text_path(cr, s.c_str());
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - size * 0.8, 0, y);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // A light rim along the top of the letters.
    cairo_save(cr);
    // Limits the rim to the upper part of the letters. For size 86 on baseline 166 the band runs
    // from y = 80 to about 116. The clip lasts until cairo_restore.
    cairo_rectangle(cr, 0, y - size, kW, size * 0.42);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    art::fill(cr, Color{1, 1, 1, 0.25});
    cairo_restore(cr);
}

void totemPole(cairo_t* cr, double x, double base, double scale, const Color& ink) {
    const double w = 34 * scale, segment = 40 * scale;
    for (int k = 0; k < 4; ++k) {
        // Segments stack upwards from the base, so the pole is 160 * scale high.
        const double y = base - (k + 1) * segment;
        art::roundedRect(cr, x - w / 2, y, w, segment, 6 * scale);
        art::fill(cr, ink);
    }
    // The sign mirrors the wing to the other side; both hang on the top segment.
    for (int s : {-1, 1}) {
        const double xy[] = {x + s * w / 2, base - 3.6 * segment, x + s * w * 1.6, base - 3.9 * segment,
                             x + s * w / 2, base - 3.1 * segment};
        art::polygon(cr, xy, 3);
        art::fill(cr, ink);
    }
}

void vignette(cairo_t* cr) {
    // Clear up to 126 pixels from the centre and darkest at 397. The corners lie 367 pixels out,
    // so they get an alpha of about 0.49 rather than the full 0.55.
    cairo_pattern_t* p = cairo_pattern_create_radial(kW / 2.0, kH / 2.0, kH * 0.35, kW / 2.0, kH / 2.0, kW * 0.62);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.55);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Paints the look with this name so that its column 64 lands on x and its foot line on feet. A
// name that matches no look draws nothing.
void hero(cairo_t* cr, const std::string& name, double x, double feet, double scale, Facing facing) {
    for (const CharacterLook& look : characterLooks()) {
        if (look.name != name) continue;
        cairo_save(cr);
        // The translation comes before the scaling, so the offsets inside the figure have to be
        // multiplied by scale here.
        cairo_translate(cr, x - 64 * scale, feet - CharacterPainter::kFeetY * scale);
        cairo_scale(cr, scale, scale);
        CharacterPainter(look).paint(cr, facing, Motion::Hold, 0);
        cairo_restore(cr);
    }
}

void writeLogo(AssetWriter& out) {
    art::Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    sky(cr, Color::hex(0x3a2a5a), Color::hex(0xf0a050));
    art::glow(cr, 470, 250, 150, Color::hex(0xffe0a0, 0.7));
    hills(cr, 250, 14, 0.5, Color::hex(0x8a5a5a));
    hills(cr, 280, 12, 2.0, Color::hex(0x5a4a4a));
    totemPole(cr, 78, 300, 0.8, Color::hex(0x2e2030));
    // This nearest ridge comes after the pole to bury its foot: at x = 78 the ridge is near y =
    // 295, above the pole's base at 300.
    hills(cr, 305, 8, 4.0, Color::hex(0x3a3038));
    hero(cr, "user", 505, 318, 1.6, Facing::West);
    hero(cr, "goblin", 420, 322, 1.3, Facing::East);
    title(cr, "Totembound", 86, 166, Color::hex(0xffe890), Color::hex(0xe0801a));
    art::text(cr, kBold, 18, "Collect every totem. Wear their power.", kW / 2.0, 214, art::Align::Center,
              Color::hex(0xfff4e0), Color::hex(0x2a1410), 4);
    vignette(cr);
    out.png(c, "Images/logo.png");
}

void writeActTitle(AssetWriter& out, int act, const std::string& places, const Color& top, const Color& horizon,
                   const Color& ridge) {
    art::Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    sky(cr, top, horizon);
    // The act number shifts the phases, so each act gets a different skyline from the same code.
    hills(cr, 270, 16, act * 1.7, ridge);
    hills(cr, 300, 10, act * 3.1, ridge.darker(0.35));
    totemPole(cr, act == 1 ? 540 : 100, 318, 0.9, ridge.darker(0.6));
    title(cr, "Act " + std::to_string(act), 104, 190, Color::hex(0xfff0b0), Color::hex(0xe89a2a));
    art::text(cr, kBold, 20, places, kW / 2.0, 236, art::Align::Center, Color::hex(0xfff4e0), Color::hex(0x1a1010), 4);
    vignette(cr);
    out.png(c, "Images/act" + std::to_string(act) + "_title.png");
}

void writeHelp(AssetWriter& out) {
    constexpr int w = 255, h = 288;
    art::Canvas c(w, h);
    cairo_t* cr = c.cr();
    art::roundedRect(cr, 1, 1, w - 2, h - 2, 8);
    art::shade(cr, Color::hex(0xf4ead2), 1.6);
    struct Row {
        HudGlyph glyph;
        const char* english;
        const char* korean;
    };
    static const Row rows[] = {
        {HudGlyph::Joystick, "Move (arrow keys)", "이동 (방향키)"},
        {HudGlyph::Attack, "Attack, talk (A key)", "공격, 대화 (A 키)"},
        {HudGlyph::Fever, "Fever when the gauge is full", "게이지가 차면 피버"},
        {HudGlyph::Pickup, "Pick up items", "아이템 줍기"},
        {HudGlyph::Save, "Save the game", "저장"},
        {HudGlyph::Menu, "Menu: stats, items, totems", "메뉴: 능력치, 아이템, 토템"},
    };
    // Six rows share the height left by 8-pixel margins, 272 / 6 = 45.3 each. The 6 here and in
    // the loop must match the number of rows in the table.
    const double rowH = (h - 16) / 6.0;
    for (int i = 0; i < 6; ++i) {
        const double y = 8 + i * rowH;
        cairo_save(cr);
        cairo_translate(cr, 10, y + 4);
        paintHudGlyph(cr, rows[i].glyph, 36);
        cairo_restore(cr);
        art::text(cr, kBold, 13, rows[i].english, 56, y + 20, art::Align::Left, Color::hex(0x3a2a20));
        art::text(cr, kRegular, 12, rows[i].korean, 56, y + 37, art::Align::Left, Color::hex(0x6a5040));
        // No separator after the last row, which ends at the margin.
        if (i < 5) art::limb(cr, 12, y + rowH, w - 12, y + rowH, 1, Color::hex(0xd8c8a8), 0);
    }
    out.png(c, "Images/help.png");
}

} // namespace

void writeTitleImages(AssetWriter& out) {
    writeLogo(out);
    writeActTitle(out, 1, "Prairie  ·  Dungeon  ·  Temple", Color::hex(0x2a4a7a), Color::hex(0xe8c070),
                  Color::hex(0x4a6a3a));
    writeActTitle(out, 2, "Forest  ·  Old temple  ·  Cemetery", Color::hex(0x1e1a30), Color::hex(0x8a5a7a),
                  Color::hex(0x2a3a30));
    writeHelp(out);
}
