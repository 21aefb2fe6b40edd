#pragma once

#include "Terrain.h"

#include <string>
#include <vector>

/// One cell of a world; x grows to the right and y upwards, as in the game.
struct Cell {
    Ground ground = Ground::Grass;
    Overlay overlay = Overlay::None;
    Thing thing = Thing::None;
};

/// Positions are tiles; the writer turns them into pixels. `line` is the description line.
struct WarpPoint {
    int x = 0, y = 0;
    int toWorld = 0, toX = 0, toY = 0;
    int id = 0;
    int type = 0;          ///< 1: the act warp, which only offers to change the act
    bool open = true;      ///< "visible" 1; a closed warp is opened from code
    int line = 0;
};
struct NpcPoint {
    int x = 0, y = 0, id = 0, line = 0;
};
struct SpawnPoint {
    int x = 0, y = 0, group = 0, count = 1;
    double probability = 1.0;
    int line = 0;
};
/// Where the hero appears: the tile a new game starts on, or where a dead hero comes back.
struct HeroPoint {
    enum class Kind { Start, Resurrection };
    Kind kind = Kind::Start;
    int x = 0, y = 0;
    int line = 0;
};

/// A whole world: the cell grid and the objects the chunks carry.
class WorldMap {
public:
    WorldMap() = default;
    WorldMap(int id, std::string tmxName, int width, int height);

    [[nodiscard]] int id() const { return id_; }
    [[nodiscard]] const std::string& tmxName() const { return tmxName_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    [[nodiscard]] Cell& at(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    [[nodiscard]] const Cell& at(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }

    /// Whether the hero may stand on the tile: inside the world, no blocking thing, no open water.
    [[nodiscard]] bool isWalkable(int x, int y) const;
    /// Tiles reachable from (x, y) in four-way steps, as a flag per cell.
    [[nodiscard]] std::vector<bool> reachableFrom(int x, int y) const;

    std::vector<WarpPoint> warps;
    std::vector<NpcPoint> npcs;
    std::vector<SpawnPoint> spawns;
    std::vector<HeroPoint> heroPoints; ///< kept walkable, and clear of spawn points

private:
    int id_ = 0;
    std::string tmxName_;
    int width_ = 0, height_ = 0;
    std::vector<Cell> cells_;
};
