/*
 * Draws the interface art with cairo: on-screen controls, bars, icons, menu tabs and buttons.
 * Small painters draw one shape on a given context, mostly in fractions of a size, and know
 * nothing about files. writeHudImages and writeMenuImages create a canvas per picture, draw on it
 * directly or through a painter, and hand it to save. paintHudGlyph runs the same painters on a
 * caller's context, so another picture can show the controls as they look in play. Within a
 * canvas, later shapes cover earlier ones.
 */
#include "UiImages.h"

#include "Paint.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using art::Color;

namespace {

constexpr double kPi = 3.14159265358979323846;
const Color kBrass = Color::hex(0xc89a4a);
const Color kWoodDark = Color::hex(0x4a3224);
const Color kPanel = Color::hex(0x2e2430);
const Color kParchment = Color::hex(0xf2e6c8);

// Names are relative to Images/ and may contain a subfolder, as the totem category icon does.
void save(AssetWriter& out, const art::Canvas& c, const std::string& name) { out.png(c, "Images/" + name); }

// --- bars: a rimmed trough; fills are one pixel smaller on every side, as the bar sprite insets them.

void paintTrough(cairo_t* cr, double w, double h) {
    // A radius of half the height gives fully round ends. The second shape repeats this one pixel
    // further in, which leaves the dark rim.
    art::roundedRect(cr, 0, 0, w, h, h / 2);
    art::fill(cr, Color::hex(0x1e1418));
    art::roundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2);
    art::fill(cr, Color::hex(0x4a3e44));
}

// Paints a square-cornered fill over the whole canvas: lighter at the top, the plain colour at 45%
// of the height, darker at the bottom.
void paintFill(cairo_t* cr, double w, double h, const Color& c, bool shine) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    const Color hi = c.lighter(0.45), lo = c.darker(0.2);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    if (shine) {
        // Slanted stripes 4 pixels wide, one every 10 pixels, each leaning 3 pixels to the left on
        // its way down. A 98-pixel fill gets ten, starting at x = 4, 14 and so on up to 94.
        for (double x = 4; x < w; x += 10) {
            const double xy[] = {x, 0, x + 4, 0, x + 1, h, x - 3, h};
            art::polygon(cr, xy, 4);
            art::fill(cr, Color{1, 1, 1, 0.35});
        }
    }
}

// Writes one trough and any number of fills that fit inside it. A 100 by 10 trough gets fills of
// 98 by 8, leaving its one-pixel rim visible around them.
void writeBar(AssetWriter& out, const std::string& bg, int w, int h, const std::vector<std::pair<std::string, Color>>& fills,
              bool shine = false) {
    art::Canvas trough(w, h);
    paintTrough(trough.cr(), w, h);
    save(out, trough, bg);
    for (const auto& [name, color] : fills) {
        art::Canvas fill(w - 2, h - 2);
        // The shine flag is only a permission: the file name must also contain "FeverFever". In
        // the big bar set one of the four fills qualifies, and renaming that file would lose its
        // stripes.
        paintFill(fill.cr(), w - 2, h - 2, color, shine && name.find("FeverFever") != std::string::npos);
        save(out, fill, name);
    }
}

// --- round buttons

void paintRoundButton(cairo_t* cr, double size, const Color& face) {
    // The 2-pixel margin leaves room for the shadow. At size 80 the radius is 38, and the shadow,
    // moved down by 1.5, ends at 79.5, just inside the canvas.
    const double c = size / 2, r = size / 2 - 2;
    art::ellipse(cr, c, c + 1.5, r, r);
    art::fill(cr, Color::hex(0x000000, 0.3));
    art::ellipse(cr, c, c, r, r);
    art::shadeRound(cr, kBrass, 2);
    // The face is smaller than the brass disc below it by 8% of the size, which leaves a brass
    // ring around it.
    art::ellipse(cr, c, c, r - size * 0.08, r - size * 0.08);
    art::shadeRound(cr, face, 1.4);
}

// Draws just the highlight, without a button under it. Centre and outer radius are the same as in
// paintRoundButton, so the picture fits when laid over a button of the same size.
void paintPressedOverlay(cairo_t* cr, double size) {
    const double c = size / 2, r = size / 2 - 2;
    art::ellipse(cr, c, c, r, r);
    art::fill(cr, Color{1, 1, 0.85, 0.35});
    art::ellipse(cr, c, c, r - 1, r - 1);
    art::stroke(cr, Color::hex(0xfff0a0), 3);
}

