#include "SkinSheets.h"

#include "CharacterPainter.h"

#include <algorithm>

namespace {

constexpr int kIcon = 48;

void writeSheet(AssetWriter& out, const CharacterLook& look, Motion motion, const char* suffix) {
    const CharacterPainter painter(look);
    art::Canvas sheet(4 * CharacterPainter::kFrame, 4 * CharacterPainter::kFrame);
    static constexpr Facing rows[] = {Facing::North, Facing::South, Facing::West, Facing::East};
    for (int row = 0; row < 4; ++row) {
        for (int frame = 0; frame < 4; ++frame) {
            cairo_save(sheet.cr());
            cairo_translate(sheet.cr(), frame * CharacterPainter::kFrame, row * CharacterPainter::kFrame);
            painter.paint(sheet.cr(), rows[row], motion, frame);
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
    cairo_set_source_surface(cr, frame.surface(), -left, -top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

void writeSkinSheets(AssetWriter& out, const CharacterLook& look) {
    writeSheet(out, look, Motion::Hold, "_hold.png");
    writeSheet(out, look, Motion::Move, "_move.png");
    writeSheet(out, look, Motion::Attack, "_attack.png");
    art::Canvas icon(kIcon, kIcon);
    paintSkinIcon(icon.cr(), look, kIcon);
    out.png(icon, "Images/monsterIcon/icon_" + look.name + ".png");
}
