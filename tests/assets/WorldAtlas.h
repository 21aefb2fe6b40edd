#pragma once

#include "ChunkReader.h"

#include <ostream>
#include <string>
#include <vector>

/// A world as the game's world table describes it.
struct WorldInfo {
    int id;
    int act;
    std::string tmxName;
    int width, height;           ///< pixels
    double resurrectionX, resurrectionY;   ///< used only when the world is its own resurrection world
};

inline std::ostream& operator<<(std::ostream& os, const WorldInfo& w) { return os << "world " << w.id << " " << w.tmxName; }

/// The nine worlds of the table.
const std::vector<WorldInfo>& worldTable();

struct Warp {
    double x, y;                 ///< world pixels
    int id, worldToGo, type, visible;
    double xToGo, yToGo;
};
struct Npc {
    double x, y;                 ///< world pixels, as the object carries them
    int id;
};
struct Spawn {
    double x, y;                 ///< world pixels
    int group, count;
    double probability;
};

/// Every chunk of one world joined: walls by tile and the objects in world pixels, read the way
/// the game reads them. Missing or broken chunks are listed in `errors`.
class WorldAtlas {
public:
    explicit WorldAtlas(const WorldInfo& info);

    [[nodiscard]] int columns() const { return info_.width / 32; }
    [[nodiscard]] int rows() const { return info_.height / 32; }
    /// Whether the hero may stand on the tile holding pixel (x, y): inside the world and no wall.
    [[nodiscard]] bool isWalkable(double x, double y) const;
    /// Flags per tile (row from the bottom) reachable by four-way steps from pixel (x, y).
    [[nodiscard]] std::vector<bool> reachableFrom(double x, double y) const;
    [[nodiscard]] bool isIn(const std::vector<bool>& reach, double x, double y) const;

    std::vector<std::string> errors;
    std::vector<Warp> warps;
    std::vector<Npc> npcs;
    std::vector<Spawn> spawns;
    std::vector<const Chunk*> chunks() const;

private:
    WorldInfo info_;
    std::vector<Chunk> chunks_;
    std::vector<bool> walls_;    ///< by tile, row from the bottom
};