// c is the centre on both axes. The sword is laid out upright around the origin, and the turn of
// 45 degrees then points its tip to the upper right.
void paintSwordGlyph(cairo_t* cr, double c, double len) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, kPi / 4);
    // Lengths follow len, but the blade width of 7 and the guard width of 20 are fixed pixels, so
    // a small sword looks stouter than a large one.
    const double xy[] = {-3.5, len * 0.25, -3.5, -len * 0.45, 0, -len * 0.58, 3.5, -len * 0.45, 3.5, len * 0.25};
    art::polygon(cr, xy, 5);
    art::shade(cr, Color::hex(0xe8ecf2), 1.6);
    art::roundedRect(cr, -10, len * 0.22, 20, 5, 2);
    art::shade(cr, Color::hex(0xe0b040), 1.4);
    art::limb(cr, 0, len * 0.3, 0, len * 0.5, 4, Color::hex(0x6a4428), 1.4);
    cairo_restore(cr);
}

// --- joystick: a pad with four arrows; the directional pictures light one of them.

enum class Lit { None, Up, Right, Down, Left };

void paintJoystick(cairo_t* cr, double size, Lit lit) {
    const double c = size / 2;
    art::ellipse(cr, c, c, c - 2, c - 2);
    art::fill(cr, Color::hex(0x1a1420, 0.45));
    art::ellipse(cr, c, c, c - 3, c - 3);
    art::stroke(cr, Color::hex(0xf2e6c8, 0.7), 3);
    art::ellipse(cr, c, c, c * 0.32, c * 0.32);
    art::shadeRound(cr, Color::hex(0xb8a890), 2);
    // The position in this list is the number of clockwise quarter turns from straight up, so it
    // must match the rotation in the loop: k = 1 turns the arrow to the right.
    static constexpr Lit order[] = {Lit::Up, Lit::Right, Lit::Down, Lit::Left};
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, k * kPi / 2);
        // Describes the upward arrow around the pad's centre. On a 120-pixel pad the tip is 54
        // pixels from the centre and the base 36, between the knob and the outer ring.
        const double xy[] = {0, -c * 0.9, c * 0.2, -c * 0.6, -c * 0.2, -c * 0.6};
        art::polygon(cr, xy, 3);
        if (order[k] == lit) {
            // Ends the save made at the top of the loop and opens a new one with the same
            // transform. The restore after the branch closes whichever one is open, so saves and
            // restores stay paired for both kinds of arrow.
            cairo_restore(cr);
            cairo_save(cr);
            cairo_translate(cr, c, c);
            cairo_rotate(cr, k * kPi / 2);
            // The glow goes down first and the arrow is built again after it, so the bright arrow
            // lies on top of its own halo.
            art::glow(cr, 0, -c * 0.72, c * 0.35, Color::hex(0xffe060, 0.8));
            art::polygon(cr, xy, 3);
            art::shade(cr, Color::hex(0xffd040), 1.6);
        } else {
            art::shade(cr, Color::hex(0xf2e6c8, 0.85), 1.4);
        }
        cairo_restore(cr);
    }
}

void paintIconFlame(cairo_t* cr, double s) {
    const double c = s / 2;
    art::glow(cr, c, c + 2, s * 0.45, Color::hex(0xffb040, 0.6));
    cairo_new_path(cr);
    cairo_move_to(cr, c, s * 0.08);
    // One closed outline: the right side down to the bottom, the left side up to 0.3 of the
    // height, a dip inwards, and a last curve back to the tip. The dip makes the second, smaller
    // tongue.
    cairo_curve_to(cr, c + s * 0.4, s * 0.4, c + s * 0.38, s * 0.9, c, s * 0.92);
    cairo_curve_to(cr, c - s * 0.38, s * 0.9, c - s * 0.4, s * 0.5, c - s * 0.12, s * 0.3);
    cairo_curve_to(cr, c - s * 0.1, s * 0.45, c - s * 0.02, s * 0.5, c + s * 0.02, s * 0.55);
    cairo_curve_to(cr, c, s * 0.35, c - s * 0.05, s * 0.2, c, s * 0.08);
    cairo_close_path(cr);
    art::shade(cr, Color::hex(0xff7a1a), 1.8);
    art::ellipse(cr, c, s * 0.7, s * 0.14, s * 0.18);
    art::fill(cr, Color::hex(0xfff0a0));
}

void paintIconHand(cairo_t* cr, double s) {
    // A pouch with a coin and an arrow into it: pick up.
    const Color leather = Color::hex(0xb07a44);
    art::roundedRect(cr, s * 0.18, s * 0.42, s * 0.64, s * 0.48, s * 0.16);
    art::shade(cr, leather, 1.8);
    art::limb(cr, s * 0.25, s * 0.47, s * 0.75, s * 0.47, s * 0.08, leather.darker(0.25), 1);
    art::ellipse(cr, s * 0.5, s * 0.68, s * 0.12, s * 0.12);
    art::shadeRound(cr, Color::hex(0xf0c040), 1.2);
    // A downward arrow whose tip, at 0.4 of the size, stops just above the pouch's top edge at
    // 0.42. The points run from the tip up the left side, across the shaft and down the right.
    const double xy[] = {s * 0.5, s * 0.4, s * 0.32, s * 0.22, s * 0.43, s * 0.22, s * 0.43, s * 0.04,
                         s * 0.57, s * 0.04, s * 0.57, s * 0.22, s * 0.68, s * 0.22};
    art::polygon(cr, xy, 7);
    art::shade(cr, Color::hex(0x7ae07a), 1.5);
}

