/*
 * Looks tiles up by local id; an atlas tile can exist for hasTile() while getTile() returns null.
 */
#include "engine/tmx/TmxTileset.h"

namespace eng {

const TmxTileset::Tile* TmxTileset::getTile(uint32_t localId) const
{
    const auto it = tiles.find(localId);
    return it == tiles.end() ? nullptr : &it->second;
}

bool TmxTileset::hasTile(uint32_t localId) const
{
    return isImageCollection() ? tiles.count(localId) != 0 : localId < tileCount;
}

} // namespace eng
