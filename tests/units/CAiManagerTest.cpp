/*
 * Checks which command CAiManager chooses for a unit in a fake battle scene. A test places units
 * on a tile grid, runs the AI on one of them, then reads the command waiting in its queue and the
 * direction it faces. Units other than the hero are bound to one of two mob records owned by the
 * fixture, so a test shapes behaviour by editing a record before it spawns the unit. No frames run
 * between decisions, so queued commands are not carried out and many decisions can be sampled from
 * one position.
 */
#include <gmock/gmock.h>

#include <map>
#include <optional>

#include "effects/CEffectDataManager.h"
#include "engine/actions/DelayTime.h"
#include "support/UnitFixture.h"
#include "units/CAiManager.h"

namespace {

// 400 = 16 + 12 × 32 is the centre of a 32 px tile, so offsets in multiples of 32 land on tile
// centres as well. Y grows upwards: an enemy at offset (0, 32) is to the North.
constexpr eng::Vec2 U{400.f, 400.f};
constexpr SkinID MELEE_SKIN = static_cast<SkinID>(1);  // range 1
constexpr SkinID RANGED_SKIN = static_cast<SkinID>(2); // range 5

class AiTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        CEffectDataManager::init(scene);
        ai.init(scene);
        // The table entry is copied, so the fields that the tests rely on can be overwritten
        // without touching the shared table. Whatever the table holds for type, view, level or
        // skills therefore has no effect on the results.
        record = *CMobDataManager::getMobData(static_cast<MobID>(0));
        record.skin = CSkinManager::getSkinData(MELEE_SKIN);
        record.aiType = AiAggressive;
        record.viewSize = 320.f;
        record.level = 5;
        record.mainSkill = TMobSkillData::ZERO;
        record.subSkill = TMobSkillData::ZERO;
        // Copied after the overrides above, so the two records differ only in skin. Later edits
        // that a test makes to `record` do not reach this one.
        rangedRecord = record;
        rangedRecord.skin = CSkinManager::getSkinData(RANGED_SKIN);
    }

    /// A unit bound to `data` with the given AI, counters at 0, facing south, and nothing
    /// queued: a NoCommand left in the queue means the AI queued nothing.
    UnitSprite* bind(UnitSprite* unit, AiType type, const TMobData& data)
    {
        unit->setMobData(&data, nullptr, false, 1.f, false);
        unit->setAiType(type);
        // Expectations that count decisions, such as a step on the twentieth or a cast on the
        // third, start counting from this reset.
        unit->clearAiData();
        unit->setForceCommandData(TCommandData(Hold, 0));
        return unit;
    }
    UnitSprite* monster(const eng::Vec2& at, AiType type, const TMobData* data = nullptr)
    {
        // Without an explicit record the unit is bound to the fixture's `record`, including any
        // edits the test made before this call.
        return bind(scene->units.addUnit_autoRemovable(at, MonsterTeam, Ground1x1), type, data ? *data : record);
    }
    UnitSprite* pet(const eng::Vec2& at, AiType type, int tag = PET1_TAG)
    {
        return bind(scene->units.addUnit_fixed(tag, USER_FAMILY_TAG, at, UserTeam, Ground1x1), type, record);
    }
    UnitSprite* hero(const eng::Vec2& at)
    {
        // The hero is the one unit made without a mob record, which is what the test of units
        // without AI relies on.
        UnitSprite* unit = makeAlive(scene->units.addUnit_fixed(USER_TAG, USER_FAMILY_TAG, at, UserTeam, Ground1x1));
        unit->setSkinData(CSkinManager::getSkinData(SkinUser));
        return unit;
    }
    /// One decision; the command it left queued.
    TCommandData decide(UnitSprite* unit)
    {
        // No frame passes here. Callers that loop get successive decisions from the same position,
        // so results differ only through counters, the unit's memory and random draws.
        ai.run(unit);
        return unit->getNextCommandData();
    }

    CAiManager ai;
    TMobData record;       // the units point at these; they outlive every unit of a test
    TMobData rangedRecord;
};

// --- decisions by AI type -------------------------------------------------------------------

struct DecisionCase {
    // Used both as the suffix of the generated test name and as the printed value, so it must be
    // unique within its suite and contain only letters and digits.
    const char* name;
    AiType type;
    std::vector<eng::Vec2> enemyOffsets; ///< the hero first, then pets
    bool heroHitFirst;                   ///< the hero is the remembered attacker
    Command command;                     ///< NoCommand: nothing queued
    Direction facing;                    ///< checked when not NoDirection
};