void paintIconScroll(cairo_t* cr, double s) {
    // A book with a quill: save.
    art::roundedRect(cr, s * 0.14, s * 0.2, s * 0.6, s * 0.68, s * 0.06);
    art::shade(cr, Color::hex(0x3a62b0), 1.8);
    art::roundedRect(cr, s * 0.2, s * 0.24, s * 0.5, s * 0.6, s * 0.04);
    art::shade(cr, kParchment, 1.2);
    // Lines of writing at 0.36, 0.46, 0.56 and 0.66 of the size, all within the page, which spans
    // 0.24 to 0.84.
    for (int k = 0; k < 4; ++k) art::limb(cr, s * 0.27, s * (0.36 + k * 0.1), s * 0.6, s * (0.36 + k * 0.1), 1.2, Color::hex(0x8a7a6a), 0);
    cairo_new_path(cr);
    // The quill is two curves between the nib on the page and the feather's tip at the upper
    // right. They bow by different amounts, and the gap between them is the feather's width.
    cairo_move_to(cr, s * 0.5, s * 0.8);
    cairo_curve_to(cr, s * 0.62, s * 0.5, s * 0.8, s * 0.25, s * 0.92, s * 0.08);
    cairo_curve_to(cr, s * 0.86, s * 0.35, s * 0.7, s * 0.6, s * 0.5, s * 0.8);
    cairo_close_path(cr);
    art::shade(cr, Color::hex(0xf4f0e8), 1.4);
}

void paintIconQuestion(cairo_t* cr, double s) {
    // The y value is the text's baseline, not its middle; 0.84 of the size puts a glyph of this
    // height roughly in the centre of the icon.
    art::text(cr, "NanumGothicExtraBold.ttf", s * 0.85, "?", s / 2, s * 0.84, art::Align::Center, Color::hex(0xfff4d0),
              Color::hex(0x3a2a20), 3.5);
}

void paintMenuIcon(cairo_t* cr, double w, double h) {
    art::roundedRect(cr, 1, 1, w - 2, h - 2, 6);
    art::shade(cr, kWoodDark.lighter(0.15), 1.6);
    for (int k = 0; k < 3; ++k) {
        // Three bars centred on the middle of the button: at height 26 they lie at 7.8, 13 and
        // 18.2.
        const double y = h * (0.3 + k * 0.2);
        art::limb(cr, w * 0.25, y, w * 0.75, y, 2.6, kParchment, 0.8);
    }
}

/// The top-left panel behind the hero's portrait and bars.
void paintUserPanel(cairo_t* cr, double w, double h) {
    // The only rounded corner is the lower right one, because the other sides sit against the
    // edges of the screen's top-left corner.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h - 22);
    cairo_curve_to(cr, w, h - 6, w - 6, h, w - 22, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    art::fill(cr, kPanel.withAlpha(0.62));
    cairo_new_path(cr);
    // The rim is an open path along the right and bottom sides, so no line appears at the top or
    // left. It runs one pixel inside the panel, which keeps the whole 2-pixel stroke on the
    // canvas.
    cairo_move_to(cr, w - 1, 0);
    cairo_line_to(cr, w - 1, h - 22);
    cairo_curve_to(cr, w - 1, h - 7, w - 7, h - 1, w - 22, h - 1);
    cairo_line_to(cr, 0, h - 1);
    art::stroke(cr, kBrass.withAlpha(0.9), 2);
}

} // namespace

