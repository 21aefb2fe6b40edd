/*
 * Computes where the design area sits in the output and maps output points back through that fit.
 * computeViewport() supplies the offsets and scales that windowToDesign() inverts, so both must
 * agree on the flipped y axis.
 */
#include "engine/backend/sdl/Viewport.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace eng {

std::optional<ScaleMode> parseScaleMode(const std::string& name)
{
    if (name == "exact")
        return ScaleMode::Exact;
    if (name == "integer")
        return ScaleMode::Integer;
    if (name == "letterbox")
        return ScaleMode::Letterbox;
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& os, const Viewport& v)
{
    return os << "viewport(" << v.x << ", " << v.y << ", " << v.width << "x" << v.height
              << ", scale " << v.scaleX << "/" << v.scaleY << ")";
}

Viewport computeViewport(int outputWidth, int outputHeight, float designWidth, float designHeight,
                         ScaleMode mode)
{
    Viewport viewport;
    viewport.designWidth = designWidth;
    viewport.designHeight = designHeight;
    // The result keeps zero width and height, so isEmpty() holds and no division by zero follows.
    if (outputWidth <= 0 || outputHeight <= 0 || designWidth <= 0 || designHeight <= 0)
        return viewport;

    if (mode == ScaleMode::Exact) {
        viewport.width = outputWidth;
        viewport.height = outputHeight;
        viewport.scaleX = float(outputWidth) / designWidth;
        viewport.scaleY = float(outputHeight) / designHeight;
        return viewport;
    }

    // The tighter axis decides. For 640x360 in 1366x768 the scale is about 2.133; Integer mode
    // floors it to 2, giving 1280x720 at (43, 24).
    float scale = std::min(float(outputWidth) / designWidth, float(outputHeight) / designHeight);
    // Below 1 the floor would be 0 and nothing would show, so the fraction is kept.
    if (mode == ScaleMode::Integer && scale >= 1.f)
        scale = std::floor(scale);
    viewport.width = std::min(outputWidth, int(std::lround(designWidth * scale)));
    viewport.height = std::min(outputHeight, int(std::lround(designHeight * scale)));
    // Integer division puts an odd spare pixel on the right or bottom.
    viewport.x = (outputWidth - viewport.width) / 2;
    viewport.y = (outputHeight - viewport.height) / 2;
    viewport.scaleX = scale;
    viewport.scaleY = scale;
    return viewport;
}

Vec2 windowToDesign(const Vec2& outputPoint, const Viewport& viewport)
{
    if (viewport.isEmpty())
        return {};
    // With that Integer fit, output point (43, 24) becomes (0, 360), the design area's top-left
    // corner.
    return {(outputPoint.x - float(viewport.x)) / viewport.scaleX,
            viewport.designHeight - (outputPoint.y - float(viewport.y)) / viewport.scaleY};
}

} // namespace eng
