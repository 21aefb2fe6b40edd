/*
 * Builds a numbered set of map tiles and chooses which of them a map cell shows. The constructor
 * registers one painter per tile, and a tile's number is its place in that list; paint later runs
 * the painters into a grid in the same order. tilesAt reads a cell and its four neighbours and
 * returns numbers from the tables filled during registration, so the variant counts and offsets on
 * both sides must agree. Scatter and variant choices come from a hash rather than a random
 * generator, so repeated runs give the same result.
 */
#include "Tileset.h"

#include "Paint.h"

#include <array>
#include <cmath>

using art::Color;

namespace {

constexpr double T = Tileset::kTile;
constexpr double kPi = 3.14159265358979323846;

// Neighbour mask bits.
constexpr int kN = 1, kE = 2, kS = 4, kW = 8;

// Unsigned arithmetic wraps, so negative or large inputs are well defined, and equal inputs give
// equal results on every run. c serves as a channel number: changing it gives an unrelated value
// for the same a and b.
unsigned hash(int a, int b, int c = 0) {
    unsigned x = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u ^
                 static_cast<unsigned>(c) * 83492791u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    return x;
}
// Uses the low 16 bits, so the result runs from 0 up to but not including 1; times T it stays
// inside the tile.
double unit(int a, int b, int c) { return (hash(a, b, c) & 0xffff) / 65536.0; }

struct GroundLook {
    Color base, dark, light;
    enum Kind { Blades, Flags, Tiles, Blocks } kind;
};

GroundLook groundLook(Ground g) {
    switch (g) {
    case Ground::Grass: return {Color::hex(0x7aa84c), Color::hex(0x5e8e3a), Color::hex(0x9cc664), GroundLook::Blades};
    case Ground::Forest: return {Color::hex(0x4f7c3c), Color::hex(0x3a602c), Color::hex(0x6a9852), GroundLook::Blades};
    case Ground::Floor: return {Color::hex(0x6e5e52), Color::hex(0x4e4038), Color::hex(0x85746a), GroundLook::Flags};
    case Ground::Stone: return {Color::hex(0xd8c8a4), Color::hex(0xb4a484), Color::hex(0xece2c8), GroundLook::Tiles};
    case Ground::Ruin: return {Color::hex(0x8a8a76), Color::hex(0x686a58), Color::hex(0xa6a690), GroundLook::Blocks};
    case Ground::Soil: return {Color::hex(0x7a7458), Color::hex(0x5e5a44), Color::hex(0x948c6c), GroundLook::Blades};
    case Ground::DarkSoil: return {Color::hex(0x4e4652), Color::hex(0x3a3440), Color::hex(0x675e6a), GroundLook::Blades};
    case Ground::Count: break;
    }
    return {};
}

// Covers the whole tile first, as ground is the bottom layer, then adds detail placed or tinted by
// unit(salt, index, channel).
void paintGround(cairo_t* cr, Ground g, int variant) {
    const GroundLook look = groundLook(g);
    cairo_rectangle(cr, 0, 0, T, T);
    art::fill(cr, look.base);
    // Ten apart per ground leaves room for the four variants: Stone (3) with variant 2 gives 32,
    // which no other ground shares.
    const int salt = static_cast<int>(g) * 10 + variant;
    switch (look.kind) {
    case GroundLook::Blades:
        // Every third blade is light, five of the 14; each is 3 pixels tall and leans by up to 1
        // pixel either way.
        for (int k = 0; k < 14; ++k) {
            const double x = unit(salt, k, 1) * T, y = unit(salt, k, 2) * T;
            const Color c = (k % 3 == 0) ? look.light : look.dark;
            art::limb(cr, x, y, x + (unit(salt, k, 3) - 0.5) * 2, y - 3, 1.1, c.withAlpha(0.8), 0);
        }
        for (int k = 0; k < 4; ++k) {
            art::ellipse(cr, unit(salt, k, 4) * T, unit(salt, k, 5) * T, 2.5, 1.6);
            art::fill(cr, look.dark.withAlpha(0.25));
        }
        if (variant == 3 && g == Ground::Grass) {
            for (int k = 0; k < 3; ++k) {
                art::ellipse(cr, 4 + unit(salt, k, 6) * 24, 4 + unit(salt, k, 7) * 24, 1.3, 1.3);
                art::fill(cr, k % 2 ? Color::hex(0xfff0a0) : Color::hex(0xffffff));
            }
        }
        break;
    case GroundLook::Flags: {
        const double off = (variant % 2) * 8;
        // Odd variants shift the lower row by 8. The column c = -1 then fills the gap on the left:
        // its flag spans -7 to 7, while the one at c = 1 spans 25 to 39, and the clip in paint
        // trims both.
        for (int r = 0; r < 2; ++r)
            for (int c = -1; c < 2; ++c) {
                const double x = c * 16 + (r % 2 ? off : 0) + 1, y = r * 16 + 1;
                art::roundedRect(cr, x, y, 14, 14, 2.5);
                art::fill(cr, look.base.mix(look.light, unit(salt, r * 3 + c, 8) * 0.5));
            }
        if (variant == 2) {
            cairo_new_path(cr);
            cairo_move_to(cr, 6, 4);
            cairo_line_to(cr, 10, 10);
            cairo_line_to(cr, 8, 15);
            art::stroke(cr, look.dark, 1);
        }
        break;
    }
    case GroundLook::Tiles:
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 2; ++c) {
                art::roundedRect(cr, c * 16 + 0.5, r * 16 + 0.5, 15, 15, 1.5);
                // Odd variants swap the two shades; with two fields per side, neighbouring tiles
                // of equal parity continue the chequer.
                art::fill(cr, ((r + c + variant) % 2) ? look.light : look.base);
            }
        cairo_rectangle(cr, 0.5, 0.5, T - 1, T - 1);
        art::stroke(cr, look.dark.withAlpha(0.5), 1);
        break;
    case GroundLook::Blocks:
        for (int k = 0; k < 3; ++k) {
            // The courses start at y = 1, 12 and 23; the middle one has a single short block on
            // the right and shows the base colour on its left.
            const double x = (k == 1 ? 16 : 0) + 1, y = k * 11 + 1;
            art::roundedRect(cr, x, y, k == 1 ? 14 : 30, 9, 2);
            art::fill(cr, look.base.mix(look.light, unit(salt, k, 9) * 0.6));
        }
        for (int k = 0; k < 3; ++k) {
            art::ellipse(cr, unit(salt, k, 10) * T, unit(salt, k, 11) * T, 3 + variant, 2);
            art::fill(cr, Color::hex(0x5a8a3a, 0.55));
        }
        break;
    }
}