// Writes the pictures shown during play: joystick, buttons, icons, bars and the marks under units.
// File names are fixed here, and each picture gets its own canvas, so nothing drawn for one
// carries over to the next.
void writeHudImages(AssetWriter& out) {
    {   // joystick and its four lit arrows. The game shows Joystick_West.png while the stick points
        // east and Joystick_East.png while it points west, so those two light the arrow the
        // player pushes, not the one in their names.
        static const std::pair<const char*, Lit> pads[] = {{"Joystick.png", Lit::None}, {"Joystick_North.png", Lit::Up},
                                                           {"Joystick_South.png", Lit::Down}, {"Joystick_West.png", Lit::Right},
                                                           {"Joystick_East.png", Lit::Left}};
        for (const auto& [name, lit] : pads) {
            art::Canvas c(120, 120);
            paintJoystick(c.cr(), 120, lit);
            save(out, c, name);
        }
    }
    {   // the hero's heading arrow and the ring around him
        art::Canvas arrow(96, 96);
        // The arrow sits at the top of a square with the same size and centre as the ring's below,
        // so the two pictures line up when laid over each other. Its tip is at y = 2 and the
        // ring's top at y = 8.
        const double xy[] = {48, 2, 60, 18, 52, 16, 52, 24, 44, 24, 44, 16, 36, 18};
        art::polygon(arrow.cr(), xy, 7);
        art::shade(arrow.cr(), Color::hex(0xffe060), 1.6);
        save(out, arrow, "directionOfJoystick.png");
        art::Canvas ring(96, 96);
        // Six pixels drawn, five left out. The array is a temporary that lives until the end of
        // this statement, which is enough because cairo copies the dash pattern. It has to be set
        // before the stroke.
        cairo_set_dash(ring.cr(), std::array<double, 2>{6, 5}.data(), 2, 0);
        art::ellipse(ring.cr(), 48, 48, 40, 40);
        art::stroke(ring.cr(), Color::hex(0xfff4d0, 0.9), 2.4);
        save(out, ring, "boundaryOfJoystick.png");
    }
    {
        art::Canvas attack(80, 80);
        paintRoundButton(attack.cr(), 80, Color::hex(0xc8402a));
        paintSwordGlyph(attack.cr(), 40, 44);
        save(out, attack, "BtnAttack.png");
        art::Canvas attackPressed(80, 80);
        // The canvas holds the highlight alone, so this picture has to be shown together with
        // BtnAttack.png. The slot and its pressed picture below form the same kind of pair.
        paintPressedOverlay(attackPressed.cr(), 80);
        save(out, attackPressed, "BtnAttack_selected.png");
        art::Canvas slot(50, 50);
        paintRoundButton(slot.cr(), 50, Color::hex(0x3a3048));
        save(out, slot, "BtnPotionBg.png");
        art::Canvas slotPressed(50, 50);
        paintPressedOverlay(slotPressed.cr(), 50);
        save(out, slotPressed, "PotionSelected.png");
    }
    {
        // These icons have no button face of their own. The slot button is written separately, and
        // paintHudGlyph puts the two together when one picture must show both.
        art::Canvas fever(36, 36), pickup(36, 36), book(36, 36), question(36, 36);
        paintIconFlame(fever.cr(), 36);
        paintIconHand(pickup.cr(), 36);
        paintIconScroll(book.cr(), 36);
        paintIconQuestion(question.cr(), 36);
        save(out, fever, "feverIcon.png");
        save(out, pickup, "pickupItemIcon.png");
        save(out, book, "saveIcon.png");
        save(out, question, "questionMark.png");
        art::Canvas menu(36, 26);
        paintMenuIcon(menu.cr(), 36, 26);
        save(out, menu, "iconMenu.png");
        art::Canvas panel(150, 72);
        paintUserPanel(panel.cr(), 150, 72);
        save(out, panel, "UiUserDataBg.png");
    }
    // Four fills share this trough, each 98 by 8. Shine is allowed for the set, but the name test
    // in writeBar applies it to the FeverFever fill alone.
    writeBar(out, "BarBg_Big.png", 100, 10,
             {{"BarAmountGreen_Big.png", Color::hex(0x4ac84a)}, {"BarAmountBlue_Big.png", Color::hex(0x3a8ae8)},
              {"BarAmountFever_Big.png", Color::hex(0xf08a2a)}, {"BarAmountFeverFever_Big.png", Color::hex(0xffd030)}},
             true);
    writeBar(out, "BarBg.png", 44, 6,
             {{"BarAmountYellow.png", Color::hex(0xf0d030)}, {"BarAmountGreen.png", Color::hex(0x4ac84a)}});
    // The same trough painter at a small size: the rim takes 2 of the 6 pixels in height, leaving
    // fills of 38 by 4.
    writeBar(out, "lifeBarBg.png", 40, 6,
             {{"lifeBarBarRed.png", Color::hex(0xe8382a)}, {"lifeBarBarGreen.png", Color::hex(0x4ac84a)},
              {"lifeBarBarOrange.png", Color::hex(0xf08a1a)}});
    writeBar(out, "ClassExpBarBg.png", 100, 10, {{"ClassExpBarAmount.png", Color::hex(0xe8c83a)}});
    {   // under every unit: a soft shadow, and a marker the game tints by side
        art::Canvas shadow(48, 32);
        // Dark in the middle and fully clear at radius 20, where the filled circle ends, so the
        // shadow has no visible edge.
        cairo_pattern_t* p = cairo_pattern_create_radial(24, 16, 2, 24, 16, 20);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.75);
        cairo_pattern_add_color_stop_rgba(p, 0.7, 0, 0, 0, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
        cairo_save(shadow.cr());
        // Flattens around the shadow's centre: move the centre to the origin, scale, move back.
        // The radius of 20 becomes 8.4 vertically, so the shadow covers y = 7.6 to 24.4. Scaling
        // alone would also pull the centre up from 16 to 6.7.
        cairo_translate(shadow.cr(), 24, 16);
        cairo_scale(shadow.cr(), 1, 0.42);
        cairo_translate(shadow.cr(), -24, -16);
        // Cairo fixes a pattern to the transform in force when it is set as the source. Setting it
        // after the scaling squashes the gradient together with the circle; set earlier, it would
        // stay round.
        cairo_set_source(shadow.cr(), p);
        cairo_arc(shadow.cr(), 24, 16, 20, 0, 2 * kPi);
        cairo_fill(shadow.cr());
        cairo_restore(shadow.cr());
        cairo_pattern_destroy(p);
        save(out, shadow, "Shadow.png");
        art::Canvas cell(32, 32);
        art::roundedRect(cell.cr(), 2, 2, 28, 28, 6);
        // White, so that a multiplying tint gives the tint's own colour. The faint inside and the
        // nearly solid border keep their difference in alpha.
        art::fill(cell.cr(), Color{1, 1, 1, 0.25});
        art::roundedRect(cell.cr(), 2, 2, 28, 28, 6);
        art::stroke(cell.cr(), Color{1, 1, 1, 0.95}, 2);
        save(out, cell, "CellIndication.png");
    }
}

