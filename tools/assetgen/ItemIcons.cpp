/*
 * Draws the item icons as vector art and saves them as PNG files under Images/itemIcon. A table of
 * file names, shapes, colours and prices is turned once into a list of ItemIcon, which
 * writeItemIcons walks and which itemIcons shares with other callers. paintItemIcon layers each
 * picture: an aura, then the painter for the shape, then sparkles, with the rarity derived from
 * the price deciding how much of this appears. The same painters, run with pale colours and no
 * rarity, also give the empty equipment slots.
 */
#include "ItemIcons.h"

#include "Paint.h"

#include <cmath>

using art::Color;

namespace {

constexpr double kPi = 3.14159265358979323846;
// The side of the square in which the shape painters place their literal coordinates, centred on
// (24, 24). Raising it alone would not enlarge the drawings: they would still fill 48 units and
// leave the rest of the canvas bare.
constexpr int kIconSize = 48;

/// Rarer items glow, sparkle and radiate; the tier follows the shop price.
int tierOfPrice(int price) {
    // Tested from the highest limit down, and each limit belongs to its tier: 700 gives 1, 2000
    // still gives 1, 3000 gives 2 and 20000 gives 3.
    if (price >= 20000) return 3;
    if (price >= 3000) return 2;
    if (price >= 700) return 1;
    return 0;
}

// Turns the table into icons and replaces each price by its tier. The price itself is not kept, so
// changing one affects the drawing only when it crosses a limit in tierOfPrice.
std::vector<ItemIcon> buildIcons() {
    using S = ItemShape;
    struct Row {
        const char* file;
        S shape;
        // main colours the large surface and second the trim, handle or horns. A gem of 0 means no
        // gem, so pure black cannot be used as a gem colour. Staff, PointyHat, Robe and
        // ReturnStone use gem without that test, so their rows need a real colour.
        std::uint32_t main, second, gem;
        int price;
    };
    static constexpr Row rows[] = {
        {"gold.png", S::Gold, 0xf0c040, 0xb08020, 0, 0},
        {"returnStone.png", S::ReturnStone, 0x5a8ad8, 0x2a4a8a, 0x9af0ff, 700},
        {"basicSword.png", S::Sword, 0xc8ccd4, 0x7a5030, 0, 10},
        {"goblinsClub.png", S::Club, 0x8a5a32, 0x5a3a22, 0, 30},
        {"goblinsHat.png", S::Cap, 0x8a6a3a, 0x5a4024, 0, 30},
        {"goblinsArmer.png", S::Armour, 0x8a6038, 0x5a3a22, 0, 30},
        {"goblinsShield.png", S::RoundShield, 0x9a6a3a, 0x6a6a72, 0, 30},
        {"orcsAxe.png", S::Axe, 0x9aa0aa, 0x6a4a2a, 0, 50},
        {"orcsHelmet.png", S::HornedHelmet, 0x8a9098, 0xe8dcc0, 0, 50},
        {"orcsArmer.png", S::Armour, 0x7a7f88, 0x6a4a2a, 0, 50},
        {"orcsShield.png", S::RoundShield, 0x7a7f88, 0x5a3a22, 0, 50},
        {"skeletonsSword.png", S::Sword, 0xb4ac94, 0xe0d8c0, 0, 200},
        {"skeletonsHelmet.png", S::Helmet, 0xe0d8c0, 0x8a8070, 0, 200},
        {"skeletonsArmer.png", S::Armour, 0xe0d8c0, 0x6a5a48, 0, 200},
        {"skeletonsShield.png", S::RoundShield, 0xd8d0b8, 0x6a5a48, 0, 200},
        {"steelSword.png", S::Sword, 0xdfe6f0, 0x3a4a6a, 0x4a8ae8, 300},
        {"steelHelmet.png", S::Helmet, 0xc8d0dc, 0x5a6a8a, 0, 300},
        {"steelArmer.png", S::Armour, 0xc8d0dc, 0x3a4a6a, 0, 300},
        {"steelShield.png", S::HeaterShield, 0xc8d0dc, 0x3a5a9a, 0, 300},
        {"templeKnightSword.png", S::Sword, 0xf4f4f8, 0xd9a93a, 0xe03a3a, 700},
        {"templeKnightHelmet.png", S::KnightHelmet, 0xeeeae0, 0xd9a93a, 0xc0302a, 700},
        {"templeKnightArmer.png", S::Armour, 0xf0ece0, 0xd9a93a, 0xc0302a, 700},
        {"templeKnightShield.png", S::HeaterShield, 0xf4f0e6, 0xd9a93a, 0, 700},
        {"thinMagmaSword.png", S::Sword, 0xe8602a, 0x4a2a2a, 0xffc040, 10000},
        {"ring.png", S::Ring, 0xc8ccd4, 0x8a8f99, 0, 100},
        {"goldRing.png", S::Ring, 0xf0c040, 0xb08020, 0, 1000},
        {"sapphireRing.png", S::Ring, 0xd0d4dc, 0x8a8f99, 0x3a6af0, 1000},
        {"rubyRing.png", S::Ring, 0xd0d4dc, 0x8a8f99, 0xe0243a, 1000},
        {"emeraldRing.png", S::Ring, 0xd0d4dc, 0x8a8f99, 0x2ac060, 1000},
        {"strengthRing.png", S::Ring, 0xc0804a, 0x8a5028, 0xff7a2a, 1000},
        {"bornRing.png", S::Ring, 0xece4cc, 0xa89a80, 0x40c8ff, 2000},
        {"necklace.png", S::Necklace, 0xc8ccd4, 0x8a8f99, 0xc8ccd4, 100},
        {"goldNecklace.png", S::Necklace, 0xf0c040, 0xb08020, 0xe03a3a, 1000},
        {"recoverNecklace.png", S::Necklace, 0xc8ccd4, 0x8a8f99, 0x4ad87a, 1000},
        {"recoverNecklace2.png", S::Necklace, 0xf0c040, 0xb08020, 0x4ad87a, 2000},
        {"charm.png", S::Charm, 0xe8d8b0, 0xc0302a, 0, 100},
        {"cloverCharm.png", S::Clover, 0x4ab050, 0xf0c040, 0, 1000},
        {"lycansClaw.png", S::Claw, 0xe8e4dc, 0x6c7180, 0, 400},
        {"lycansHelmet.png", S::FurHood, 0x6c7180, 0xe8a0a0, 0, 400},
        {"lycansArmer.png", S::Armour, 0x6c7180, 0x4a3a2a, 0, 400},
        {"lycansShield.png", S::RoundShield, 0x6c7180, 0xe8e4dc, 0, 400},
        {"golemsHammer.png", S::Hammer, 0x9a8a7a, 0x6a5038, 0x7fe0ff, 1000},
        {"golemsHelmet.png", S::Helmet, 0x9a8a7a, 0x6a5038, 0x7fe0ff, 1000},
        {"golemsArmer.png", S::Armour, 0x9a8a7a, 0x6a5038, 0x7fe0ff, 1000},
        {"golemsShield.png", S::RoundShield, 0x9a8a7a, 0x6a5038, 0x7fe0ff, 1000},
        {"orcZombieAxe.png", S::Axe, 0x8a8a6a, 0x4a3a2a, 0xc0e050, 1500},
        {"orcZombieHelmet.png", S::HornedHelmet, 0x7a7a60, 0xc8c0a0, 0xc0e050, 1500},
        {"orcZombieArmer.png", S::Armour, 0x6a6a58, 0x4a4a3a, 0xc0e050, 1500},
        {"orcZombieShield.png", S::RoundShield, 0x6a6a58, 0x4a3a2a, 0xc0e050, 1500},
        {"platinumSword.png", S::Sword, 0xf0f4fa, 0x8a6ad0, 0xb07aff, 2000},
        {"platinumHelmet.png", S::KnightHelmet, 0xe8ecf4, 0x8a6ad0, 0xb07aff, 2000},
        {"platinumArmer.png", S::Armour, 0xe8ecf4, 0x8a6ad0, 0xb07aff, 2000},
        {"platinumShield.png", S::HeaterShield, 0xe8ecf4, 0x8a6ad0, 0xb07aff, 2000},
        {"wizardHat.png", S::PointyHat, 0x3a5ab0, 0xf0c040, 0xfff0a0, 3000},
        {"wizardRobe.png", S::Robe, 0x3a5ab0, 0xf0c040, 0xfff0a0, 3000},
        {"archmageHat.png", S::PointyHat, 0x6a2ab0, 0xf0d060, 0xfff0a0, 7000},
        {"archmageRobe.png", S::Robe, 0x6a2ab0, 0xf0d060, 0xfff0a0, 7000},
        {"thickMagmaSword.png", S::Sword, 0xc8301a, 0x2a1a1a, 0xffd040, 100000},
        {"coolIceSword.png", S::Sword, 0xa8dcf4, 0x3a5a8a, 0xe0ffff, 10000},
        {"coldIceSword.png", S::Sword, 0x6ab8f0, 0x1a3a6a, 0xf0ffff, 100000},
        {"breezeStaff.png", S::Staff, 0x8a6a3a, 0x4ad87a, 0x4ad87a, 10000},
        {"tornadoStaff.png", S::Staff, 0x5a4a3a, 0x3af0a0, 0x3af0a0, 100000},
        {"vampireClaw.png", S::Claw, 0xe02a3a, 0x2a1a1e, 0xff3a4a, 10000},
        {"vampireRing.png", S::Ring, 0x3a2228, 0x1a1014, 0xe0243a, 10000},
        {"vampireNecklace.png", S::Necklace, 0x3a2228, 0x1a1014, 0xe0243a, 10000},
        {"luxurySapphireRing.png", S::Ring, 0xf0c040, 0xb08020, 0x3a6af0, 20000},
        {"luxuryRubyRing.png", S::Ring, 0xf0c040, 0xb08020, 0xe0243a, 20000},
        {"luxuryEmeraldRing.png", S::Ring, 0xf0c040, 0xb08020, 0x2ac060, 20000},
        {"forceRing.png", S::Ring, 0xf0c040, 0xb08020, 0xff6a1a, 20000},
        {"recoverNecklace3.png", S::Necklace, 0xf0c040, 0xb08020, 0x4ad87a, 3000},
        {"recoverNecklace4.png", S::Necklace, 0xf8e080, 0xc8a040, 0xfff8c0, 5000},
    };
    std::vector<ItemIcon> icons;
    // The braces fill ItemIcon by position, so the order here must follow the order of its fields.
    for (const Row& r : rows) icons.push_back({r.file, r.shape, r.main, r.second, r.gem, tierOfPrice(r.price)});
    return icons;
}

void sparkle(cairo_t* cr, double x, double y, double r, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x + r * 0.15, y - r * 0.15, x + r * 0.15, y - r * 0.15, x + r, y);
    cairo_curve_to(cr, x + r * 0.15, y + r * 0.15, x + r * 0.15, y + r * 0.15, x, y + r);
    cairo_curve_to(cr, x - r * 0.15, y + r * 0.15, x - r * 0.15, y + r * 0.15, x - r, y);
    cairo_curve_to(cr, x - r * 0.15, y - r * 0.15, x - r * 0.15, y - r * 0.15, x, y - r);
    cairo_close_path(cr);
    art::fill(cr, c);
}

