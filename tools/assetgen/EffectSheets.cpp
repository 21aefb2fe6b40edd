/*
 * Draws animated effects frame by frame with cairo and saves each set as one PNG grid under
 * Images/effects. writeEffectSheets is the entry point: it pairs a file name, frame size, frame
 * count, column count and Element with a painter, and writeSheet calls that painter once per cell.
 * Painters work in a local square and turn the frame number into a progress or a rotation, so they
 * keep no state between frames. The Element travels by reference because some painters pick their
 * shapes by its address. Warp sheets go through writeWarp instead, which has its own cell order.
 */
#include "EffectSheets.h"

#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using art::Color;

namespace {

constexpr double kPi = 3.14159265358979323846;

/// The colours of an element: core (hottest), body, and rim.
struct Element {
    // Goes between the base name and ".png" when the loops in writeEffectSheets build file names.
    const char* suffix;
    Color core, body, rim;
};

// These constants are identities as well as palettes: particle and paintStatus compare addresses
// with them, so a copy with the same colours would get the fallback shape.
const Element kPlain{"", Color::hex(0xffffff), Color::hex(0xffe7a0), Color::hex(0xffb640)};
const Element kNone{"_none", Color::hex(0xffffff), Color::hex(0xe0c8ff), Color::hex(0x9a6ae0)};
const Element kFire{"_fire", Color::hex(0xfff4b0), Color::hex(0xff9a2a), Color::hex(0xd8301a)};
const Element kWater{"_water", Color::hex(0xf0ffff), Color::hex(0x6ad0ff), Color::hex(0x2a6ae0)};
const Element kWind{"_wind", Color::hex(0xf4fff0), Color::hex(0x9af07a), Color::hex(0x2aa86a)};

/// A repeatable pseudo-random number in [0, 1) for particle n of a frame.
double noise(int n, int salt) {
    // Unsigned arithmetic makes the overflow in these products wrap in a defined way, so the same
    // n and salt give the same picture on each run. Callers use a different salt for each
    // property, so that a particle's x and y do not move together.
    unsigned x = static_cast<unsigned>(n) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    x ^= x >> 13;
    x *= 0x5bd1e995u;
    x ^= x >> 15;
    // Keeping 24 bits and dividing by 2^24 leaves the largest result just below 1.
    return (x & 0xffffff) / 16777216.0;
}

/// Paints frame `i` of `count` in a size × size square at the origin.
using FramePainter = std::function<void(cairo_t*, double size, int i, int count, const Element&)>;

// Lays the frames out row by row from the top left. Every painter gets the same local square,
// whatever its cell, plus the frame count so that it can scale its own progress.
void writeSheet(AssetWriter& out, const std::string& file, int size, int frames, int columns, const Element& e,
                const FramePainter& paint) {
    // Rounds up so that a part-filled last row still gets space: 8 frames in 2 columns give 4
    // rows, and 1 frame in 1 column gives 1. columns must not be zero.
    const int rows = (frames + columns - 1) / columns;
    art::Canvas sheet(size * columns, size * rows);
    for (int i = 0; i < frames; ++i) {
        cairo_save(sheet.cr());
        cairo_translate(sheet.cr(), (i % columns) * size, (i / columns) * size);
        // The clip keeps glows and strokes that overrun the square out of the neighbouring frames.
        // The restore below undoes both the clip and the translation, so the next cell starts from
        // the sheet's origin again.
        cairo_rectangle(sheet.cr(), 0, 0, size, size);
        cairo_clip(sheet.cr());
        paint(sheet.cr(), size, i, frames, e);
        cairo_restore(sheet.cr());
    }
    out.png(sheet, "Images/effects/" + file);
}

// Draws a teardrop whose base sits at (x, y) and whose tip is h above it, so callers place a flame
// by its foot. w is the nominal width, and the sides narrow towards the tip.
void flame(cairo_t* cr, double x, double y, double w, double h, const Element& e, double alpha = 1) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - h);
    cairo_curve_to(cr, x + w * 0.35, y - h * 0.55, x + w * 0.6, y - h * 0.35, x + w * 0.5, y - h * 0.12);
    cairo_curve_to(cr, x + w * 0.4, y + h * 0.05, x - w * 0.4, y + h * 0.05, x - w * 0.5, y - h * 0.12);
    cairo_curve_to(cr, x - w * 0.6, y - h * 0.35, x - w * 0.35, y - h * 0.55, x, y - h);
    cairo_close_path(cr);
    // The gradient runs from the tip down to the base, so the rim colour lands on the tip and the
    // hottest colour at the foot.
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y - h, x, y);
    cairo_pattern_add_color_stop_rgba(p, 0, e.rim.r, e.rim.g, e.rim.b, 0.85 * alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.5, e.body.r, e.body.g, e.body.b, 0.95 * alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, e.core.r, e.core.g, e.core.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Walks around 2 * points corners, alternating between radius r and r * inner, so inner is a ratio
// and not a length. With 4 points the corners are 45 degrees apart, and rot is the angle of the
// first long one.
void star(cairo_t* cr, double x, double y, double r, double inner, int points, double rot, const Color& c) {
    cairo_new_path(cr);
    for (int k = 0; k < points * 2; ++k) {
        const double a = rot + k * kPi / points;
        const double rr = (k % 2 == 0) ? r : r * inner;
        // On an empty path cairo treats the first line_to as a move_to, which is why the path is
        // cleared beforehand and no separate start point is needed.
        cairo_line_to(cr, x + std::cos(a) * rr, y + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    art::fill(cr, c);
}

/// Element particles: flames rise, drops and shards scatter, leaves swirl.
void particle(cairo_t* cr, const Element& e, double x, double y, double r, double alpha) {
    // The element is recognised by address, not by colour. Anything other than the three named
    // here gets the star and glow at the end.
    if (&e == &kFire) {
        flame(cr, x, y, r * 1.3, r * 2.4, e, alpha);
    } else if (&e == &kWater) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - r * 1.6);
        cairo_curve_to(cr, x + r, y - r * 0.2, x + r, y + r, x, y + r);
        cairo_curve_to(cr, x - r, y + r, x - r, y - r * 0.2, x, y - r * 1.6);
        cairo_close_path(cr);
        art::fill(cr, e.body.withAlpha(alpha));
        art::gloss(cr, x - r * 0.3, y, r * 0.3, r * 0.35, alpha * 0.8);
    } else if (&e == &kWind) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The tilt comes from the x position, so leaves side by side lie at different angles
        // without needing another noise value. A leaf that moves between frames turns as well.
        cairo_rotate(cr, x * 0.3);
        art::ellipse(cr, 0, 0, r * 1.5, r * 0.6);
        art::fill(cr, e.body.withAlpha(alpha));
        art::limb(cr, -r * 1.3, 0, r * 1.3, 0, 0.8, e.rim.withAlpha(alpha), 0);
        cairo_restore(cr);
    } else {
        star(cr, x, y, r * 1.4, 0.35, 4, 0, e.core.withAlpha(alpha));
        art::glow(cr, x, y, r * 2.2, e.body.withAlpha(alpha * 0.6));
    }
}