// GoogleTest prints parameters through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const DecisionCase& c) { return os << c.name; }

class AiDecisionTest : public AiTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(AiDecisionTest, DecidesByItsType)
{
    const DecisionCase& c = GetParam();
    UnitSprite* unit = monster(U, c.type);
    // Index 0 becomes the hero and the rest become pets with consecutive tags: index 1 gets
    // PET1_TAG + 1 - 1, which is PET1_TAG. The pets have no AI and serve purely as targets.
    for (size_t i = 0; i < c.enemyOffsets.size(); ++i) {
        if (i == 0)
            hero(U + c.enemyOffsets[0]);
        else
            pet(U + c.enemyOffsets[i], AiNone, PET1_TAG + static_cast<int>(i) - 1);
    }
    // Writes the memory of an attacker directly, so no blow has to be delivered and no HP changes.
    if (c.heroHitFirst)
        unit->setAttackedTargetUnitTag(USER_TAG);

    EXPECT_EQ(decide(unit), TCommandData(c.command, 0));
    // Rows that expect Hold or no command leave the facing open.
    if (c.facing != NoDirection) {
        EXPECT_EQ(unit->getDirection(), c.facing);
    }
}

// With viewSize 320 the view reaches 160 px to each side, x 240 … 560. An enemy at offset 128
// stands at x 528 and is chased; one at 192 stands at x 592 and is not seen. In the
// West-before-North row the hero is the northern enemy and was spawned first, so the attack on the
// western pet shows that the order of directions decides, not arrival or rank.
INSTANTIATE_TEST_SUITE_P(
    Types, AiDecisionTest,
    ::testing::Values(
        DecisionCase{"AggressiveStrikesAnAdjacentEnemy", AiAggressive, {{32, 0}}, false, Attack, East},
        DecisionCase{"AggressiveLooksWestBeforeNorth", AiAggressive, {{0, 32}, {-32, 0}}, false, Attack, West},
        DecisionCase{"AggressiveChasesAnEnemyInView", AiAggressive, {{128, 0}}, false, Move, East},
        DecisionCase{"AggressiveWandersWhenNoneIsInView", AiAggressive, {{192, 0}}, false, Hold, NoDirection},
        DecisionCase{"DefensiveLeavesTheUnprovokedAlone", AiDefensive, {{32, 0}}, false, Hold, NoDirection},
        DecisionCase{"DefensiveStrikesBack", AiDefensive, {{32, 0}}, true, Attack, East},
        DecisionCase{"DefensiveChasesItsAttacker", AiDefensive, {{0, -128}}, true, Move, South},
        DecisionCase{"WandererIgnoresEnemies", AiWander, {{32, 0}}, true, Hold, NoDirection},
        DecisionCase{"NoAiQueuesNothing", AiNone, {{32, 0}}, true, NoCommand, NoDirection},
        DecisionCase{"DefaultTakesTheRecordsType", AiByMobData, {{0, 32}}, false, Attack, North}),
    [](const ::testing::TestParamInfo<DecisionCase>& info) { return std::string(info.param.name); });

TEST_F(AiTest, HeroDeadUnitsAndNullGetNoCommand)
{
    UnitSprite* heroUnit = hero(U);
    heroUnit->setForceCommandData(TCommandData(Hold, 0));
    // Placed next to the hero with an aggressive type, so that being dead is the one thing that
    // keeps it from attacking.
    UnitSprite* dead = monster(U + eng::Vec2(32, 0), AiAggressive);
    dead->setDie();

    EXPECT_EQ(decide(heroUnit), TCommandData(NoCommand, 0)) << "no record: no AI";
    EXPECT_EQ(decide(dead), TCommandData(NoCommand, 0));
    // Nothing is asserted after this call: the test passes if it returns.
    ai.run(nullptr);
}