struct OverlayLook {
    Color rim, body, detail;
};

OverlayLook overlayLook(Overlay o) {
    switch (o) {
    case Overlay::Road: return {Color::hex(0x9a7448), Color::hex(0xc89e6a), Color::hex(0xa88458)};
    case Overlay::Water: return {Color::hex(0xc8b07a), Color::hex(0x3f7fc4), Color::hex(0xbfe4ff)};
    case Overlay::Carpet: return {Color::hex(0xd8a83a), Color::hex(0xa8282e), Color::hex(0xe8c060)};
    case Overlay::Path: return {Color::hex(0x7a7064), Color::hex(0xb0a492), Color::hex(0x8e8476)};
    default: return {};
    }
}

/// A rounded patch that runs out to the tile edge on every side in `mask`, so neighbours join.
void patch(cairo_t* cr, int mask, double inset, double radius) {
    // A joined side runs one pixel past the tile, so its border falls outside the clip and no seam
    // shows.
    const double l = (mask & kW) ? -1 : inset, r = (mask & kE) ? T + 1 : T - inset;
    const double t = (mask & kN) ? -1 : inset, b = (mask & kS) ? T + 1 : T - inset;
    // Rounds a corner only where both sides meeting there are open. Otherwise it goes straight to
    // the square corner: the factor √2 at 45 degrees turns the radius into an equal step along
    // both axes. With mask kN, inset 2 and radius 9 the top right centre is (21, 8) and the corner
    // (30, -1).
    auto corner = [&](bool round, double cx, double cy, double a0) {
        if (round) cairo_arc(cr, cx, cy, radius, a0, a0 + kPi / 2);
        else cairo_line_to(cr, cx + std::cos(a0 + kPi / 4) * radius * std::sqrt(2.0),
                           cy + std::sin(a0 + kPi / 4) * radius * std::sqrt(2.0));
    };
    cairo_new_path(cr);
    corner(!(mask & kN) && !(mask & kE), r - radius, t + radius, -kPi / 2);
    corner(!(mask & kE) && !(mask & kS), r - radius, b - radius, 0);
    corner(!(mask & kS) && !(mask & kW), l + radius, b - radius, kPi / 2);
    corner(!(mask & kW) && !(mask & kN), l + radius, t + radius, kPi);
    cairo_close_path(cr);
}

// Paints the rim patch, then a smaller body patch over it. Open sides show a 3-pixel rim, the
// difference of insets 2 and 5; joined sides show none, as both patches run off the tile.
void paintOverlay(cairo_t* cr, Overlay o, int mask) {
    const OverlayLook look = overlayLook(o);
    patch(cr, mask, 2, 9);
    art::fill(cr, look.rim);
    patch(cr, mask, 5, 7);
    art::fill(cr, look.body);
    cairo_save(cr);
    // fill emptied the path, so the body is built again as a clip that keeps the detail off the
    // rim.
    patch(cr, mask, 5, 7);
    cairo_clip(cr);
    if (o == Overlay::Water) {
        for (int k = 0; k < 3; ++k) {
            // Waves start at x 4 to 18 and are 9 wide, so they end by 27. The mask as hash input
            // gives each of the 16 tiles its own waves.
            const double y = 7 + k * 9, x = 4 + unit(mask, k, 12) * 14;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 3, y - 2, x + 6, y - 2, x + 9, y);
            art::stroke(cr, look.detail.withAlpha(0.7), 1.2);
        }
    } else if (o == Overlay::Carpet) {
        for (int k = 0; k < 2; ++k) {
            art::ellipse(cr, 16, 8 + k * 16, 3, 3);
            art::stroke(cr, look.detail.withAlpha(0.8), 1.2);
        }
    } else {
        for (int k = 0; k < 5; ++k) {
            // k + mask * 5 gives each mask its own five inputs, for example 15 to 19 for mask 3.
            art::ellipse(cr, unit(static_cast<int>(o), k + mask * 5, 13) * T, unit(static_cast<int>(o), k + mask * 5, 14) * T,
                         1.6, 1.2);
            art::fill(cr, look.detail);
        }
    }
    cairo_restore(cr);
}

struct WallLook {
    Color top, face, mortar;
};

