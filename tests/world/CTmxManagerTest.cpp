/*
 * Checks the static world table behind CTmxManager and the helpers that build chunk file names and
 * display names from it. The fixture fills the table once for the whole suite; after that the
 * tests only read it through getWorldData and getWorldDatas. One test instead constructs a
 * TWorldData directly, to see the derived fields and defaults without a table row.
 */
#include <gtest/gtest.h>

#include "support/ScopedSettings.h"
#include "world/CTmxManager.h"

namespace {

class CTmxManagerTest : public testing::Test {
protected:
    // Runs once before the first test of the suite; the lookups in the tests rely on the table
    // being filled by then.
    static void SetUpTestSuite() { CTmxManager::initWorldData(); }
    static const TWorldData& world(int id)
    {
        const TWorldData* w = CTmxManager::getWorldData(static_cast<WorldID>(id));
        EXPECT_NE(w, nullptr) << "world " << id;
        return *w;
    }
};

struct WorldRow {
    int id, act;
    const char *nameEN, *nameKR, *tmxName;
    // maxIndex is the last chunk's index on each axis: the Prairie's 5120 x 1024 gives 5120 / 1024
    // - 1 = 4 and 1024 / 1024 - 1 = 0.
    eng::Size size, maxIndex;
    // A tile is 32 units wide, so 5120 / 32 = 160.
    int widthInTiles;
    WorldID resurrectionWorld;
    eng::Vec2 resurrectionPoint;
    float middleBossProbability, middleBossRatio;
    int classLvToEnter;
};

// The first world of each act with their real resurrection points, the one-chunk temple,
// the tall entrance, both middle-boss worlds and the last row.
const WorldRow ROWS[] = {
    {0, 0, "Prairie", "초원", "epi1_town", {5120, 1024}, {4, 0}, 160, WorldPrairie, {336, 528}, 0.f, 1.f, 0},
    {2, 0, "Dungeon 2 floor", "던전 2층", "epi1_dungeon_2", {2048, 2048}, {1, 1}, 64, WorldPrairie, {0, 0}, 1.f, 2.f, 10},
    {3, 0, "Temple", "신전", "epi1_temple", {1024, 1024}, {0, 0}, 32, WorldPrairie, {0, 0}, 0.f, 1.f, 20},
    {4, 1, "Forest", "숲", "epi2_forest", {3072, 2048}, {2, 1}, 96, WorldForest, {400, 368}, 0.f, 1.f, 0},
    {5, 1, "Old temple entrance", "오래된 사원 입구", "epi2_oldTempleEntrance", {1024, 3072}, {0, 2}, 32, WorldForest, {0, 0}, 0.f, 1.f, 30},
    {6, 1, "old temple", "오래된 사원", "epi2_oldTemple", {2048, 2048}, {1, 1}, 64, WorldForest, {0, 0}, 1.f, 1.3f, 35},
    {8, 1, "Deep cemetery", "깊숙한 묘지", "epi2_deepCemetery", {2048, 2048}, {1, 1}, 64, WorldForest, {0, 0}, 1.f, 2.f, 50},
};

TEST_F(CTmxManagerTest, RowsFieldByField)
{
    // ROWS leaves out ids 1 and 7, so here only the count covers them. A wrong count ends the test
    // before any row is looked up.
    ASSERT_EQ(CTmxManager::getWorldDatas().size(), 9u);
    for (const WorldRow& row : ROWS) {
        // Names the row in a failure message, since all rows fail on the same source lines.
        SCOPED_TRACE(row.nameEN);
        const TWorldData& w = world(row.id);
        EXPECT_EQ(w.act, row.act);
        EXPECT_EQ(w.nameEN, row.nameEN);
        EXPECT_EQ(w.nameKR, row.nameKR);
        EXPECT_EQ(w.tmxName, row.tmxName);
        EXPECT_EQ(w.worldSize, row.size);
        EXPECT_EQ(w.tmxMaxIndex, row.maxIndex);
        EXPECT_EQ(w.widthInTiles, row.widthInTiles);
        EXPECT_EQ(w.resurrection.world, row.resurrectionWorld);
        EXPECT_EQ(w.resurrection.position, row.resurrectionPoint);
        EXPECT_FLOAT_EQ(w.regenMiddleBoss.probability, row.middleBossProbability);
        EXPECT_FLOAT_EQ(w.regenMiddleBoss.ratio, row.middleBossRatio);
        // WorldRow has no column for this because every listed world is savable.
        EXPECT_TRUE(w.isSavable);
        EXPECT_EQ(w.classLvToEnter, row.classLvToEnter);
    }
}

TEST_F(CTmxManagerTest, LookupOutsideTheTableIsNull)
{
    // Ids below and past the table both give null instead of a neighbouring row.
    EXPECT_EQ(CTmxManager::getWorldData(static_cast<WorldID>(-1)), nullptr);
    EXPECT_EQ(CTmxManager::getWorldData(WorldCount), nullptr);
}

TEST_F(CTmxManagerTest, WorldSmallerThanAChunkIsRaisedToOne)
{
    // Only the width is below a chunk: 300 is raised to 1024, while 1500 stays as given.
    const TWorldData w(1, "작은", "Small", "small", eng::Size(300, 1500), {WorldForest, {16, 16}});
    EXPECT_EQ(w.worldSize, eng::Size(1024, 1500));
    EXPECT_FLOAT_EQ(w.tmxMaxIndex.width, 0.f);
    // The index is not rounded: 1500 / 1024 - 1 is about 0.46.
    EXPECT_FLOAT_EQ(w.tmxMaxIndex.height, 1500.f / 1024.f - 1.f);
    // Derived from the raised width, 1024 / 32 = 32; the given 300 would make only 9 whole tiles.
    EXPECT_EQ(w.widthInTiles, 32);
    // Not given: savable, no level needed, never a middle boss.
    EXPECT_TRUE(w.isSavable);
    EXPECT_EQ(w.classLvToEnter, 0);
    EXPECT_FLOAT_EQ(w.regenMiddleBoss.probability, 0.f);
    EXPECT_FLOAT_EQ(w.regenMiddleBoss.ratio, 1.f);
}

TEST_F(CTmxManagerTest, ChunkFileNames)
{
    // Each index is padded to three digits, x before y, with no separator: {4, 0} becomes 004000.
    EXPECT_EQ(CTmxManager::makeTmxFileName("epi1_town", {4, 0}), "TileMaps/epi1_town_004000.tmx");
    EXPECT_EQ(CTmxManager::makeTmxFileName("epi1_temple", {0, 0}), "TileMaps/epi1_temple_000000.tmx");
    // Fractions are cut off, not rounded: 2.9 becomes 002 and 1.2 becomes 001.
    EXPECT_EQ(CTmxManager::makeTmxFileName("epi2_forest", {2.9f, 1.2f}), "TileMaps/epi2_forest_002001.tmx");
    EXPECT_EQ(CTmxManager::makeTmxFileName("x", {123, 45}), "TileMaps/x_123045.tmx");
}

TEST_F(CTmxManagerTest, NamesCarryTheActInBothLanguages)
{
    {
        // The inner block ends these settings before the Korean ones are constructed, so the two
        // never overlap.
        const ScopedSettings settings(English);
        // The stored act counts from 0 and the shown one from 1.
        EXPECT_EQ(world(0).getName(), "Act 1 : Prairie");
        EXPECT_EQ(world(6).getName(), "Act 2 : old temple");
    }
    const ScopedSettings settings(Korean);
    // Only the world's own name changes with the language; the "Act 2 : " prefix stays.
    EXPECT_EQ(world(5).getName(), "Act 2 : 오래된 사원 입구");
    EXPECT_EQ(world(1).getName(), "Act 1 : 던전 1층");
}

} // namespace