TEST_F(AiTest, DefensiveForgetsAnAttackerThatLeftItsEnlargedViewOrDied)
{
    record.viewSize = 160.f; // view x 320 … 480; enlarged x 160 … 800
    UnitSprite* unit = monster(U, AiDefensive);
    UnitSprite* attacker = hero(U + eng::Vec2(320, 0));
    unit->setAttackedTargetUnitTag(USER_TAG);
    EXPECT_EQ(decide(unit), TCommandData(Move, 0)) << "beyond its view but inside the enlarged one";
    EXPECT_EQ(unit->getDirection(), East);
    EXPECT_EQ(unit->getAttackedTargetUnitTag(), USER_TAG);

    // The enlarged view is lopsided: it reaches 400 px to the right of the unit but 240 px to the
    // left. The same distance of 320 px that was inside at x 720 is therefore outside at x 80,
    // below the edge at 160.
    attacker->setCoordPositionAndAutoSetZOrder(U - eng::Vec2(320, 0));
    EXPECT_EQ(decide(unit), TCommandData(Hold, 0));
    EXPECT_EQ(unit->getAttackedTargetUnitTag(), 0);

    attacker->setCoordPositionAndAutoSetZOrder(U + eng::Vec2(32, 0));
    // The previous decision erased the memory, so it is written again. The attacker now stands on
    // the adjacent tile, well within view, which leaves its death as the only reason to forget it.
    unit->setAttackedTargetUnitTag(USER_TAG);
    attacker->setDie();
    EXPECT_EQ(decide(unit), TCommandData(Hold, 0));
    EXPECT_EQ(unit->getAttackedTargetUnitTag(), 0);
}

TEST_F(AiTest, WandererStandsTwentyDecisionsThenStepsAnyWay)
{
    UnitSprite* unit = monster(U, AiWander);
    std::vector<int> stepDecisions;
    std::map<Direction, int> stepDirections;
    // One step in every 20 decisions gives 1600 / 20 = 80 steps, with the first on decision 20 and
    // the last on decision 1600.
    for (int decision = 1; decision <= 1600; ++decision) {
        if (decide(unit) == Move) {
            stepDecisions.push_back(decision);
            ++stepDirections[unit->getDirection()];
        }
    }
    // Stops the test on a wrong count, because the lines below index into the vector.
    ASSERT_EQ(stepDecisions.size(), 80u);
    EXPECT_EQ(stepDecisions[0], 20);
    EXPECT_EQ(stepDecisions[1], 40);
    EXPECT_EQ(stepDecisions.back(), 1600);
    EXPECT_EQ(stepDirections.size(), 4u);
    // 80 steps over four directions average 20 each. The bound of 10 leaves room for chance and
    // still catches a direction that is hardly ever drawn.
    for (const auto& [direction, count] : stepDirections)
        EXPECT_GE(count, 10) << "direction " << direction;
}

// --- pets and followers ---------------------------------------------------------------------

struct FollowCase {
    const char* name;
    AiType type;
    eng::Vec2 offsetFromHero;
    // Measured from the pet and not from the hero. When empty, no monster is spawned.
    std::optional<eng::Vec2> enemyOffsetFromPet;
    Command command;
    Direction facing;
};

std::ostream& operator<<(std::ostream& os, const FollowCase& c) { return os << c.name; }

class AiFollowTest : public AiTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(AiFollowTest, StaysWithTheHero)
{
    const FollowCase& c = GetParam();
    // Pets are pulled back to the tile behind the hero, so his facing has to be fixed before the
    // decision.
    hero(U)->setDirection(East);
    UnitSprite* unit = pet(U + c.offsetFromHero, c.type);
    if (c.enemyOffsetFromPet)
        monster(unit->getCoordPosition() + *c.enemyOffsetFromPet, AiNone);

    EXPECT_EQ(decide(unit), TCommandData(c.command, 0));
    if (c.facing != NoDirection) {
        EXPECT_EQ(unit->getDirection(), c.facing);
    }
    EXPECT_EQ(unit->getCoordPosition(), U + c.offsetFromHero) << "not pulled back";
    // An ordinary decision goes into the unit's own queue. Commands sent through the scene come
    // with the pull-back, so an empty list confirms that the leash did not act.
    EXPECT_TRUE(scene->commandsToUnits.empty());
}

