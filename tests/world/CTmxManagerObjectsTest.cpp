/*
 * Checks what the manager takes from the objects of a chunk: spawn points, warps and NPCs. Spawn
 * points run when a chunk comes in, unless enough live wild units are there, while warps and NPCs
 * are read once and stay until the world changes. Moving the hero from (16, 16) to (4900, 500) and
 * back makes the first chunks leave and return, which is how the tests look for doubled objects.
 * Warp and NPC checks then pass a pixel rectangle and read the outcome from the return value and
 * the scene's recorded calls.
 */
#include "MapManagerFixture.h"

#include "engine/scene/Texture2D.h"

namespace {

/// Chunk (0, 0) of world 0 carries warp 1 at (320, 64) to world 3 (open), warp 2 at (640, 64)
/// to world 1 (closed), NPC 2 at (200, 288), and spawn points 0, 1 and 3; chunk (4, 0) an act
/// warp at (4352, 64); every other chunk one spawn point.
class CTmxManagerObjectsTest : public MapManagerFixture {
protected:
    // Gives a 32-pixel square centred on the point: (336, 80) becomes x 320 … 352 and y 64 … 96,
    // which is one map tile.
    static eng::Rect tileAround(float x, float y) { return {x - 16, y - 16, 32, 32}; }
    static std::string sheetOf(const eng::Sprite* warp) { return warp->getTexture()->getPath(); }
};

TEST_F(CTmxManagerObjectsTest, SpawnPointsAreReadUpToTheFirstGap)
{
    loadAround(16, 16);
    ASSERT_EQ(scene->regenCalls.size(), 2u);
    EXPECT_EQ(scene->regenCalls[0].chunkPosition, eng::Vec2(0, 0));
    EXPECT_EQ(scene->regenCalls[0].spawns,
              (std::vector<TRegenMobData>{{0, 2, 1.f, {480, 480}}, {1, 3, 0.5f, {608, 608}}}))
        << "spawn point 3 follows a gap and is never read";
    // The spawn point at (64, 64) of this chunk is (1088, 64) in the world, so whoever places the
    // mobs has to add the chunk position.
    EXPECT_EQ(scene->regenCalls[1].chunkPosition, eng::Vec2(1024, 0));
    EXPECT_EQ(scene->regenCalls[1].spawns, (std::vector<TRegenMobData>{{0, 1, 1.f, {64, 64}}}))
        << "positions stay chunk-local";
}

TEST_F(CTmxManagerObjectsTest, ChunkWithFourLiveWildUnitsGetsNoSpawn)
{
    struct Case {
        const char* name;
        int live, dead;
        std::vector<eng::Vec2> spawnedChunks;
    };
    const Case cases[] = {
        {"three live units", 3, 0, {{0, 0}, {1024, 0}}},
        {"four live units", 4, 0, {{1024, 0}}},
        {"three live and one dead", 3, 1, {{0, 0}, {1024, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.onChangedNowWorldID();
        // The units must be in place before the load, because loading already counts those alive
        // in a chunk.
        scene->wildUnits.clear();
        for (int k = 0; k < c.live + c.dead; ++k) {
            // Positions run from x 400 to at most 496, all inside chunk (0, 0), so chunk (1, 0)
            // spawns in every case.
            UnitSprite* unit = scene->addWildUnit({400.f + 32.f * float(k), 400.f});
            if (k >= c.live)
                unit->setDie();
        }
        scene->regenCalls.clear();
        loadAround(16, 16);
        manager.regenMobAll(scene->wildUnits); // the 60-second schedule follows the same rule
        std::vector<eng::Vec2> spawned;
        for (const FakeMapScene::RegenCall& call : scene->regenCalls)
            spawned.push_back(call.chunkPosition);
        std::vector<eng::Vec2> expected = c.spawnedChunks;
        // Loading and the schedule each run the spawn points, so the expected list appears twice
        // over, in the same order.
        expected.insert(expected.end(), c.spawnedChunks.begin(), c.spawnedChunks.end());
        EXPECT_EQ(spawned, expected);
    }
}

TEST_F(CTmxManagerObjectsTest, WarpsAreReadOnceAndShowTheirState)
{
    loadAround(16, 16);
    const std::vector<eng::Sprite*> warps = manager.getWarps().getWarpSprites();
    ASSERT_EQ(warps.size(), 2u);
    // The sprite carries a pointer to its warp's data, so the later check through `closed` sees
    // the change made by setEnterableWarpByWarpID without fetching it again.
    const auto* open = static_cast<const TWarpObject*>(warps[0]->getUserData());
    const auto* closed = static_cast<const TWarpObject*>(warps[1]->getUserData());
    ASSERT_TRUE(open && closed);
    EXPECT_EQ(warps[0]->getPosition(), eng::Vec2(320, 64));
    EXPECT_EQ(warps[0]->getParent(), scene->worldNode);
    EXPECT_EQ(warps[0]->getLocalZOrder(), 9997);
    EXPECT_EQ(open->warpID, 1);
    EXPECT_EQ(open->worldIdToGo, 3);
    EXPECT_EQ(open->posToGo, eng::Vec2(528, 112));
    EXPECT_EQ(open->type, 0);
    EXPECT_TRUE(open->isEnterable);
    EXPECT_EQ(closed->warpID, 2);
    EXPECT_FALSE(closed->isEnterable);
    EXPECT_EQ(sheetOf(warps[0]), CWarpObjects::WARP_SHEET);
    EXPECT_EQ(sheetOf(warps[1]), CWarpObjects::CLOSED_WARP_SHEET);
    EXPECT_EQ(warps[0]->getNumberOfRunningActions(), 1u) << "the animation runs forever";

    // Opened from code, it stays open when its chunk leaves and comes back, and is not doubled.
    manager.setEnterableWarpByWarpID(2);
    EXPECT_TRUE(closed->isEnterable);
    EXPECT_EQ(sheetOf(warps[1]), CWarpObjects::WARP_SHEET);
    // Still one action: changing the sheet must not leave two animations running.
    EXPECT_EQ(warps[1]->getNumberOfRunningActions(), 1u);
    loadAround(4900, 500);
    ASSERT_EQ(manager.getWarps().getWarpSprites().size(), 3u) << "warps stay while the world does";
    EXPECT_EQ(sheetOf(manager.getWarps().getWarpSprites()[2]), CWarpObjects::ACT_WARP_SHEET);
    loadAround(16, 16);
    EXPECT_EQ(manager.getWarps().getWarpSprites().size(), 3u);
    EXPECT_TRUE(closed->isEnterable);
}

TEST_F(CTmxManagerObjectsTest, WarpTestUnderTheHero)
{
    loadAround(16, 16);
    // Visiting chunk (4, 0) makes its act warp known. It is tested below after that chunk has left
    // again, and by then chunk (0, 0) has been loaded twice.
    loadAround(4900, 500);
    loadAround(16, 16);
    struct Case {
        const char* name;
        eng::Rect heroTile;
        int result;
    };
    const Case cases[] = {
        {"no warp", tileAround(80, 80), CTmxManager::NO_WARP},
        {"open warp", tileAround(336, 80), CTmxManager::WARPED},
        {"closed warp", tileAround(656, 80), CTmxManager::WARP_REFUSED},
        {"act warp", tileAround(4368, 80), CTmxManager::WARP_REFUSED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(manager.tryToGoWarpIfContainFromRect(c.heroTile), c.result) << c.name;
    ASSERT_EQ(scene->warpsTaken.size(), 1u);
    EXPECT_EQ(scene->warpsTaken[0].warpID, 1);

    manager.setEnterableWarpByWarpID(2);
    EXPECT_EQ(manager.tryToGoWarpIfContainFromRect(tileAround(656, 80)), CTmxManager::WARPED);
    EXPECT_EQ(scene->warpsTaken.back().worldIdToGo, 1);
}

TEST_F(CTmxManagerObjectsTest, NpcsAreReadOnceAndTalkedTo)
{
    loadAround(16, 16);
    loadAround(4900, 500);
    loadAround(16, 16);
    size_t npcs = 0;
    for (eng::Node* child : scene->worldNode->getChildren())
        npcs += child->getTag() == NPC_TAG ? 1 : 0;
    EXPECT_EQ(npcs, 1u) << "a chunk loaded again does not double its NPC";

    // The NPC at (200, 288) is outside this rectangle but inside the next one, which spans x 190 …
    // 220 and y 280 … 310.
    EXPECT_FALSE(manager.tryToNpcCommunication({0, 0, 100, 100}));
    EXPECT_TRUE(scene->npcTalks.empty());
    EXPECT_TRUE(manager.tryToNpcCommunication({190, 280, 30, 30}));
    ASSERT_EQ(scene->npcTalks.size(), 1u);
    EXPECT_EQ(scene->npcTalks[0]->npcID, 2);
    EXPECT_EQ(scene->npcTalks[0]->position, eng::Vec2(200, 288));

    manager.onChangedNowWorldID();
    EXPECT_FALSE(manager.tryToNpcCommunication({190, 280, 30, 30})) << "NPCs go with their world";
}

} // namespace
