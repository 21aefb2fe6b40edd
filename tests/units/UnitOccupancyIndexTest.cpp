/*
 * Checks the registry's collision answers against a plain walk over its units. A seeded random run
 * spawns, moves, kills and removes units, and after each change asks both sides the same questions
 * and counts the differences. Because the walk rereads every unit's state each time, an index left
 * stale by one of those changes shows up as a disagreement. A second test pins down the case of a
 * unit that has left the registry but still moves.
 */
#include <random>

#include "support/UnitFixture.h"

namespace {

/// The collision rule read straight off every unit of the registry, as the index must answer it.
bool walkEveryUnit(const std::vector<UnitSprite*>& units, UnitSprite* mover, const std::vector<eng::Vec2>& points)
{
    for (UnitSprite* unit : units) {
        // The dead block nobody, and a unit never blocks its own step.
        if (unit == mover || !unit->isAlive())
            continue;
        const eng::Rect tile = unit->getGroundRect();
        if (mover) {
            // Only the hero gets this pass through pets and team mates. For any other mover, units
            // of its own team still block.
            const bool heroPasses = mover->getTag() == USER_TAG &&
                                    (isPetTag(unit->getTag()) || unit->getTeam() == mover->getTeam());
            // A unit whose tile already holds the mover's position is skipped, otherwise two
            // overlapping units could never step apart.
            if (heroPasses || tile.containsPoint(mover->getCoordPosition()))
                continue;
        }
        for (const eng::Vec2& point : points) {
            if (tile.containsPoint(point))
                return false;
        }
    }
    return true;
}

class OccupancyIndexTest : public UnitFixture {
protected:
    CUnitManager& units() { return scene->units; }
    /// A point on an 8-pixel lattice, so tile edges, centres and points between are all hit.
    eng::Vec2 anyPoint() { return {8.f * float(lattice(random)), 8.f * float(lattice(random))}; }
    UnitSprite* anyUnit()
    {
        const std::vector<UnitSprite*> all = units().getAllUnits();
        if (all.empty())
            return nullptr;
        return all[std::uniform_int_distribution<size_t>(0, all.size() - 1)(random)];
    }

    // A fixed seed repeats the same sequence, so a failure can be reproduced.
    std::mt19937 random{20240611};
    // Both ends are included, so coordinates run from 0 to 320 in steps of 8.
    std::uniform_int_distribution<int> lattice{0, 40};
};

TEST_F(OccupancyIndexTest, AnswersAsAWalkOverEveryUnitThroughSpawnsMovesDeathsAndRemovals)
{
    makeAlive(units().addUnit_fixed(USER_TAG, USER_FAMILY_TAG, anyPoint(), UserTeam, Ground1x1));
    makeAlive(units().addUnit_fixed(PET1_TAG, USER_FAMILY_TAG, anyPoint(), UserTeam, Ground1x1));
    makeAlive(units().addUnit_fixed(FIRST_USER_SUMMON_TAG, USER_FAMILY_TAG, anyPoint(), UserTeam, Ground1x1));
    makeAlive(units().addUnit_fixed(NPC_TAG, NPC_FAMILY_TAG, anyPoint(), Neutral, Ground1x1));
    int disagreements = 0;
    int blocked = 0;
    int queries = 0;
    for (int round = 0; round < 600; ++round) {
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
        case 1:
        case 2: // past 80 the oldest wild unit leaves, fading
            makeAlive(units().addUnit_autoRemovable(anyPoint(), MonsterTeam, Ground1x1));
            break;
        case 3:
            if (UnitSprite* unit = anyUnit(); unit && unit->getTag() >= FIRST_AUTO_REMOVABLE_TAG)
                units().removeUnit(unit->getTag());
            break;
        case 4:
            if (UnitSprite* unit = anyUnit())
                unit->setDie();
            break;
        case 5:
            // Only rounds 0, 97, 194 and so on up to 582 can clear the field, 7 of 600, so the
            // population has time to grow between clearings.
            if (round % 97 == 0)
                units().removeAllAutoRemovableUnits();
            break;
        default: // a step, a glide's end or a placement anywhere, on or off the tile grid
            if (UnitSprite* unit = anyUnit())
                unit->setCoordPositionAndAutoSetZOrder(anyPoint());
            break;
        }
        const std::vector<UnitSprite*> all = units().getAllUnits();
        for (int q = 0; q < 30; ++q) {
            // Of 30 queries, 10 have no mover, and 8 use the 2x2 footprint on the next line.
            UnitSprite* mover = q % 3 == 0 ? nullptr : anyUnit();
            const std::vector<eng::Vec2> points = UnitSprite::makeGroundVector(anyPoint(), q % 4 ? Ground1x1 : Ground2x2);
            const bool expected = walkEveryUnit(all, mover, points);
            disagreements += units().isMovableToPoint(mover, points) != expected;
            blocked += !expected;
            ++queries;
        }
    }
    EXPECT_EQ(disagreements, 0);
    // 600 rounds of 30 make 18000 queries, so the blocked count must lie between 1800 and 16200.
    // Without these bounds, a run that is almost all free or all blocked could agree and prove
    // little.
    EXPECT_GT(blocked, queries / 10) << "the cases must include many blocked steps";
    EXPECT_LT(blocked, queries - queries / 10) << "and many free ones";
}

TEST_F(OccupancyIndexTest, UnitTakenOutOfTheRegistryNoLongerBlocksNorIsFollowed)
{
    const eng::Vec2 at(208.f, 208.f);
    UnitSprite* unit = makeAlive(units().addUnit_autoRemovable(at, MonsterTeam, Ground1x1));
    EXPECT_FALSE(units().isMovableToPoint(nullptr, {at}));
    units().removeUnit(unit->getTag());
    // Still fading in the world node, and moved by nobody's registry.
    unit->setCoordPositionAndAutoSetZOrder(at + eng::Vec2(32.f, 0.f));
    EXPECT_TRUE(units().isMovableToPoint(nullptr, {at}));
    // The new place must be free too: a registry still following the removed unit would block it
    // here.
    EXPECT_TRUE(units().isMovableToPoint(nullptr, {at + eng::Vec2(32.f, 0.f)}));
}

} // namespace