// A pet 64 px away holds and one 128 px away walks. At 416 px it still walks, while the next test
// pulls pets back from 480 px and from about 500 px, so the leash ends somewhere between 416 and
// 480.
INSTANTIATE_TEST_SUITE_P(
    Leash, AiFollowTest,
    ::testing::Values(FollowCase{"PetHoldsNearTheHero", AiPet, {64, 0}, std::nullopt, Hold, NoDirection},
                      FollowCase{"PetStepsTowardsTheHero", AiPet, {128, 0}, std::nullopt, Move, West},
                      FollowCase{"PetAtTheLeashsEndStillWalks", AiPet, {0, 416}, std::nullopt, Move, South},
                      FollowCase{"PetFightsAnEnemyInSight", AiPet, {64, 0}, eng::Vec2(0, 32), Attack, North},
                      FollowCase{"FollowerOnlyFollows", AiFollow, {64, 0}, eng::Vec2(0, 32), Hold, NoDirection},
                      FollowCase{"FollowerStepsTowardsTheHero", AiFollow, {-128, 0}, std::nullopt, Move, East}),
    [](const ::testing::TestParamInfo<FollowCase>& info) { return std::string(info.param.name); });

TEST_F(AiTest, StrayedPetIsPulledBackBehindTheHeroAndForgetsItsTarget)
{
    hero(U)->setDirection(East);
    UnitSprite* unit = pet(U + eng::Vec2(448, 224), AiPet); // about 500 px away
    // An adjacent enemy would normally draw an attack, so the empty queue checked below shows that
    // the pull-back ends the decision early.
    monster(unit->getCoordPosition() + eng::Vec2(32, 0), AiNone);
    unit->setAttackedTargetUnitTag(150);
    unit->setForceCommandData(TCommandData(Move, 0));
    // Stands in for a step in progress: an action under tag 2 that outlasts the call, so its
    // absence afterwards means it was stopped and did not simply finish.
    eng::Action* step = eng::DelayTime::create(1.f);
    step->setTag(2);
    unit->runAction(step);

    ai.run(unit);
    // The hero faces East, so the tile behind him is one to the West. The ground coordinates and
    // the node's drawn position have to move together, hence both checks.
    EXPECT_EQ(unit->getCoordPosition(), U - eng::Vec2(32, 0));
    EXPECT_EQ(unit->getPosition(), U - eng::Vec2(32, 0));
    EXPECT_EQ(unit->getAttackedTargetUnitTag(), 0);
    EXPECT_EQ(unit->getActionByTag(2), nullptr) << "its step is stopped";
    EXPECT_EQ(unit->getNowCommandData(), TCommandData(Hold, 0));
    EXPECT_EQ(unit->getNextCommandData(), TCommandData(NoCommand, 0)) << "no decision after the pull";
    // The leash's own hold and the one that ends the step: holds both, neither deciding.
    ASSERT_FALSE(scene->commandsToUnits.empty());
    for (const FakeBattleScene::CommandRecord& asked : scene->commandsToUnits) {
        EXPECT_EQ(asked.unitTag, PET1_TAG);
        EXPECT_EQ(asked.data, TCommandData(Hold, 0));
        EXPECT_FALSE(asked.runAi);
    }

    // With the tile behind the hero taken, the pet lands on a free one nearby.
    UnitSprite* second = pet(U + eng::Vec2(-480, 0), AiPet, PET2_TAG);
    ai.run(second);
    const eng::Vec2 behindHero = U - eng::Vec2(32, 0);
    EXPECT_NE(second->getCoordPosition(), behindHero);
    EXPECT_NE(second->getCoordPosition(), U);
    // Two tiles diagonally is 64 × √2, about 90.5 px; the factor 1.42 gives 90.9 and leaves a
    // little room for rounding.
    EXPECT_LE(second->getCoordPosition().distance(behindHero), 64.f * 1.42f) << "within two tiles";
}

// --- ranged units ---------------------------------------------------------------------------

TEST_F(AiTest, RangedUnitDoesNotShootThroughAWall)
{
    UnitSprite* shooter = monster(U, AiAggressive, &rangedRecord);
    hero(U + eng::Vec2(96, 0));
    // The wall stands on the adjacent tile between shooter and hero. It blocks the shot and also
    // the direct step East, which leaves North and South as the ways round.
    scene->walls.push_back(U + eng::Vec2(32, 0));
    // The choice is partly random, so the expectation is checked under 20 seeds and not for one
    // lucky draw.
    for (long seed = 1; seed <= 20; ++seed) {
        seedGameRandom(seed);
        EXPECT_EQ(decide(shooter), TCommandData(Move, 0)) << "it walks around instead";
        EXPECT_THAT(shooter->getDirection(), ::testing::AnyOf(North, South));
    }

    // An enemy with a clear line in a later direction is shot at.
    pet(U + eng::Vec2(0, 96), AiNone);
    for (long seed = 1; seed <= 20; ++seed) {
        seedGameRandom(seed);
        const TCommandData command = decide(shooter);
        const bool shoots = command == Attack && shooter->getDirection() == North;
        // A ranged unit with a clear shot sometimes steps away from its target, so South, the side
        // opposite the pet, is an accepted answer too.
        const bool backsOff = command == Move && shooter->getDirection() == South;
        EXPECT_TRUE(shoots || backsOff) << command << " facing " << shooter->getDirection();
    }
}

