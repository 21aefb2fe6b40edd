/*
 * Answers lookups over loaded map data by name or by gid, handing out pointers into the map's own
 * vectors. Those pointers hold only while the vectors are neither changed nor destroyed. A gid
 * lookup strips the flag bits, finds the tileset, then asks it for the tile.
 */
#include "engine/tmx/TmxMapData.h"

#include "engine/tmx/TmxGid.h"

#include <algorithm>

namespace eng {

namespace {
template <typename T> const T* findByName(const std::vector<T>& items, const std::string& name)
{
    const auto it =
        std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}
} // namespace

const TmxTileLayer* TmxMapData::getLayer(const std::string& name) const
{
    return findByName(layers, name);
}

const TmxObjectGroup* TmxMapData::getObjectGroup(const std::string& name) const
{
    return findByName(objectGroups, name);
}

const TmxTileset* TmxMapData::getTilesetForGid(uint32_t gid) const
{
    const uint32_t id = TmxGid::idOf(gid);
    if (id == 0)
        return nullptr;
    // The last tileset starting at or below the id owns it.
    const auto it = std::upper_bound(tilesets.begin(), tilesets.end(), id,
                                     [](uint32_t v, const TmxTileset& t) { return v < t.firstGid; });
    // With firstGids 1 and 101, id 100 stops at the second tileset and steps back to the first.
    return it == tilesets.begin() ? nullptr : &*std::prev(it);
}

const ValueMap* TmxMapData::getPropertiesForGid(uint32_t gid) const
{
    const TmxTileset* tileset = getTilesetForGid(gid);
    if (!tileset)
        return nullptr;
    // Ids inside a tileset count from zero: with firstGid 101, id 105 is tile 4.
    const TmxTileset::Tile* tile = tileset->getTile(TmxGid::idOf(gid) - tileset->firstGid);
    return tile && !tile->properties.empty() ? &tile->properties : nullptr;
}

} // namespace eng