namespace {

// Draws the plate behind a menu symbol, which comes from a separate picture. The closing button
// uses the same plate at a lower height. A selected tab has a brighter, thicker border and a glow
// painted over everything else.
void paintTab(cairo_t* cr, double w, double h, bool selected) {
    art::roundedRect(cr, 1, 1, w - 2, h - 2, 8);
    art::shade(cr, selected ? Color::hex(0x7a4a2a) : Color::hex(0x5a4038), 2);
    art::roundedRect(cr, 4, 4, w - 8, h - 8, 6);
    art::stroke(cr, selected ? Color::hex(0xffd060) : kBrass.withAlpha(0.6), selected ? 2.4 : 1.2);
    if (selected) art::glow(cr, w / 2, h / 2, w * 0.5, Color::hex(0xffc040, 0.25));
}

// Draws the symbol for one stat inside a square of side s. The comparison is by exact text,
// including the spelling "deffence", and a kind that matches no branch becomes the leaf.
void paintStatGlyph(cairo_t* cr, const std::string& kind, double s) {
    const double c = s / 2;
    if (kind == "strength") {
        cairo_save(cr);
        cairo_translate(cr, c, c);
        cairo_rotate(cr, kPi / 4);
        // The same upright-then-turned layout as paintSwordGlyph, but here the widths follow s as
        // well: at 24 pixels the blade is 4.3 wide. Fixed widths would swamp so small an icon.
        const double xy[] = {-s * 0.09, s * 0.1, -s * 0.09, -s * 0.36, 0, -s * 0.46, s * 0.09, -s * 0.36, s * 0.09, s * 0.1};
        art::polygon(cr, xy, 5);
        art::shade(cr, Color::hex(0xe8ecf2), 1.2);
        art::roundedRect(cr, -s * 0.25, s * 0.08, s * 0.5, s * 0.12, 1);
        art::shade(cr, Color::hex(0xc8502a), 1.1);
        art::limb(cr, 0, s * 0.22, 0, s * 0.42, s * 0.1, Color::hex(0x6a4428), 1);
        cairo_restore(cr);
    } else if (kind == "constitution") {
        cairo_new_path(cr);
        cairo_move_to(cr, c, s * 0.88);
        // Starts from the point at the bottom. The two curves are mirror images that meet in the
        // notch at 0.3 of the height, and the high control points swell into the lobes.
        cairo_curve_to(cr, s * 0.05, s * 0.5, s * 0.1, s * 0.1, c, s * 0.3);
        cairo_curve_to(cr, s * 0.9, s * 0.1, s * 0.95, s * 0.5, c, s * 0.88);
        cairo_close_path(cr);
        art::shade(cr, Color::hex(0xe8304a), 1.4);
        art::gloss(cr, s * 0.32, s * 0.35, s * 0.1, s * 0.07, 0.8);
    } else if (kind == "wisdom") {
        art::ellipse(cr, c, c, s * 0.38, s * 0.38);
        art::shadeRound(cr, Color::hex(0x4a6ae8), 1.4);
        // A four-pointed star, listed clockwise from the top. Tips 0.28 of s from the centre
        // alternate with inner corners 0.08 away on both axes; at 24 pixels the tips reach 6.7
        // pixels and stay inside the 9.1-pixel disc.
        const double xy[] = {c, s * 0.22, c + s * 0.08, c - s * 0.08, c + s * 0.28, c, c + s * 0.08, c + s * 0.08,
                             c, s * 0.78, c - s * 0.08, c + s * 0.08, c - s * 0.28, c, c - s * 0.08, c - s * 0.08};
        art::polygon(cr, xy, 8);
        art::fill(cr, Color::hex(0xf0f4ff));
    } else if (kind == "deffence") {
        cairo_new_path(cr);
        cairo_move_to(cr, s * 0.15, s * 0.12);
        cairo_line_to(cr, s * 0.85, s * 0.12);
        // The sides fall from the flat top and narrow to a point at 0.92 of the height. The second
        // curve mirrors the first, so a change to one needs the same change in the other.
        cairo_curve_to(cr, s * 0.85, s * 0.55, s * 0.7, s * 0.75, c, s * 0.92);
        cairo_curve_to(cr, s * 0.3, s * 0.75, s * 0.15, s * 0.55, s * 0.15, s * 0.12);
        cairo_close_path(cr);
        art::shade(cr, Color::hex(0x9aa4b4), 1.4);
        art::limb(cr, c, s * 0.22, c, s * 0.75, 1.6, Color::hex(0xe8ecf2), 0);
    } else if (kind == "fire") {
        cairo_new_path(cr);
        cairo_move_to(cr, c, s * 0.06);
        // Unlike paintIconFlame this outline is symmetrical and has no second tongue, a simpler
        // shape for a 24-pixel icon.
        cairo_curve_to(cr, c + s * 0.42, s * 0.42, c + s * 0.38, s * 0.92, c, s * 0.93);
        cairo_curve_to(cr, c - s * 0.38, s * 0.92, c - s * 0.42, s * 0.42, c, s * 0.06);
        cairo_close_path(cr);
        art::shade(cr, Color::hex(0xf05a1a), 1.4);
        art::ellipse(cr, c, s * 0.68, s * 0.14, s * 0.18);
        art::fill(cr, Color::hex(0xffe080));
    } else if (kind == "water") {
        cairo_new_path(cr);
        cairo_move_to(cr, c, s * 0.06);
        // Three curves: down the right side, around the belly, and back up the left. The widest
        // part is at 0.66 of the height, which gives the drop its low weight.
        cairo_curve_to(cr, c + s * 0.1, s * 0.3, c + s * 0.38, s * 0.5, c + s * 0.36, s * 0.66);
        cairo_curve_to(cr, c + s * 0.34, s * 0.95, c - s * 0.34, s * 0.95, c - s * 0.36, s * 0.66);
        cairo_curve_to(cr, c - s * 0.38, s * 0.5, c - s * 0.1, s * 0.3, c, s * 0.06);
        cairo_close_path(cr);
        art::shade(cr, Color::hex(0x3a9ae8), 1.4);
        art::gloss(cr, c - s * 0.14, s * 0.62, s * 0.06, s * 0.1, 0.8);
    } else {   // wind, drawn as a leaf
        cairo_new_path(cr);
        cairo_move_to(cr, s * 0.12, s * 0.88);
        // Both curves join the stem at the lower left to the tip at the upper right, one bulging
        // up and the other down. The vein is drawn afterwards along the same diagonal.
        cairo_curve_to(cr, s * 0.1, s * 0.35, s * 0.5, s * 0.1, s * 0.9, s * 0.1);
        cairo_curve_to(cr, s * 0.9, s * 0.55, s * 0.6, s * 0.9, s * 0.12, s * 0.88);
        cairo_close_path(cr);
        art::shade(cr, Color::hex(0x4ac05a), 1.4);
        art::limb(cr, s * 0.15, s * 0.85, s * 0.75, s * 0.25, 1.2, Color::hex(0xd8f8c8), 0);
    }
}

void paintGear(cairo_t* cr, double s) {
    const double c = s / 2;
    cairo_new_path(cr);
    // Sixteen steps of 22.5 degrees alternate between the outer and inner radius, which makes
    // eight teeth. At size 40 the radii are 17.6 and 13.6. Two points per step, 0.12 radians to
    // either side, give each tooth a flat top and each gap a flat floor.
    for (int k = 0; k < 16; ++k) {
        const double a = k * kPi / 8;
        const double r = (k % 2 == 0) ? s * 0.44 : s * 0.34;
        // The first call finds no current point after cairo_new_path, and cairo then treats it as
        // a move, so no separate start point is needed.
        cairo_line_to(cr, c + std::cos(a - 0.12) * r, c + std::sin(a - 0.12) * r);
        cairo_line_to(cr, c + std::cos(a + 0.12) * r, c + std::sin(a + 0.12) * r);
    }
    cairo_close_path(cr);
    art::ellipse(cr, c, c, s * 0.14, s * 0.14);
    // Even-odd filling leaves an area enclosed by two outlines unpainted. With the gear and the
    // hub circle in one path, the hub becomes a hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::shade(cr, Color::hex(0xb8bcc8), 1.8);
    // Back to cairo's default, so that shapes painted later on this context fill normally.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void paintShopGlyph(cairo_t* cr, double s) {
    // A market stall: striped awning over a counter.
    art::roundedRect(cr, s * 0.12, s * 0.45, s * 0.76, s * 0.45, 3);
    art::shade(cr, Color::hex(0x9a6a3a), 1.6);
    for (int k = 0; k < 4; ++k) {
        // Four stripes of 0.21 run from 0.08 to 0.92 of the size, so the awning overhangs the
        // counter, which spans 0.12 to 0.88, by the same amount on both sides.
        const double x = s * (0.08 + k * 0.21);
        cairo_new_path(cr);
        cairo_move_to(cr, x, s * 0.2);
        cairo_line_to(cr, x + s * 0.21, s * 0.2);
        cairo_line_to(cr, x + s * 0.21, s * 0.42);
        // Curves the lower edge of each stripe downwards, giving the awning its scalloped hem.
        cairo_curve_to(cr, x + s * 0.16, s * 0.5, x + s * 0.05, s * 0.5, x, s * 0.42);
        cairo_close_path(cr);
        art::shade(cr, k % 2 ? Color::hex(0xf4ecdc) : Color::hex(0xd8402a), 1.2);
    }
    art::ellipse(cr, s * 0.5, s * 0.68, s * 0.12, s * 0.12);
    art::shadeRound(cr, Color::hex(0xf0c040), 1.2);
}

void paintStatChart(cairo_t* cr, double s) {
    const double heights[] = {0.4, 0.65, 0.5, 0.85};
    const Color colors[] = {Color::hex(0xe8502a), Color::hex(0x4ac05a), Color::hex(0x3a8ae8), Color::hex(0xf0c040)};
    for (int k = 0; k < 4; ++k) {
        // The tallest value uses 0.85 * 0.8 = 0.68 of the size. At size 40 the bars are 12.8,
        // 20.8, 16 and 27.2 high, and since y is measured back from 0.9 of the size, they all
        // stand on y = 36.
        const double h = s * heights[k] * 0.8;
        art::roundedRect(cr, s * (0.1 + k * 0.21), s * 0.9 - h, s * 0.17, h, 2);
        art::shade(cr, colors[k], 1.4);
    }
}

void paintTotemPole(cairo_t* cr, double s) {
    const Color wood = Color::hex(0xb0783a);
    const double w = s * 0.44, x = s / 2 - w / 2;
    for (int k = 0; k < 3; ++k) {
        // Three blocks of 0.27 fill the height from 0.1 to 0.91 without gaps; at size 40 they
        // start at 4, 14.8 and 25.6. The block height in the next call has to equal this step.
        const double y = s * (0.1 + k * 0.27);
        art::roundedRect(cr, x, y, w, s * 0.27, 3);
        art::shade(cr, k == 1 ? Color::hex(0x3a8a9a) : wood, 1.4);
        art::ellipse(cr, s / 2 - w * 0.22, y + s * 0.1, 1.8, 1.8);
        art::ellipse(cr, s / 2 + w * 0.22, y + s * 0.1, 1.8, 1.8);
        art::fill(cr, Color::hex(0x1e1418));
        art::limb(cr, s / 2 - w * 0.2, y + s * 0.19, s / 2 + w * 0.2, y + s * 0.19, 1.2, Color::hex(0x1e1418), 0);
    }
    for (int sd : {-1, 1}) {
        // The sign mirrors the wing. Its root spans 0.14 to 0.3 of the height on the side of the
        // top block, and at size 40 its tip ends 2 pixels from the canvas edge.
        const double xy[] = {s / 2 + sd * w / 2, s * 0.14, s / 2 + sd * s * 0.45, s * 0.06, s / 2 + sd * w / 2, s * 0.3};
        art::polygon(cr, xy, 3);
        art::shade(cr, Color::hex(0xd8402a), 1.2);
    }
}

} // namespace

