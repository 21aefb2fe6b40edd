/*
 * Finds the first step of a shortest walk over a tile grid of the loaded map block. refresh must
 * run first, since it sets the grid's origin and size and samples the map's walls; block then adds
 * temporary obstacles. firstStepTowards floods outward from the start, reading both grids through
 * isWalkable. Before any refresh the grid has zero size, so contains is false and no search
 * starts.
 */
#include "dev/bots/RoutePlanner.h"

#include <array>
#include <cmath>
#include <deque>

#include "world/CTmxManager.h"

namespace {

constexpr float TILE = 32.f;

struct StepOf {
    Direction direction;
    int dx, dy;
};
constexpr std::array<StepOf, 4> STEPS{{{West, -1, 0}, {East, 1, 0}, {South, 0, -1}, {North, 0, 1}}};

} // namespace

RouteTile RouteTile::of(const eng::Vec2& worldPoint)
{
    // Floor, not a plain cast, keeps points left of or below the origin in the right tile: x = -5
    // gives -1, where truncation would give 0.
    return {int(std::floor(worldPoint.x / TILE)), int(std::floor(worldPoint.y / TILE))};
}

eng::Vec2 RouteTile::centre() const { return {x * TILE + TILE / 2, y * TILE + TILE / 2}; }

void RoutePlanner::refresh(const CTmxManager& map, int world)
{
    const eng::Rect loaded = map.getloadedTmxRect();
    // An unchanged block also keeps its blocked marks, so a caller wanting fresh ones calls
    // clearBlocked itself.
    if (world == m_world && loaded == m_readRect)
        return;
    m_world = world;
    m_readRect = loaded;
    m_left = int(loaded.origin.x / TILE);
    m_bottom = int(loaded.origin.y / TILE);
    m_width = int(loaded.size.width / TILE);
    m_height = int(loaded.size.height / TILE);
    m_walls.assign(size_t(m_width * m_height), 0);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const RouteTile tile{m_left + x, m_bottom + y};
            m_walls[size_t(indexOf(tile))] = map.isMovableToPoint({tile.centre()}) ? 0 : 1;
        }
    // Marks are indexed by origin and width, so old ones would point at other tiles.
    clearBlocked();
}

void RoutePlanner::block(const RouteTile& tile)
{
    if (contains(tile))
        m_blocked[size_t(indexOf(tile))] = 1;
}

void RoutePlanner::clearBlocked() { m_blocked.assign(m_walls.size(), 0); }

bool RoutePlanner::contains(const RouteTile& tile) const
{
    return tile.x >= m_left && tile.y >= m_bottom && tile.x < m_left + m_width && tile.y < m_bottom + m_height;
}

bool RoutePlanner::isWalkable(const RouteTile& tile) const
{
    return contains(tile) && !m_walls[size_t(indexOf(tile))] && !m_blocked[size_t(indexOf(tile))];
}

Direction RoutePlanner::firstStepTowards(const RouteTile& from, const std::function<bool(const RouteTile&)>& isGoal,
                                         int& steps) const
{
    steps = -1;
    if (!contains(from))
        return NoDirection;
    if (isGoal(from)) {
        steps = 0;
        return NoDirection;
    }
    // Each reached tile remembers the first step that led to it and its distance.
    std::vector<signed char> firstStep(m_walls.size(), -1);
    std::vector<int> distance(m_walls.size(), -1);
    std::deque<RouteTile> open{from};
    distance[size_t(indexOf(from))] = 0;
    while (!open.empty()) {
        const RouteTile tile = open.front();
        open.pop_front();
        const int here = indexOf(tile);
        for (const StepOf& step : STEPS) {
            const RouteTile next{tile.x + step.dx, tile.y + step.dy};
            if (!contains(next) || distance[size_t(indexOf(next))] >= 0)
                continue;
            const int there = indexOf(next);
            // The start's neighbours take the direction just tried, and later tiles copy it: going
            // east, then north, still carries East.
            const signed char first = tile == from ? static_cast<signed char>(step.direction) : firstStep[size_t(here)];
            // Tested before walkability so that a blocked goal still ends the walk. The queue
            // yields nearer tiles first, so this goal is a nearest one.
            if (isGoal(next)) {
                steps = distance[size_t(here)] + 1;
                return Direction(first);
            }
            if (!isWalkable(next))
                continue;
            distance[size_t(there)] = distance[size_t(here)] + 1;
            firstStep[size_t(there)] = first;
            open.push_back(next);
        }
    }
    return NoDirection;
}