// --- arrows (drawn pointing east; the game rotates them)

void paintArrow(cairo_t* cr, double s, int, int, const Element&) {
    const double y = s / 2;
    art::limb(cr, s * 0.12, y, s * 0.72, y, 1.8, Color::hex(0x9a6a3a), 0.9);
    // Four corners: the tip, the two barbs and a notch at 0.72 s where the shaft ends, so the head
    // joins the wood without a gap.
    const double head[] = {s * 0.95, y, s * 0.7, y - s * 0.12, s * 0.72, y, s * 0.7, y + s * 0.12};
    art::polygon(cr, head, 4);
    art::shade(cr, Color::hex(0xd0d4dc), 1.0);
    // k mirrors the feather above and below the shaft.
    for (int k : {-1, 1}) {
        const double f[] = {s * 0.08, y + k * s * 0.14, s * 0.26, y + k * s * 0.02, s * 0.3, y + k * s * 0.04,
                            s * 0.16, y + k * s * 0.16};
        art::polygon(cr, f, 4);
        art::shade(cr, Color::hex(0xe8e0d0), 0.8);
    }
}

void paintBolt(cairo_t* cr, double s, int i, int count, const Element& e) {
    // A sheet with a single frame gets no flicker. With four frames it runs 0, 0.25, 0.5, 0.75,
    // which moves the tail's start from 0.05 s to 0.2 s while the upper edge swells and the lower
    // one flattens.
    const double y = s / 2, flicker = count > 1 ? i * 0.25 : 0;
    // Trail behind, the bolt at the front.
    cairo_new_path(cr);
    cairo_move_to(cr, s * (0.05 + flicker * 0.2), y);
    cairo_curve_to(cr, s * 0.35, y - s * (0.16 + flicker * 0.08), s * 0.6, y - s * 0.16, s * 0.78, y);
    cairo_curve_to(cr, s * 0.6, y + s * 0.16, s * 0.35, y + s * (0.16 - flicker * 0.05), s * (0.05 + flicker * 0.2), y);
    cairo_close_path(cr);
    // The gradient spans the whole frame and starts fully transparent, so the tail fades out
    // instead of ending in a hard edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, s, y);
    cairo_pattern_add_color_stop_rgba(p, 0, e.rim.r, e.rim.g, e.rim.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, e.body.r, e.body.g, e.body.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, e.core.r, e.core.g, e.core.b, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    art::glow(cr, s * 0.74, y, s * 0.26, e.body.withAlpha(0.8));
    art::ellipse(cr, s * 0.76, y, s * 0.12, s * 0.1);
    art::fill(cr, e.core);
    for (int k = 0; k < 3; ++k) {
        // Multiplying the frame by 7 and by 5 gives the three sparks noise inputs that no other
        // frame uses, so they jump about from frame to frame instead of drifting.
        const double px = s * (0.15 + noise(k + i * 7, 3) * 0.45), py = y + (noise(k + i * 5, 9) - 0.5) * s * 0.45;
        art::ellipse(cr, px, py, 1.1, 1.1);
        art::fill(cr, e.core.withAlpha(0.8));
    }
}

void paintElementArrow(cairo_t* cr, double s, int i, int count, const Element& e) {
    // The bolt goes first so that the wooden arrow stays visible on top of its glow.
    paintBolt(cr, s, i, count, e);
    paintArrow(cr, s, i, count, e);
}

// --- fever: aura, bursts and beams

void paintFeverAura(cairo_t* cr, double s, int i, int, const Element& e) {
    const double cx = s / 2, base = s * 0.86;
    art::ellipse(cr, cx, base, s * 0.36, s * 0.1);
    art::stroke(cr, e.rim.withAlpha(0.8), 2.2);
    // Alternates between alpha 0.35 and 0.43 on even and odd frames, which makes the aura throb.
    art::glow(cr, cx, s * 0.55, s * 0.45, e.body.withAlpha(0.35 + 0.08 * (i % 2)));
    for (int k = 0; k < 7; ++k) {
        // Seven flames share a ring that turns by half a radian per frame. Only the cosine is
        // used, so the turn shows as a sideways sway while the height is worked out separately.
        const double a = k * 2 * kPi / 7 + i * 0.5;
        const double x = cx + std::cos(a) * s * 0.34;
        // Each flame starts at its own fixed height and climbs 0.18 s per frame, and fmod sends it
        // back to the base after 0.75 s. A flame starting at 0.35 s is at 0.53, 0.71 and then 0.14
        // s.
        const double y = base - std::fmod(noise(k, 11) * s * 0.7 + i * s * 0.18, s * 0.75);
        // The foot is lowered by half the flame's height so that the flame is centred on y.
        flame(cr, x, y + s * 0.08, s * 0.08, s * 0.16, e, 0.85);
    }
}

void paintBurst(cairo_t* cr, double s, int i, int count, const Element& e) {
    // Progress starts above zero and ends at exactly 1: four frames give 0.25, 0.5, 0.75 and 1.
    // The first frame therefore already shows something, and the factors below are chosen to stay
    // positive at 1.
    const double c = s / 2, t = (i + 1.0) / count;
    art::glow(cr, c, c, s * (0.2 + 0.3 * t), e.body.withAlpha(0.9 - 0.4 * t));
    art::ellipse(cr, c, c, s * 0.45 * t + 2, s * 0.45 * t + 2);
    // The 1.2 leaves the ring a thin line on the last frame: at size 96 its width falls from 4.56
    // to 0.96 px.
    art::stroke(cr, e.core.withAlpha(1 - 0.6 * t), s * 0.05 * (1.2 - t));
    const int n = 10;
    for (int k = 0; k < n; ++k) {
        // The jitter depends on k alone, so each particle keeps its direction and flies straight
        // outwards. It stays below 0.4 radian while neighbours are about 0.63 apart, so particles
        // cannot swap places.
        const double a = k * 2 * kPi / n + noise(k, 4) * 0.4;
        const double r = s * (0.12 + 0.32 * t) * (0.8 + noise(k, 8) * 0.3);
        particle(cr, e, c + std::cos(a) * r, c + std::sin(a) * r, s * 0.045 * (1.3 - t * 0.5), 1 - 0.5 * t);
    }
    star(cr, c, c, s * 0.16 * (1.2 - t), 0.4, 6, i * 0.4, e.core.withAlpha(1 - 0.7 * t));
}

// Takes a width on top of the FramePainter arguments, so it cannot be handed to writeSheet
// directly; the lambdas in writeEffectSheets bind the width.
void paintBeam(cairo_t* cr, double s, int i, int count, const Element& e, double width) {
    // The beam swells and thins over the sheet: with four frames its height is about 0.91, 1, 0.91
    // and 0.7 of width.
    const double c = s / 2, t = (i + 1.0) / count, h = width * (0.7 + 0.3 * std::sin(t * kPi));
    // The gradient runs across the beam, clear at both edges and hottest along the middle, and
    // follows the current h so that the soft edge stays on the outline.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, c - h / 2, 0, c + h / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, e.rim.r, e.rim.g, e.rim.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.3, e.body.r, e.body.g, e.body.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 0.5, e.core.r, e.core.g, e.core.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.7, e.body.r, e.body.g, e.body.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, e.rim.r, e.rim.g, e.rim.b, 0);
    cairo_set_source(cr, p);
    art::roundedRect(cr, 0, c - h / 2, s, h, h / 2);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 8; ++k) {
        // Particles stream to the right by 0.3 s per frame and re-enter on the left once they pass
        // the edge. Their y stays within 0.4 h of the axis, so their centres lie inside the beam.
        const double x = std::fmod(noise(k, 21) * s + i * s * 0.3, s);
        const double y = c + (noise(k, 23) - 0.5) * h * 0.8;
        particle(cr, e, x, y, s * 0.03, 0.9);
    }
}