// Writes the art for the menu and dialogs. Plates and symbols are separate pictures, 64 by 64 and
// 40 by 40 for the categories, so one pair of plates serves different symbols and the selected
// state needs no second set of symbols.
void writeMenuImages(AssetWriter& out) {
    art::Canvas tab(64, 64), tabSelected(64, 64), close(64, 36);
    paintTab(tab.cr(), 64, 64, false);
    paintTab(tabSelected.cr(), 64, 64, true);
    paintTab(close.cr(), 64, 36, false);
    save(out, tab, "menuCategoryBackground.png");
    save(out, tabSelected, "menuCategoryBackground_selected.png");
    save(out, close, "closeMenuBackground.png");
    // Saved without anything painted on it, at the same size as the category symbols. The empty
    // thumbnail and 3232None.png below are made the same way.
    art::Canvas emptyTab(40, 40);
    save(out, emptyTab, "emptyOfCategory.png");
    {
        art::Canvas stat(40, 40), settings(40, 40), shop(40, 40), totem(40, 40);
        paintStatChart(stat.cr(), 40);
        paintGear(settings.cr(), 40);
        paintShopGlyph(shop.cr(), 40);
        paintTotemPole(totem.cr(), 40);
        save(out, stat, "statOfCategory.png");
        save(out, settings, "settingsOfCategory.png");
        save(out, shop, "shopOfCategory.png");
        save(out, totem, "monsterIcon/totemOfCategory.png");
    }
    {   // 50-point thumbnails
        art::Canvas bg(50, 50), selected(50, 50), empty(50, 50);
        art::roundedRect(bg.cr(), 1, 1, 48, 48, 7);
        art::shade(bg.cr(), Color::hex(0xe4d8c0), 1.6);
        art::roundedRect(bg.cr(), 4, 4, 42, 42, 5);
        art::fill(bg.cr(), Color::hex(0xf6eedc));
        save(out, bg, "thumbnailBackground.png");
        // The frame is made of strokes without a fill, so it covers just the border of a
        // thumbnail. The inset of 1.5 is half the line width: the stroke reaches exactly to the
        // edge of the 50-pixel canvas and is not cut off.
        art::roundedRect(selected.cr(), 1.5, 1.5, 47, 47, 7);
        art::stroke(selected.cr(), Color::hex(0xff9a1a), 3);
        art::roundedRect(selected.cr(), 4, 4, 42, 42, 5);
        art::stroke(selected.cr(), Color::hex(0xffe080, 0.8), 1.5);
        save(out, selected, "indicationOfSelectedThumbnail.png");
        save(out, empty, "emptyOfThumbnail.png");
    }
    {   // the button face of dialogs and menus, sized for the popup rows
        art::Canvas face(70, 30);
        // The shadow comes first. It ends at y = 29 and the face over it at y = 27, so a strip of
        // 2 pixels stays visible under the button.
        art::roundedRect(face.cr(), 1, 2, 68, 27, 8);
        art::fill(face.cr(), Color::hex(0x000000, 0.25));
        art::roundedRect(face.cr(), 1, 1, 68, 26, 8);
        art::shade(face.cr(), Color::hex(0xf2d48a), 1.6);
        // A pale band over the upper third, drawn last, makes the face look rounded.
        art::roundedRect(face.cr(), 4, 3, 62, 9, 5);
        art::fill(face.cr(), Color{1, 1, 1, 0.35});
        save(out, face, "menuBackground.png");
        art::Canvas arrow(24, 24);
        // Points to the left: the tip is at x = 3, the head widens up to x = 16 and the shaft runs
        // on to x = 21.
        const double xy[] = {3, 12, 16, 2, 16, 8, 21, 8, 21, 16, 16, 16, 16, 22};
        art::polygon(arrow.cr(), xy, 7);
        art::shade(arrow.cr(), Color::hex(0x3a6ac8), 1.6);
        save(out, arrow, "goPage.png");
        art::Canvas none(32, 32);
        save(out, none, "3232None.png");
    }
    // Each word does two jobs: it selects the branch in paintStatGlyph and forms the file name, as
    // in strengthOfStat.png. "wood" has no branch of its own and gets the leaf from the final
    // else.
    for (const char* kind : {"strength", "constitution", "wisdom", "deffence", "fire", "water", "wood"}) {
        art::Canvas c(24, 24);
        paintStatGlyph(c.cr(), kind, 24);
        save(out, c, std::string(kind) + "OfStat.png");
    }
}