struct BackOffCase {
    eng::Vec2 enemyOffset;
    Direction towards;
    Direction away;
};

std::ostream& operator<<(std::ostream& os, const BackOffCase& c)
{
    return os << "enemy at (" << c.enemyOffset.x << ", " << c.enemyOffset.y << ")";
}

class AiBackOffTest : public AiTest, public ::testing::WithParamInterface<BackOffCase> {};

TEST_P(AiBackOffTest, RangedUnitStepsAwayAQuarterOfTheTime)
{
    const BackOffCase& c = GetParam();
    UnitSprite* shooter = monster(U, AiAggressive, &rangedRecord);
    hero(U + c.enemyOffset);
    int shots = 0;
    int backOffs = 0;
    for (int decision = 0; decision < 400; ++decision) {
        const TCommandData command = decide(shooter);
        // The comparison yields 0 or 1, so a decision counts only if both the command and the
        // facing match.
        shots += command == Attack && shooter->getDirection() == c.towards;
        backOffs += command == Move && shooter->getDirection() == c.away;
    }
    // The two counts must account for all the decisions: a chase, a hold or a wrong facing would
    // leave the sum short of 400.
    EXPECT_EQ(shots + backOffs, 400);
    // A quarter of 400 is 100 back-offs; the tolerance of 0.06 accepts about 24 more or fewer,
    // nearly three standard deviations.
    EXPECT_NEAR(backOffs / 400.0, 0.25, 0.06);
}

INSTANTIATE_TEST_SUITE_P(Sides, AiBackOffTest,
                         ::testing::Values(BackOffCase{{96, 0}, East, West}, BackOffCase{{-96, 0}, West, East},
                                           BackOffCase{{0, 96}, North, South}, BackOffCase{{0, -96}, South, North}));

// --- skills ---------------------------------------------------------------------------------

enum class SkillSlot { Main, Sub };

class AiSkillTurnTest : public AiTest, public ::testing::WithParamInterface<SkillSlot> {
protected:
    // Returns a reference into `record`, so one test body can drive either slot. It has to be
    // filled before the unit is spawned.
    TMobSkillData& slot() { return GetParam() == SkillSlot::Main ? record.mainSkill : record.subSkill; }
};

TEST_P(AiSkillTurnTest, EveryThirdAttemptCastsAndAnAttemptWithoutAnEnemySpendsTheTurn)
{
    // The second value is the number of attempts per cast and the third the probability, here 1 so
    // that chance plays no part.
    slot() = TMobSkillData{FeverFire1, 3, 1.f, 0.f};
    UnitSprite* unit = monster(U, AiAggressive);
    UnitSprite* enemy = hero(U + eng::Vec2(32, 0));
    const TCommandData attack(Attack, 0);
    const TCommandData cast(Skill, FeverFire1);
    const TCommandData chase(Move, 0);
    std::vector<TCommandData> decisions;
    for (int i = 0; i < 6; ++i)
        decisions.push_back(decide(unit));
    enemy->setCoordPositionAndAutoSetZOrder(U + eng::Vec2(64, 0)); // out of the 3 × 3 area
    for (int i = 0; i < 3; ++i)
        decisions.push_back(decide(unit));
    enemy->setCoordPositionAndAutoSetZOrder(U + eng::Vec2(32, 0));
    for (int i = 0; i < 3; ++i)
        decisions.push_back(decide(unit));

    // Decisions 3 and 6 cast. The three chases run through the next turn with no enemy in reach,
    // and the returning enemy meets attack, attack, cast. Had a due cast been kept waiting, the
    // tenth decision would have been the cast.
    EXPECT_THAT(decisions, ::testing::ElementsAre(attack, attack, cast, attack, attack, cast, chase, chase, chase,
                                                  attack, attack, cast));
}

