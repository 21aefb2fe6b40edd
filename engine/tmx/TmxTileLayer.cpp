/*
 * Reads cells of a layer's grid; id and flags both come from one bounds-checked lookup.
 */
#include "engine/tmx/TmxTileLayer.h"

#include "engine/tmx/TmxGid.h"

namespace eng {

uint32_t TmxTileLayer::getRawGid(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    const auto index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    // A grid shorter than width * height reads as 0 past its end.
    return index < gids.size() ? gids[index] : 0;
}

uint32_t TmxTileLayer::getGid(int x, int y) const
{
    return TmxGid::idOf(getRawGid(x, y));
}

uint32_t TmxTileLayer::getFlags(int x, int y) const
{
    return TmxGid::flagsOf(getRawGid(x, y));
}

} // namespace eng
