/*
 * Writes an object to a stream as one line, with flag bits left in its gid and its properties only
 * counted.
 */
#include "engine/tmx/TmxObject.h"

namespace eng {

std::ostream& operator<<(std::ostream& os, const TmxObject& object)
{
    os << "TmxObject{id " << object.id << " '" << object.name << "' class '" << object.className << "' at ("
       << object.x << ", " << object.y << ") size (" << object.width << ", " << object.height << ") gid "
       << object.gid << ", " << object.properties.size() << " properties}";
    return os;
}

} // namespace eng