WallLook wallLook(Thing t) {
    switch (t) {
    case Thing::TempleWall: return {Color::hex(0xb8a888), Color::hex(0xe8dcc4), Color::hex(0xb0a080)};
    case Thing::RuinWall: return {Color::hex(0x5a6a4a), Color::hex(0x8a8a72), Color::hex(0x5e5e4e)};
    default: return {Color::hex(0x45393a), Color::hex(0x7a6a60), Color::hex(0x4e4240)};
    }
}

// Shows the wall from above. mask marks the sides where the same wall continues; variant only
// feeds the scatter of specks.
void paintWallTop(cairo_t* cr, Thing t, int mask, int variant) {
    const WallLook look = wallLook(t);
    cairo_rectangle(cr, 0, 0, T, T);
    art::fill(cr, look.top);
    // Texture, so that wide stretches of wall or cliff do not read as flat paint.
    for (int k = 0; k < 7; ++k) {
        const double x = unit(variant, k, 30 + static_cast<int>(t)) * T, y = unit(variant, k, 40) * T;
        if (t == Thing::RuinWall) {
            art::limb(cr, x, y, x + 1, y - 3, 1.2, Color::hex(0x7a9a5a, 0.8), 0);
        } else {
            art::ellipse(cr, x, y, 2.2, 1.4);
            art::fill(cr, look.top.lighter(0.12).withAlpha(0.6));
        }
    }
    // Each open side gets a light band over pixels 1 to 3 and a dark line on the outermost pixel.
    // Joined sides get neither, so a run of wall reads as one mass.
    const Color edge = look.top.lighter(0.3), line = art::outlineOf(look.top);
    if (!(mask & kN)) { art::limb(cr, 0, 2, T, 2, 2, edge, 0); art::limb(cr, 0, 0.5, T, 0.5, 1, line, 0); }
    if (!(mask & kS)) { art::limb(cr, 0, T - 2, T, T - 2, 2, edge, 0); art::limb(cr, 0, T - 0.5, T, T - 0.5, 1, line, 0); }
    if (!(mask & kW)) { art::limb(cr, 2, 0, 2, T, 2, edge, 0); art::limb(cr, 0.5, 0, 0.5, T, 1, line, 0); }
    if (!(mask & kE)) { art::limb(cr, T - 2, 0, T - 2, T, 2, edge, 0); art::limb(cr, T - 0.5, 0, T - 0.5, T, 1, line, 0); }
}

void paintWallFace(cairo_t* cr, Thing t, int variant) {
    const WallLook look = wallLook(t);
    cairo_rectangle(cr, 0, 0, T, 9);
    art::fill(cr, look.top);
    art::limb(cr, 0, 2, T, 2, 2, look.top.lighter(0.3), 0);
    cairo_rectangle(cr, 0, 9, T, T - 9);
    art::fill(cr, look.face);
    for (int r = 0; r < 3; ++r) {
        // Three courses of 7.7 fill the 23 pixels below the 9-pixel strip of wall top. Joints are
        // 16 apart and shift by 8 on alternate courses; variant decides which courses shift.
        const double y = 9 + r * 7.7;
        art::limb(cr, 0, y, T, y, 1, look.mortar, 0);
        const double off = ((r + variant) % 2) * 8;
        for (double x = off; x < T; x += 16) art::limb(cr, x, y, x, y + 7.7, 1, look.mortar, 0);
    }
    if (t == Thing::RuinWall) {
        art::ellipse(cr, 8 + variant * 12, 14, 6, 3);
        art::fill(cr, Color::hex(0x5a8a3a, 0.7));
    }
    // The shadows under the lip and at the foot come last so that they darken bricks, joints and
    // moss alike.
    art::limb(cr, 0, 9.5, T, 9.5, 1.5, Color::hex(0x000000, 0.35), 0);
    cairo_rectangle(cr, 0, T - 3, T, 3);
    art::fill(cr, Color::hex(0x000000, 0.25));
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry) {
    art::ellipse(cr, cx, cy, rx, ry);
    art::fill(cr, Color::hex(0x000000, 0.22));
}

/// Two-tile scenery is drawn in a 32 × 64 box; `upper` picks which half this tile shows.
void paintTallThing(cairo_t* cr, Thing t, bool upper) {
    cairo_save(cr);
    // The lower half lies at y 32 to 64 of the box, so it moves up by one tile. Both halves run
    // the same drawing and rely on the clip in paint to cut it. Shading follows the extents of the
    // full path regardless of the clip, so colours match across the seam.
    if (!upper) cairo_translate(cr, 0, -T);
    if (t == Thing::Tree) {
        if (!upper) groundShadow(cr, 16, 59, 12, 4);
        art::limb(cr, 16, 58, 16, 42, 6, Color::hex(0x7a5230), 1.6);
        art::ellipse(cr, 16, 30, 15, 15);
        art::shadeRound(cr, Color::hex(0x4e9a3e), 2);
        art::ellipse(cr, 10, 36, 8, 7);
        art::shadeRound(cr, Color::hex(0x468c38), 0);
        art::ellipse(cr, 21, 24, 7, 6);
        art::shadeRound(cr, Color::hex(0x5eae4a), 0);
        art::gloss(cr, 11, 22, 4, 2.5, 0.25);
    } else if (t == Thing::Pine) {
        if (!upper) groundShadow(cr, 16, 59, 11, 4);
        art::limb(cr, 16, 58, 16, 48, 5, Color::hex(0x6a4428), 1.4);
        for (int k = 0; k < 3; ++k) {
            // Tiers have their base at y 50, 39 and 28 and half widths of 14, 11 and 8. Each is 16
            // tall, so it covers the top 5 pixels of the tier below.
            const double y = 50 - k * 11, w = 14 - k * 3;
            const double xy[] = {16, y - 16, 16 + w, y, 16 - w, y};
            art::polygon(cr, xy, 3);
            art::shade(cr, Color::hex(0x2e6a3e).lighter(k * 0.06), 1.8);
        }
    } else {   // dead tree
        if (!upper) groundShadow(cr, 16, 59, 10, 3.5);
        const Color bark = Color::hex(0x5a4a44);
        art::limb(cr, 16, 58, 16, 30, 5, bark, 1.5);
        art::limb(cr, 16, 42, 6, 30, 3, bark, 1.2);
        art::limb(cr, 16, 38, 26, 26, 3, bark, 1.2);
        art::limb(cr, 6, 30, 3, 22, 2, bark, 1);
        art::limb(cr, 26, 26, 28, 18, 2, bark, 1);
        art::limb(cr, 16, 30, 14, 18, 2.5, bark, 1);
    }
    cairo_restore(cr);
}