// --- hits, explosions, buffs

void paintSpark(cairo_t* cr, double s, int i, int count, const Element& e) {
    const double c = s / 2, t = (i + 1.0) / count;
    art::glow(cr, c, c, s * 0.42 * (0.6 + t * 0.5), e.body.withAlpha(1 - t * 0.6));
    // A four-pointed star looks the same after a quarter turn, so eighth-turn steps make it
    // alternate between an upright and a diagonal cross. Both stars shrink while the glow and the
    // particles spread.
    star(cr, c, c, s * 0.42 * (1.1 - t * 0.4), 0.22, 4, kPi / 4 * i, e.core.withAlpha(1 - t * 0.5));
    star(cr, c, c, s * 0.26 * (1.1 - t * 0.3), 0.3, 4, kPi / 8 + i, e.rim.withAlpha(0.9 - t * 0.5));
    for (int k = 0; k < 6; ++k) {
        const double a = k * kPi / 3 + i * 0.3, r = s * (0.15 + 0.25 * t);
        particle(cr, e, c + std::cos(a) * r, c + std::sin(a) * r, s * 0.04, 1 - t * 0.6);
    }
}

void paintExplosion(cairo_t* cr, double s, int i, int count, const Element& e) {
    const double c = s / 2, t = (i + 1.0) / count;
    for (int k = 0; k < 7; ++k) {
        const double a = k * 2 * kPi / 7, r = s * 0.22 * t;
        art::ellipse(cr, c + std::cos(a) * r, c + std::sin(a) * r, s * 0.14, s * 0.14);
        // The smoke thickens as t grows, from about 0.14 to 0.55 alpha, while the fireball drawn
        // over it fades. Drawn first, it shows around the fire early on and through it at the end.
        art::fill(cr, Color::hex(0x5a4a48, 0.55 * t));
    }
    art::glow(cr, c, c, s * 0.45, e.body.withAlpha(1.0 - t * 0.5));
    art::ellipse(cr, c, c, s * 0.28 * (1.2 - t * 0.5), s * 0.28 * (1.2 - t * 0.5));
    art::fill(cr, e.core.withAlpha(1 - t * 0.6));
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 + 0.2, r = s * (0.2 + 0.22 * t);
        flame(cr, c + std::cos(a) * r, c + std::sin(a) * r + s * 0.05, s * 0.09, s * 0.16, e, 1 - t * 0.5);
    }
}

