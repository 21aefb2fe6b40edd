/*
 * Turns one character look into three 4 × 4 animation sheets and a small icon. The look is first
 * painted in every facing, motion and frame on scratch canvases to find its highest visible pixel,
 * and from that comes a single scale that keeps it below the HP bar. That scale then goes into all
 * three sheets, while the icon is cropped from an unscaled standing frame.
 */
#include "SkinSheets.h"

#include "CharacterPainter.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kIcon = 48;
// This order is the order of the sheet's rows from top to bottom, so changing it changes which
// facing a reader of the sheet finds in each row.
constexpr Facing kRows[] = {Facing::North, Facing::South, Facing::West, Facing::East};
constexpr Motion kMotions[] = {Motion::Hold, Motion::Move, Motion::Attack};
/// The game hangs a unit's HP bar this far above its character height.
constexpr double kBarAboveCharacter = 15;

/// The topmost row that any frame of the look paints, in pixels from the frame's top.
int topOfFigure(const CharacterPainter& painter) {
    // Starts at the frame height, which is also the result if nothing visible is painted. Each
    // frame is scanned just above the best row so far: once top is 30, later frames check rows 0
    // to 29.
    int top = CharacterPainter::kFrame;
    for (const Motion motion : kMotions) {
        for (const Facing facing : kRows) {
            for (int frame = 0; frame < 4; ++frame) {
                art::Canvas scratch(CharacterPainter::kFrame, CharacterPainter::kFrame);
                painter.paint(scratch.cr(), facing, motion, frame);
                // Cairo needs the flush before its pixels are read directly.
                cairo_surface_flush(scratch.surface());
                const unsigned char* pixels = cairo_image_surface_get_data(scratch.surface());
                const int stride = cairo_image_surface_get_stride(scratch.surface());
                for (int y = 0; y < top; ++y) {
                    const auto* row = reinterpret_cast<const uint32_t*>(pixels + y * stride);
                    // The top byte is read as alpha; values up to 16 are ignored so that faint
                    // edges don't count as the figure's top.
                    if (std::any_of(row, row + CharacterPainter::kFrame, [](uint32_t p) { return (p >> 24) > 16; })) {
                        top = y;
                        break;
                    }
                }
            }
        }
    }
    return top;
}

/// How much the figure shrinks about its feet so that no frame reaches into the HP bar the
/// game hangs over it (hats, crowns and raised weapons rise above the head).
double fitUnderBar(const CharacterLook& look, const CharacterPainter& painter) {
    const double barBottom = CharacterPainter::kFrame - (look.characterHeight + kBarAboveCharacter) + 1;
    const double top = topOfFigure(painter);
    if (top >= barBottom)
        return 1.0;
    // Scaling about the feet moves the top row exactly to barBottom. For height 80 in a 128 frame,
    // barBottom is 34; with feet at 120 and a top at 20 the scale is 86 / 100 = 0.86.
    return (CharacterPainter::kFeetY - barBottom) / (CharacterPainter::kFeetY - top);
}

void writeSheet(AssetWriter& out, const CharacterLook& look, Motion motion, const char* suffix, double scale) {
    const CharacterPainter painter(look);
    art::Canvas sheet(4 * CharacterPainter::kFrame, 4 * CharacterPainter::kFrame);
    for (int row = 0; row < 4; ++row) {
        for (int frame = 0; frame < 4; ++frame) {
            cairo_save(sheet.cr());
            // Cairo applies the last transform first: the feet go to the origin, are scaled there,
            // return to their place and then move to the cell. The feet therefore stay on the same
            // spot at any scale.
            cairo_translate(sheet.cr(), frame * CharacterPainter::kFrame, row * CharacterPainter::kFrame);
            cairo_translate(sheet.cr(), CharacterPainter::kFrame / 2.0, CharacterPainter::kFeetY);
            cairo_scale(sheet.cr(), scale, scale);
            cairo_translate(sheet.cr(), -CharacterPainter::kFrame / 2.0, -CharacterPainter::kFeetY);
            painter.paint(sheet.cr(), kRows[row], motion, frame);
            cairo_restore(sheet.cr());
        }
    }
    out.png(sheet, "Images/skins/tx_" + look.name + suffix);
}

} // namespace

void paintSkinIcon(cairo_t* cr, const CharacterLook& look, double size) {
    art::Canvas frame(CharacterPainter::kFrame, CharacterPainter::kFrame);
    CharacterPainter(look).paint(frame.cr(), Facing::South, Motion::Hold, 0);
    // Frame the figure tightly: from a little above its head to its feet.
    const double figure = std::max(30.0, look.characterHeight - 20);
    const double side = figure * 1.18 + 10;
    const double top = CharacterPainter::kFeetY + 3 - side;
    const double left = CharacterPainter::kFrame / 2.0 - side / 2;
    cairo_save(cr);
    cairo_scale(cr, size / side, size / side);
    // The offsets are in frame pixels because the scale is already set; they put the crop's top
    // left corner at the origin.
    cairo_set_source_surface(cr, frame.surface(), -left, -top);
    // The filter belongs to the source pattern, so it has to be set after the source.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void writeSkinSheets(AssetWriter& out, const CharacterLook& look) {
    // Measured over all motions together, so the figure doesn't change size when the game switches
    // sheets.
    const double scale = fitUnderBar(look, CharacterPainter(look));
    writeSheet(out, look, Motion::Hold, "_hold.png", scale);
    writeSheet(out, look, Motion::Move, "_move.png", scale);
    writeSheet(out, look, Motion::Attack, "_attack.png", scale);
    art::Canvas icon(kIcon, kIcon);
    paintSkinIcon(icon.cr(), look, kIcon);
    out.png(icon, "Images/monsterIcon/icon_" + look.name + ".png");
}