// Paints the light behind an item, so it has to run before the shape. Tier 0 gets nothing.
void paintAura(cairo_t* cr, const ItemIcon& icon) {
    if (icon.rarity == 0) return;
    // Items without a gem glow in their main colour.
    const Color c = Color::hex(icon.gem ? icon.gem : icon.main);
    if (icon.rarity >= 3) {
        cairo_save(cr);
        cairo_translate(cr, 24, 24);
        for (int i = 0; i < 12; ++i) {
            // The rotation accumulates, so the same upright ray is drawn every 30 degrees. Its tip
            // is 23 units from the centre, just inside the 24 available.
            cairo_rotate(cr, kPi / 6);
            const double xy[] = {-1.6, 0, 1.6, 0, 0, -23};
            art::polygon(cr, xy, 3);
            art::fill(cr, c.lighter(0.3).withAlpha(0.35));
        }
        cairo_restore(cr);
    }
    // The glow grows with the tier: radius 18, 22, 26 and alpha 0.4, 0.55, 0.7 for tiers 1 to 3.
    art::glow(cr, 24, 24, 14 + icon.rarity * 4, c.withAlpha(0.25 + 0.15 * icon.rarity));
}

void paintSparkles(cairo_t* cr, const ItemIcon& icon) {
    if (icon.rarity < 2) return;
    // Each entry is x, y and radius. The first two lie in opposite corners, so tier 2, which uses
    // only those, still looks balanced.
    static constexpr double spots[][3] = {{38, 9, 4.5}, {9, 36, 3.5}, {40, 38, 3}, {12, 10, 2.8}};
    const int count = icon.rarity == 2 ? 2 : 4;
    for (int i = 0; i < count; ++i) sparkle(cr, spots[i][0], spots[i][1], spots[i][2], Color{1, 1, 0.92, 0.95});
}

