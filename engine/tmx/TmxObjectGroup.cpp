/*
 * Finds an object by exact name in a linear scan, returning a pointer into the group's own vector.
 */
#include "engine/tmx/TmxObjectGroup.h"

#include <algorithm>

namespace eng {

const TmxObject* TmxObjectGroup::getObject(const std::string& objectName) const
{
    const auto it = std::find_if(objects.begin(), objects.end(),
                                 [&](const TmxObject& o) { return o.name == objectName; });
    return it == objects.end() ? nullptr : &*it;
}

} // namespace eng
