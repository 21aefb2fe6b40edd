#pragma once
#include <functional>
#include <vector>

#include "core/GameEnums.h"
#include "engine/base/Types.h"

class CTmxManager;

/// A tile of the world, by column and row from the lower-left corner.
struct RouteTile {
    int x = 0;
    int y = 0;
    bool operator==(const RouteTile&) const = default;
    [[nodiscard]] static RouteTile of(const eng::Vec2& worldPoint);
    [[nodiscard]] eng::Vec2 centre() const;
};

/// Shortest walks over the tiles of the loaded map block: a breadth-first search on the wall
/// grid, which it reads again whenever the block changes. Does not own the map.
class RoutePlanner {
public:
    /// Reads the walls of the loaded block when it is not the one read last.
    void refresh(const CTmxManager& map, int world);
    /// Marks tiles a walk must not cross (other units, warps that are not the goal); cleared by
    /// clearBlocked.
    void block(const RouteTile& tile);
    void clearBlocked();
    /// The first step from `from` along a shortest walk to the nearest tile satisfying `isGoal`
    /// (which may itself be blocked: the walk ends beside or on it); NoDirection when `from` is
    /// a goal or none can be reached. `steps` receives the walk's length, -1 for none.
    Direction firstStepTowards(const RouteTile& from, const std::function<bool(const RouteTile&)>& isGoal,
                               int& steps) const;
    [[nodiscard]] bool isWalkable(const RouteTile& tile) const;
    [[nodiscard]] bool contains(const RouteTile& tile) const;
    /// The loaded block in tiles.
    [[nodiscard]] int getWidth() const { return m_width; }
    [[nodiscard]] int getHeight() const { return m_height; }

private:
    [[nodiscard]] int indexOf(const RouteTile& tile) const { return (tile.y - m_bottom) * m_width + tile.x - m_left; }

    int m_world = -1;
    eng::Rect m_readRect;
    int m_left = 0, m_bottom = 0, m_width = 0, m_height = 0;
    std::vector<char> m_walls;
    std::vector<char> m_blocked;
};