void paintTeleport(cairo_t* cr, double s, int i, int count, const Element& e) {
    // foot is the ground line, 20/64 of the frame above its bottom edge: y = 44 at size 64. s is a
    // double, so the division keeps its fraction at other sizes.
    const double c = s / 2, t = (i + 1.0) / count, foot = s - s * 20 / 64;
    // The half-width of the light column, which narrows from 0.285 s to 0.15 s over four frames.
    const double w = s * 0.3 * (1.1 - t * 0.6);
    cairo_pattern_t* p = cairo_pattern_create_linear(c - w, 0, c + w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, e.core.r, e.core.g, e.core.b, 0.85 - 0.3 * t);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_rectangle(cr, c - w, 0, 2 * w, foot);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    art::ellipse(cr, c, foot, s * 0.32, s * 0.1);
    art::stroke(cr, Color::hex(0x9ae0ff, 0.9 - 0.4 * t), 2);
    for (int k = 0; k < 6; ++k) {
        const double x = c + (noise(k, 31) - 0.5) * s * 0.5;
        // Sparkles climb from the ground line with t and wrap after 0.8 s. That is more than the
        // height above the ground, so some leave through the top and are cut off by the cell's
        // clip.
        const double y = foot - std::fmod(noise(k, 37) * s * 0.6 + t * s * 0.5, s * 0.8);
        star(cr, x, y, s * 0.05, 0.3, 4, 0, Color::hex(0xc8f0ff, 0.95));
    }
}

