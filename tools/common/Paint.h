#pragma once

#include "Color.h"

#include <cairo.h>

#include <string>

/// The drawing toolkit shared by every painter: paths, the soft-shaded outlined fill that gives
/// the art its one style, glows, and text through the Nanum font files.
namespace art {

constexpr double kOutline = 2.0;   ///< outline width of sprites at their native size

/// The dark line colour drawn around a shape of colour `base`.
Color outlineOf(const Color& base);
/// A thick line with round caps and a dark rim: limbs, handles, bones.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Color& c,
          double outlineWidth = kOutline);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
/// A closed polygon through n points given as x0, y0, x1, y1, …
void polygon(cairo_t* cr, const double* xy, int n);

/// Fills the current path with a top-left lit gradient of `base`, then strokes it with a dark
/// outline of `base`; the path is consumed.
void shade(cairo_t* cr, const Color& base, double outlineWidth = kOutline);
/// Like shade but lit from the centre (balls, gems, blobs).
void shadeRound(cairo_t* cr, const Color& base, double outlineWidth = kOutline);
/// Fills the current path flat and consumes it.
void fill(cairo_t* cr, const Color& c);
/// Strokes the current path and consumes it.
void stroke(cairo_t* cr, const Color& c, double width);
/// A radial glow fading to transparent at radius r.
void glow(cairo_t* cr, double cx, double cy, double r, const Color& c);
/// A small white gloss spot; makes metal, gems and slime read as shiny.
void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.7);

enum class Align { Left, Center, Right };
/// Font faces by file name under the Nanum folder, loaded once and kept for the process.
cairo_font_face_t* fontFace(const std::string& fileName);
/// Draws `text` with its baseline at y: filled with `fill`, ringed by an outline of `outlineWidth`
/// (0: none) in `outlineColor`.
void text(cairo_t* cr, const std::string& fontFile, double size, const std::string& s, double x, double y,
          Align align, const Color& fillColor, const Color& outlineColor = {}, double outlineWidth = 0);
/// Width of `s` in the font at the size.
double textWidth(cairo_t* cr, const std::string& fontFile, double size, const std::string& s);

} // namespace art