void paintGem(cairo_t* cr, double x, double y, double r, std::uint32_t gem) {
    // Returning early on 0 lets the shape painters pass their gem colour without checking it
    // first.
    if (!gem) return;
    art::ellipse(cr, x, y, r, r);
    art::shadeRound(cr, Color::hex(gem), 1.2);
    art::gloss(cr, x - r * 0.35, y - r * 0.35, r * 0.35, r * 0.28, 0.9);
}

/// Weapons lie on the diagonal, hilt bottom-left, point top-right.
void diagonal(cairo_t* cr) {
    // After this the origin is the icon's centre and negative y points to the top right: (0, -22)
    // lands near (39.6, 8.4). The transform stays in force, so callers save the context before and
    // restore it afterwards.
    cairo_translate(cr, 24, 24);
    cairo_rotate(cr, kPi / 4);
}

void paintSword(cairo_t* cr, const ItemIcon& ic) {
    const Color blade = Color::hex(ic.main), hilt = Color::hex(ic.second);
    // Half the blade's width. It grows with the tier, so a sword priced 100000 gets 4.6 where one
    // priced 10000 gets 3.8.
    const double bw = ic.rarity >= 3 ? 4.6 : (ic.rarity >= 1 ? 3.8 : 3.2);
    cairo_save(cr);
    diagonal(cr);
    if (ic.gem && ic.rarity >= 2) art::glow(cr, 0, -8, 16, Color::hex(ic.gem).withAlpha(0.45));
    const double xy[] = {-bw, 6, -bw, -15, 0, -22, bw, -15, bw, 6};
    art::polygon(cr, xy, 5);
    art::shade(cr, blade, 1.6);
    art::limb(cr, 0, 4, 0, -17, 1.1, blade.lighter(0.6), 0);
    art::limb(cr, 0, 8, 0, 15, 3.4, hilt.darker(0.2), 1.4);
    // The guard is drawn after the blade and the grip because it hides the seam where they meet,
    // between y 4.5 and 8.5. From tier 1 up, guard and pommel are gold, and the second colour
    // remains on the grip alone.
    art::roundedRect(cr, -8.5, 4.5, 17, 4, 1.8);
    art::shade(cr, ic.rarity >= 1 ? Color::hex(0xe0b040) : hilt.lighter(0.2), 1.4);
    art::ellipse(cr, 0, 17, 2.6, 2.6);
    art::shadeRound(cr, ic.rarity >= 1 ? Color::hex(0xe0b040) : hilt, 1.2);
    paintGem(cr, 0, 6.5, 2.2, ic.gem);
    cairo_restore(cr);
}

void paintClub(cairo_t* cr, const ItemIcon& ic) {
    cairo_save(cr);
    diagonal(cr);
    // The handle reaches to y 2, inside the head, which starts at y 4 and is drawn over it.
    art::limb(cr, 0, 18, 0, 2, 4, Color::hex(ic.second), 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -2.8, 4);
    cairo_curve_to(cr, -7, -6, -8, -18, 0, -20);
    cairo_curve_to(cr, 8, -18, 7, -6, 2.8, 4);
    cairo_close_path(cr);
    art::shade(cr, Color::hex(ic.main), 1.6);
    // The first stud names std::pair so that the list has an element type; the others can then be
    // plain braces.
    for (const auto& n : {std::pair{-3.5, -12.0}, {3.8, -9.0}, {-1.0, -4.0}, {1.5, -16.0}}) {
        art::ellipse(cr, n.first, n.second, 1.3, 1.3);
        art::shadeRound(cr, Color::hex(0xc8ccd4), 0.8);
    }
    cairo_restore(cr);
}

void paintAxe(cairo_t* cr, const ItemIcon& ic) {
    cairo_save(cr);
    diagonal(cr);
    // Without this shift the blade's corner at (-15, -22) would land near y -2.2, above the icon.
    // Moved 5 units down the shaft it lands near y 1.4.
    cairo_translate(cr, 0, 5);   // the head is wide: hold the axe lower so it stays inside
    art::limb(cr, 0, 19, 0, -19, 3.6, Color::hex(ic.second), 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, -1, -16);
    cairo_curve_to(cr, -8, -18, -13, -20, -15, -22);
    cairo_curve_to(cr, -17, -13, -16, -4, -14, 1);
    cairo_curve_to(cr, -10, -3, -6, -4, -1, -4);
    cairo_close_path(cr);
    art::shade(cr, Color::hex(ic.main), 1.6);
    art::limb(cr, -14.5, -20, -13.5, -1, 1.3, Color::hex(ic.main).lighter(0.55), 0);
    if (ic.gem) {
        art::glow(cr, -8, -10, 7, Color::hex(ic.gem).withAlpha(0.5));
        art::ellipse(cr, -6, -10, 1.6, 1.6);
        art::fill(cr, Color::hex(ic.gem));
    }
    cairo_restore(cr);
}

