#include "AppIcon.h"

#include "Paint.h"

#include <string>

using art::Color;

namespace {

/// The icon is drawn in a 256-unit square and scaled, so every size is painted, not resampled.
constexpr double kUnits = 256;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

const Color kWood = Color::hex(0xc0743a);
const Color kCarving = Color::hex(0x3a1c12);
const Color kGold = Color::hex(0xffd15a);

void badge(cairo_t* cr) {
    art::roundedRect(cr, 8, 8, kUnits - 16, kUnits - 16, 44);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, kUnits - 8);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0x3a / 255.0, 0x2a / 255.0, 0x5a / 255.0);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0xf0 / 255.0, 0xa0 / 255.0, 0x50 / 255.0);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    art::stroke(cr, Color::hex(0x2a1410), 8);
    art::glow(cr, 128, 150, 110, Color::hex(0xffe0a0, 0.55));
}

/// Spread wings behind the head: the shape that still reads at 16 pixels.
void wings(cairo_t* cr) {
    for (int side : {-1, 1}) {
        const double xy[] = {128 + side * 40.0, 92,  128 + side * 118.0, 70, 128 + side * 104.0, 110,
                             128 + side * 84.0, 124, 128 + side * 40.0,  134};
        art::polygon(cr, xy, 5);
        art::shade(cr, Color::hex(0x3f8f8a), 6);
    }
}

void head(cairo_t* cr) {
    art::roundedRect(cr, 72, 44, 112, 184, 22);
    art::shade(cr, kWood, 8);
    // Brow band and the carved eyes with gold pupils.
    art::roundedRect(cr, 72, 82, 112, 16, 4);
    art::fill(cr, kCarving.withAlpha(0.55));
    for (int side : {-1, 1}) {
        art::ellipse(cr, 128 + side * 28.0, 122, 20, 15);
        art::fill(cr, kCarving);
        art::ellipse(cr, 128 + side * 28.0, 122, 9, 9);
        art::fill(cr, kGold);
    }
    // A hooked beak over a wide mouth.
    const double beak[] = {112, 136, 144, 136, 128, 178};
    art::polygon(cr, beak, 3);
    art::shade(cr, kGold.darker(0.1), 5);
    art::roundedRect(cr, 92, 190, 72, 18, 8);
    art::fill(cr, kCarving);
    art::gloss(cr, 96, 62, 14, 8, 0.45);
}

void writeIcon(AssetWriter& out, int size) {
    art::Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_scale(cr, size / kUnits, size / kUnits);
    badge(cr);
    wings(cr);
    head(cr);
    const std::string edge = std::to_string(size);
    out.png(c, "icons/hicolor/" + edge + "x" + edge + "/apps/totembound.png");
}

} // namespace

void writeAppIcons(AssetWriter& out) {
    for (int size : kSizes) writeIcon(out, size);
}