void paintShield(cairo_t* cr, double s, int i, int, const Element&) {
    const double c = s / 2, r = s * 0.44;
    // The shell is nearly clear inside and brightens towards the rim, so whatever is drawn beneath
    // it stays visible.
    cairo_pattern_t* p = cairo_pattern_create_radial(c, c, r * 0.5, c, c, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.85, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(p, 0.85, 0.6, 0.85, 1, 0.3);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.9, 0.97, 1, 0.75);
    cairo_set_source(cr, p);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
    // With y pointing down, these negative angles lie at the upper left. The highlight slides
    // clockwise by 0.4 radian per frame, faster than the hexagon's 0.15, so the two layers move
    // apart.
    cairo_arc(cr, c, c, r - 1, -kPi * 0.95 + i * 0.4, -kPi * 0.55 + i * 0.4);
    art::stroke(cr, Color{1, 1, 1, 0.9}, 2.5);
    for (int k = 0; k < 6; ++k) {   // a faint hexagon pattern
        const double a = k * kPi / 3 + i * 0.15;
        art::limb(cr, c + std::cos(a) * r * 0.55, c + std::sin(a) * r * 0.55, c + std::cos(a + kPi / 3) * r * 0.55,
                  c + std::sin(a + kPi / 3) * r * 0.55, 1, Color::hex(0xd0f0ff, 0.5), 0);
    }
}

void paintStatus(cairo_t* cr, double s, int i, int, const Element& e) {
    if (&e == &kFire) {
        for (int k = 0; k < 3; ++k) {
            // The noise input is k + i, so each flame takes over the height its right-hand
            // neighbour had one frame earlier, and the flicker seems to run to the left.
            const double x = s * (0.25 + k * 0.25), h = s * (0.45 + 0.2 * noise(k + i, 41));
            flame(cr, x, s * 0.95, s * 0.28, h, e);
        }
    } else {
        const double c = s / 2;
        cairo_save(cr);
        cairo_translate(cr, c, c);
        // Each frame turns the six-armed crystal by 15 degrees. Four frames make 60 degrees, the
        // angle between two arms, so the last frame leads back into the first without a jump.
        cairo_rotate(cr, i * kPi / 12);
        for (int k = 0; k < 6; ++k) {
            // The rotation adds up over the loop, so each pass can draw the same upright arm with
            // its two side branches.
            cairo_rotate(cr, kPi / 3);
            art::limb(cr, 0, 0, 0, -s * 0.4, 2.2, e.body, 0.8);
            art::limb(cr, 0, -s * 0.25, s * 0.1, -s * 0.33, 1.4, e.body, 0.5);
            art::limb(cr, 0, -s * 0.25, -s * 0.1, -s * 0.33, 1.4, e.body, 0.5);
        }
        cairo_restore(cr);
        art::glow(cr, c, c, s * 0.2, e.core.withAlpha(0.9));
    }
}

void paintSlash(cairo_t* cr, double s, int i, int count, const Element&) {
    const double t = (i + 1.0) / count;
    for (int k = -1; k <= 1; ++k) {
        cairo_new_path(cr);
        // Shifts the three parallel cuts sideways. The outer ones start at -0.03 s and end at 1.03
        // s, beyond the frame, and rely on the clip set by writeSheet.
        const double o = k * s * 0.18;
        cairo_move_to(cr, s * 0.15 + o, s * 0.85);
        cairo_curve_to(cr, s * 0.45 + o, s * 0.6, s * 0.55 + o, s * 0.4, s * 0.85 + o, s * 0.15);
        art::stroke(cr, Color{1, 1, 1, 0.95 - 0.5 * t}, s * 0.07 * (1.2 - t * 0.5));
    }
    art::glow(cr, s / 2, s / 2, s * 0.4 * t, Color{1, 0.95, 0.8, 0.35});
}

void paintImpact(cairo_t* cr, double s, int i, int count, const Element&) {
    const double c = s / 2, t = (i + 1.0) / count;
    // The ring grows from nothing much to 0.46 s, just inside the frame, while the spokes keep
    // their inner end at 0.12 s and lengthen outwards.
    art::ellipse(cr, c, c, s * 0.46 * t, s * 0.46 * t);
    art::stroke(cr, Color{1, 1, 1, 0.9 - 0.5 * t}, s * 0.05);
    for (int k = 0; k < 8; ++k) {
        const double a = k * kPi / 4 + 0.3;
        art::limb(cr, c + std::cos(a) * s * 0.12, c + std::sin(a) * s * 0.12, c + std::cos(a) * s * (0.2 + 0.25 * t),
                  c + std::sin(a) * s * (0.2 + 0.25 * t), 2.5, Color::hex(0xffe8b0, 1 - 0.6 * t), 0);
    }
    art::glow(cr, c, c, s * 0.3, Color{1, 1, 0.9, 0.5 * (1.1 - t)});
}

