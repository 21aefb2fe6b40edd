// The nine worlds as the game will load them: every chunk is there, warps lead somewhere the hero
// can stand, every object can be reached, and every monster kind can be met in its own act.
#include "WorldAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

class WorldMaps : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlases_ = new std::map<int, WorldAtlas>;
        for (const WorldInfo& w : worldTable()) atlases_->emplace(w.id, WorldAtlas(w));
    }
    static void TearDownTestSuite() {
        delete atlases_;
        atlases_ = nullptr;
    }
    static const WorldAtlas& atlas(int id) { return atlases_->at(id); }

    /// Where the hero enters a world: the start or resurrection point of worlds 0 and 4, otherwise
    /// the landing of the previous world's warp.
    static std::pair<double, double> entryOf(const WorldInfo& w) {
        if (w.id == 0) return {16, 16};
        if (w.id == 4) return {w.resurrectionX, w.resurrectionY};
        for (const Warp& warp : atlas(w.id - 1).warps)
            if (warp.worldToGo == w.id && warp.type == 0) return {warp.xToGo, warp.yToGo};
        return {-1, -1};
    }

private:
    static std::map<int, WorldAtlas>* atlases_;
};

std::map<int, WorldAtlas>* WorldMaps::atlases_ = nullptr;

// The monster kinds of each spawn group, in group order; kinds 0 … 14 belong to act 1 (episode 0),
// 15 … 29 to act 2.
const std::vector<std::vector<int>> kSpawnGroups = {
    {0},        {0, 1},         {0, 1, 2},      {3},        {3, 4},         {5, 3, 4},      {6},
    {6, 7},     {6, 7, 8},      {7, 8, 9},      {10},       {11},           {12, 13},       {13},
    {14},       {15},           {15, 16},       {15, 16, 17, 18}, {19},     {19, 20},       {21},
    {21, 22},   {21, 22, 23},   {22, 24},       {25},       {25, 26},       {26, 27},       {25, 26, 27, 28},
    {26, 27, 29}};

int episodeOf(int mob) { return mob < 15 ? 0 : 1; }

TEST_F(WorldMaps, EveryChunkOfEveryWorldIsThereAndReadable) {
    for (const WorldInfo& w : worldTable()) {
        SCOPED_TRACE(w);
        for (const std::string& e : atlas(w.id).errors) ADD_FAILURE() << e;
        EXPECT_EQ(atlas(w.id).chunks().size(), static_cast<std::size_t>((w.width / 1024) * (w.height / 1024)));
    }
}

TEST_F(WorldMaps, ChunksHideTheirWallsLayerAndMarkWallsByTileProperty) {
    for (const WorldInfo& w : worldTable()) {
        SCOPED_TRACE(w);
        for (const Chunk* chunk : atlas(w.id).chunks()) {
            ASSERT_TRUE(chunk->layers.count("Walls"));
            EXPECT_FALSE(chunk->layerVisible.at("Walls"));
            EXPECT_FALSE(chunk->wallGids.empty());
            int visible = 0;
            for (const auto& [name, shown] : chunk->layerVisible) visible += shown;
            EXPECT_GE(visible, 2) << "a chunk needs scenery to look at";
        }
    }
}

TEST_F(WorldMaps, WarpsLeadToExistingWorldsAndLandOnFreeWalkableTiles) {
    for (const WorldInfo& w : worldTable()) {
        SCOPED_TRACE(w);
        for (const Warp& warp : atlas(w.id).warps) {
            SCOPED_TRACE("warp at " + std::to_string(warp.x) + ", " + std::to_string(warp.y));
            ASSERT_GE(warp.worldToGo, 0);
            ASSERT_LT(warp.worldToGo, 9);
            EXPECT_TRUE(warp.type == 0 || warp.type == 1);
            EXPECT_TRUE(warp.visible == 0 || warp.visible == 1);
            const WorldAtlas& target = atlas(warp.worldToGo);
            EXPECT_TRUE(target.isWalkable(warp.xToGo, warp.yToGo));
            for (const Warp& other : target.warps)
                EXPECT_FALSE(std::floor(other.x / 32) == std::floor(warp.xToGo / 32) &&
                             std::floor(other.y / 32) == std::floor(warp.yToGo / 32))
                    << "lands on a warp";
            // Positions are tile centres: the warp test looks for the point inside the hero's tile.
            EXPECT_EQ(std::fmod(warp.x, 32.0), 16.0);
            EXPECT_EQ(std::fmod(warp.y, 32.0), 16.0);
        }
    }
}

TEST_F(WorldMaps, WarpsLinkNeighbouringWorldsBothWays) {
    static const std::pair<int, int> links[] = {{0, 1}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {7, 8}};
    auto linked = [&](int from, int to) {
        for (const Warp& warp : atlas(from).warps)
            if (warp.worldToGo == to && warp.type == 0) return true;
        return false;
    };
    for (const auto& [a, b] : links) {
        EXPECT_TRUE(linked(a, b)) << a << " to " << b;
        EXPECT_TRUE(linked(b, a)) << b << " to " << a;
    }
}