void paintHammer(cairo_t* cr, const ItemIcon& ic) {
    cairo_save(cr);
    diagonal(cr);
    art::limb(cr, 0, 20, 0, -12, 3.8, Color::hex(ic.second), 1.5);
    // The head covers the end of the shaft, which runs on to y -12 inside it.
    art::roundedRect(cr, -11, -21, 22, 13, 2.5);
    art::shade(cr, Color::hex(ic.main), 1.8);
    // A short open line across the stone, stroked in a darker tone as a crack.
    cairo_new_path(cr);
    cairo_move_to(cr, -6, -19);
    cairo_line_to(cr, -3, -14);
    cairo_line_to(cr, 2, -16);
    art::stroke(cr, Color::hex(ic.main).darker(0.4), 1.0);
    if (ic.gem) {
        art::glow(cr, 5, -14, 6, Color::hex(ic.gem).withAlpha(0.7));
        art::ellipse(cr, 5, -14, 1.8, 1.8);
        art::fill(cr, Color::hex(ic.gem).lighter(0.4));
    }
    cairo_restore(cr);
}

void paintClaw(cairo_t* cr, const ItemIcon& ic) {
    const Color glove = Color::hex(ic.second), blade = Color::hex(ic.main);
    // The claw is drawn upright, without diagonal(). The glove comes first so that the blades,
    // which start 2 units below its top edge, seem to grow out of it.
    art::roundedRect(cr, 10, 26, 20, 16, 5);
    art::shade(cr, glove, 1.6);
    art::limb(cr, 10, 38, 30, 38, 2.5, glove.lighter(0.25), 1);
    for (int i = 0; i < 3; ++i) {
        // Blades start at x 14, 20 and 26, and all lean the same way, their tips 10 units further
        // right.
        const double x = 14 + i * 6;
        cairo_new_path(cr);
        cairo_move_to(cr, x - 2.5, 28);
        cairo_curve_to(cr, x - 2, 18, x + 4, 10, x + 10, 5);
        cairo_curve_to(cr, x + 6, 12, x + 3, 19, x + 2.5, 28);
        cairo_close_path(cr);
        art::shade(cr, blade, 1.4);
    }
}

void paintStaff(cairo_t* cr, const ItemIcon& ic) {
    const Color wood = Color::hex(ic.main), orb = Color::hex(ic.gem);
    cairo_save(cr);
    diagonal(cr);
    // The shaft, the glow and the prongs are painted before the orb, so the orb appears to sit
    // between the prongs and in front of the wood.
    art::limb(cr, 0, 22, 0, -10, 3.4, wood, 1.4);
    art::glow(cr, 0, -16, 13, orb.withAlpha(0.55));
    // Only tier 3 gets the wind: three arcs with radii 7, 9.2 and 11.4, each starting 2.1 radians
    // after the last so that they read as a swirl.
    if (ic.rarity >= 3) {
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, 0, -16, 7 + i * 2.2, i * 2.1, i * 2.1 + 3.6);
            art::stroke(cr, orb.lighter(0.5).withAlpha(0.85), 1.3);
        }
    }
    art::limb(cr, -4, -9, -3, -19, 1.8, wood.lighter(0.1), 1);
    art::limb(cr, 4, -9, 3, -19, 1.8, wood.lighter(0.1), 1);
    art::ellipse(cr, 0, -16, 5, 5);
    art::shadeRound(cr, orb, 1.4);
    art::gloss(cr, -1.6, -17.8, 1.6, 1.2, 0.9);
    cairo_restore(cr);
}

void paintCap(cairo_t* cr, const ItemIcon& ic) {
    const Color c = Color::hex(ic.main);
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 32);
    cairo_curve_to(cr, 7, 12, 41, 12, 40, 32);
    cairo_close_path(cr);
    art::shade(cr, c, 1.8);
    // The brim overlaps the dome's lower edge at y 32 and hides it.
    art::roundedRect(cr, 5, 29, 38, 7, 3.5);
    art::shade(cr, Color::hex(ic.second), 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 15);
    cairo_line_to(cr, 24, 29);
    art::stroke(cr, c.darker(0.35), 1.0);
    art::gloss(cr, 17, 20, 4, 2, 0.35);
}

// Draws an open-faced helmet as a single outline: the dome, then the cheek pieces on both sides of
// a gap from x 17 to 31. paintHornedHelmet reuses it, so changes here show in both shapes.
void paintHelmetShell(cairo_t* cr, const ItemIcon& ic) {
    const Color c = Color::hex(ic.main);
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 34);
    cairo_curve_to(cr, 6, 8, 42, 8, 39, 34);
    cairo_line_to(cr, 33, 38);
    cairo_line_to(cr, 31, 26);
    cairo_line_to(cr, 17, 26);
    cairo_line_to(cr, 15, 38);
    cairo_close_path(cr);
    art::shade(cr, c, 1.8);
    // The nose guard runs down to y 33, past the top of the face opening at y 26, so its lower
    // part hangs free in the gap.
    art::limb(cr, 24, 12, 24, 33, 3.5, c.darker(0.1), 1.2);
    art::limb(cr, 10, 24, 38, 24, 2.4, Color::hex(ic.second), 1.0);
    art::gloss(cr, 16, 16, 3.5, 2, 0.6);
    paintGem(cr, 24, 18, 2.4, ic.gem);
}