void paintBossMark(cairo_t* cr, double s, int i, int, const Element&) {
    // A pulsing ring where the boss stands (20 px above the sheet's bottom, as the game places it).
    const double c = s / 2, foot = s - s * 20 / 64, pulse = 1 + 0.08 * std::sin(i * kPi / 2);
    art::ellipse(cr, c, foot, s * 0.4 * pulse, s * 0.16 * pulse);
    art::stroke(cr, Color::hex(0xff3a2a, 0.85), 2.4);
    art::ellipse(cr, c, foot, s * 0.3 * pulse, s * 0.11 * pulse);
    art::stroke(cr, Color::hex(0xffb040, 0.7), 1.4);
    for (int k = 0; k < 8; ++k) {
        // The marks are a quarter of pi apart and move a sixteenth of pi per frame, so after four
        // frames each stands where the next one began. The pulse, 1, 1.08, 1, 0.92, also repeats
        // every four frames, which keeps the loop seamless.
        const double a = k * kPi / 4 + i * kPi / 16;
        const double x = c + std::cos(a) * s * 0.4 * pulse, y = foot + std::sin(a) * s * 0.16 * pulse;
        const double xy[] = {x - 2, y, x + 2, y, x, y - 6};
        art::polygon(cr, xy, 3);
        art::fill(cr, Color::hex(0xff5a3a, 0.9));
    }
}

void paintHealCast(cairo_t* cr, double s, int i, int count, const Element&) {
    const double c = s / 2, t = (i + 1.0) / count;
    const Color g = Color::hex(0x7af07a);
    art::ellipse(cr, c, c + s * 0.15, s * 0.45 * (0.5 + t * 0.5), s * 0.2 * (0.5 + t * 0.5));
    art::stroke(cr, g.withAlpha(0.9), 2.2);
    art::ellipse(cr, c, c + s * 0.15, s * 0.3 * (0.5 + t * 0.5), s * 0.13 * (0.5 + t * 0.5));
    art::stroke(cr, Color::hex(0xd8ffd0, 0.8), 1.4);
    art::glow(cr, c, c, s * 0.4, g.withAlpha(0.35 + 0.2 * t));
    for (int k = 0; k < 5; ++k) {
        // All sparkles start from the same level, and each rises at a speed set by its noise
        // value; x does not change between frames.
        const double x = c + (noise(k, 51) - 0.5) * s * 0.7, y = c + s * 0.2 - t * s * 0.4 * noise(k, 53);
        star(cr, x, y, s * 0.05, 0.3, 4, 0, Color::hex(0xe8ffe0));
    }
}

void paintHeal(cairo_t* cr, double s, int i, int count, const Element&) {
    const double t = (i + 1.0) / count;
    for (int k = 0; k < 4; ++k) {
        // Each plus sign keeps its column and climbs half a frame over the sheet, from a start
        // height of its own.
        const double x = s * (0.2 + noise(k, 61) * 0.6), y = s * (0.8 - t * 0.5 - noise(k, 63) * 0.2);
        const double r = s * 0.07;
        art::roundedRect(cr, x - r * 0.35, y - r, r * 0.7, r * 2, 1);
        art::roundedRect(cr, x - r, y - r * 0.35, r * 2, r * 0.7, 1);
        art::fill(cr, Color::hex(0x6af06a, 1 - t * 0.5));
        art::glow(cr, x, y, r * 2, Color::hex(0xc8ffc0, 0.5));
    }
}

void paintFloorRune(cairo_t* cr, double s, int i, int count, const Element& e) {
    // The plain trap fades in over its first half, then pulses.
    const double c = s / 2, appear = count == 8 ? std::min(1.0, (i + 1.0) / 4) : 1.0;
    // The pulse runs during the fade too: the combined factor over eight frames is about 0.19,
    // 0.5, 0.56, 0.5, 0.75, 1, 0.75, 0.5. The tinted background uses the fade alone, so it does
    // not blink.
    const double pulse = 0.75 + 0.25 * std::sin(i * kPi / 2);
    const double h = s * 0.4;
    art::roundedRect(cr, c - h, c - h, 2 * h, 2 * h, 4);
    art::fill(cr, e.rim.withAlpha(0.3 * appear));
    art::roundedRect(cr, c - h, c - h, 2 * h, 2 * h, 4);
    art::stroke(cr, e.body.withAlpha(0.9 * appear * pulse), 2);
    art::ellipse(cr, c, c, h * 0.6, h * 0.6);
    art::stroke(cr, e.core.withAlpha(0.9 * appear * pulse), 1.6);
    star(cr, c, c, h * 0.55, 0.4, 4, kPi / 4, e.body.withAlpha(0.8 * appear * pulse));
    art::glow(cr, c, c, h * 1.1, e.body.withAlpha(0.3 * appear * pulse));
}

