/*
 * Tests a finished set of worlds together and gathers the faults in a list, so one run can report
 * several. Hero points are collected as entries first, warp landings join them while the warps are
 * checked, and only then is each world flooded from its first entry and its objects tested against
 * the result. These passes can't be merged, because a warp in a later world may supply the entry
 * of an earlier one.
 */
#include "WorldChecks.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

using Fault = std::function<void(int line, const std::string& what)>;

bool warpAt(const WorldMap& w, int x, int y) {
    for (const WarpPoint& p : w.warps)
        if (p.x == x && p.y == y) return true;
    return false;
}

std::string tile(int x, int y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Takes the larger of the two axis distances, so the forbidden zone is a square: a spawn at (10,
// 5) and a hero point at (3, 9) are max(7, 4) = 7 tiles apart and fail, while 8 passes. Warp
// landings are not considered here.
void checkSpawnsKeepClear(const WorldMap& w, const Fault& fault)
{
    for (const SpawnPoint& s : w.spawns)
        for (const HeroPoint& h : w.heroPoints) {
            const int tiles = std::max(std::abs(s.x - h.x), std::abs(s.y - h.y));
            if (tiles >= kSpawnClearTiles)
                continue;
            const char* what = h.kind == HeroPoint::Kind::Start ? "start" : "resurrection point";
            fault(s.line, "the spawn point " + tile(s.x, s.y) + " of world " + std::to_string(w.id()) +
                              " is " + std::to_string(tiles) + " tiles from the " + what + " " +
                              tile(h.x, h.y) + "; spawn points keep at least " +
                              std::to_string(kSpawnClearTiles) + " tiles away");
        }
}

} // namespace

std::vector<std::string> checkWorlds(const std::map<int, WorldMap>& worlds, const std::map<int, std::string>& files) {
    std::vector<std::string> faults;
    auto fault = [&](int world, int line, const std::string& what) {
        faults.push_back(files.at(world) + ":" + std::to_string(line) + ": " + what);
    };
    // Where each world is entered: its start and resurrection points, then every landing.
    std::map<int, std::vector<std::pair<int, int>>> entries;
    for (const auto& [id, w] : worlds)
        for (const HeroPoint& h : w.heroPoints)
            entries[id].emplace_back(h.x, h.y);
    for (const auto& [id, w] : worlds) {
        for (const WarpPoint& p : w.warps) {
            const auto target = worlds.find(p.toWorld);
            if (target == worlds.end()) {
                fault(id, p.line, "the warp leads to world " + std::to_string(p.toWorld) + ", which does not exist");
                continue;
            }
            if (!target->second.isWalkable(p.toX, p.toY) || warpAt(target->second, p.toX, p.toY))
                fault(id, p.line, "the warp lands on a blocked or occupied tile of world " + std::to_string(p.toWorld));
            // Act warps only offer the act change; every other warp has a way back.
            bool back = p.type == 1;
            // Only an ordinary warp (type 0) counts as the way back; an act warp in the target
            // does not.
            for (const WarpPoint& q : target->second.warps) back = back || (q.toWorld == id && q.type == 0);
            if (!back) fault(id, p.line, "world " + std::to_string(p.toWorld) + " has no warp back");
            entries[p.toWorld].emplace_back(p.toX, p.toY);
        }
    }
    for (const auto& [id, w] : worlds) {
        if (entries[id].empty()) {
            fault(id, 1, "the world has no entry: no start or resurrection point and no warp lands here");
            continue;
        }
        // The first entry is a hero point if the world has one, otherwise the first landing found;
        // the other entries must be reachable from it as well.
        const auto [ex, ey] = entries[id].front();
        const std::vector<bool> reach = w.reachableFrom(ex, ey);
        auto check = [&](int x, int y, int line, const std::string& what) {
            // isWalkable also rejects tiles outside the world, so it has to come first to keep the
            // index into reach in range.
            if (!w.isWalkable(x, y)) fault(id, line, what + " stands on a blocked tile");
            else if (!reach[static_cast<std::size_t>(y * w.width() + x)]) fault(id, line, what + " cannot be reached from the entry");
        };
        for (const auto& [x, y] : entries[id])
            check(x, y, 1, "entry tile " + tile(x, y));
        for (const WarpPoint& p : w.warps) check(p.x, p.y, p.line, "the warp");
        for (const NpcPoint& n : w.npcs) check(n.x, n.y, n.line, "the NPC");
        for (const SpawnPoint& s : w.spawns) check(s.x, s.y, s.line, "the spawn point");
        checkSpawnsKeepClear(w, [&](int line, const std::string& what) { fault(id, line, what); });
    }
    return faults;
}
