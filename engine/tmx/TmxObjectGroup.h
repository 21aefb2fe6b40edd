#pragma once
#include "engine/base/Types.h"
#include "engine/base/Value.h"
#include "engine/tmx/TmxObject.h"

#include <string>
#include <vector>

namespace eng {

/// An object layer: its objects in file order. Visibility, opacity and offset are composed with
/// the enclosing groups like a tile layer's; the offset is not applied to the objects' positions.
struct TmxObjectGroup {
    int id = 0;
    std::string name;
    std::vector<std::string> groupPath; ///< enclosing groups, outermost first
    bool visible = true;
    float opacity = 1.f;
    Vec2 offset; ///< pixels, y up
    ValueMap properties;
    std::vector<TmxObject> objects;

    /// The first object with that name, or null.
    [[nodiscard]] const TmxObject* getObject(const std::string& objectName) const;
};

} // namespace eng