TEST_F(WorldMaps, TheWayToTheTempleIsClosedUntilOpenedAsWarpOne) {
    int found = 0;
    for (const Warp& warp : atlas(2).warps) {
        if (warp.worldToGo == 3) {
            ++found;
            EXPECT_EQ(warp.id, 1);
            EXPECT_EQ(warp.visible, 0);
        } else {
            EXPECT_NE(warp.id, 1) << "opening warp 1 must not open another warp";
            EXPECT_EQ(warp.visible, 1);
        }
    }
    EXPECT_EQ(found, 1);
}

TEST_F(WorldMaps, ActWarpsStandInTheTempleAndTheForest) {
    for (int world : {3, 4}) {
        int actWarps = 0;
        for (const Warp& warp : atlas(world).warps) actWarps += warp.type == 1;
        EXPECT_EQ(actWarps, 1) << "world " << world;
    }
    for (const WorldInfo& w : worldTable()) {
        if (w.id == 3 || w.id == 4) continue;
        for (const Warp& warp : atlas(w.id).warps) EXPECT_EQ(warp.type, 0) << w;
    }
}

TEST_F(WorldMaps, EveryObjectCanBeReachedFromTheWorldsEntry) {
    for (const WorldInfo& w : worldTable()) {
        SCOPED_TRACE(w);
        const auto [ex, ey] = entryOf(w);
        const WorldAtlas& a = atlas(w.id);
        ASSERT_TRUE(a.isWalkable(ex, ey)) << "entry " << ex << ", " << ey;
        const std::vector<bool> reach = a.reachableFrom(ex, ey);
        auto expectReachable = [&](double x, double y, const char* what) {
            EXPECT_TRUE(a.isIn(reach, x, y)) << what << " at " << x << ", " << y;
        };
        for (const Warp& warp : a.warps) expectReachable(warp.x, warp.y, "warp");
        for (const Npc& npc : a.npcs) expectReachable(npc.x, npc.y, "NPC");
        for (const Spawn& spawn : a.spawns) expectReachable(spawn.x, spawn.y, "spawn point");
        for (const WorldInfo& other : worldTable())
            for (const Warp& warp : atlas(other.id).warps)
                if (warp.worldToGo == w.id) expectReachable(warp.xToGo, warp.yToGo, "warp landing");
        if (w.resurrectionX > 0) expectReachable(w.resurrectionX, w.resurrectionY, "resurrection point");
        if (w.id == 0) expectReachable(16, 16, "the hero's start");
    }
}

TEST_F(WorldMaps, TheShopMerchantStandsNearEachResurrectionPoint) {
    for (int world : {0, 4}) {
        const WorldInfo& w = worldTable()[static_cast<std::size_t>(world)];
        int shops = 0;
        for (const Npc& npc : atlas(world).npcs) {
            if (npc.id != 0) continue;
            ++shops;
            const double dx = std::abs(npc.x - w.resurrectionX), dy = std::abs(npc.y - w.resurrectionY);
            EXPECT_LE(std::max(dx, dy), 4 * 32.0) << "world " << world;
            EXPECT_GT(dx + dy, 0.0) << "the merchant would stand on the resurrection point";
        }
        EXPECT_EQ(shops, 1) << "world " << world;
    }
}

TEST_F(WorldMaps, EveryMonsterKindSpawnsInItsOwnAct) {
    std::set<int> met[2];
    for (const WorldInfo& w : worldTable()) {
        SCOPED_TRACE(w);
        EXPECT_FALSE(atlas(w.id).spawns.empty());
        for (const Spawn& s : atlas(w.id).spawns) {
            ASSERT_GE(s.group, 0);
            ASSERT_LT(s.group, static_cast<int>(kSpawnGroups.size()));
            EXPECT_GE(s.count, 1);
            EXPECT_GT(s.probability, 0.0);
            EXPECT_LE(s.probability, 1.0);
            for (int mob : kSpawnGroups[static_cast<std::size_t>(s.group)]) {
                EXPECT_EQ(episodeOf(mob), w.act) << "group " << s.group << " belongs to the other act";
                met[w.act].insert(mob);
            }
        }
    }
    for (int mob = 0; mob < 30; ++mob) EXPECT_TRUE(met[episodeOf(mob)].count(mob)) << "monster kind " << mob;
}

TEST_F(WorldMaps, EveryWorldIsReachableFromWorldZeroThroughWarps) {
    std::set<int> seen{0};
    std::vector<int> todo{0};
    while (!todo.empty()) {
        const int w = todo.back();
        todo.pop_back();
        for (const Warp& warp : atlas(w).warps)
            if (seen.insert(warp.worldToGo).second) todo.push_back(warp.worldToGo);
    }
    EXPECT_EQ(seen.size(), worldTable().size());
}

} // namespace