void paintRoof(cairo_t* cr, bool eave) {
    cairo_rectangle(cr, 0, 0, T, T);
    art::fill(cr, Color::hex(0xa8503a));
    for (int r = 0; r < 4; ++r) {
        // Courses are 8 pixels high; joints 10 apart move by 5 on odd courses.
        const double y = r * 8;
        art::limb(cr, 0, y + 7.5, T, y + 7.5, 1.2, Color::hex(0x7a3428), 0);
        for (double x = (r % 2) * 5; x < T; x += 10) art::limb(cr, x, y, x, y + 7.5, 1, Color::hex(0x8a3c2e), 0);
    }
    if (eave) {   // the shaded lip over the front wall
        cairo_rectangle(cr, 0, T - 6, T, 6);
        art::fill(cr, Color::hex(0x6a2e24));
    }
}

// Draws scenery that fits one tile, back to front. variant must stay below the count that
// addScenery lists for the thing; things with a single look ignore it.
void paintThing(cairo_t* cr, Thing t, int variant) {
    switch (t) {
    case Thing::Rock:
        groundShadow(cr, 16, 26, 12, 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 5, 25);
        // Variant 1 lowers this control point from y 7 to 9, which flattens the top, and takes the
        // lighter colour below.
        cairo_curve_to(cr, 3, 14, 10, 7 + variant * 2, 17, 8);
        cairo_curve_to(cr, 25, 8, 30, 16, 27, 26);
        cairo_close_path(cr);
        art::shade(cr, variant ? Color::hex(0x9a9488) : Color::hex(0x8a8478), 1.8);
        art::gloss(cr, 12, 13, 3, 1.5, 0.4);
        break;
    case Thing::Bush:
        groundShadow(cr, 16, 27, 12, 4);
        for (const auto& b : {std::array<double, 3>{10, 19, 8}, {22, 19, 8}, {16, 13, 9}}) {
            art::ellipse(cr, b[0], b[1], b[2], b[2] * 0.9);
            art::shadeRound(cr, Color::hex(0x4a8a38), 1.6);
        }
        break;
    case Thing::Stump:
        groundShadow(cr, 16, 26, 10, 3.5);
        art::roundedRect(cr, 8, 12, 16, 13, 4);
        art::shade(cr, Color::hex(0x7a5230), 1.6);
        art::ellipse(cr, 16, 13, 8, 3.5);
        art::shade(cr, Color::hex(0xc8a070), 1.2);
        break;
    case Thing::Crate:
        groundShadow(cr, 16, 28, 13, 3);
        art::roundedRect(cr, 4, 6, 24, 22, 2);
        art::shade(cr, Color::hex(0xb07a44), 1.8);
        art::limb(cr, 6, 8, 26, 26, 2, Color::hex(0x8a5a30), 0);
        art::limb(cr, 26, 8, 6, 26, 2, Color::hex(0x8a5a30), 0);
        break;
    case Thing::Barrel:
        groundShadow(cr, 16, 28, 11, 3);
        art::roundedRect(cr, 7, 5, 18, 23, 7);
        art::shade(cr, Color::hex(0x9a6a3a), 1.8);
        art::limb(cr, 8, 10, 24, 10, 1.6, Color::hex(0x7a7f88), 0);
        art::limb(cr, 8, 23, 24, 23, 1.6, Color::hex(0x7a7f88), 0);
        break;
    case Thing::Well:
        groundShadow(cr, 16, 28, 14, 3.5);
        art::roundedRect(cr, 4, 14, 24, 14, 5);
        art::shade(cr, Color::hex(0x9a9488), 1.8);
        art::ellipse(cr, 16, 15, 10, 4);
        art::fill(cr, Color::hex(0x2a4a6a));
        art::limb(cr, 6, 15, 6, 3, 2.2, Color::hex(0x7a5230), 1);
        art::limb(cr, 26, 15, 26, 3, 2.2, Color::hex(0x7a5230), 1);
        art::limb(cr, 4, 4, 28, 4, 3, Color::hex(0xa8523a), 1);
        break;
    case Thing::Sign:
        groundShadow(cr, 16, 28, 8, 2.5);
        art::limb(cr, 16, 28, 16, 14, 3, Color::hex(0x7a5230), 1.2);
        art::roundedRect(cr, 5, 6, 22, 11, 2);
        art::shade(cr, Color::hex(0xc89a60), 1.6);
        art::limb(cr, 9, 10, 23, 10, 1, Color::hex(0x6a4a2a), 0);
        art::limb(cr, 9, 13, 19, 13, 1, Color::hex(0x6a4a2a), 0);
        break;
    case Thing::Roof:
        paintRoof(cr, false);
        break;
    case Thing::HouseWall:
    case Thing::Window:
    case Thing::Door:
        // Window and Door use the plain house wall as their background, so the three line up side
        // by side.
        cairo_rectangle(cr, 0, 0, T, T);
        art::fill(cr, Color::hex(0xe8d8b4));
        art::limb(cr, 0, 1, T, 1, 2.5, Color::hex(0x7a5230), 0);
        art::limb(cr, 1, 0, 1, T, 2.5, Color::hex(0x7a5230), 0);
        art::limb(cr, T - 1, 0, T - 1, T, 2.5, Color::hex(0x7a5230), 0);
        cairo_rectangle(cr, 0, T - 3, T, 3);
        art::fill(cr, Color::hex(0x8a7a5a));
        if (t == Thing::Window) {
            art::roundedRect(cr, 9, 8, 14, 12, 2);
            art::shade(cr, Color::hex(0x7ab0d8), 1.6);
            art::limb(cr, 16, 8, 16, 20, 1.2, Color::hex(0x7a5230), 0);
        } else if (t == Thing::Door) {
            cairo_new_path(cr);
            cairo_move_to(cr, 8, T - 2);
            cairo_line_to(cr, 8, 12);
            // From pi to 2 pi the arc runs over the top, from (8, 12) to (24, 12), and joins the
            // two sides of the door.
            cairo_arc(cr, 16, 12, 8, kPi, 2 * kPi);
            cairo_line_to(cr, 24, T - 2);
            cairo_close_path(cr);
            art::shade(cr, Color::hex(0x8a5a30), 1.6);
            art::ellipse(cr, 21, 20, 1.2, 1.2);
            art::fill(cr, Color::hex(0xf0c040));
        }
        break;
    case Thing::Grave: {
        groundShadow(cr, 16, 27, 11, 3);
        const Color stone = Color::hex(0x9a9aa0);
        if (variant == 0) {
            cairo_new_path(cr);
            cairo_move_to(cr, 8, 26);
            cairo_line_to(cr, 8, 12);
            cairo_arc(cr, 16, 12, 8, kPi, 2 * kPi);
            cairo_line_to(cr, 24, 26);
            cairo_close_path(cr);
            art::shade(cr, stone, 1.8);
            art::limb(cr, 12, 14, 20, 14, 1.2, stone.darker(0.35), 0);
            art::limb(cr, 12, 18, 20, 18, 1.2, stone.darker(0.35), 0);
        } else if (variant == 1) {
            art::roundedRect(cr, 14, 4, 4, 22, 1);
            art::shade(cr, stone, 1.6);
            art::roundedRect(cr, 8, 9, 16, 4, 1);
            art::shade(cr, stone, 1.6);
        } else {
            const double xy[] = {8, 26, 8, 10, 14, 7, 18, 12, 24, 9, 24, 26};
            art::polygon(cr, xy, 6);
            art::shade(cr, stone.darker(0.1), 1.8);
        }
        // The plinth comes last to hide the foot of whichever stone was drawn.
        art::roundedRect(cr, 6, 25, 20, 4, 1.5);
        art::fill(cr, Color::hex(0x5a5448));
        break;
    }
    case Thing::Tomb:
        groundShadow(cr, 16, 28, 14, 3);
        art::roundedRect(cr, 3, 8, 26, 19, 3);
        art::shade(cr, Color::hex(0x8a8490), 1.8);
        art::roundedRect(cr, 5, 6, 22, 8, 2);
        art::shade(cr, Color::hex(0xa8a2ae), 1.4);
        art::limb(cr, 16, 15, 16, 24, 2, Color::hex(0x5a5460), 0);
        art::limb(cr, 12, 18, 20, 18, 2, Color::hex(0x5a5460), 0);
        break;
    case Thing::Cross:
        groundShadow(cr, 16, 27, 7, 2.5);
        art::limb(cr, 16, 27, 16, 5, 4, Color::hex(0x7a5a3a), 1.4);
        art::limb(cr, 9, 11, 23, 11, 4, Color::hex(0x7a5a3a), 1.4);
        break;
    case Thing::Pillar:
        groundShadow(cr, 16, 28, 12, 3.5);
        art::roundedRect(cr, 9, 4, 14, 22, 2);
        art::shade(cr, Color::hex(0xe8e0cc), 1.8);
        for (int x : {13, 16, 19}) art::limb(cr, x, 7, x, 24, 0.8, Color::hex(0xb8a888), 0);
        art::roundedRect(cr, 6, 24, 20, 5, 1.5);
        art::shade(cr, Color::hex(0xd0c4a8), 1.4);
        art::roundedRect(cr, 6, 2, 20, 4, 1.5);
        art::shade(cr, Color::hex(0xd0c4a8), 1.4);
        break;
    case Thing::Statue:
        groundShadow(cr, 16, 28, 12, 3.5);
        art::roundedRect(cr, 6, 22, 20, 7, 2);
        art::shade(cr, Color::hex(0x9a9488), 1.6);
        art::roundedRect(cr, 11, 9, 10, 14, 3);
        art::shade(cr, Color::hex(0xb8b4a8), 1.6);
        art::ellipse(cr, 16, 7, 4.5, 4.5);
        art::shadeRound(cr, Color::hex(0xb8b4a8), 1.4);
        art::limb(cr, 22, 4, 22, 20, 1.8, Color::hex(0xa8a498), 1);
        break;
    case Thing::Brazier:
        groundShadow(cr, 16, 28, 10, 3);
        art::limb(cr, 11, 28, 14, 18, 2, Color::hex(0x4a4048), 1);
        art::limb(cr, 21, 28, 18, 18, 2, Color::hex(0x4a4048), 1);
        art::ellipse(cr, 16, 17, 9, 4);
        art::shade(cr, Color::hex(0x6a5a50), 1.6);
        // The glow lies between bowl and flame, so it tints the bowl and leaves the flame crisp.
        art::glow(cr, 16, 12, 12, Color::hex(0xffa040, 0.5));
        cairo_new_path(cr);
        cairo_move_to(cr, 16, 2);
        cairo_curve_to(cr, 22, 8, 23, 14, 16, 16);
        cairo_curve_to(cr, 9, 14, 10, 8, 16, 2);
        cairo_close_path(cr);
        art::shade(cr, Color::hex(0xff8a2a), 1.2);
        break;
    case Thing::Flowers: {
        static const std::uint32_t colors[] = {0xf05a6a, 0xf0d040, 0xb07ae8};
        for (int k = 0; k < 5; ++k) {
            // x stays in 5 to 27 and y in 6 to 26, which leaves room for petals reaching 3 pixels
            // from the centre and a stem of 4, so the tile edge cuts nothing.
            const double x = 5 + unit(variant, k, 20) * 22, y = 6 + unit(variant, k, 21) * 20;
            art::limb(cr, x, y, x, y + 4, 1, Color::hex(0x3a7a2a), 0);
            for (int p = 0; p < 5; ++p) {
                const double a = p * 2 * kPi / 5;
                art::ellipse(cr, x + std::cos(a) * 1.7, y + std::sin(a) * 1.7, 1.3, 1.3);
                art::fill(cr, Color::hex(colors[variant % 3]));
            }
            art::ellipse(cr, x, y, 0.9, 0.9);
            art::fill(cr, Color::hex(0xfff4c0));
        }
        break;
    }
    case Thing::TallGrass:
        for (int k = 0; k < 9; ++k) {
            const double x = 3 + unit(variant, k, 22) * 26, y = 14 + unit(variant, k, 23) * 14;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 2, y);
            cairo_curve_to(cr, x - 1, y - 6, x + 1, y - 9, x + 3, y - 11);
            cairo_curve_to(cr, x + 1, y - 7, x + 1, y - 3, x + 2, y);
            cairo_close_path(cr);
            art::shade(cr, Color::hex(0x6aa040), 0.8);
        }
        break;
    case Thing::Shroom:
        for (int k = 0; k < 3; ++k) {
            const double x = 8 + k * 8, y = 20 + (k % 2) * 5;
            art::limb(cr, x, y, x, y - 5, 2.2, Color::hex(0xf0e2c4), 0.8);
            art::ellipse(cr, x, y - 6, 4, 2.6);
            art::shade(cr, k % 2 ? Color::hex(0xc8843e) : Color::hex(0xd8402a), 1);
        }
        break;
    case Thing::Bones:
        art::limb(cr, 8, 20, 22, 14, 2.2, Color::hex(0xe8e0c8), 0.8);
        art::limb(cr, 12, 10, 24, 22, 2.2, Color::hex(0xe8e0c8), 0.8);
        art::ellipse(cr, 10, 24, 4, 3.5);
        art::shadeRound(cr, Color::hex(0xe8e0c8), 1);
        break;
    case Thing::Stairs:
        for (int k = 0; k < 4; ++k) {
            // Steps narrow from 26 to 14 pixels and darken by 0, 15, 30 and 45 %, so the flight
            // seems to lead down into the dark opening.
            art::roundedRect(cr, 3 + k * 2, 4 + k * 6, 26 - k * 4, 6, 1);
            art::shade(cr, Color::hex(0x8a7e72).darker(k * 0.15), 1.2);
        }
        cairo_rectangle(cr, 11, 26, 10, 5);
        art::fill(cr, Color::hex(0x1a1418));
        break;
    // Trees, walls, fences and bridges have painters of their own.
    default:
        break;
    }
}

