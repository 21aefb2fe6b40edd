#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "core/TRegenMobData.h"
#include "engine/base/Ref.h"
#include "engine/tmx/TmxMapNode.h"
#include "world/TNpcObject.h"
#include "world/TWarpObject.h"
#include "world/TWorldData.h"

/// A warp where the game puts it: its record and its position in world pixels.
struct PlacedWarp {
    eng::Vec2 position;
    TWarpObject warp;
};

std::ostream& operator<<(std::ostream& os, const PlacedWarp& w);

/// One world with every chunk loaded as the game loads it (a TmxMapNode placed at its chunk
/// position): the walls of all chunks joined by the game's wall rule, and the objects read by
/// the game's own readers, all in world pixels. Keeps its chunks retained.
class WorldAtlas {
  public:
    /// Loads the world's chunks from the asset root. Every warning logged while loading and
    /// reading, and every object the game would never read, is kept in `errors`; a chunk that
    /// cannot be loaded stays blocked, as in the game.
    WorldAtlas(WorldID id, const TWorldData& data);

    [[nodiscard]] WorldID getId() const { return m_id; }
    [[nodiscard]] const TWorldData& getData() const { return m_data; }
    [[nodiscard]] const std::vector<eng::RefPtr<eng::TmxMapNode>>& getChunks() const { return m_chunks; }
    /// Whether a one-tile unit may stand at the point: inside the world, on a loaded chunk, no wall.
    [[nodiscard]] bool isWalkable(const eng::Vec2& point) const;
    /// One flag per tile (row-major, rows from the bottom): reachable from the point in four-way
    /// steps over walkable tiles. All false when the point itself is not walkable.
    [[nodiscard]] std::vector<bool> getReachableFrom(const eng::Vec2& point) const;
    [[nodiscard]] bool isReachable(const std::vector<bool>& reach, const eng::Vec2& point) const;

    std::vector<std::string> errors;
    std::vector<PlacedWarp> warps;
    std::vector<TNpcObject> npcs;
    std::vector<TRegenMobData> spawns; ///< chunk position added, as the scene spawns them

  private:
    void addChunk(eng::TmxMapNode* chunk, int i, int j);
    [[nodiscard]] int getColumns() const { return m_data.widthInTiles; }
    [[nodiscard]] int getRows() const;
    /// The tile's index in the grid, or -1 outside the world.
    [[nodiscard]] int getTileIndex(int column, int row) const;

    WorldID m_id;
    TWorldData m_data;
    std::vector<eng::RefPtr<eng::TmxMapNode>> m_chunks;
    std::vector<bool> m_walls; ///< by tile, rows from the bottom
};

std::ostream& operator<<(std::ostream& os, const WorldAtlas& atlas);
