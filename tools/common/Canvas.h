#pragma once

#include <cairo.h>

#include <filesystem>

namespace art {

/// An ARGB image with its cairo context; owns both. Saved PNGs carry no time stamp, so equal
/// drawings give equal files.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return cr_; }
    [[nodiscard]] cairo_surface_t* surface() const { return surface_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    /// Draws another canvas with its top-left corner at (x, y), scaled by `scale`.
    void draw(const Canvas& source, double x, double y, double scale = 1.0) const;
    /// Writes the image, creating missing folders; logs the path and the reason on failure.
    [[nodiscard]] bool savePng(const std::filesystem::path& path) const;

private:
    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace art
