/*
 * Checks the first step that the A* search returns, and what the search spends, on a fake scene
 * whose walls and units each test places. Tiles are 32 units apart and north is towards larger y.
 * Ties depend on the game's random generator, so tests concerned with ties or draws seed it first.
 * The scene's movableTests counter and the manager's iteration and node counts show which limit
 * ended a search.
 */
#include <set>

#include "support/UnitFixture.h"
#include "units/CAStarManager.h"

namespace {

constexpr eng::Vec2 START{400.f, 400.f};

class AStarTest : public UnitFixture {
protected:
    void SetUp() override
    {
        // The base creates the scene that init takes, so it must run first.
        UnitFixture::SetUp();
        aStar.init(scene);
    }
    UnitSprite* monster(const eng::Vec2& at)
    {
        // The unit is given HP because the route cases rely on live units blocking the way.
        return makeAlive(scene->units.addUnit_autoRemovable(at, MonsterTeam, Ground1x1));
    }
    /// Walls on the four tiles around `centre`.
    void enclose(const eng::Vec2& centre)
    {
        for (const eng::Vec2& step : CAStarManager::s_vtDirections)
            scene->walls.push_back(centre + step);
    }

    CAStarManager aStar;
};

struct RouteCase {
    const char* name;
    eng::Vec2 targetOffset;
    std::vector<eng::Vec2> wallOffsets;
    std::vector<eng::Vec2> unitOffsets; ///< live units in the way
    std::set<Direction> answers;        ///< every answer some seed may give
};

std::ostream& operator<<(std::ostream& os, const RouteCase& c) { return os << c.name; }

class AStarRouteTest : public AStarTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(AStarRouteTest, FirstStepOverManySeeds)
{
    const RouteCase& c = GetParam();
    UnitSprite* unit = monster(START);
    UnitSprite* target = monster(START + c.targetOffset);
    for (const eng::Vec2& offset : c.wallOffsets)
        scene->walls.push_back(START + offset);
    for (const eng::Vec2& offset : c.unitOffsets)
        monster(START + offset);

    std::set<Direction> seen;
    // Equality needs every listed answer to turn up at least once in the 40 seeds and no other to
    // appear, so DiagonalEitherWay must yield both East and North.
    for (long seed = 1; seed <= 40; ++seed) {
        seedGameRandom(seed);
        seen.insert(aStar.getNextDir(unit, target));
    }
    EXPECT_EQ(seen, c.answers) << "the random first direction decides ties, and only ties";
}

// In AroundTheOpenEndOfAWall the wall covers y offsets -64 to 32, so passing it on the north takes
// a detour of two tiles and on the south three; only North is shortest.
INSTANTIATE_TEST_SUITE_P(
    Routes, AStarRouteTest,
    ::testing::Values(RouteCase{"NeighbourNeedsNoStep", {32, 0}, {}, {}, {NoDirection}},
                      RouteCase{"TwoTilesEast", {64, 0}, {}, {}, {East}},
                      RouteCase{"TwoTilesSouth", {0, -64}, {}, {}, {South}},
                      RouteCase{"DiagonalEitherWay", {32, 32}, {}, {}, {East, North}},
                      RouteCase{"AroundAWall", {64, 0}, {{32, 0}}, {}, {North, South}},
                      RouteCase{"AroundAUnit", {64, 0}, {}, {{32, 0}}, {North, South}},
                      RouteCase{"AroundTheOpenEndOfAWall", {64, 0}, {{32, 0}, {32, -32}, {32, 32}, {32, -64}}, {},
                                {North}},
                      RouteCase{"BackwardsOutOfADeadEnd", {96, 0}, {{64, 0}, {32, 32}, {32, -32}, {0, 32}, {0, -32}},
                                {}, {West}}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST_F(AStarTest, EnclosedTargetGivesNoStepWithinTheExpansionBound)
{
    UnitSprite* unit = monster(START);
    UnitSprite* target = monster(START + eng::Vec2(160, 0));
    enclose(target->getCoordPosition());
    // Zeroed after the set-up, so only the search's own walkability tests are counted.
    scene->movableTests = 0;

    EXPECT_EQ(aStar.getNextDir(unit, target), NoDirection);
    EXPECT_EQ(aStar.getIterations(), CAStarManager::MAX_ITERATIONS);
    EXPECT_LE(scene->movableTests, 4 * CAStarManager::MAX_ITERATIONS) << "at most 600 walkability tests";
    // A pool with room left shows that the expansion bound, not the pool, ended the search.
    EXPECT_LT(aStar.getUsedNodeCount(), CAStarManager::POOL_SIZE);
}

TEST_F(AStarTest, NullUnitOrTargetGivesNoStepWithoutSearching)
{
    UnitSprite* unit = monster(START);
    scene->movableTests = 0;
    seedGameRandom(3);
    EXPECT_EQ(aStar.getNextDir(nullptr, unit), NoDirection);
    EXPECT_EQ(aStar.getNextDir(unit, nullptr), NoDirection);
    EXPECT_EQ(scene->movableTests, 0);
    // If either call had drawn, this would be a later number of seed 3's sequence and not the
    // first.
    const double next = drawGameRandom();
    seedGameRandom(3);
    EXPECT_EQ(next, drawGameRandom()) << "no draw was spent";
}

TEST_F(AStarTest, UsedUpPoolStopsTheSearchAndTheNextSearchStartsAfresh)
{
    // A one-tile corridor running west from the unit, the target walled off to the east: every
    // expansion takes its two side walls and one floor tile, so the pool runs out before the
    // expansion bound.
    UnitSprite* unit = monster(START);
    UnitSprite* target = monster(START + eng::Vec2(64, 0));
    scene->walls.push_back(START + eng::Vec2(32, 0));
    // The corridor spans 151 tiles, from x = 400 down to x = -4400, so its open west end is too
    // far for the search to get round.
    for (int i = 0; i <= 150; ++i) {
        const float x = START.x - 32.f * static_cast<float>(i);
        scene->walls.push_back({x, START.y + 32.f});
        scene->walls.push_back({x, START.y - 32.f});
    }
    EXPECT_EQ(aStar.getNextDir(unit, target), NoDirection);
    EXPECT_EQ(aStar.getUsedNodeCount(), CAStarManager::POOL_SIZE);
    EXPECT_LT(aStar.getIterations(), CAStarManager::MAX_ITERATIONS);

    // The same manager searches again with the direct way open, so leftovers of the exhausted pool
    // would show here.
    scene->walls.clear();
    EXPECT_EQ(aStar.getNextDir(unit, target), East);
}

TEST_F(AStarTest, SameSeedSameSearch)
{
    UnitSprite* unit = monster(START);
    UnitSprite* target = monster(START + eng::Vec2(192, 160));
    scene->walls = {START + eng::Vec2(32, 0), START + eng::Vec2(0, 32), START + eng::Vec2(64, 64)};
    seedGameRandom(11);
    const Direction first = aStar.getNextDir(unit, target);
    const int expansions = aStar.getIterations();
    // The first search may have drawn from the generator, so the seed is set again to start both
    // alike.
    seedGameRandom(11);
    EXPECT_EQ(aStar.getNextDir(unit, target), first);
    EXPECT_EQ(aStar.getIterations(), expansions);
}

} // namespace
