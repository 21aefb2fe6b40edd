#pragma once
#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace eng {

enum class TmxShape { Rectangle, Ellipse, Point, Polygon, Polyline, Text, Tile };

/// One object of an object group, template already merged in.
///
/// x, y are the bottom-left corner in pixels with the origin at the map's bottom-left corner and
/// y up (for an infinite map, the corner of its chunks' bounding box): H - fileY - height for
/// rectangles, ellipses, text and points, H - fileY for tile objects, whose file y is already their
/// bottom edge, and for polygons and polylines, whose points hang off (x, y).
struct TmxObject {
    int id = 0;
    std::string name;
    std::string className; ///< `class` (Tiled >= 1.9) or `type` (older and 1.10)
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    float rotation = 0.f; ///< degrees clockwise, as in the file
    uint32_t gid = 0;     ///< tile objects only, flag bits kept
    bool visible = true;
    TmxShape shape = TmxShape::Rectangle;
    std::vector<Vec2> points; ///< polygon and polyline vertices relative to (x, y), y up
    std::string text;         ///< text objects only
    /// Typed: int -> Int, float -> Float, bool -> Bool, object -> Int (the object's id), string,
    /// color ("#AARRGGBB") and file (resolved like any other path) -> String.
    ValueMap properties;
};

std::ostream& operator<<(std::ostream& os, const TmxObject& object);

} // namespace eng
