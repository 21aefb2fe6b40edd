/*
 * Answers where the hero can walk; reachableFrom spreads out from a start tile and leaves both
 * bounds and blocking to isWalkable, so the two agree on what counts as walkable.
 */
#include "WorldMap.h"

WorldMap::WorldMap(int id, std::string tmxName, int width, int height)
    : id_(id), tmxName_(std::move(tmxName)), width_(width), height_(height),
      cells_(static_cast<std::size_t>(width * height)) {}

bool WorldMap::isWalkable(int x, int y) const {
    // at() does no range check, so this test must come first.
    if (!contains(x, y)) return false;
    const Cell& c = at(x, y);
    if (isBlocking(c.thing)) return false;
    return c.overlay != Overlay::Water || c.thing == Thing::Bridge;
}

std::vector<bool> WorldMap::reachableFrom(int x, int y) const {
    std::vector<bool> seen(cells_.size(), false);
    if (!isWalkable(x, y)) return seen;
    std::vector<std::pair<int, int>> stack{{x, y}};
    seen[static_cast<std::size_t>(y * width_ + x)] = true;
    while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        static constexpr int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& s : steps) {
            const int nx = cx + s[0], ny = cy + s[1];
            if (!isWalkable(nx, ny)) continue;
            const std::size_t i = static_cast<std::size_t>(ny * width_ + nx);
            if (seen[i]) continue;
            // Marked when pushed rather than when popped, so a tile enters the stack once at most.
            seen[i] = true;
            stack.emplace_back(nx, ny);
        }
    }
    return seen;
}
