/*
 * Checks how CUnitManager spawns, places, finds, strikes and removes units. It keeps two sets,
 * wild units that are capped in number and fixed ones added under a given tag, and many tests turn
 * on which set is searched or emptied. Blows go through onAttack, and the fake scene records
 * deaths and damage and can run a callback while a blow is still being delivered. Removal by tag
 * or by the cap lets a unit fade, so tests hold a reference and run frames to see it leave the
 * world.
 */
#include <gmock/gmock.h>

#include <array>

#include "effects/IAttackable.h"
#include "engine/base/Ref.h"
#include "support/UnitFixture.h"

namespace {

// 400 = 16 + 12 × 32 is the centre of a 32 px tile, so the walls and offsets below line up with
// the grid.
constexpr eng::Vec2 P{400.f, 400.f};

/// A blow from nowhere in particular: an effect's area, side, damage and owner.
struct TestAttack : IAttackable {
    // Has no useful default: a test sets it, normally from insideTile(), before delivering the
    // blow.
    eng::Rect rect;
    UnitTeam team = UserTeam;
    int damage = 10;
    // Blows count as the hero's unless a test names another owner, and whether the pets are called
    // depends on this tag.
    int ownerTag = USER_TAG;

    eng::Rect getAttackRect(Direction) override { return rect; }
    UnitTeam getTeam() override { return team; }
    int getDamage() override { return damage; }
    int getUnitTag() override { return ownerTag; }
    Attribute getAttribute() override { return NoAttribute; }
};

/// A unit's tile pulled in by a pixel, as real attack areas are (touching edges intersect).
eng::Rect insideTile(const UnitSprite* unit)
{
    const eng::Rect tile = unit->getGroundRect();
    // A 32 px tile shrinks to 30 px, for example 384 … 416 becomes 385 … 415, so units on
    // neighbouring tiles are not struck by a shared edge.
    return {tile.origin.x + 1.f, tile.origin.y + 1.f, tile.size.width - 2.f, tile.size.height - 2.f};
}

class UnitManagerTest : public UnitFixture {
protected:
    CUnitManager& units() { return scene->units; }