void paintHornedHelmet(cairo_t* cr, const ItemIcon& ic) {
    // s mirrors the horn about x 24. The horns are drawn before the shell, which covers their
    // roots.
    for (int s : {-1, 1}) {
        const double bx = 24 + s * 12;
        cairo_new_path(cr);
        cairo_move_to(cr, bx - s * 2, 20);
        cairo_curve_to(cr, bx + s * 6, 20, bx + s * 10, 13, bx + s * 9, 4);
        cairo_curve_to(cr, bx + s * 5, 10, bx + s * 3, 13, bx - s * 1, 14);
        cairo_close_path(cr);
        art::shade(cr, Color::hex(ic.second), 1.5);
    }
    // Here second has already been used for the horns, so the shell is painted from a copy with a
    // fixed brown band. The gem and main colours carry over unchanged.
    ItemIcon shell = ic;
    shell.second = 0x5a4a3a;
    paintHelmetShell(cr, shell);
}

void paintKnightHelmet(cairo_t* cr, const ItemIcon& ic) {
    const Color c = Color::hex(ic.main);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 12);
    cairo_curve_to(cr, 26, 3, 38, 2, 42, 8);
    cairo_curve_to(cr, 36, 7, 31, 9, 28, 13);
    cairo_close_path(cr);
    // The plume is the part that takes the gem colour, with a red fallback when there is none. It
    // is drawn first so that the helmet hides its base.
    art::shade(cr, Color::hex(ic.gem ? ic.gem : 0xc0302a), 1.4);
    art::roundedRect(cr, 11, 10, 26, 30, 10);
    art::shade(cr, c, 1.8);
    art::roundedRect(cr, 14, 23, 20, 3.5, 1.5);
    art::fill(cr, Color::hex(0x1e1418));
    art::limb(cr, 24, 27, 24, 37, 2.0, c.darker(0.3), 0);
    art::limb(cr, 12, 19, 36, 19, 2.2, Color::hex(ic.second), 0.9);
    art::gloss(cr, 17, 15, 3, 2, 0.6);
}

void paintFurHood(cairo_t* cr, const ItemIcon& ic) {
    const Color fur = Color::hex(ic.main);
    for (int s : {-1, 1}) {
        // The factors are written as doubles because a braced double array does not accept a
        // non-constant int expression. The ears are painted before the hood, which covers their
        // inner corners.
        const double xy[] = {24 + s * 4.0, 14, 24 + s * 15.0, 3, 24 + s * 15.0, 18};
        art::polygon(cr, xy, 3);
        art::shade(cr, fur, 1.5);
        const double in[] = {24 + s * 8.0, 14, 24 + s * 13.5, 7, 24 + s * 13.5, 16};
        art::polygon(cr, in, 3);
        art::fill(cr, Color::hex(ic.second).withAlpha(0.8));
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 40);
    cairo_curve_to(cr, 4, 10, 44, 10, 40, 40);
    // The lower edge arches upwards, which leaves the face open between the two sides.
    cairo_curve_to(cr, 34, 30, 14, 30, 8, 40);
    cairo_close_path(cr);
    art::shade(cr, fur, 1.8);
    for (int i = 0; i < 4; ++i) art::limb(cr, 14 + i * 6, 20, 13 + i * 6, 25, 1.0, fur.darker(0.3), 0);
}

void paintPointyHat(cairo_t* cr, const ItemIcon& ic) {
    const Color c = Color::hex(ic.main), band = Color::hex(ic.second);
    art::ellipse(cr, 24, 36, 20, 6);
    art::shade(cr, c, 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 36);
    cairo_curve_to(cr, 15, 22, 22, 12, 36, 3);
    cairo_curve_to(cr, 31, 14, 33, 25, 36, 36);
    cairo_close_path(cr);
    art::shade(cr, c, 1.8);
    art::limb(cr, 13, 33, 35, 33, 3, band, 1);
    // The larger star and the second one below are tied to one main colour, that of
    // archmageHat.png. If that colour changes in the table, both tests here must change with it.
    sparkle(cr, 25, 22, ic.rarity >= 2 && ic.main == 0x6a2ab0 ? 4.5 : 3.5, Color::hex(ic.gem));
    if (ic.main == 0x6a2ab0) sparkle(cr, 30, 13, 2.5, Color::hex(ic.gem));
}

void paintArmour(cairo_t* cr, const ItemIcon& ic) {
    const Color c = Color::hex(ic.main), trim = Color::hex(ic.second);
    cairo_new_path(cr);
    // The outline is symmetrical about x 24, so a point moved on one side needs its partner at 48
    // - x moved as well. It runs from the collar to the right sleeve, around the hem and back up
    // the left.
    cairo_move_to(cr, 15, 8);
    cairo_curve_to(cr, 20, 12, 28, 12, 33, 8);
    cairo_line_to(cr, 43, 13);
    cairo_line_to(cr, 40, 24);
    cairo_line_to(cr, 35, 22);
    cairo_line_to(cr, 35, 41);
    cairo_curve_to(cr, 28, 44, 20, 44, 13, 41);
    cairo_line_to(cr, 13, 22);
    cairo_line_to(cr, 8, 24);
    cairo_line_to(cr, 5, 13);
    cairo_close_path(cr);
    art::shade(cr, c, 1.8);
    art::limb(cr, 14, 33, 34, 33, 3, trim, 1);
    art::limb(cr, 24, 14, 24, 31, 1.2, c.darker(0.3), 0);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 17);
    cairo_curve_to(cr, 20, 21, 28, 21, 32, 17);
    art::stroke(cr, c.darker(0.3), 1.1);
    art::gloss(cr, 18, 20, 3, 2, 0.45);
    // The gem sits in the middle of the belt at y 33 and is painted last so that the belt does not
    // cover it.
    paintGem(cr, 24, 33, 2.2, ic.gem);
}