// Paints a control at the context's origin, so the caller moves the context first, as writeHelp
// does for each row. The joystick is shown with its up arrow lit, which tells it apart from an
// idle pad.
void paintHudGlyph(cairo_t* cr, HudGlyph glyph, double size) {
    switch (glyph) {
    case HudGlyph::Joystick: paintJoystick(cr, size, Lit::Up); break;
    case HudGlyph::Attack:
        paintRoundButton(cr, size, Color::hex(0xc8402a));
        // The same proportion as the real attack button, where a length of 44 on 80 pixels is also
        // 0.55.
        paintSwordGlyph(cr, size / 2, size * 0.55);
        break;
    case HudGlyph::Fever:
        paintRoundButton(cr, size, Color::hex(0x3a3048));
        cairo_save(cr);
        // 0.14 + 0.72 + 0.14 = 1, so the icon is centred on the button. At size 36 it is 25.9 wide
        // and starts at 5. The Pickup and Save cases use the same inset.
        cairo_translate(cr, size * 0.14, size * 0.14);
        paintIconFlame(cr, size * 0.72);
        cairo_restore(cr);
        break;
    case HudGlyph::Pickup:
        paintRoundButton(cr, size, Color::hex(0x3a3048));
        cairo_save(cr);
        cairo_translate(cr, size * 0.14, size * 0.14);
        paintIconHand(cr, size * 0.72);
        cairo_restore(cr);
        break;
    case HudGlyph::Save:
        paintRoundButton(cr, size, Color::hex(0x3a3048));
        cairo_save(cr);
        cairo_translate(cr, size * 0.14, size * 0.14);
        paintIconScroll(cr, size * 0.72);
        cairo_restore(cr);
        break;
    // The factor keeps the shape of the 36 by 26 menu icon. The picture fills the width but only
    // the top 72% of the square.
    case HudGlyph::Menu: paintMenuIcon(cr, size, size * 0.72); break;
    }
}
