#pragma once
#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <map>
#include <string>

namespace eng {

/// A tileset as a map uses it: one atlas image cut into a grid, or a collection of single images.
/// Paths are resolved against the file that names them (relative to the asset root or absolute).
struct TmxTileset {
    /// What a tileset says about one tile beyond its place in the atlas.
    struct Tile {
        std::string className; ///< `class` (Tiled >= 1.9) or `type` (older)
        ValueMap properties;
        std::string imageSource; ///< image collections only
        int imageWidth = 0;
        int imageHeight = 0;
    };

    uint32_t firstGid = 0;
    std::string name;
    std::string source; ///< the .tsx file, empty for a tileset embedded in the map
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int columns = 0;
    uint32_t tileCount = 0;
    Vec2 tileOffset;         ///< drawing offset in pixels, y up
    std::string imageSource; ///< the atlas; empty for an image collection
    int imageWidth = 0;
    int imageHeight = 0;
    ValueMap properties;
    /// By local id. An atlas lists only tiles that carry data; a collection lists every tile,
    /// and its ids may have gaps.
    std::map<uint32_t, Tile> tiles;

    [[nodiscard]] bool isImageCollection() const { return imageSource.empty(); }
    /// The tile's data, or null when the tileset has none for that local id.
    [[nodiscard]] const Tile* getTile(uint32_t localId) const;
    /// Whether a local id names a tile: below tileCount in an atlas, a listed id in a collection.
    [[nodiscard]] bool hasTile(uint32_t localId) const;
};

} // namespace eng