void paintRobe(cairo_t* cr, const ItemIcon& ic) {
    const Color c = Color::hex(ic.main), trim = Color::hex(ic.second);
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 6);
    cairo_line_to(cr, 30, 6);
    cairo_line_to(cr, 44, 20);
    cairo_line_to(cr, 39, 25);
    cairo_line_to(cr, 33, 20);
    cairo_line_to(cr, 38, 43);
    cairo_line_to(cr, 10, 43);
    cairo_line_to(cr, 15, 20);
    cairo_line_to(cr, 9, 25);
    cairo_line_to(cr, 4, 20);
    cairo_close_path(cr);
    art::shade(cr, c, 1.8);
    art::limb(cr, 24, 8, 24, 42, 2.6, trim, 0.9);
    art::limb(cr, 11, 41, 37, 41, 2.4, trim, 0.9);
    // The belt is slightly darker than the trim so that it stands out where it crosses the
    // vertical band.
    art::limb(cr, 16, 24, 32, 24, 2.2, trim.darker(0.15), 0.8);
    sparkle(cr, 30, 32, 3, Color::hex(ic.gem));
}

void paintRoundShield(cairo_t* cr, const ItemIcon& ic) {
    const Color c = Color::hex(ic.main), rim = Color::hex(ic.second);
    art::ellipse(cr, 24, 24, 19, 19);
    art::shadeRound(cr, rim, 1.8);
    // The face covers all but the outer 3.5 units of the larger disc, and what remains is the rim.
    // The rivets further down sit at 17.2, about the middle of that ring.
    art::ellipse(cr, 24, 24, 15.5, 15.5);
    art::shadeRound(cr, c, 1.2);
    // The planks depend on the main colour, which only goblinsShield.png has among the round
    // shields. Recolouring that row would remove them.
    if (ic.main == 0x9a6a3a) {   // wooden planks
        for (int x : {17, 24, 31}) art::limb(cr, x, 10, x, 38, 0.9, c.darker(0.35), 0);
    }
    // The boss comes after the planks so that it covers their middle.
    art::ellipse(cr, 24, 24, 5, 5);
    art::shadeRound(cr, rim.lighter(0.2), 1.2);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        art::ellipse(cr, 24 + std::cos(a) * 17.2, 24 + std::sin(a) * 17.2, 1.2, 1.2);
        art::fill(cr, Color::hex(0xe8e8e8));
    }
    if (ic.gem) {
        art::glow(cr, 24, 24, 8, Color::hex(ic.gem).withAlpha(0.6));
        art::ellipse(cr, 24, 24, 2, 2);
        art::fill(cr, Color::hex(ic.gem));
    }
}

void paintHeaterShield(cairo_t* cr, const ItemIcon& ic) {
    const Color c = Color::hex(ic.main), trim = Color::hex(ic.second);
    // Rebuilds the shield outline, moved inwards by inset. It is used at 0 for the trim and at 3
    // for the face, so the trim is left showing as a border.
    auto outline = [&](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, 8 + inset, 6 + inset);
        cairo_line_to(cr, 40 - inset, 6 + inset);
        cairo_curve_to(cr, 40 - inset, 26, 34, 36, 24, 43 - inset);
        cairo_curve_to(cr, 14, 36, 8 + inset, 26, 8 + inset, 6 + inset);
        cairo_close_path(cr);
    };
    outline(0);
    art::shade(cr, trim, 1.8);
    outline(3);
    art::shade(cr, c, 1.0);
    art::limb(cr, 24, 12, 24, 34, 4, trim, 0.9);
    art::limb(cr, 15, 19, 33, 19, 4, trim, 0.9);
    art::gloss(cr, 15, 12, 3.5, 2, 0.5);
    // The gem marks the point where the two bars of the cross meet.
    paintGem(cr, 24, 19, 2.6, ic.gem);
}

void paintRing(cairo_t* cr, const ItemIcon& ic) {
    const Color band = Color::hex(ic.main);
    // A band seen at an angle, then the setting.
    cairo_new_path(cr);
    art::ellipse(cr, 24, 29, 15, 11);
    art::ellipse(cr, 24, 30, 10.5, 7);
    // Under the even-odd rule the area inside both ellipses counts as outside, which leaves the
    // hole in the ring. The inner ellipse sits 1 unit lower, so the band is 5 units thick at the
    // top and 3 at the bottom.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    art::shade(cr, band, 1.8);
    // The fill rule stays set in the context until it is changed, so it is put back to cairo's
    // default before other shapes are filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    art::gloss(cr, 15, 25, 3, 1.5, 0.7);
    const bool luxury = ic.rarity >= 3;
    if (ic.gem) {
        // Tier 3 rings get a larger stone and two small ones beside it. The side stones are
        // painted first so that the setting overlaps them.
        const double r = luxury ? 7.5 : 6;
        if (luxury) {
            paintGem(cr, 13, 18, 2.6, ic.gem);
            paintGem(cr, 35, 18, 2.6, ic.gem);
        }
        art::roundedRect(cr, 24 - r - 2, 17 - r * 0.5, 2 * r + 4, r + 3, 2);
        art::shade(cr, band, 1.4);
        cairo_new_path(cr);
        const double xy[] = {24, 17 - r - 2, 24 + r, 15, 24, 17 + r * 0.6, 24 - r, 15};
        art::polygon(cr, xy, 4);
        art::shadeRound(cr, Color::hex(ic.gem), 1.4);
        art::gloss(cr, 22, 13, 2, 1.5, 0.95);
    } else {
        // A ring without a gem gets a plain plate where the setting would be.
        art::roundedRect(cr, 17, 16, 14, 6, 3);
        art::shade(cr, band.lighter(0.15), 1.4);
    }
}