void paintBridge(cairo_t* cr, bool across) {
    cairo_save(cr);
    if (!across) {
        // Maps (x, y) to (T - y, x), a quarter turn that keeps the drawing within the tile's own
        // square.
        cairo_translate(cr, T, 0);
        cairo_rotate(cr, kPi / 2);
    }
    // Planks run across the way; rails along both sides.
    cairo_rectangle(cr, -1, 3, T + 2, T - 6);
    art::fill(cr, Color::hex(0x6a4428));
    for (double x = 0; x < T; x += 6) {
        art::roundedRect(cr, x + 0.5, 4, 5, T - 8, 1);
        // The shade varies by plank: x = 0, 6 and 12 give mixes of 0, 0.22 and 0.44.
        art::fill(cr, Color::hex(0xb07a44).mix(Color::hex(0xc89060), std::fmod(x * 0.37, 1.0)));
    }
    art::limb(cr, -1, 4, T + 1, 4, 2.5, Color::hex(0x7a5230), 1);
    art::limb(cr, -1, T - 4, T + 1, T - 4, 2.5, Color::hex(0x7a5230), 1);
    cairo_restore(cr);
}

// Rails reach only towards neighbouring fences, from the middle at x = 16 to the tile edge. The
// post is drawn last to cover the joint.
void paintFence(cairo_t* cr, int mask) {
    const Color wood = Color::hex(0xa8784a);
    if (mask & kW) art::limb(cr, 0, 14, 16, 14, 2.5, wood, 1);
    if (mask & kE) art::limb(cr, 16, 14, T, 14, 2.5, wood, 1);
    if (mask & kW) art::limb(cr, 0, 20, 16, 20, 2.5, wood, 1);
    if (mask & kE) art::limb(cr, 16, 20, T, 20, 2.5, wood, 1);
    if (mask & kN) art::limb(cr, 16, 0, 16, 14, 2.5, wood, 1);
    if (mask & kS) art::limb(cr, 16, 14, 16, T, 2.5, wood, 1);
    art::ellipse(cr, 16, 25, 4, 1.5);
    art::fill(cr, Color::hex(0x000000, 0.2));
    art::roundedRect(cr, 13.5, 8, 5, 17, 1.5);
    art::shade(cr, wood.lighter(0.1), 1.3);
}

