#pragma once

#include <cstdint>

namespace art {

/// An RGBA colour with components in 0 … 1, plus the few shading operations the painters use.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    /// Towards black by f (0 … 1); outlines and shadows.
    [[nodiscard]] constexpr Color darker(double f) const { return {r * (1 - f), g * (1 - f), b * (1 - f), a}; }
    /// Towards white by f (0 … 1); highlights.
    [[nodiscard]] constexpr Color lighter(double f) const {
        return {r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f, a};
    }
    [[nodiscard]] constexpr Color mix(const Color& o, double f) const {
        return {r + (o.r - r) * f, g + (o.g - g) * f, b + (o.b - b) * f, a + (o.a - a) * f};
    }
    [[nodiscard]] constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
};

} // namespace art