void paintNecklace(cairo_t* cr, const ItemIcon& ic) {
    const Color chain = Color::hex(ic.main);
    const Color gem = Color::hex(ic.gem ? ic.gem : ic.main);
    for (int i = 0; i <= 14; ++i) {
        // Hangs 15 beads on an arc from about 189 degrees to -9. With y pointing down the middle
        // bead is the lowest, at (24, 28), just where the pendant begins.
        const double t = i / 14.0, a = kPi * (1.05 - 1.1 * t);
        const double x = 24 + std::cos(a) * 16, y = 10 + std::sin(a) * 18;
        art::ellipse(cr, x, y, 1.8, 1.8);
        art::shadeRound(cr, chain, 0.9);
    }
    // This gem colour occurs in one row, recoverNecklace4.png, and is what gives it wings. They
    // are drawn before the pendant so that it hides where they join.
    const bool holy = ic.gem == 0xfff8c0;
    if (holy) {
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 34);
            cairo_curve_to(cr, 24 + s * 8, 26, 24 + s * 16, 28, 24 + s * 17, 33);
            cairo_curve_to(cr, 24 + s * 12, 33, 24 + s * 10, 38, 24, 38);
            cairo_close_path(cr);
            art::shade(cr, Color::hex(0xfff4d0), 1.2);
        }
    }
    // A tier 0 necklace that has a gem still gets a faint glow of 0.2, although paintAura gives it
    // none.
    if (ic.gem) art::glow(cr, 24, 35, 9, gem.withAlpha(ic.rarity > 0 ? 0.55 : 0.2));
    cairo_new_path(cr);
    const double xy[] = {24, 27, 31, 35, 24, 44, 17, 35};
    art::polygon(cr, xy, 4);
    art::shade(cr, chain, 1.5);
    art::ellipse(cr, 24, 35, 4.2, 4.6);
    art::shadeRound(cr, gem, 1.2);
    art::gloss(cr, 22.8, 33.5, 1.4, 1.1, 0.9);
}

void paintCharm(cairo_t* cr, const ItemIcon& ic) {
    const Color paper = Color::hex(ic.main), ink = Color::hex(ic.second);
    art::limb(cr, 24, 4, 24, 12, 1.6, ink, 0.8);
    art::roundedRect(cr, 15, 10, 18, 26, 3);
    art::shade(cr, paper, 1.6);
    // A painted star ward.
    cairo_new_path(cr);
    for (int k = 0; k < 10; ++k) {
        // Ten corners alternate between radius 7 and 3, which makes five points. The start at -90
        // degrees turns the first one upwards.
        const double a = -kPi / 2 + k * kPi / 5, r = (k % 2 == 0) ? 7.0 : 3.0;
        cairo_line_to(cr, 24 + std::cos(a) * r, 23 + std::sin(a) * r);
    }
    cairo_close_path(cr);
    art::fill(cr, ink);
    art::limb(cr, 18, 32, 30, 32, 1.4, ink, 0);
    // The tassel threads spread slightly, from 2 units apart at the paper to 3 at their ends.
    for (int i = -1; i <= 1; ++i) art::limb(cr, 24 + i * 2, 36, 24 + i * 3, 44, 1.4, ink, 0.6);
}

void paintClover(cairo_t* cr, const ItemIcon& ic) {
    const Color leaf = Color::hex(ic.main);
    art::ellipse(cr, 24, 24, 19, 19);
    art::shadeRound(cr, Color::hex(ic.second), 1.6);
    art::ellipse(cr, 24, 24, 15.5, 15.5);
    art::fill(cr, Color::hex(0xf4ecd0));
    art::limb(cr, 24, 26, 29, 36, 1.6, leaf.darker(0.3), 0.6);
    for (int i = 0; i < 4; ++i) {
        // The leaves sit on the diagonals, 5.2 from the centre. Neighbouring centres are about 7.4
        // apart while the leaves are 9.6 wide, so they overlap and leave no gap. The stem is drawn
        // before them, so its upper end is hidden.
        const double a = kPi / 4 + i * kPi / 2;
        const double cx = 24 + std::cos(a) * 5.2, cy = 23 + std::sin(a) * 5.2;
        art::ellipse(cr, cx, cy, 4.8, 4.8);
        art::shadeRound(cr, leaf, 1.2);
    }
}

void paintGold(cairo_t* cr, const ItemIcon& ic) {
    const Color coin = Color::hex(ic.main);
    // Listed from the bottom of the heap upwards, because later coins are painted over earlier
    // ones.
    static constexpr double coins[][2] = {{15, 34}, {31, 35}, {23, 38}, {20, 28}, {29, 27}, {24, 20}};
    for (const auto& c : coins) {
        art::ellipse(cr, c[0], c[1], 8.5, 4.5);
        art::shade(cr, coin.darker(0.15), 1.4);
        // The top face is 1.2 units above the darker ellipse, whose visible lower edge becomes the
        // thickness of the coin.
        art::ellipse(cr, c[0], c[1] - 1.2, 8.5, 4.3);
        art::shade(cr, coin, 1.2);
        art::ellipse(cr, c[0], c[1] - 1.2, 4.5, 2.1);
        art::stroke(cr, coin.darker(0.3), 0.8);
    }
    sparkle(cr, 33, 15, 4, Color{1, 1, 0.9, 0.95});
}

void paintReturnStone(cairo_t* cr, const ItemIcon& ic) {
    const Color stone = Color::hex(ic.main);
    art::glow(cr, 24, 26, 20, Color::hex(ic.gem).withAlpha(0.45));
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 6);
    cairo_curve_to(cr, 38, 8, 42, 26, 36, 38);
    cairo_curve_to(cr, 30, 45, 16, 45, 11, 37);
    cairo_curve_to(cr, 6, 26, 11, 8, 24, 6);
    cairo_close_path(cr);
    art::shadeRound(cr, stone, 1.8);
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
        // A spiral of about 1.65 turns whose radius grows from 1 to 10. Its 41 points are joined
        // by straight lines short enough to look curved.
        const double t = i / 40.0, a = t * 3.3 * kPi, r = 1 + t * 9;
        const double x = 24 + std::cos(a) * r, y = 26 + std::sin(a) * r;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    art::stroke(cr, Color::hex(ic.gem), 1.8);
    art::gloss(cr, 17, 15, 3, 2, 0.6);
}