void paintWallMarker(cairo_t* cr) {
    cairo_rectangle(cr, 1, 1, T - 2, T - 2);
    art::fill(cr, Color::hex(0xe02020, 0.35));
    art::limb(cr, 4, 4, T - 4, T - 4, 2, Color::hex(0xe02020, 0.8), 0);
    art::limb(cr, T - 4, 4, 4, T - 4, 2, Color::hex(0xe02020, 0.8), 0);
}

} // namespace

// The order of these calls fixes the tile numbers: moving a group, or adding a tile anywhere but
// at the end, renumbers the tiles after it.
Tileset::Tileset() {
    addGrounds();
    addOverlays();
    addWalls();
    addScenery();
    wallMarker_ = add(paintWallMarker);
}

// Returns the number of the new tile, its index in painters_; callers keep it for tilesAt.
int Tileset::add(Painter p) {
    painters_.push_back(std::move(p));
    return static_cast<int>(painters_.size()) - 1;
}

// tilesAt picks with a remainder of 4, which must equal the variant count here. The lambdas copy g
// and v because they run in paint, after these loops have ended.
void Tileset::addGrounds() {
    for (int g = 0; g < static_cast<int>(Ground::Count); ++g)
        for (int v = 0; v < 4; ++v)
            ground_[g][v] = add([g, v](cairo_t* cr) { paintGround(cr, static_cast<Ground>(g), v); });
}

