#pragma once
#include "engine/base/Value.h"
#include "engine/tmx/TmxObjectGroup.h"
#include "engine/tmx/TmxTileLayer.h"
#include "engine/tmx/TmxTileset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class TmxOrientation { Orthogonal, Isometric, Staggered, Hexagonal };

/// Everything a TMX file says, as plain data: no textures, no nodes. Made by TmxLoader.
///
/// For an infinite map, width and height are the bounding box of all chunks of all layers and
/// (originX, originY) its top-left tile in Tiled's coordinates, which may be negative; every tile
/// layer spans that box, and object positions count from its bottom-left corner. An infinite map
/// without chunks is 0 x 0.
struct TmxMapData {
    TmxOrientation orientation = TmxOrientation::Orthogonal;
    int width = 0;  ///< in tiles
    int height = 0; ///< in tiles
    int tileWidth = 0;
    int tileHeight = 0;
    bool infinite = false;
    int originX = 0;
    int originY = 0;
    ValueMap properties;
    std::vector<TmxTileset> tilesets; ///< ascending firstGid
    /// Tile layers and object groups, each in document order, groups flattened.
    std::vector<TmxTileLayer> layers;
    std::vector<TmxObjectGroup> objectGroups;

    /// The first tile layer with that name, or null.
    [[nodiscard]] const TmxTileLayer* getLayer(const std::string& name) const;
    /// The first object group with that name, or null.
    [[nodiscard]] const TmxObjectGroup* getObjectGroup(const std::string& name) const;
    /// The tileset a gid belongs to (flag bits ignored), or null for 0 or a gid below every tileset.
    [[nodiscard]] const TmxTileset* getTilesetForGid(uint32_t gid) const;
    /// The tile's custom properties (flag bits ignored), or null when it has none.
    [[nodiscard]] const ValueMap* getPropertiesForGid(uint32_t gid) const;
};

} // namespace eng