INSTANTIATE_TEST_SUITE_P(Slots, AiSkillTurnTest, ::testing::Values(SkillSlot::Main, SkillSlot::Sub));

TEST_F(AiTest, MainSkillIsTriedFirstAndItsCastLeavesTheSubSkillsTurnWaiting)
{
    record.mainSkill = TMobSkillData{FeverFire1, 2, 1.f, 0.f};
    record.subSkill = TMobSkillData{FeverFire1Big, 3, 1.f, 0.f};
    UnitSprite* unit = monster(U, AiAggressive);
    hero(U + eng::Vec2(32, 0));
    const TCommandData attack(Attack, 0);
    const TCommandData mainCast(Skill, FeverFire1);
    const TCommandData subCast(Skill, FeverFire1Big);
    std::vector<TCommandData> decisions;
    for (int i = 0; i < 6; ++i)
        decisions.push_back(decide(unit));
    // The main skill is due every second attempt and the sub skill every third, but the sub
    // skill's counter moves only when the main one does not cast. It reaches 1 on decision 1, 2 on
    // decision 3 and 3 on decision 5, where it casts. Counting every decision would have made it
    // due on decision 3.
    EXPECT_THAT(decisions, ::testing::ElementsAre(attack, mainCast, attack, mainCast, subCast, mainCast));
}

struct SkillCase {
    const char* name;
    TMobSkillData skill;
    bool summonable;
    eng::Vec2 enemyOffset;
    TCommandData command;
    Direction facing;
};

std::ostream& operator<<(std::ostream& os, const SkillCase& c) { return os << c.name; }

class AiSkillTest : public AiTest, public ::testing::WithParamInterface<SkillCase> {};

TEST_P(AiSkillTest, CastsOnlyWhatMayBeCast)
{
    const SkillCase& c = GetParam();
    record.subSkill = c.skill;
    scene->summonable = c.summonable;
    UnitSprite* unit = monster(U, AiAggressive);
    // Gives a known starting direction, so that the West expected in the beam case can only come
    // from the AI turning the unit.
    unit->setDirection(East);
    hero(U + c.enemyOffset);

    EXPECT_EQ(decide(unit), c.command);
    EXPECT_EQ(unit->getDirection(), c.facing);
    if (c.skill.effect == Summon) {
        // The scene must be asked exactly once, with the record's level and the caster's tag,
        // whether it then allows the summon or refuses it. Other effects must not ask at all.
        EXPECT_THAT(scene->summonQueries, ::testing::ElementsAre(std::make_pair(record.level, unit->getTag())));
    } else {
        EXPECT_TRUE(scene->summonQueries.empty());
    }
}

// Rows with a turn of 1 are due on the first decision. Where the cast is ruled out, the unit falls
// back to striking the adjacent enemy, so the refusal shows up as an Attack and not as an idle
// turn.
INSTANTIATE_TEST_SUITE_P(
    Skills, AiSkillTest,
    ::testing::Values(
        SkillCase{"CastsOnItsTurn", {FeverFire1, 1, 1.f, 0.f}, true, {32, 0}, {Skill, FeverFire1}, East},
        SkillCase{"EveryZeroNeverCasts", {FeverFire1, 0, 1.f, 0.f}, true, {32, 0}, {Attack, 0}, East},
        SkillCase{"NoSkillNeverCasts", {NoEffect, 1, 1.f, 0.f}, true, {32, 0}, {Attack, 0}, East},
        SkillCase{"ZeroProbabilityNeverCasts", {FeverFire1, 1, 0.f, 0.f}, true, {32, 0}, {Attack, 0}, East},
        SkillCase{"ArrowIsNoSkill", {ArrowFire, 1, 1.f, 0.f}, true, {32, 0}, {Attack, 0}, East},
        SkillCase{"SummonsWhenAllowed", {Summon, 1, 1.f, 0.f}, true, {32, 0}, {Skill, Summon}, East},
        SkillCase{"SummonRefusedAtTheLimit", {Summon, 1, 1.f, 0.f}, false, {32, 0}, {Attack, 0}, East},
        SkillCase{"BeamTurnsToAnEnemyBehind", {FeverFire2, 1, 1.f, 0.f}, true, {-96, 0}, {Skill, FeverFire2}, West}),
    [](const ::testing::TestParamInfo<SkillCase>& info) { return std::string(info.param.name); });

} // namespace