// Starts at 1 as None has no tile. The second index is the neighbour mask, 0 to 15.
void Tileset::addOverlays() {
    for (int o = 1; o < static_cast<int>(Overlay::Count); ++o)
        for (int m = 0; m < 16; ++m)
            overlay_[o][m] = add([o, m](cairo_t* cr) { paintOverlay(cr, static_cast<Overlay>(o), m); });
}

// Each wall kind takes 21 tiles in a row: 16 tops by mask, 3 interiors and 2 faces. Only the first
// number of each group is kept, and tilesAt adds the offset. After 28 ground and 64 overlay tiles,
// Wall starts at 92, its interiors at 108, its faces at 111, and TempleWall at 113.
void Tileset::addWalls() {
    for (Thing t : {Thing::Wall, Thing::TempleWall, Thing::RuinWall}) {
        wallTop_[t] = count();
        for (int m = 0; m < 16; ++m) add([t, m](cairo_t* cr) { paintWallTop(cr, t, m, m); });
        wallInside_[t] = count();
        // Mask 15 leaves out all edges. Variants 16 to 18 lie beyond the 0 to 15 used for the
        // tops, so the specks differ.
        for (int v = 0; v < 3; ++v) add([t, v](cairo_t* cr) { paintWallTop(cr, t, 15, 16 + v); });
        wallFace_[t] = count();
        for (int v = 0; v < 2; ++v) add([t, v](cairo_t* cr) { paintWallFace(cr, t, v); });
    }
}

// Fills thing_ with a list of tile numbers per thing. tilesAt looks things up with at, so a new
// one needs an entry here unless tilesAt handles it apart, as it does walls, fences and bridges.
void Tileset::addScenery() {
    for (Thing t : {Thing::Tree, Thing::Pine, Thing::DeadTree}) {
        thing_[t] = {add([t](cairo_t* cr) { paintTallThing(cr, t, false); })};
        crown_[t] = add([t](cairo_t* cr) { paintTallThing(cr, t, true); });
    }
    struct Variants {
        Thing thing;
        int count;
    };
    static constexpr Variants singles[] = {
        {Thing::Rock, 2},    {Thing::Bush, 1},   {Thing::Stump, 1},  {Thing::Crate, 1},   {Thing::Barrel, 1},
        {Thing::Well, 1},    {Thing::Sign, 1},   {Thing::Roof, 1},   {Thing::HouseWall, 1}, {Thing::Window, 1},
        {Thing::Door, 1},    {Thing::Grave, 3},  {Thing::Tomb, 1},   {Thing::Cross, 1},   {Thing::Pillar, 1},
        {Thing::Statue, 1},  {Thing::Brazier, 1}, {Thing::Flowers, 3}, {Thing::TallGrass, 2}, {Thing::Shroom, 1},
        {Thing::Bones, 1},   {Thing::Stairs, 1},
    };
    for (const Variants& s : singles)
        for (int v = 0; v < s.count; ++v) thing_[s.thing].push_back(add([s, v](cairo_t* cr) { paintThing(cr, s.thing, v); }));
    eave_ = add([](cairo_t* cr) { paintRoof(cr, true); });
    // Only the first of the 16 fence tiles is kept; the neighbour mask is the offset.
    fence_ = count();
    for (int m = 0; m < 16; ++m) add([m](cairo_t* cr) { paintFence(cr, m); });
    bridgeAcross_ = add([](cairo_t* cr) { paintBridge(cr, true); });
    bridgeAlong_ = add([](cairo_t* cr) { paintBridge(cr, false); });
}

