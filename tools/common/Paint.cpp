/*
 * Turns geometry into cairo paths and paints them with highlight, shadow and outline colours
 * derived from one base colour. The shape functions append a closed path; shade, shadeRound, fill
 * and stroke then paint the current path and leave it empty. limb, glow and text build and paint
 * in one call. Text goes through a table of font faces shared by the whole process, which a mutex
 * guards because painters run on several threads.
 */
#include "Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>

namespace art {

// Keeps 38 % of the base, then moves it 35 % towards a fixed dark tone: white's red becomes 0.38 ×
// 0.65 + 0.10 × 0.35, about 0.28. The mix also raises a translucent alpha, so limb and
// outlineAndConsume take alpha from the base instead.
Color outlineOf(const Color& base) { return base.darker(0.62).mix(Color::hex(0x1a1020), 0.35); }

// The round ends come from the context's line cap, which Canvas sets.
void limb(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Color& c,
          double outlineWidth) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    if (outlineWidth > 0) {
        const Color line = outlineOf(c);
        cairo_set_source_rgba(cr, line.r, line.g, line.b, c.a);
        // The rim shows outlineWidth on each side: width 6 with outline 1.6 gives a 9.2 stroke
        // beneath the body.
        cairo_set_line_width(cr, width + 2 * outlineWidth);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // Shifted up and left by 0.18 of the width and 0.3 wide, the highlight reaches about 0.4 of
    // the width from the axis at most and so stays inside the body.
    const double o = width * 0.18;
    const Color hi = c.lighter(0.3);
    cairo_move_to(cr, x0 - o, y0 - o);
    cairo_line_to(cr, x1 - o, y1 - o);
    cairo_set_source_rgba(cr, hi.r, hi.g, hi.b, c.a * 0.6);
    cairo_set_line_width(cr, width * 0.3);
    cairo_stroke(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::fmin(r, std::fmin(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state; the path is left as it was.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Restoring now keeps the points but drops the scale, so a later stroke has an even width all
    // round.
    cairo_restore(cr);
}

void polygon(cairo_t* cr, const double* xy, int n) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < n; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
}

namespace {

// The stroke is centred on the edge, so half of outlineWidth covers the fill and half lies
// outside. Both branches leave the path empty.
void outlineAndConsume(cairo_t* cr, const Color& base, double outlineWidth) {
    if (outlineWidth > 0) {
        const Color line = outlineOf(base);
        cairo_set_source_rgba(cr, line.r, line.g, line.b, base.a);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

} // namespace

void shade(cairo_t* cr, const Color& base, double outlineWidth) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    // The axis follows the path's box: a box from (4, 6) to (28, 28) is lit along (4, 6) to (12.4,
    // 28).
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x0 + (x1 - x0) * 0.35, y1);
    const Color hi = base.lighter(0.28), lo = base.darker(0.28);
    cairo_pattern_add_color_stop_rgba(p, 0.0, hi.r, hi.g, hi.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, lo.r, lo.g, lo.b, base.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outlineAndConsume(cr, base, outlineWidth);
}

void shadeRound(cairo_t* cr, const Color& base, double outlineWidth) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    const double w = x1 - x0, h = y1 - y0;
    // At 0.75 of the longer side the outer circle reaches past the box corners, which lie at most
    // 0.71 away, so the gradient covers the whole shape.
    const double r = std::fmax(w, h) * 0.75;
    cairo_pattern_t* p = cairo_pattern_create_radial(x0 + w * 0.38, y0 + h * 0.32, r * 0.05, x0 + w * 0.5,
                                                     y0 + h * 0.5, r);
    const Color hi = base.lighter(0.35), lo = base.darker(0.35);
    cairo_pattern_add_color_stop_rgba(p, 0.0, hi.r, hi.g, hi.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 0.45, base.r, base.g, base.b, base.a);
    cairo_pattern_add_color_stop_rgba(p, 1.0, lo.r, lo.g, lo.b, base.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    outlineAndConsume(cr, base, outlineWidth);
}

void fill(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_fill(cr);
}

void stroke(cairo_t* cr, const Color& c, double width) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    if (r <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    // The arc would join on to an open path, so callers must come with an empty one. Only alpha
    // changes between the stops, reaching zero at r, so the edge of the disc does not show.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    ellipse(cr, cx, cy, rx, ry);
    fill(cr, Color{1, 1, 1, alpha});
}

// Looks the face up or loads it under one lock. The returned face stays with the table, so callers
// must not destroy it.
cairo_font_face_t* fontFace(const std::string& fileName) {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    static FT_Library library = nullptr;
    static std::map<std::string, cairo_font_face_t*> faces;
    if (auto it = faces.find(fileName); it != faces.end()) return it->second;
    if (!library && FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "cannot start FreeType\n");
        return nullptr;
    }
    const std::string path = "/usr/share/fonts/truetype/nanum/" + fileName;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "cannot load font %s\n", path.c_str());
        // The failure is remembered too, so the message appears once per font file and later calls
        // get null at once.
        faces[fileName] = nullptr;
        return nullptr;
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    faces[fileName] = cf;
    return cf;
}

namespace {

// Hinting is off so that glyph shapes and advances scale evenly with size. On failure the context
// is untouched.
bool selectFont(cairo_t* cr, const std::string& fontFile, double size) {
    cairo_font_face_t* face = fontFace(fontFile);
    if (!face) return false;
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    return true;
}

} // namespace

double textWidth(cairo_t* cr, const std::string& fontFile, double size, const std::string& s) {
    if (!selectFont(cr, fontFile, size)) return 0;
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
}

void text(cairo_t* cr, const std::string& fontFile, double size, const std::string& s, double x, double y,
          Align align, const Color& fillColor, const Color& outlineColor, double outlineWidth) {
    if (!selectFont(cr, fontFile, size)) return;
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    // With an advance of 40 and x = 100, Center starts at 80 and Right at 60.
    double left = x;
    if (align == Align::Center) left = x - e.x_advance / 2;
    if (align == Align::Right) left = x - e.x_advance;
    cairo_new_path(cr);
    cairo_move_to(cr, left, y);
    cairo_text_path(cr, s.c_str());
    // The outline goes under the fill, so an opaque fill leaves its outer half visible: width 3
    // shows 1.5.
    if (outlineWidth > 0) {
        cairo_set_source_rgba(cr, outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);
        cairo_set_line_width(cr, outlineWidth);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, fillColor.r, fillColor.g, fillColor.b, fillColor.a);
    cairo_fill(cr);
}

} // namespace art
