/*
 * Pairs a cairo image surface with one context, sets the pen defaults that drawings inherit, and
 * passes the pixels on to another canvas or a PNG file.
 */
#include "Canvas.h"

#include <cstdio>
#include <system_error>

namespace art {

// surface_ is declared before cr_, so it already exists when the context is made from it.
Canvas::Canvas(int width, int height)
    : width_(width), height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

// Translating before scaling keeps (x, y) in the target's own units.
void Canvas::draw(const Canvas& source, double x, double y, double scale) const {
    cairo_surface_flush(source.surface_);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, source.surface_, 0, 0);
    // Shrinking takes the slower filter that averages source pixels; from 1.0 upwards bilinear is
    // enough.
    cairo_pattern_set_filter(cairo_get_source(cr_), scale < 1.0 ? CAIRO_FILTER_GOOD : CAIRO_FILTER_BILINEAR);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

bool Canvas::savePng(const std::filesystem::path& path) const {
    std::error_code ec;
    // A folder that already exists is no error here and leaves ec clear.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        std::fprintf(stderr, "cannot create folder %s: %s\n", path.parent_path().c_str(), ec.message().c_str());
        return false;
    }
    cairo_surface_flush(surface_);
    const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

} // namespace art
