/*
 * Drives the map manager through the fixture's scene and checks which chunks it loads around the
 * hero, which points of them can be walked on, and what is dropped when the world changes. A load
 * places the hero and lets the manager choose a block of chunks; the tests then read the result
 * from the manager, the scene's recorded calls and the log. The manager keeps its chunks from one
 * table case to the next, so loops that load call onChangedNowWorldID first. Pixel positions count
 * y upwards, while tile rows count down from the top of a chunk.
 */
#include "MapManagerFixture.h"

namespace {

class CTmxManagerChunkTest : public MapManagerFixture {};

struct BlockCase {
    const char* name;
    int world;
    eng::Vec2 hero;
    std::vector<std::pair<int, int>> chunks; ///< in loading order
    eng::Rect loadedRect;
};

// Chunks are 1024 pixels wide, so a hero at x 2500 stands in column 2 (2048 to 3072), and the
// expected block starts there and takes in column 3. At x 4900 the hero stands in column 4, and
// the block holds that one column, ending at 4096 + 1024 = 5120.
TEST_F(CTmxManagerChunkTest, LoadsTheBlockAroundTheHero)
{
    const BlockCase cases[] = {
        {"start of world 0", 0, {16, 16}, {{0, 0}, {1, 0}}, {0, 0, 2048, 1024}},
        {"middle of world 0", 0, {2500, 500}, {{2, 0}, {3, 0}}, {2048, 0, 2048, 1024}},
        {"right end of world 0: origin held one chunk from the edge",
         0,
         {4900, 500},
         {{4, 0}},
         {4096, 0, 1024, 1024}},
        {"the temple's single chunk, bottom left", 3, {16, 16}, {{0, 0}}, {0, 0, 1024, 1024}},
        {"the temple's single chunk, top right", 3, {1008, 1008}, {{0, 0}}, {0, 0, 1024, 1024}},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The two temple cases share one chunk. Without this reset the second would find it
        // already loaded, and no spawn call would be recorded for it.
        manager.onChangedNowWorldID();
        scene->regenCalls.clear();
        loadWorldAround(c.world, c.hero.x, c.hero.y);

        EXPECT_EQ(loadedChunks(), c.chunks);
        EXPECT_EQ(manager.getloadedTmxRect(), c.loadedRect);
        EXPECT_EQ(scene->chunksInWorldNode(), c.chunks.size());
        // Stops the test on a mismatch, because the loop below indexes the calls and expects call
        // k to belong to chunk k.
        ASSERT_EQ(scene->regenCalls.size(), c.chunks.size()) << "each new chunk runs its spawn points once";
        for (size_t k = 0; k < c.chunks.size(); ++k) {
            const eng::TmxMapNode* chunk = manager.getLoadedChunks()[k];
            EXPECT_EQ(chunk->getParent(), scene->worldNode);
            EXPECT_EQ(chunk->getTag(), CTmxManager::CHUNK_TAG);
            EXPECT_EQ(chunk->getLocalZOrder(), 0);
            EXPECT_EQ(scene->regenCalls[k].chunkPosition, chunk->getPosition());
            ASSERT_NE(chunk->getLayer("Walls"), nullptr);
            EXPECT_FALSE(chunk->getLayer("Walls")->isVisible());
            EXPECT_TRUE(chunk->getLayer("Ground")->isVisible());
        }
    }
    EXPECT_EQ(manager.getLoadedChunks().at(0)->getFileName(), "TileMaps/epi1_temple_000000.tmx");
}

TEST_F(CTmxManagerChunkTest, KeepsTheBlockWhileTheViewStaysInsideAndSwapsOnlyWhatLeaves)
{
    EXPECT_EQ(manager.getNowWorldID(), WorldPrairie) << "a new game starts in the Prairie";
    EXPECT_EQ(manager.getloadedTmxRect(), eng::Rect()) << "nothing loaded yet";
    loadAround(16, 16);
    // Holding references keeps both nodes alive after the manager lets one go, so the parent of
    // the chunk that left can still be asked and no address is reused before the comparisons.
    eng::RefPtr<eng::TmxMapNode> first(loadedChunk(0, 0));
    eng::RefPtr<eng::TmxMapNode> second(loadedChunk(1, 0));
    ASSERT_TRUE(first && second);

    // The view (x 1180 … 1820) is still inside 0 … 2048: nothing is reloaded or respawned.
    loadAround(1500, 300);
    EXPECT_EQ(scene->regenCalls.size(), 2u);
    EXPECT_EQ(loadedChunk(0, 0), first.get());
    EXPECT_EQ(loadedChunk(1, 0), second.get());

    // The view (x 1480 … 2120) crosses 2048: chunk 0 leaves, chunk 1 stays, chunk 2 comes in.
    loadAround(1800, 300);
    EXPECT_EQ(loadedChunks(), (std::vector<ChunkIndex>{{1, 0}, {2, 0}}));
    EXPECT_EQ(manager.getloadedTmxRect(), eng::Rect(1024, 0, 2048, 1024));
    EXPECT_EQ(loadedChunk(1, 0), second.get()) << "the chunk that stays is the same node";
    EXPECT_EQ(second->getParent(), scene->worldNode);
    EXPECT_EQ(first->getParent(), nullptr) << "the chunk that left is out of the world node";
    EXPECT_EQ(scene->chunksInWorldNode(), 2u);
    ASSERT_EQ(scene->regenCalls.size(), 3u) << "only the new chunk spawns";
    EXPECT_EQ(scene->regenCalls.back().chunkPosition, eng::Vec2(2048, 0));
}

struct PointCase {
    const char* name;
    int world;
    std::vector<eng::Vec2> footprint;
    bool movable;
};

// The point (112, 16) is in column 112 / 32 = 3 and, counted from the top, in row (1024 - 16) / 32
// = 31, rounded down. Near a seam a chunk's edge tiles reach slightly past its area: x 1020 is 4
// pixels left of the chunk starting at 1024 and still meets its wall in column 0, while x 1008
// does not.
TEST_F(CTmxManagerChunkTest, WallTestOverTheLoadedBlock)
{
    // Chunk (0, 0) of world 0 has on its bottom row a wall at column 3, a "Wall"="NO" tile at
    // column 4 and a tile without properties at column 5; chunk (1, 0) a wall at column 0.
    // World 1's chunk (0, 0) has a wall at the top-left tile.
    const PointCase cases[] = {
        {"wall", 0, {{112, 16}}, false},
        {"Wall = NO", 0, {{144, 16}}, true},
        {"tile without properties", 0, {{176, 16}}, true},
        {"no tile in the wall layer", 0, {{208, 16}}, true},
        {"footprint with one point on a wall", 0, {{208, 16}, {112, 16}}, false},
        {"the next chunk's own wall", 0, {{1040, 16}}, false},
        {"4 px left of the next chunk reads its first column", 0, {{1020, 16}}, false},
        {"16 px left of the next chunk is outside its window", 0, {{1008, 16}}, true},
        {"the far edge of the block is inside", 0, {{2048, 500}}, true},
        {"beyond the loaded block, no wall drawn", 0, {{2060, 500}}, false},
        {"below the world", 0, {{16, -16}}, false},
        {"6 px above a chunk reads its top row", 1, {{16, 1030}}, false},
        {"24 px above a chunk is outside its window", 1, {{16, 1048}}, true},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        manager.onChangedNowWorldID();
        loadWorldAround(c.world, 16, 16);
        EXPECT_EQ(manager.isMovableToPoint(c.footprint), c.movable);
    }
}

/// The walkability test reads walls it took from each chunk when loading it; on every tile of
/// real maps it must say what the wall rule says of that tile.
TEST_F(CTmxManagerChunkTest, WallTestAgreesWithTheWallRuleOnEveryTileOfRealMaps)
{
    eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
    for (const int world : {0, 4}) {
        SCOPED_TRACE(world);
        manager.onChangedNowWorldID();
        loadWorldAround(world, 16, 16);
        ASSERT_FALSE(manager.getLoadedChunks().empty());
        int walls = 0;
        for (const eng::TmxMapNode* chunk : manager.getLoadedChunks()) {
            for (int row = 0; row < CTmxManager::CHUNK_TILES; ++row) {
                for (int column = 0; column < CTmxManager::CHUNK_TILES; ++column) {
                    const bool wall = CTmxManager::isWallAtPoint(chunk, eng::Vec2(float(column), float(row)));
                    // Turns a tile into the pixel at its middle, flipping y: tile (3, 31) gives x
                    // = 96 + 16 = 112 and y = 1024 - 992 - 16 = 16. The middle of column 31 is 16
                    // pixels from the chunk to the right, which WallTestOverTheLoadedBlock expects
                    // to be out of that chunk's reach.
                    const eng::Vec2 centre = chunk->getPosition() +
                                             eng::Vec2(32.f * float(column) + 16.f, CTmxManager::CHUNK_SIZE - 32.f * float(row) - 16.f);
                    EXPECT_EQ(manager.isMovableToPoint({centre}), !wall) << "tile " << column << ", " << row;
                    walls += wall ? 1 : 0;
                }
            }
        }
        // The two answers would also agree if neither found a wall anywhere, so at least one must
        // have been met.
        EXPECT_GT(walls, 0) << "the block has walls to find";
    }
}

TEST_F(CTmxManagerChunkTest, WallRuleOfOneTile)
{
    loadAround(16, 16);
    const eng::TmxMapNode* chunk = loadedChunk(0, 0);
    ASSERT_NE(chunk, nullptr);
    struct TileCase {
        eng::Vec2 tile;
        bool wall;
    };
    // (35, 30) and (-29, 32) land on the wall (3, 31) if rows and columns are run together.
    const TileCase cases[] = {{{3, 31}, true},   {{4, 31}, false},   {{5, 31}, false},  {{6, 31}, false},
                              {{35, 30}, false}, {{-29, 32}, false}, {{32, 31}, false}, {{3, 32}, false},
                              {{-1, 31}, false}, {{3, -1}, false}};
    // Counted as row * 32 + column, the wall at (3, 31) is number 995, and so are 30 * 32 + 35 and
    // 32 * 32 - 29. A lookup by that number alone would report walls there, so column and row each
    // need their own range check.
    for (const TileCase& c : cases)
        EXPECT_EQ(CTmxManager::isWallAtPoint(chunk, c.tile), c.wall) << "tile " << c.tile;
    // No chunk means no wall here; a point without a loaded chunk is blocked by isMovableToPoint
    // instead.
    EXPECT_FALSE(CTmxManager::isWallAtPoint(nullptr, {3, 31}));
}

TEST_F(CTmxManagerChunkTest, MissingOrBrokenChunkIsAbsentAndBlocked)
{
    loadWorldAround(1, 16, 16);
    EXPECT_EQ(loadedChunks(), (std::vector<ChunkIndex>{{0, 0}, {0, 1}}));
    // The rectangle covers the whole block of two by two chunks, including the two that could not
    // be loaded. The points at x 1500 are thus inside it and are blocked for want of a chunk, not
    // for being out of range.
    EXPECT_EQ(manager.getloadedTmxRect(), eng::Rect(0, 0, 2048, 2048));
    // In the file name the first three of the last six digits are the column and the other three
    // the row: 001000 is chunk (1, 0).
    EXPECT_EQ(log.count({"TileMaps/epi1_dungeon_1_001000.tmx", "blocked"}), 1u);
    EXPECT_EQ(log.count({"TileMaps/epi1_dungeon_1_001001.tmx", "blocked"}), 1u);
    EXPECT_FALSE(manager.isMovableToPoint({{1500, 500}})) << "missing chunk";
    EXPECT_FALSE(manager.isMovableToPoint({{1500, 1500}})) << "broken chunk";
    EXPECT_TRUE(manager.isMovableToPoint({{500, 1500}}));

    // Walking inside the block tries nothing again.
    const size_t lines = log.lines().size();
    loadAround(400, 400);
    EXPECT_EQ(log.lines().size(), lines);
}

TEST_F(CTmxManagerChunkTest, GoingThroughAWarpDropsTheOldWorld)
{
    loadAround(16, 16);
    eng::RefPtr<eng::TmxMapNode> oldChunk(loadedChunk(0, 0));
    // Without warps here, the empty list expected after the move would prove nothing.
    ASSERT_FALSE(manager.getWarps().getWarpSprites().empty());

    // Handed straight to onGoWarp, so no warp has to lie under the hero; the test sets only the
    // destination.
    TWarpObject warp;
    warp.worldIdToGo = static_cast<WorldID>(3);
    warp.posToGo = {528, 112};
    manager.onGoWarp(warp);

    EXPECT_EQ(manager.getNowWorldID(), 3);
    EXPECT_EQ(scene->hero->getCoordPosition(), eng::Vec2(528, 112));
    ASSERT_FALSE(scene->viewpoints.empty());
    EXPECT_EQ(scene->viewpoints.back(), eng::Vec2(528, 112))
        << "the camera follows the hero's drawn position";
    EXPECT_EQ(scene->worldChanges, 1) << "wild units and drops of the old world go";
    EXPECT_EQ(scene->npcClears, 1);
    EXPECT_EQ(oldChunk->getParent(), nullptr);
    EXPECT_EQ(loadedChunks(), (std::vector<ChunkIndex>{{0, 0}}));
    EXPECT_EQ(manager.getLoadedChunks()[0]->getFileName(), "TileMaps/epi1_temple_000000.tmx");
    EXPECT_EQ(scene->chunksInWorldNode(), 1u);
    EXPECT_TRUE(manager.getWarps().getWarpSprites().empty()) << "the Prairie's warps are gone";
    EXPECT_EQ(scene->worldNames, (std::vector<std::string>{"Act 1 : Temple"}));
}

TEST_F(CTmxManagerChunkTest, ChangeOfActAndResurrectionGoToTheActsFirstWorld)
{
    loadWorldAround(3, 100, 100);
    manager.changeAct(7);
    EXPECT_EQ(manager.getNowWorldID(), 3) << "no such act";

    manager.changeAct(0);
    EXPECT_EQ(manager.getNowWorldID(), WorldPrairie);
    EXPECT_EQ(scene->hero->getCoordPosition(), eng::Vec2(336, 528));
    EXPECT_EQ(loadedChunks(), (std::vector<ChunkIndex>{{0, 0}, {1, 0}}));

    // Drops the Prairie's chunks before the world number is set by hand, so that the block
    // expected below comes from the resurrection call.
    manager.onChangedNowWorldID();
    manager.setNowWorldId(static_cast<WorldID>(2));
    scene->placeHero({100, 100});
    const int changes = scene->worldChanges;
    manager.setWorldIdToResurrectionAndLoadTmxIfNeed();
    EXPECT_EQ(manager.getNowWorldID(), WorldPrairie);
    EXPECT_EQ(scene->worldChanges, changes + 1);
    EXPECT_EQ(loadedChunks(), (std::vector<ChunkIndex>{{0, 0}, {1, 0}}));
    EXPECT_EQ(scene->worldNames.back(), "Act 1 : Prairie");

    // Already in the resurrection world: nothing is dropped.
    manager.setWorldIdToResurrectionAndLoadTmxIfNeed();
    EXPECT_EQ(scene->worldChanges, changes + 1);
}

TEST_F(CTmxManagerChunkTest, ResurrectionPointOfEachWorld)
{
    struct Case {
        int world;
        WorldID resurrectionWorld;
        eng::Vec2 position;
    };
    // Worlds 9 and -1 have no data of their own and fall back to (16, 16) in the Prairie.
    const Case cases[] = {{0, WorldPrairie, {336, 528}}, {2, WorldPrairie, {336, 528}},
                          {4, WorldForest, {400, 368}},  {6, WorldForest, {400, 368}},
                          {9, WorldPrairie, {16, 16}},   {-1, WorldPrairie, {16, 16}}};
    for (const Case& c : cases) {
        manager.setNowWorldId(static_cast<WorldID>(c.world));
        EXPECT_EQ(manager.getResurrectionWorldID(), c.resurrectionWorld) << "world " << c.world;
        EXPECT_EQ(manager.getResurrectionPosition(), c.position) << "world " << c.world;
    }
    // The loop ended on world -1, so these three checks ask for the values given to a world
    // without a row: an empty size, saving allowed and a ratio of 1.
    EXPECT_EQ(manager.getWorldSize(), eng::Size()) << "no row, no size";
    EXPECT_TRUE(manager.isSavableInNowWorld());
    EXPECT_FLOAT_EQ(manager.getInfoOfRegenMiddleBossInNowWorld().ratio, 1.f);
    manager.setNowWorldId(static_cast<WorldID>(2));
    EXPECT_FLOAT_EQ(manager.getInfoOfRegenMiddleBossInNowWorld().probability, 1.f);
    EXPECT_FLOAT_EQ(manager.getInfoOfRegenMiddleBossInNowWorld().ratio, 2.f);
}

} // namespace