void paintEruption(cairo_t* cr, double s, int i, int count, const Element& e) {
    const double c = s / 2, t = (i + 1.0) / count;
    art::glow(cr, c, c + s * 0.2, s * 0.35, e.body.withAlpha(0.8));
    for (int k = 0; k < 4; ++k) {
        const double x = c + (k - 1.5) * s * 0.13;
        // Adding k to the phase keeps the four flames out of step. Heights stay between 0.2 s and
        // 0.8 s, and the feet share one line at 0.88 s.
        flame(cr, x, c + s * 0.38, s * 0.2, s * (0.5 + 0.3 * std::sin(t * kPi + k)), e, 0.95);
    }
}

void paintAbsorb(cairo_t* cr, double s, int i, int count, const Element&) {
    const double c = s / 2, t = (i + 1.0) / count;
    for (int k = 0; k < 8; ++k) {
        // Drops spiral inwards: the radius falls from about 0.34 s to 0.02 s while the angle
        // advances by 1.5 radians per unit of t. The 1.05 keeps them from meeting in a single
        // point on the last frame.
        const double a = k * kPi / 4 + t * 1.5, r = s * 0.42 * (1.05 - t);
        const double x = c + std::cos(a) * r, y = c + std::sin(a) * r;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 4);
        cairo_curve_to(cr, x + 3, y, x + 3, y + 3, x, y + 3);
        cairo_curve_to(cr, x - 3, y + 3, x - 3, y, x, y - 4);
        cairo_close_path(cr);
        art::fill(cr, Color::hex(0xe8203a, 0.95));
    }
    art::glow(cr, c, c, s * 0.25 * t + 2, Color::hex(0xff6a7a, 0.6));
}

// --- warps: the game shows four 64 × 64 frames from (0, 64), (64, 64), (0, 0), (64, 0).

void paintWarpFrame(cairo_t* cr, int frame, const Color& light, const Color& deep, bool barred, bool star4) {
    // Unlike the other painters, this one works in fixed coordinates for a 64 px cell, so it does
    // not scale. Each frame adds a quarter turn, so four frames make a full one and the swirl
    // loops.
    const double c = 32, base = 40, spin = frame * kPi / 2;
    art::glow(cr, c, base - 6, 30, light.withAlpha(0.35));
    art::ellipse(cr, c, base, 24, 11);
    cairo_pattern_t* p = cairo_pattern_create_radial(c, base, 2, c, base, 24);
    cairo_pattern_add_color_stop_rgba(p, 0, light.r, light.g, light.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.6, deep.r, deep.g, deep.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, deep.r * 0.5, deep.g * 0.5, deep.b * 0.5, 0.9);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, c, base);
        // Flattens the circles to the 24 by 11 proportions of the portal. The path outlives the
        // restore, so the stroke that follows uses an unscaled pen and the lines keep an even
        // thickness.
        cairo_scale(cr, 1, 11.0 / 24);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 8 + k * 5, spin + k * 2.1, spin + k * 2.1 + 2.2);
        cairo_restore(cr);
        art::stroke(cr, Color{1, 1, 1, 0.75}, 1.6);
    }
    art::ellipse(cr, c, base, 24, 11);
    art::stroke(cr, deep.darker(0.3), 1.6);
    for (int k = 0; k < 5; ++k) {   // motes rising from the portal
        const double x = c + (noise(k, 71) - 0.5) * 36;
        // Motes climb 8 px per frame and drop back to the portal after 34.
        const double y = base - std::fmod(noise(k, 73) * 30 + frame * 8, 34);
        art::ellipse(cr, x, y, 1.3, 1.3);
        art::fill(cr, light.lighter(0.5).withAlpha(0.9));
    }
    if (barred) {
        for (int k = -1; k <= 1; ++k) art::limb(cr, c + k * 9, base - 20, c + k * 9, base + 4, 2.6, Color::hex(0x6a5a5a), 1.2);
        art::limb(cr, c - 14, base - 14, c + 14, base - 14, 2.6, Color::hex(0x6a5a5a), 1.2);
    }
    // The star bobs by 2 px on alternate frames.
    if (star4) star(cr, c, base - 18 - (frame % 2) * 2, 7, 0.35, 4, 0, Color::hex(0xfff4c0));
}

