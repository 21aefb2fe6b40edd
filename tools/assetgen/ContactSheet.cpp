/*
 * Draws a single PNG for checking artwork by eye: four sample poses of each character look, then a
 * grid of item icons followed by one icon per look. The sheet's height is worked out from the list
 * sizes before the canvas is created, so the drawing steps below must keep to the same row
 * pitches. Each pose is painted on its own canvas and then cropped onto the sheet, while icons are
 * painted straight onto it under a translated origin.
 */
#include "ContactSheet.h"

#include "CharacterPainter.h"
#include "ItemIcons.h"
#include "Paint.h"
#include "SkinSheets.h"

#include <string>

using art::Color;

namespace {

constexpr int kCell = 84;           // one cropped frame
constexpr int kSkinColumns = 4;     // skins per row
constexpr int kIconCell = 104;
constexpr int kIconColumns = 14;
constexpr int kWidth = 24 + kSkinColumns * (kCell * 4 + 24);
const char* const kFont = "NanumGothicBold.ttf";

// Copies an 84 px window of the 128 px frame to (x, y). The window starts 22 px in from the left
// and 26 px down (96 + 14 - 84), so it ends 14 px below the feet line.
void paintFrameCell(cairo_t* cr, const CharacterLook& look, Facing facing, Motion motion, int frame, double x,
                    double y) {
    art::Canvas frameCanvas(CharacterPainter::kFrame, CharacterPainter::kFrame);
    CharacterPainter(look).paint(frameCanvas.cr(), facing, motion, frame);
    // The tile the unit stands on, so the anchor can be checked by eye.
    const double frameTop = y - (CharacterPainter::kFeetY + 14 - kCell);
    // The tile centre lies at 128 - 40 = 88 px in the frame. The tile is filled before the frame
    // is composited, so the unit stands on top of it.
    art::roundedRect(cr, x + kCell / 2.0 - 16, frameTop + 88 - 16, 32, 32, 2);
    art::fill(cr, Color::hex(0x000000, 0.12));
    // The clip hides the parts of the frame outside the cell, which would otherwise overlap
    // neighbours. The restore lifts it again for later drawing.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, kCell, kCell);
    cairo_clip(cr);
    cairo_set_source_surface(cr, frameCanvas.surface(), x - (CharacterPainter::kFrame - kCell) / 2.0, frameTop);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace

void writeContactSheet(AssetWriter& out) {
    const auto& looks = characterLooks();
    const int groupWidth = kCell * 4 + 24;
    // Rounds up, so a partly filled last row gets its height: 9 looks give (9 + 3) / 4 = 3 rows.
    const int skinRows = (static_cast<int>(looks.size()) + kSkinColumns - 1) / kSkinColumns;
    const int skinBlock = skinRows * (kCell + 22);
    const int iconCount = static_cast<int>(itemIcons().size()) + static_cast<int>(looks.size());
    const int iconRows = (iconCount + kIconColumns - 1) / kIconColumns;
    const int height = 40 + skinBlock + 30 + iconRows * (kIconCell - 18) + 20;
    art::Canvas sheet(kWidth, height);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.42, 0.52, 0.34);
    cairo_paint(cr);
    art::text(cr, kFont, 18, "Skins: South hold, West walk, East strike, North hold", 12, 26, art::Align::Left,
              Color::hex(0xffffff), Color::hex(0x203018), 3);

    // These three arrays are read in parallel by k and must keep the order given in the heading.
    static constexpr Facing facings[] = {Facing::South, Facing::West, Facing::East, Facing::North};
    static constexpr Motion motions[] = {Motion::Hold, Motion::Move, Motion::Attack, Motion::Hold};
    static constexpr int frames[] = {0, 0, 2, 0};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        const double gx = 12 + static_cast<double>(i % kSkinColumns) * groupWidth;
        const double gy = 40 + static_cast<double>(i / kSkinColumns) * (kCell + 22);
        for (int k = 0; k < 4; ++k) paintFrameCell(cr, looks[i], facings[k], motions[k], frames[k], gx + k * kCell, gy);
        art::text(cr, kFont, 12, std::to_string(i) + " " + looks[i].name, gx + 2 * kCell, gy + kCell + 14,
                  art::Align::Center, Color::hex(0xffffff), Color::hex(0x203018), 2.5);
    }

    const double iconTop = 40 + skinBlock + 10;
    art::text(cr, kFont, 18, "Item icons and monster icons", 12, iconTop + 10, art::Align::Left,
              Color::hex(0xffffff), Color::hex(0x203018), 3);
    int index = 0;
    // Both loops below share index, so look icons continue right after the item icons. Call it
    // once per icon: index 15 gives column 1, row 1.
    auto place = [&](double& x, double& y) {
        x = 12 + (index % kIconColumns) * kIconCell;
        y = iconTop + 22 + (index / kIconColumns) * (kIconCell - 18);
        ++index;
    };
    for (std::size_t i = 0; i < itemIcons().size(); ++i) {
        double x, y;
        place(x, y);
        art::roundedRect(cr, x + 27, y, 50, 50, 6);
        art::fill(cr, Color::hex(0xf4ecdc, 0.85));
        cairo_save(cr);
        cairo_translate(cr, x + 28, y + 1);
        paintItemIcon(cr, itemIcons()[i], 48);
        cairo_restore(cr);
        // Drops a four-character suffix, such as ".png", from the caption.
        std::string name = itemIcons()[i].file.substr(0, itemIcons()[i].file.size() - 4);
        art::text(cr, kFont, 9.5, std::to_string(i) + " " + name, x + 52, y + 62, art::Align::Center,
                  Color::hex(0xffffff), Color::hex(0x203018), 2);
    }
    for (const CharacterLook& look : looks) {
        double x, y;
        place(x, y);
        art::roundedRect(cr, x + 27, y, 50, 50, 6);
        art::fill(cr, Color::hex(0xdce8f4, 0.85));
        cairo_save(cr);
        cairo_translate(cr, x + 28, y + 1);
        paintSkinIcon(cr, look, 48);
        cairo_restore(cr);
        art::text(cr, kFont, 9.5, "icon_" + look.name, x + 52, y + 62, art::Align::Center, Color::hex(0xffffff),
                  Color::hex(0x203018), 2);
    }
    out.png(sheet, "contact-sheet.png");
}
