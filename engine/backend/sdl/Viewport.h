#pragma once
#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace eng {

/// How the design area is fitted into the output (the --scale-mode option).
enum class ScaleMode {
    Exact,     ///< stretched to fill both axes, aspect ratio not kept
    Integer,   ///< the largest whole multiple that fits, centred, black bars around
    Letterbox, ///< the largest multiple that fits keeping the aspect ratio, centred, black bars
};

/// "exact", "integer" or "letterbox"; nothing for any other word.
[[nodiscard]] std::optional<ScaleMode> parseScaleMode(const std::string& name);

/// Where the design area lands on the output, in output pixels (origin top-left, y down).
struct Viewport {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    /// Output pixels per design pixel along each axis.
    float scaleX = 0.f;
    float scaleY = 0.f;
    /// The design area's size (its height flips y).
    float designWidth = 0.f;
    float designHeight = 0.f;

    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
    /// A design point (origin bottom-left, y up) in output pixels.
    [[nodiscard]] Vec2 designToOutput(const Vec2& design) const
    {
        return {float(x) + design.x * scaleX, float(y) + (designHeight - design.y) * scaleY};
    }
    /// Whether a design point lies on the design area (edges included), not in the bars.
    [[nodiscard]] bool showsDesignPoint(const Vec2& p) const
    {
        return p.x >= 0.f && p.y >= 0.f && p.x <= designWidth && p.y <= designHeight;
    }
    constexpr bool operator==(const Viewport&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Viewport& viewport);

/// Fits a design area into an output of the given pixel size. Integer mode falls back to the
/// letterbox fit when the output is smaller than the design area, so something stays visible.
/// An empty output gives an empty viewport.
[[nodiscard]] Viewport computeViewport(int outputWidth, int outputHeight, float designWidth,
                                       float designHeight, ScaleMode mode);

/// An output pixel (origin top-left) back in design coordinates (origin bottom-left, y up);
/// points in the bars land outside 0…design size. An empty viewport maps everything to (0, 0).
[[nodiscard]] Vec2 windowToDesign(const Vec2& outputPoint, const Viewport& viewport);

} // namespace eng