// Neighbours are checked against the map's bounds, but (x, y) itself must be a cell of the map. In
// map coordinates y grows upwards: y + 1 is the cell shown above.
Tileset::CellTiles Tileset::tilesAt(const WorldMap& map, int x, int y) const {
    CellTiles tiles;
    const Cell& c = map.at(x, y);
    // The map's id goes into the hash so that the same position on two maps can get different
    // ground, while one map keeps its look from run to run.
    tiles.ground = ground_[static_cast<int>(c.ground)][hash(x, y, map.id()) % 4];
    // Neighbours off the map count as alike, so patches and walls run out over the edge.
    auto mask = [&](auto same) {
        // contains is asked first, so at is not called for a neighbour outside the map. Likeness
        // to the north and east neighbours alone gives 1 + 2 = 3.
        int m = 0;
        if (!map.contains(x, y + 1) || same(map.at(x, y + 1))) m |= kN;
        if (!map.contains(x + 1, y) || same(map.at(x + 1, y))) m |= kE;
        if (!map.contains(x, y - 1) || same(map.at(x, y - 1))) m |= kS;
        if (!map.contains(x - 1, y) || same(map.at(x - 1, y))) m |= kW;
        return m;
    };
    // Roads, paths and carpets run into one another; water keeps its own banks.
    auto joins = [&](Overlay a, Overlay b) { return a == b || (a != Overlay::Water && b != Overlay::Water && b != Overlay::None); };
    // The cell's own overlay is not None here, so joins only has to refuse None on the neighbour's
    // side. A road beside water stays closed on both sides.
    if (c.overlay != Overlay::None)
        tiles.overlay = overlay_[static_cast<int>(c.overlay)][mask([&](const Cell& n) { return joins(c.overlay, n.overlay); })];
    if (isWall(c.thing)) {
        // A front shows where the cell below is a different thing. On the bottom row there is no
        // cell below, so the top is shown.
        const bool faceShows = map.contains(x, y - 1) && map.at(x, y - 1).thing != c.thing;
        const int m = mask([&](const Cell& n) { return n.thing == c.thing; });
        // Past this test the cell below is the same wall or off the map, so kS is set in m. With a
        // different thing to the west alone, m is 1 + 2 + 4 = 7 and the tile is wallTop_ + 7.
        if (faceShows) tiles.scenery = wallFace_.at(c.thing) + static_cast<int>(hash(x, y) % 2);
        else if (m == 15) tiles.scenery = wallInside_.at(c.thing) + static_cast<int>(hash(x, y, 3) % 3);
        else tiles.scenery = wallTop_.at(c.thing) + m;
    } else if (c.thing == Thing::Fence) {
        tiles.scenery = fence_ + mask([](const Cell& n) { return n.thing == Thing::Fence; });
    } else if (c.thing == Thing::Bridge) {
        // Off the map does not count as land. Another bridge cell does, so the middle cells of a
        // long west-east crossing also find land on both sides.
        auto land = [&](int nx, int ny) {
            return map.contains(nx, ny) && (map.at(nx, ny).thing == Thing::Bridge || map.at(nx, ny).overlay != Overlay::Water);
        };
        tiles.scenery = land(x - 1, y) && land(x + 1, y) ? bridgeAcross_ : bridgeAlong_;
    } else if (c.thing == Thing::Roof && map.contains(x, y - 1) && map.at(x, y - 1).thing != Thing::Roof) {
        // A roof cell directly above something else gets the shaded lip; on the bottom row of the
        // map it stays plain.
        tiles.scenery = eave_;
    } else if (c.thing != Thing::None) {
        const auto& variants = thing_.at(c.thing);
        // Channel 7 separates this choice from the wall and ground picks; a thing with one variant
        // gets index 0.
        tiles.scenery = variants[hash(x, y, 7) % variants.size()];
    }
    // The upper half of a tree belongs to the cell above it: a tree at (5, 3) puts its crown on
    // (5, 4). It has a field of its own, so that cell keeps its own ground, overlay and scenery.
    if (map.contains(x, y - 1) && hasCrown(map.at(x, y - 1).thing)) tiles.crown = crown_.at(map.at(x, y - 1).thing);
    return tiles;
}

// Lays tile i at column i % kColumns and row i / kColumns, so whoever reads the picture must use
// the same kColumns.
void Tileset::paint(cairo_t* cr) const {
    for (int i = 0; i < count(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, (i % kColumns) * kTile, (i / kColumns) * kTile);
        // Many painters draw past their tile; the clip keeps that out of the neighbours, and the
        // restore lifts it before the next tile.
        cairo_rectangle(cr, 0, 0, kTile, kTile);
        cairo_clip(cr);
        painters_[static_cast<std::size_t>(i)](cr);
        cairo_restore(cr);
    }
}
