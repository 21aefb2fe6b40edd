#pragma once

#include "Tileset.h"
#include "WorldMap.h"

#include <filesystem>

/// Writes the shared tileset (terrain.tsx beside terrain.png) and a world's chunk files
/// "NAME_IIIJJJ.tmx": 32 × 32 tiles, CSV layers Ground, Paths, Scenery, Crowns and the hidden
/// Walls, and the object group "Objects" with the chunk's warps, NPCs and spawn points; plus
/// NAME.world, which lays the chunks side by side for the Tiled editor.
class TmxWriter {
public:
    static constexpr int kChunk = 32;   ///< tiles per chunk side

    TmxWriter(const Tileset& tileset, std::filesystem::path folder) : tileset_(tileset), folder_(std::move(folder)) {}

    [[nodiscard]] bool writeTileset() const;
    [[nodiscard]] bool writeWorld(const WorldMap& map) const;

private:
    [[nodiscard]] bool writeChunk(const WorldMap& map, int i, int j) const;

    const Tileset& tileset_;
    std::filesystem::path folder_;
};