/// The empty equipment slots: pale outlines of what goes there.
void paintEmptySlot(cairo_t* cr, ItemShape shape) {
    // With rarity and gem both 0, the aura, sparkles and gem steps are skipped and only the bare
    // shape remains.
    ItemIcon ghost{"", shape, 0xcfc8bc, 0xb8b0a4, 0, 0};
    // The shape is painted solid into a group and then faded once as a whole. Fading each part by
    // itself would let overlapping pieces show through one another. The pop must match this push,
    // or later drawing would still go into the group.
    cairo_push_group(cr);
    paintItemIcon(cr, ghost, kIconSize);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.45);
}

/// The item tab: a satchel.
void paintItemTab(cairo_t* cr) {
    const Color leather = Color::hex(0xa8683a);
    cairo_new_path(cr);
    cairo_arc(cr, 20, 12, 8, kPi, 2 * kPi);
    // The handle is stroked twice along the same arc, 5 wide in the outline colour and 3 wide in
    // leather, which leaves a 1 unit border on each side.
    art::stroke(cr, art::outlineOf(leather), 5);
    cairo_new_path(cr);
    cairo_arc(cr, 20, 12, 8, kPi, 2 * kPi);
    art::stroke(cr, leather.darker(0.1), 3);
    art::roundedRect(cr, 4, 13, 32, 24, 6);
    art::shade(cr, leather, 2);
    art::roundedRect(cr, 4, 13, 32, 11, 5);
    art::shade(cr, leather.lighter(0.12), 1.6);
    // The clasp goes last, across the lower edge of the flap at y 24.
    art::roundedRect(cr, 17, 20, 6, 7, 1.5);
    art::shade(cr, Color::hex(0xe0b040), 1.2);
}

} // namespace

const std::vector<ItemIcon>& itemIcons() {
    // Built on the first call and kept until the program ends, so callers can hold on to the
    // reference. The order is that of the table.
    static const std::vector<ItemIcon> icons = buildIcons();
    return icons;
}

// Draws one icon with its top left corner at the current origin, scaled to any size. The save and
// restore keep the scale, and whatever a shape painter changes, from reaching the caller.
void paintItemIcon(cairo_t* cr, const ItemIcon& icon, double size) {
    cairo_save(cr);
    cairo_scale(cr, size / kIconSize, size / kIconSize);
    paintAura(cr, icon);
    // There is no default case, so a compiler with switch warnings on can point out a shape that
    // has no painter. Such a shape would show only its aura and sparkles.
    switch (icon.shape) {
    case ItemShape::Gold: paintGold(cr, icon); break;
    case ItemShape::ReturnStone: paintReturnStone(cr, icon); break;
    case ItemShape::Sword: paintSword(cr, icon); break;
    case ItemShape::Club: paintClub(cr, icon); break;
    case ItemShape::Axe: paintAxe(cr, icon); break;
    case ItemShape::Hammer: paintHammer(cr, icon); break;
    case ItemShape::Claw: paintClaw(cr, icon); break;
    case ItemShape::Staff: paintStaff(cr, icon); break;
    case ItemShape::Cap: paintCap(cr, icon); break;
    case ItemShape::Helmet: paintHelmetShell(cr, icon); break;
    case ItemShape::HornedHelmet: paintHornedHelmet(cr, icon); break;
    case ItemShape::KnightHelmet: paintKnightHelmet(cr, icon); break;
    case ItemShape::FurHood: paintFurHood(cr, icon); break;
    case ItemShape::PointyHat: paintPointyHat(cr, icon); break;
    case ItemShape::Armour: paintArmour(cr, icon); break;
    case ItemShape::Robe: paintRobe(cr, icon); break;
    case ItemShape::RoundShield: paintRoundShield(cr, icon); break;
    case ItemShape::HeaterShield: paintHeaterShield(cr, icon); break;
    case ItemShape::Ring: paintRing(cr, icon); break;
    case ItemShape::Necklace: paintNecklace(cr, icon); break;
    case ItemShape::Charm: paintCharm(cr, icon); break;
    case ItemShape::Clover: paintClover(cr, icon); break;
    }
    // Comes after the shape because the twinkles lie on top of the item.
    paintSparkles(cr, icon);
    cairo_restore(cr);
}

void writeItemIcons(AssetWriter& out) {
    for (const ItemIcon& icon : itemIcons()) {
        // Each icon gets a new canvas, so nothing carries over from the one before.
        art::Canvas canvas(kIconSize, kIconSize);
        paintItemIcon(canvas.cr(), icon, kIconSize);
        out.png(canvas, "Images/itemIcon/" + icon.file);
    }
    // One outline for each kind of equipment slot, matched to the shape that stands for it.
    static const std::pair<const char*, ItemShape> empties[] = {
        {"emptyWeapon.png", ItemShape::Sword},    {"emptyHelmet.png", ItemShape::Helmet},
        {"emptyNecklace.png", ItemShape::Necklace}, {"emptyCharm.png", ItemShape::Charm},
        {"emptyShield.png", ItemShape::HeaterShield}, {"emptyArmer.png", ItemShape::Armour},
        {"emptyRing.png", ItemShape::Ring},
    };
    for (const auto& [file, shape] : empties) {
        art::Canvas canvas(kIconSize, kIconSize);
        paintEmptySlot(canvas.cr(), shape);
        // The first part is turned into a std::string because file is a plain char pointer here,
        // and two pointers cannot be joined with +.
        out.png(canvas, std::string("Images/itemIcon/") + file);
    }
    art::Canvas tab(40, 40);
    paintItemTab(tab.cr());
    out.png(tab, "Images/itemIcon/itemOfCategory.png");
}