    UnitSprite* monster(const eng::Vec2& at, const TStat& stat = TStat())
    {
        return makeAlive(units().addUnit_autoRemovable(at, MonsterTeam, Ground1x1), stat);
    }
    UnitSprite* fixed(int tag, const eng::Vec2& at, UnitTeam team, const TStat& stat = TStat())
    {
        // Whoever is not on the user's side gets the NPC family; in these tests that means neutral
        // units.
        const int family = team == UserTeam ? USER_FAMILY_TAG : NPC_FAMILY_TAG;
        return makeAlive(units().addUnit_fixed(tag, family, at, team, Ground1x1), stat);
    }
    /// The hero on (48, 48) facing east: his 3 × 3 blow covers x 48 … 112, y 16 … 80.
    UnitSprite* hero(const TStat& stat = TStat())
    {
        UnitSprite* unit = fixed(USER_TAG, {48.f, 48.f}, UserTeam, stat);
        unit->setSkinData(CSkinManager::getSkinData(SkinUser));
        // The blow extends towards the facing, so tests turn the hero West to make him miss and
        // back East to make him hit.
        unit->setDirection(East);
        return unit;
    }
    /// Reseeds the game's generator so that its next draw picks relocation start `start`.
    static void seedForRelocationStart(size_t start)
    {
        // Tries seeds one after another until the first draw falls into the wanted fifth of the
        // range. The mapping is shifted by one: a draw of 0.35 gives start 2, and 0.8 or more
        // gives start 0.
        for (long seed = 1; seed < 1000; ++seed) {
            seedGameRandom(seed);
            const double r = drawGameRandom();
            const size_t drawn = r < 0.2 ? 1 : r < 0.4 ? 2 : r < 0.6 ? 3 : r < 0.8 ? 4 : 0;
            if (drawn == start) {
                // The trial draw has used up the value just tested, so the same seed is set again
                // to make it the next draw.
                seedGameRandom(seed);
                return;
            }
        }
        FAIL() << "no seed gives start " << start;
    }
    /// Walls on the 5 × 5 tiles around P, except the given offsets.
    void wallAroundP(const std::vector<eng::Vec2>& openOffsets)
    {
        // Visits 25 tiles, P itself included, so P is blocked too unless the offset (0, 0) is
        // listed as open. The offsets are whole multiples of 32 and exact in float, so comparing
        // them with == works.
        for (int dx = -64; dx <= 64; dx += 32) {
            for (int dy = -64; dy <= 64; dy += 32) {
                const eng::Vec2 offset(static_cast<float>(dx), static_cast<float>(dy));
                if (std::find(openOffsets.begin(), openOffsets.end(), offset) == openOffsets.end())
                    scene->walls.push_back(P + offset);
            }
        }
    }
};

// --- spawning and the limit --------------------------------------------------------------

TEST_F(UnitManagerTest, EightyFirstSpawnRemovesTheOldestAndTagsAreNeverReused)
{
    for (int i = 0; i < 80; ++i)
        monster({16.f + 32.f * static_cast<float>(i), 16.f});
    // Holds the unit beyond its removal from the manager and the world; otherwise the checks on it
    // below could read a destroyed object.
    const eng::RefPtr<UnitSprite> oldest(units().getUnitByTag(100));
    ASSERT_TRUE(oldest);

    UnitSprite* newest = monster({16.f, 400.f});
    // Tags start at 100, so the first 80 units take 100 … 179 and the next one gets 180, even
    // though tag 100 has just become free.
    EXPECT_EQ(newest->getTag(), 180);
    EXPECT_EQ(units().getAutoRemovableUnits().size(), 80u);
    EXPECT_EQ(units().getUnitByTag(100), nullptr);
    EXPECT_EQ(units().getAutoRemovableUnits().front()->getTag(), 101);
    EXPECT_FALSE(oldest->isAlive()) << "the oldest leaves dying";
    EXPECT_EQ(oldest->getParent(), scene->getWorldNode()) << "and fading";
    // Runs enough frames for the fade to finish; only then does the unit leave its parent.
    steps(60);
    EXPECT_EQ(oldest->getParent(), nullptr);

    units().removeAllAutoRemovableUnits();
    EXPECT_TRUE(units().getAutoRemovableUnits().empty());
    // Emptying the set does not reset the tag counter, so the numbering goes on at 181.
    EXPECT_EQ(monster({16.f, 400.f})->getTag(), 181);
}

TEST_F(UnitManagerTest, NewUnitsTakeTheirPlaceSideAndFamily)
{
    UnitSprite* first = units().addUnit_autoRemovable({80.f, 112.f}, MonsterTeam, Ground1x1);
    // Wild units spawned between two such calls share a family. Only this call starts a new one.
    units().increaseFamiliTag();
    UnitSprite* second = units().addUnit_autoRemovable({240.f, 112.f}, MonsterTeam, Ground1x1);
    EXPECT_EQ(first->getFamilyTag(), FIRST_MONSTER_FAMILY_TAG);
    EXPECT_EQ(second->getFamilyTag(), FIRST_MONSTER_FAMILY_TAG + 1);
    EXPECT_EQ(second->getTeam(), MonsterTeam);
    EXPECT_EQ(second->getPosition(), eng::Vec2(240.f, 112.f));
    EXPECT_EQ(second->getCoordPosition(), eng::Vec2(240.f, 112.f));
    EXPECT_EQ(second->getParent(), scene->getWorldNode());
    EXPECT_EQ(scene->getWorldNode()->getChildByTag(second->getTag()), second);
    EXPECT_EQ(second->getLocalZOrder(), 9995);
}

// --- relocation ---------------------------------------------------------------------------

class RelocationStartTest : public UnitManagerTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(RelocationStartTest, TakenPointMovesToTheFirstFreeOffsetFromTheDrawnStart)
{
    // The first five offsets in search order; the random draw picks which of them is tried first.
    // Start 3, for instance, moves the point from (400, 400) to (432, 368).
    static const std::array<eng::Vec2, 5> firstOffsets = {
        eng::Vec2(0, 32), eng::Vec2(32, 32), eng::Vec2(32, 0), eng::Vec2(32, -32), eng::Vec2(0, -32)};
    monster(P);
    // Seeded directly before the call under test, so that nothing else can use up the prepared
    // draw.
    seedForRelocationStart(GetParam());
    eng::Vec2 point = P;
    EXPECT_TRUE(units().RepointPositionToEmpty(point, Ground1x1));
    EXPECT_EQ(point, P + firstOffsets[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(Starts, RelocationStartTest, ::testing::Values(0u, 1u, 2u, 3u, 4u));

TEST_F(UnitManagerTest, RelocationDoesNotWrapToTheOffsetsBeforeItsStart)
{
    // Only the first four neighbours are open; a start at the fifth never comes back to them.
    const std::vector<eng::Vec2> open = {{0, 32}, {32, 32}, {32, 0}, {32, -32}};
    wallAroundP(open);
    // Start 4 is the offset (0, -32), which is walled, as are the later ones within the 5 × 5
    // area. The search fails although four earlier offsets are free.
    seedForRelocationStart(4);
    eng::Vec2 point = P;
    EXPECT_FALSE(units().RepointPositionToEmpty(point, Ground1x1));
    // A failed search must leave the caller's point as it was; the second search below starts from
    // it again.
    EXPECT_EQ(point, P);

    seedForRelocationStart(0);
    EXPECT_TRUE(units().RepointPositionToEmpty(point, Ground1x1));
    EXPECT_EQ(point, P + eng::Vec2(0, 32));
}

TEST_F(UnitManagerTest, EverythingBlockedKeepsThePointAndTheUnitGoesThereAnyway)
{
    wallAroundP({});
    eng::Vec2 point = P;
    EXPECT_FALSE(units().RepointPositionToEmpty(point, Ground1x1));
    EXPECT_EQ(point, P);
    // Spawning does not fail when no place is found: the unit is put on the requested point, wall
    // or not.
    EXPECT_EQ(units().addUnit_autoRemovable(P, MonsterTeam, Ground1x1)->getCoordPosition(), P);
}

TEST_F(UnitManagerTest, FreePointIsKeptWithoutARandomDraw)
{
    UnitSprite* corpse = monster(P);
    corpse->setDie(); // the dead never block
    seedGameRandom(5);
    eng::Vec2 point = P;
    EXPECT_TRUE(units().RepointPositionToEmpty(point, Ground1x1));
    EXPECT_EQ(point, P);
    const double next = drawGameRandom();
    // Seeding again with the same value replays the first draw. Had the search drawn a number,
    // `next` would have been the second value of the sequence and would differ.
    seedGameRandom(5);
    EXPECT_EQ(next, drawGameRandom()) << "no draw was spent";
}

TEST_F(UnitManagerTest, TwoByTwoFootprintIsBlockedByAnyOfItsTiles)
{
    // The footprint also covers the tiles to the right of its point and above it, so P itself is
    // blocked by this diagonal neighbour and the search has to start.
    scene->walls.push_back(P + eng::Vec2(32, 32));
    seedForRelocationStart(0);
    eng::Vec2 point = P;
    EXPECT_TRUE(units().RepointPositionToEmpty(point, Ground2x2));
    // (0, 32) still covers the wall at (32, 32); (32, 32) is the wall itself; (32, 0) covers it.
    // The first clear one from the start is (32, -32).
    EXPECT_EQ(point, P + eng::Vec2(32, -32));
}

// --- collisions ---------------------------------------------------------------------------

enum class Kind { None, Hero, Pet, UserSummon, Monster, Npc };

struct CollisionCase {
    const char* name;
    Kind mover;
    Kind blocker;
    bool moverOverlapsBlocker;
    // Applied after both units are in place, so a dead blocker still occupies the target when the
    // question is asked.
    bool blockerDead;
    bool movable;
};

std::ostream& operator<<(std::ostream& os, const CollisionCase& c) { return os << c.name; }

class CollisionTest : public UnitManagerTest, public ::testing::WithParamInterface<CollisionCase> {
protected:
    UnitSprite* make(Kind kind, const eng::Vec2& at)
    {
        switch (kind) {
        case Kind::Hero: return fixed(USER_TAG, at, UserTeam);
        case Kind::Pet: return fixed(PET1_TAG, at, UserTeam);
        case Kind::UserSummon: return fixed(FIRST_USER_SUMMON_TAG, at, UserTeam);
        case Kind::Monster: return monster(at);
        case Kind::Npc: return fixed(NPC_TAG, at, Neutral);
        case Kind::None: break;
        }
        // Reached for Kind::None, which makes the mover null: the question is then asked on behalf
        // of no unit.
        return nullptr;
    }
};

TEST_P(CollisionTest, WhoMayStepOntoWhom)
{
    const CollisionCase& c = GetParam();
    const eng::Vec2 target(208.f, 208.f);
    UnitSprite* blocker = make(c.blocker, target);
    UnitSprite* mover = make(c.mover, {176.f, 208.f});
    if (mover && c.moverOverlapsBlocker)
        mover->setCoordPositionAndAutoSetZOrder(target + eng::Vec2(8.f, 0.f));
    if (c.blockerDead)
        blocker->setDie();
    // The braces make a footprint of a single point; larger units pass one point per tile.
    EXPECT_EQ(units().isMovableToPoint(mover, {target}), c.movable);
}

// The rules are not symmetrical: the hero walks through his pets and summons, yet they may not
// step onto him. Since he can end up on top of a pet, a pet already overlapping him is allowed to
// move, or it would be stuck there. With no mover there is no side to favour, and a live unit of
// any kind blocks.
INSTANTIATE_TEST_SUITE_P(
    Rules, CollisionTest,
    ::testing::Values(CollisionCase{"HeroThroughPet", Kind::Hero, Kind::Pet, false, false, true},
                      CollisionCase{"HeroThroughHisSummon", Kind::Hero, Kind::UserSummon, false, false, true},
                      CollisionCase{"HeroStoppedByMonster", Kind::Hero, Kind::Monster, false, false, false},
                      CollisionCase{"HeroStoppedByNpc", Kind::Hero, Kind::Npc, false, false, false},
                      CollisionCase{"PetStoppedByHero", Kind::Pet, Kind::Hero, false, false, false},
                      CollisionCase{"PetOverlappingHeroMayMove", Kind::Pet, Kind::Hero, true, false, true},
                      CollisionCase{"SummonStoppedByHero", Kind::UserSummon, Kind::Hero, false, false, false},
                      CollisionCase{"MonsterStoppedByMonster", Kind::Monster, Kind::Monster, false, false, false},
                      CollisionCase{"MonsterStoppedByPet", Kind::Monster, Kind::Pet, false, false, false},
                      CollisionCase{"DeadMonsterNeverBlocks", Kind::Monster, Kind::Monster, false, true, true},
                      CollisionCase{"DeadHeroNeverBlocksAPet", Kind::Pet, Kind::Hero, false, true, true},
                      CollisionCase{"NoMoverAnyLiveUnitBlocks", Kind::None, Kind::Pet, false, false, false},
                      CollisionCase{"NoMoverDeadUnitDoesNot", Kind::None, Kind::Npc, false, true, true}),
    [](const ::testing::TestParamInfo<CollisionCase>& info) { return std::string(info.param.name); });

TEST_F(UnitManagerTest, UnitDoesNotBlockItself)
{
    UnitSprite* unit = monster(P);
    EXPECT_TRUE(units().isMovableToPoint(unit, {P}));
    // Only the second point is occupied, and that is enough to refuse. With a null mover the unit
    // on P is no longer exempt as itself.
    EXPECT_FALSE(units().isMovableToPoint(nullptr, {P + eng::Vec2(-32, 0), P}))
        << "any point of the footprint counts";
}

// --- enemy search -------------------------------------------------------------------------

TEST_F(UnitManagerTest, EnemySearchTakesWildUnitsLastArrivedFirstThenFixedOnes)
{
    const eng::Rect area(0, 0, 320, 320);
    UnitSprite* heroUnit = fixed(USER_TAG, {48.f, 48.f}, UserTeam);
    UnitSprite* early = monster({80.f, 80.f});
    UnitSprite* late = monster({112.f, 80.f});
    fixed(NPC_TAG, {144.f, 80.f}, Neutral);
    monster({600.f, 600.f}); // outside the area

    EXPECT_EQ(units().getEnemyUnitInGroundRect(UserTeam, area, nullptr), late);
    // The last argument names a preferred target. It wins over the usual order when it is itself a
    // valid enemy inside the area, so `early` is returned in place of `late`.
    EXPECT_EQ(units().getEnemyUnitInGroundRect(UserTeam, area, early), early);
    late->setDie();
    EXPECT_EQ(units().getEnemyUnitInGroundRect(UserTeam, area, nullptr), early);
    early->setDie();
    EXPECT_EQ(units().getEnemyUnitInGroundRect(UserTeam, area, nullptr), nullptr) << "NPCs are nobody's enemy";
    EXPECT_EQ(units().getEnemyUnitInGroundRect(Neutral, area, nullptr), nullptr);

    // Wild units are searched before fixed ones whatever their arrival.
    UnitSprite* wildAlly = makeAlive(units().addUnit_autoRemovable({80.f, 144.f}, UserTeam, Ground1x1));
    // Arrives after the hero, so once the wild ally is dead the search returns the pet and not
    // him: the fixed units, too, are searched from the latest arrival back.
    UnitSprite* pet = fixed(PET1_TAG, {112.f, 144.f}, UserTeam);
    EXPECT_EQ(units().getEnemyUnitInGroundRect(MonsterTeam, area, nullptr), wildAlly);
    EXPECT_EQ(units().getEnemyUnitInGroundRect(MonsterTeam, area, heroUnit), heroUnit);
    wildAlly->setDie();
    EXPECT_EQ(units().getEnemyUnitInGroundRect(MonsterTeam, area, nullptr), pet);
}

// --- attack delivery ----------------------------------------------------------------------

TEST_F(UnitManagerTest, AKillInsideTheBlowDoesNotSkipTheNextUnit)
{
    UnitSprite* attacker = hero();
    UnitSprite* first = monster({80.f, 48.f});
    UnitSprite* second = monster({112.f, 48.f});
    UnitSprite* third = monster({112.f, 80.f});
    first->setHP(5);
    fixed(NPC_TAG, {80.f, 16.f}, Neutral);
    // Removes the dying unit from the manager's set while onAttack is still going through its
    // targets. A loop that indexed the live set would then step over the unit after it.
    scene->onDeath = [this](UnitSprite* unit) { units().removeUnit(unit->getTag()); };

    // The killed unit counts as hit, so the result is 3. Each blow does 10 damage, which finishes
    // the 5 HP of the first and takes the others from 150 to 140.
    EXPECT_EQ(units().onAttack(attacker, Hit), 3);
    EXPECT_THAT(scene->deadTags, ::testing::ElementsAre(first->getTag()));
    EXPECT_EQ(units().getUnitByTag(first->getTag()), nullptr);
    EXPECT_EQ(second->getHp(), 140);
    EXPECT_EQ(third->getHp(), 140);
    EXPECT_EQ(units().getUnitByTag(NPC_TAG)->getHp(), 150) << "NPCs are never hit";
    EXPECT_EQ(scene->displayedDamages.size(), 3u);
}

TEST_F(UnitManagerTest, UnitsTakenOutMidBlowAreSkippedSafely)
{
    UnitSprite* attacker = hero();
    UnitSprite* first = monster({80.f, 48.f});
    monster({112.f, 48.f});
    first->setHP(5);
    steps(1); // the creations' pool references are gone: only the world holds the units
    scene->onDeath = [this](UnitSprite*) { units().removeAllAutoRemovableUnits(); };

    // Targets are struck in order of arrival. The first one's death empties the whole set, so the
    // second, although inside the blow, is no longer there to be hit or counted.
    EXPECT_EQ(units().onAttack(attacker, Hit), 1);
    EXPECT_TRUE(units().getAutoRemovableUnits().empty());
    EXPECT_EQ(scene->getWorldNode()->getChildrenCount(), 1u) << "only the hero is left";
}

TEST_F(UnitManagerTest, UnitRemovedFromAScheduleStaysValidForTheRestOfIt)
{
    monster(P);
    // Lets the reference from creation expire, so that the world's reference is all that keeps the
    // unit alive when the callback removes it.
    steps(1);
    int tagAfterRemoval = 0;
    scene->scheduleOnce(
        [this, &tagAfterRemoval](float) {
            UnitSprite* unit = units().getUnitByTag(100);
            units().removeAllAutoRemovableUnits();
            // Reads through a raw pointer after the removal. This works only if removed units are
            // kept until the running schedule has ended.
            tagAfterRemoval = unit->getTag();
        },
        0.f, "remove");
    steps(2);
    // The variable starts at 0, so a callback that never ran fails here as well.
    EXPECT_EQ(tagAfterRemoval, 100);
    EXPECT_EQ(units().getUnitByTag(100), nullptr);
}

TEST_F(UnitManagerTest, FamilyTurnsOnTheAttackerAtItsFirstHit)
{
    UnitSprite* attacker = hero();
    UnitSprite* struck = monster({80.f, 48.f});
    // Stands far outside the blow: it can learn of the attacker only through its family.
    UnitSprite* kin = monster({400.f, 400.f});
    units().increaseFamiliTag();
    UnitSprite* stranger = monster({464.f, 400.f});

    ASSERT_EQ(units().onAttack(attacker, Hit), 1);
    EXPECT_EQ(struck->getAttackedTargetUnitTag(), USER_TAG);
    EXPECT_EQ(kin->getAttackedTargetUnitTag(), USER_TAG);
    EXPECT_EQ(stranger->getAttackedTargetUnitTag(), 0);

    // A later blow by someone else is not a first hit: nobody changes target.
    kin->clearAtkedUnitTag();
    TestAttack fromPet;
    fromPet.rect = insideTile(struck);
    fromPet.ownerTag = PET1_TAG;
    ASSERT_EQ(units().onAttack(&fromPet, NoEffect), 1);
    EXPECT_EQ(struck->getAttackedTargetUnitTag(), USER_TAG);
    EXPECT_EQ(kin->getAttackedTargetUnitTag(), 0);
}

TEST_F(UnitManagerTest, IdlePetsTakeTheHerosLastTarget)
{
    UnitSprite* attacker = hero();
    UnitSprite* idlePet = fixed(PET1_TAG, {16.f, 240.f}, UserTeam);
    UnitSprite* busyPet = fixed(PET2_TAG, {48.f, 240.f}, UserTeam);
    // No unit here has tag 150. It merely marks the pet as busy, and the value must survive the
    // hero's blows.
    busyPet->setAttackedTargetUnitTag(150);
    monster({80.f, 48.f});
    UnitSprite* last = monster({112.f, 80.f});

    attacker->setDirection(West); // nothing there
    EXPECT_EQ(units().onAttack(attacker, Hit), 0);
    EXPECT_EQ(idlePet->getAttackedTargetUnitTag(), 0);

    TestAttack fromPet;
    fromPet.rect = insideTile(last);
    fromPet.ownerTag = PET2_TAG;
    EXPECT_EQ(units().onAttack(&fromPet, NoEffect), 1);
    EXPECT_EQ(idlePet->getAttackedTargetUnitTag(), 0) << "only the hero's blows call the pets";

    attacker->setDirection(East);
    EXPECT_EQ(units().onAttack(attacker, Hit), 2);
    // Two monsters are hit and the pet gets the one struck last. That one was already hit by the
    // other pet's effect, so calling the pets does not depend on a first hit.
    EXPECT_EQ(idlePet->getAttackedTargetUnitTag(), last->getTag());
    EXPECT_EQ(busyPet->getAttackedTargetUnitTag(), 150);
}

struct AbsorbCase {
    const char* name;
    int targetDefence;
    int targets;
    int healed;
};

std::ostream& operator<<(std::ostream& os, const AbsorbCase& c) { return os << c.name; }

class AbsorbTest : public UnitManagerTest, public ::testing::WithParamInterface<AbsorbCase> {};

TEST_P(AbsorbTest, HeroHealsHisShareOfTheTotal)
{
    const AbsorbCase& c = GetParam();
    // The ninth value is the absorption in percent; for the targets below, the seventh is the
    // defence that is taken off the 30 damage.
    UnitSprite* attacker = hero(TStat(15, 5, 5, 5, 5, 5, 0, 0, 5, 0)); // 30 damage, 5 % absorption
    // Lowered first, so that there is room for the heal to show.
    attacker->setHP(100);
    const std::array<eng::Vec2, 2> spots = {eng::Vec2(80, 48), eng::Vec2(112, 48)};
    for (int i = 0; i < c.targets; ++i)
        monster(spots[static_cast<size_t>(i)], TStat(5, 5, 5, 5, 5, 5, c.targetDefence, 0, 0, 0));
    units().onAttack(attacker, Hit);
    EXPECT_EQ(attacker->getHp(), 100 + c.healed);
}

// The fraction is 5 × 0.01f, a hair under 0.05 in float: 30 heals 1 and 60 heals 2.
INSTANTIATE_TEST_SUITE_P(Absorption, AbsorbTest,
                         ::testing::Values(AbsorbCase{"OneBlowOfThirty", 0, 1, 1}, AbsorbCase{"SixtyIsJustUnderThree", 0, 2, 2},
                                           AbsorbCase{"TenDamageHealsNothing", 20, 1, 0}),
                         [](const ::testing::TestParamInfo<AbsorbCase>& info) { return std::string(info.param.name); });

TEST_F(UnitManagerTest, EffectOfTheHeroCallsThePetsButDoesNotAbsorb)
{
    // At 50 % absorption the 40 damage would heal about 20, so HP staying at 100 is a clear sign.
    // Carrying the hero's tag is enough to call the pets, but healing needs the hero himself as
    // the attacker.
    UnitSprite* heroUnit = hero(TStat(15, 5, 5, 5, 5, 5, 0, 0, 50, 0));
    heroUnit->setHP(100);
    UnitSprite* pet = fixed(PET1_TAG, {16.f, 240.f}, UserTeam);
    UnitSprite* target = monster(P);
    TestAttack burst;
    burst.rect = insideTile(target);
    burst.damage = 40;
    EXPECT_EQ(units().onAttack(&burst, NoEffect), 1);
    EXPECT_EQ(pet->getAttackedTargetUnitTag(), target->getTag());
    EXPECT_EQ(heroUnit->getHp(), 100);
}

// --- lookups and removal ------------------------------------------------------------------

TEST_F(UnitManagerTest, NpcsShareTagNinetyNine)
{
    UnitSprite* heroUnit = fixed(USER_TAG, {48.f, 48.f}, UserTeam);
    UnitSprite* wild = monster(P);
    // The references keep the NPCs valid after their removal, when their parents are checked.
    std::vector<eng::RefPtr<UnitSprite>> npcs;
    for (float x : {200.f, 240.f, 272.f})
        npcs.emplace_back(fixed(NPC_TAG, {x, 48.f}, Neutral));

    // When several units share a tag, the lookup returns the one that arrived first.
    EXPECT_EQ(units().getUnitByTag(NPC_TAG), npcs.front().get());
    EXPECT_THAT(units().getAllUnits(), ::testing::ElementsAre(wild, heroUnit, npcs[0].get(), npcs[1].get(),
                                                              npcs[2].get()))
        << "wild units first, then fixed ones, each in arrival order";

    // No frames run between this call and the checks on the parents: this removal detaches units
    // at once, while removeUnit lets them fade.
    units().removeByTagAllAtFixedUnits(NPC_TAG);
    EXPECT_EQ(units().getUnitByTag(NPC_TAG), nullptr);
    for (const auto& npc : npcs)
        EXPECT_EQ(npc->getParent(), nullptr) << "NPCs leave at once";
    EXPECT_EQ(units().getUnitByTag(USER_TAG), heroUnit);
}

TEST_F(UnitManagerTest, RemoveUnitFadesFromTheSetItsTagBelongsTo)
{
    const eng::RefPtr<UnitSprite> pet(fixed(PET1_TAG, {16.f, 240.f}, UserTeam));
    const eng::RefPtr<UnitSprite> wild(monster(P));
    units().removeUnit(PET1_TAG);
    units().removeUnit(wild->getTag());
    EXPECT_EQ(units().getUnitByTag(PET1_TAG), nullptr);
    EXPECT_EQ(units().getUnitByTag(wild->getTag()), nullptr);
    // Already out of the manager's lookups but still a child of the world while it fades. The
    // references taken above keep both units readable once the fade has ended.
    EXPECT_EQ(pet->getParent(), scene->getWorldNode());
    steps(60);
    EXPECT_EQ(pet->getParent(), nullptr);
    EXPECT_EQ(wild->getParent(), nullptr);
}

TEST_F(UnitManagerTest, LiveWildUnitOfAKindIsFound)
{
    const TMobData* kind = CMobDataManager::getMobData(static_cast<MobID>(3));
    UnitSprite* wild = monster(P);
    // A unit spawned by this helper has no record of this kind yet, so it is not found until
    // setMobData binds one. After its death it is still in the set but no longer counts.
    EXPECT_FALSE(units().isExistMobInRemovableMobs(kind->mobID));
    wild->setMobData(kind, nullptr, false, 1.f, false);
    EXPECT_TRUE(units().isExistMobInRemovableMobs(kind->mobID));
    wild->setDie();
    EXPECT_FALSE(units().isExistMobInRemovableMobs(kind->mobID));
}

} // namespace