void writeWarp(AssetWriter& out, const std::string& file, const Color& light, const Color& deep, bool barred,
               bool star4) {
    art::Canvas sheet(128, 128);
    // Cell origins in playback order, starting with the bottom row. writeSheet fills cells from
    // the top, so it cannot replace this loop.
    static constexpr int origin[4][2] = {{0, 64}, {64, 64}, {0, 0}, {64, 0}};
    for (int f = 0; f < 4; ++f) {
        cairo_save(sheet.cr());
        cairo_translate(sheet.cr(), origin[f][0], origin[f][1]);
        cairo_rectangle(sheet.cr(), 0, 0, 64, 64);
        cairo_clip(sheet.cr());
        paintWarpFrame(sheet.cr(), f, light, deep, barred, star4);
        cairo_restore(sheet.cr());
    }
    out.png(sheet, "Images/effects/" + file);
}

} // namespace

void writeEffectSheets(AssetWriter& out) {
    writeSheet(out, "ArrowEffect.png", 32, 1, 1, kPlain, paintArrow);
    writeSheet(out, "ArrowEffect_none.png", 32, 1, 1, kNone, paintBolt);
    for (const Element* e : {&kFire, &kWater, &kWind}) {
        const std::string s = e->suffix;
        writeSheet(out, "ArrowEffect" + s + ".png", 32, 4, 2, *e, paintElementArrow);
    }
    writeSheet(out, "FeverEffect.png", 64, 4, 2, kPlain, paintFeverAura);
    // These two wrappers supply the beam width, 0.3 or 0.92 of the frame, about 29 or 88 px at
    // size 96.
    auto beam1 = [](cairo_t* cr, double s, int i, int n, const Element& e) { paintBeam(cr, s, i, n, e, s * 0.3); };
    auto beam3 = [](cairo_t* cr, double s, int i, int n, const Element& e) { paintBeam(cr, s, i, n, e, s * 0.92); };
    for (const Element* e : {&kPlain, &kFire, &kWater, &kWind}) {
        const std::string s = e->suffix;
        writeSheet(out, "FeverFire1" + s + ".png", 96, 4, 2, *e, paintBurst);
        writeSheet(out, "FeverFire1_2" + s + ".png", 160, 4, 2, *e, paintBurst);
        writeSheet(out, "FeverFire2" + s + ".png", 96, 4, 2, *e, beam1);
        writeSheet(out, "FeverFire2_2" + s + ".png", 96, 4, 2, *e, beam3);
        writeSheet(out, "AttackEffect1" + s + ".png", 64, 4, 2, *e, paintSpark);
        // The plain rune needs exactly 8 frames here because paintFloorRune uses that count to
        // switch on its fade.
        writeSheet(out, "flooringNode" + s + ".png", 64, e == &kPlain ? 8 : 4, 2, *e, paintFloorRune);
        // The plain eruption borrows the fire colours, so it differs from the fire sheet in file
        // name only.
        writeSheet(out, "flooringFireNode" + s + ".png", 64, 4, 2, e == &kPlain ? kFire : *e, paintEruption);
    }
    writeSheet(out, "AttackEffect2_fire.png", 64, 4, 2, kFire, paintExplosion);
    writeSheet(out, "TeleportEffect.png", 64, 4, 2, kPlain, paintTeleport);
    // The shield painter ignores its element and has its own colours. Several sheets below do the
    // same, so changing their element argument does not recolour them.
    writeSheet(out, "InvincibilityEffect.png", 64, 4, 2, kWater, paintShield);
    writeSheet(out, "addionalEffect_fire.png", 32, 4, 2, kFire, paintStatus);
    writeSheet(out, "addionalEffect_water.png", 32, 4, 2, kWater, paintStatus);
    writeSheet(out, "attack11Range.png", 64, 4, 2, kPlain, paintSlash);
    writeSheet(out, "attack33Range.png", 96, 4, 2, kPlain, paintImpact);
    writeSheet(out, "BossEffect.png", 64, 4, 2, kFire, paintBossMark);
    writeSheet(out, "HealCastEffect.png", 64, 4, 2, kWind, paintHealCast);
    writeSheet(out, "HealEffect.png", 64, 4, 2, kWind, paintHeal);
    writeSheet(out, "absorbHP.png", 64, 4, 2, kFire, paintAbsorb);
    // Nothing is painted here: the file holds the canvas as it was constructed.
    art::Canvas empty(128, 128);
    out.png(empty, "Images/effects/empty128.png");
    writeWarp(out, "WarpAnimation.png", Color::hex(0x9ae8ff), Color::hex(0x2a5ad8), false, false);
    writeWarp(out, "WarpCanNotEnterAnimation.png", Color::hex(0xb8a8b0), Color::hex(0x5a4a58), true, false);
    writeWarp(out, "ActWarpAnimation.png", Color::hex(0xfff0a0), Color::hex(0xd89a20), false, true);
}
