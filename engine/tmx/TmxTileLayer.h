#pragma once
#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// One tile layer: a grid of global tile ids, row-major from the top row, flag bits kept.
///
/// In an infinite map every layer spans the bounding box of all chunks of the map, so column x and
/// row y of any layer is map tile (originX + x, originY + y) in Tiled's own tile coordinates
/// (y down, negative above and left of the first chunk Tiled created). Fixed maps have origin 0.
struct TmxTileLayer {
    int id = 0;
    std::string name;
    /// Names of the enclosing groups, outermost first; empty at the top level.
    std::vector<std::string> groupPath;
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;
    /// Its own flag and those of every enclosing group: a layer in a hidden group is hidden.
    bool visible = true;
    /// Composed with the enclosing groups: opacities multiplied, offsets added.
    float opacity = 1.f;
    Vec2 offset; ///< pixels, y up
    ValueMap properties;
    std::vector<uint32_t> gids;

    /// The tile id at column x, row y (row 0 at the top) without flag bits; 0 outside the layer.
    [[nodiscard]] uint32_t getGid(int x, int y) const;
    /// The flag bits (TmxGid) of that tile; 0 outside the layer.
    [[nodiscard]] uint32_t getFlags(int x, int y) const;

  private:
    [[nodiscard]] uint32_t getRawGid(int x, int y) const;
};

} // namespace eng
