/*
 * Plain value types for geometry and color: vectors, sizes and rectangles in floats, colors in
 * bytes, and the affine transform that maps points from one space to another. Rect is built from
 * Vec2 and Size and works out its far edges on each call, so there is no stored edge to keep in
 * step. The stream operators print the values as readable text.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <ostream>

namespace eng {

/// A point or vector in design pixels (origin bottom-left, y up).
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    // Exact comparison with no tolerance: values reached by different arithmetic may differ in the
    // last bit and compare unequal.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    [[nodiscard]] float length() const { return std::sqrt(x * x + y * y); }
    // From (1, 1) to (4, 5) the difference is (-3, -4) and the length 5.
    [[nodiscard]] float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
};

/// Axis-aligned rectangle given by its lower-left corner and its size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    [[nodiscard]] constexpr float getMinX() const { return origin.x; }
    // The edge itself, not the last pixel inside: x = 10 and width = 20 give 30.
    [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float getMinY() const { return origin.y; }
    [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }
    [[nodiscard]] constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    [[nodiscard]] constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    /// Edges count as inside.
    [[nodiscard]] constexpr bool containsPoint(const Vec2& p) const
    {
        // A point on the edge shared by two adjoining rectangles is in both. A negative width puts
        // the maximum below the minimum, so no point passes.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    /// Rectangles that only touch along an edge intersect.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& r) const
    {
        // Looks for a gap on either axis and negates the result. The strict comparison makes spans
        // 0 to 10 and 10 to 20 meet.
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    // Only declared here, since the struct is still incomplete at this point; the constexpr
    // definitions follow it.
    static const Color3B WHITE;
    static const Color3B BLACK;
};
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
};

inline std::ostream& operator<<(std::ostream& os, const Vec2& v) { return os << '(' << v.x << ", " << v.y << ')'; }
inline std::ostream& operator<<(std::ostream& os, const Size& s) { return os << s.width << 'x' << s.height; }
inline std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << '[' << r.origin << ' ' << r.size << ']'; }
inline std::ostream& operator<<(std::ostream& os, const Color4B& c)
{
    // Without the casts a uint8_t would print as a character, 65 as A.
    return os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ')';
}

} // namespace eng

namespace eng {

/// 2-D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    // The defaults form the identity, which the empty braces in inverse() and identity() rely on.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    [[nodiscard]] constexpr Vec2 apply(const Vec2& p) const
    {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    /// this ∘ other: apply `other` first, then this.
    [[nodiscard]] constexpr AffineTransform concat(const AffineTransform& o) const
    {
        // Order matters: a move by (10, 0) concat a scale by 2 takes (1, 1) to (12, 2), the other
        // way round to (22, 2).
        return {a * o.a + c * o.b,      b * o.a + d * o.b,      a * o.c + c * o.d,
                b * o.c + d * o.d,      a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    [[nodiscard]] AffineTransform inverse() const
    {
        const float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the caller gets the identity.
        if (det == 0.f)
            return {};
        const float inv = 1.f / det;
        // A scale by 2 with tx = 10 gives a = 0.5 and tx = -5, so x = 12 maps back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    static constexpr AffineTransform identity() { return {}; }
};

} // namespace eng
