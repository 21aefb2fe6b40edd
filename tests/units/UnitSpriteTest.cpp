/*
 * Pins down the behaviour of UnitSprite: its command slots and ticks, delays, facing, frames,
 * monster records, blows, recovery, removal, HP bar and markers. Rules with many inputs are table
 * tests, where a case struct holds input and expected result and one test body runs each row.
 * Tests based on UnitFixture act on a unit in the fake scene and read back the unit or the scene's
 * records, with steps() moving time forward. UnitArtTest adds a temporary asset root, because the
 * bar, the markers and the sheets need image files to load.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "effects/CEffectDataManager.h"
#include "effects/IEffect.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"
#include "hud/RatioBarSprite.h"
#include "support/LogCapture.h"
#include "support/TestImages.h"
#include "support/UnitFixture.h"

namespace {

/// An attached effect that only reports delay changes and invincibility to its bearer.
class TestEffect : public IEffect {
public:
    // The unit finds its effects among its children by tag, so the tag given here decides whether
    // the effect counts at all. The values are set before addChild, so the unit never sees a
    // half-filled effect.
    static TestEffect* attach(UnitSprite* unit, int tag, float attackDelay, float moveDelay, bool invincible = false)
    {
        TestEffect* effect = eng::createRef<TestEffect>();
        effect->m_attackDelay = attackDelay;
        effect->m_moveDelay = moveDelay;
        effect->m_invincible = invincible;
        unit->addChild(effect, 0, tag);
        return effect;
    }
    void tickCallback() override {}
    float getAttackDelay() override { return m_attackDelay; }
    float getMoveDelay() override { return m_moveDelay; }
    bool isInvincibility() override { return m_invincible; }
    bool updateTick(float dt) override
    {
        // Adds up the time instead of setting a flag, so a test sees both whether the tick arrived
        // and how long it was.
        ticked += dt;
        return true;
    }

    float ticked = 0.f;

private:
    float m_attackDelay = 0.f;
    float m_moveDelay = 0.f;
    bool m_invincible = false;
};

const int CHILL_TAG = CEffectDataManager::EffectTag(Chill);
const int FEVER_TAG = CEffectDataManager::EffectTag(Fever);

struct Step {
    Command command;
    int tick;
};

// GoogleTest prints values through this operator. Without it a failed comparison would show raw
// bytes.
std::ostream& operator<<(std::ostream& os, const Step& step)
{
    return os << "(" << static_cast<int>(step.command) << ", tick " << step.tick << ")";
}

struct CommandCase {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    TCommandData start;   ///< taken the way the scene does: queued, then one tick
    bool forceStart;      ///< put in place with setForceCommandData instead
    TCommandData offered; ///< offered once the start command has run its first tick
    bool accepted;        ///< what the offer returns
    // The start command has already used its first tick, so the first entry is the state after the
    // second update overall.
    std::vector<Step> next; ///< the command and tick after each further updateCommand
};

std::ostream& operator<<(std::ostream& os, const CommandCase& c) { return os << c.name; }

class UnitCommandTest : public UnitFixture, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(UnitCommandTest, SlotsAndTicksAdvanceByTheRule)
{
    const CommandCase& c = GetParam();
    UnitSprite* unit = addLooseUnit();
    if (c.forceStart)
        unit->setForceCommandData(c.start);
    // Runs for a forced start too. Either way the two asserts below demand the start command at
    // tick 1, so the rows share one starting point.
    unit->setNextCommandData(c.start);
    unit->updateCommand();
    ASSERT_EQ(unit->getNowCommandData(), c.start);
    ASSERT_EQ(unit->getTick(), 1);

    // Read before the offer, since the offer itself may change the queue.
    const TCommandData queuedBefore = unit->getNextCommandData();
    EXPECT_EQ(unit->setNextCommandData(c.offered), c.accepted);
    if (c.offered == NoCommand) {
        EXPECT_EQ(unit->getNextCommandData(), queuedBefore) << "a NoCommand offer changes nothing";
    }

    std::vector<Step> seen;
    for (size_t i = 0; i < c.next.size(); ++i) {
        unit->updateCommand();
        seen.push_back({unit->getNowCommandData().command, unit->getTick()});
    }
    for (size_t i = 0; i < c.next.size(); ++i) {
        EXPECT_EQ(seen[i].command, c.next[i].command) << "update " << i + 1 << ": " << seen[i];
        EXPECT_EQ(seen[i].tick, c.next[i].tick) << "update " << i + 1 << ": " << seen[i];
    }
}

// Ticks run 1, 2, 3, 4 and wrap to 1. A false answer does not mean the offer is lost: a Move
// offered during Attack tick 1 returns false, waits through ticks 2, 3 and 4, and starts at tick 1
// on the fourth update. Hold and Move give way at the next update, but only the Move offered to
// Hold returns true. Skill 7 followed by Skill 8 restarts at tick 1 because the second value is
// part of the comparison. Die goes on to wrap to its own tick 1, so the Hold offered to it was
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Commands, UnitCommandTest,
    ::testing::Values(
        CommandCase{"NoCommandIsIgnored", {Hold, 0}, false, {NoCommand, 0}, false,
                    {{Hold, 2}, {Hold, 3}, {Hold, 4}, {Hold, 1}}},
        CommandCase{"MoveWhileHoldingStartsAtOnce", {Hold, 0}, false, {Move, 0}, true,
                    {{Move, 1}, {Move, 2}, {Move, 3}, {Move, 4}, {Move, 1}}},
        CommandCase{"MoveWhileAttackingWaitsForTheFourthFrame", {Attack, 0}, false, {Move, 0}, false,
                    {{Attack, 2}, {Attack, 3}, {Attack, 4}, {Move, 1}, {Move, 2}}},
        CommandCase{"AttackRepeatsUntilToldOtherwise", {Attack, 0}, false, {NoCommand, 0}, false,
                    {{Attack, 2}, {Attack, 3}, {Attack, 4}, {Attack, 1}, {Attack, 2}, {Attack, 3}, {Attack, 4},
                     {Attack, 1}}},
        CommandCase{"MoveGivesWayAtTheNextTick", {Move, 0}, false, {Skill, 7}, false, {{Skill, 1}, {Skill, 2}}},
        CommandCase{"SkillWithAnotherEffectIsANewCommand", {Skill, 7}, false, {Skill, 8}, false,
                    {{Skill, 1}, {Skill, 2}}},
        CommandCase{"DyingTakesNothingQueued", {Die, 0}, true, {Hold, 0}, false,
                    {{Die, 2}, {Die, 3}, {Die, 4}, {Die, 1}}}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

TEST_F(UnitFixture, ForcedCommandRestartsTheTicksAndClearsTheQueue)
{
    UnitSprite* unit = addLooseUnit();
    unit->setNextCommandData({Attack, 0});
    unit->updateCommand();
    // The second update brings the tick to 2, so the 0 expected below can only come from a reset.
    unit->updateCommand();
    unit->setForceCommandData({Hold, 0});
    EXPECT_EQ(unit->getNowCommandData(), TCommandData(Hold, 0));
    EXPECT_EQ(unit->getNextCommandData(), TCommandData(NoCommand, 0));
    // Forcing leaves the tick at 0 and not 1, because the next updateCommand counts the first
    // tick.
    EXPECT_EQ(unit->getTick(), 0);
}

struct DelayCase {
    const char* name;
    // The change is in seconds and is added to the skin's delay. Several entries add up before the
    // bounds apply.
    std::vector<std::pair<int, float>> effects; ///< (tag, change) of each attached child
    float expected;
};

std::ostream& operator<<(std::ostream& os, const DelayCase& c) { return os << c.name; }

// Two empty fixtures, because a value table is bound to a suite and the two delays have different
// bounds.
class AttackDelayTest : public UnitFixture, public ::testing::WithParamInterface<DelayCase> {};
class MoveDelayTest : public UnitFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(AttackDelayTest, SkinDelayPlusAttachedEffectsWithinBounds)
{
    UnitSprite* unit = addLooseUnit();
    unit->setSkinData(CSkinManager::getSkinData(SkinUser)); // attack delay 0.17
    // Only the attack change is set and the move change stays 0, so a mix-up of the two getters
    // would fail the test.
    for (const auto& [tag, change] : GetParam().effects)
        TestEffect::attach(unit, tag, change, 0.f);
    EXPECT_FLOAT_EQ(unit->getAttackDelay(), GetParam().expected);
}

TEST_P(MoveDelayTest, SkinDelayPlusAttachedEffectsWithinBounds)
{
    UnitSprite* unit = addLooseUnit();
    unit->setSkinData(CSkinManager::getSkinData(SkinUser)); // move delay 0.22
    for (const auto& [tag, change] : GetParam().effects)
        TestEffect::attach(unit, tag, 0.f, change);
    EXPECT_FLOAT_EQ(unit->getMoveDelay(), GetParam().expected);
}

// The sum is held between 0.05 and 0.5. With a skin delay of 0.17, a change of 0.5 gives 0.67 and
// is cut to 0.5, while -0.2 gives -0.03 and is raised to 0.05. Two changes of 0.1 give 0.37. Tags
// 999 and 1065 are not effect tags, so their children change nothing.
INSTANTIATE_TEST_SUITE_P(
    Delays, AttackDelayTest,
    ::testing::Values(DelayCase{"Bare", {}, 0.17f}, DelayCase{"ChillClampsAtTheTop", {{CHILL_TAG, 0.5f}}, 0.5f},
                      DelayCase{"HasteClampsAtTheBottom", {{CHILL_TAG, -0.2f}}, 0.05f},
                      DelayCase{"FeverAura", {{FEVER_TAG, -0.07f}}, 0.10f},
                      DelayCase{"ChangesAddUp", {{CHILL_TAG, 0.1f}, {FEVER_TAG, 0.1f}}, 0.37f},
                      DelayCase{"ChildWithoutEffectTagIgnored", {{999, 0.2f}, {1065, 0.2f}}, 0.17f}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

// The bounds here are 0.1 and 2.0. From 0.22, a change of 0.5 gives 0.72, 2.0 gives 2.22 and is
// cut to 2.0, and -0.5 gives -0.28 and is raised to 0.1.
INSTANTIATE_TEST_SUITE_P(
    Delays, MoveDelayTest,
    ::testing::Values(DelayCase{"Bare", {}, 0.22f}, DelayCase{"ChillSlowsTheStep", {{CHILL_TAG, 0.5f}}, 0.72f},
                      DelayCase{"ClampsAtTheTop", {{CHILL_TAG, 2.0f}}, 2.0f},
                      DelayCase{"ClampsAtTheBottom", {{CHILL_TAG, -0.5f}}, 0.1f},
                      DelayCase{"ChildWithoutEffectTagIgnored", {{999, 1.0f}}, 0.22f}),
    [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.name); });

TEST_F(UnitFixture, FacingFootprintAndRectangles)
{
    UnitSprite* unit = addLooseUnit({48.f, 80.f});
    EXPECT_EQ(unit->getDirection(), South) << "a new unit faces south";
    unit->setDirection(East);
    // NoDirection is ignored by the setter, so a unit always keeps a real facing.
    unit->setDirection(NoDirection);
    EXPECT_EQ(unit->getDirection(), East);

    // The tile is 32 wide and centred on the unit: 48 - 16 = 32 and 80 - 16 = 64.
    EXPECT_EQ(unit->getGroundRect(), eng::Rect(32.f, 64.f, 32.f, 32.f));
    EXPECT_EQ(unit->getViewRect(), eng::Rect(48.f, 80.f, 0.f, 0.f)) << "no monster record, no view";
    unit->setMobData(CMobDataManager::getMobData(static_cast<MobID>(0)), nullptr, false, 1.f, false);
    const float view = CMobDataManager::getMobData(static_cast<MobID>(0))->viewSize;
    // With a view size of 0 the next check would only repeat the empty rectangle from above, so
    // the test stops here in that case.
    ASSERT_GT(view, 0.f);
    EXPECT_EQ(unit->getViewRect(), eng::Rect(48.f - view / 2, 80.f - view / 2, view, view));

    // The given point is the lower left tile. The footprint grows by 32 to the right and then up,
    // row by row, and ElementsAre checks that order as well.
    EXPECT_THAT(UnitSprite::makeGroundVector({16.f, 16.f}, Ground2x2),
                ::testing::ElementsAre(eng::Vec2(16, 16), eng::Vec2(48, 16), eng::Vec2(16, 48), eng::Vec2(48, 48)));
    // A ground type with no known footprint falls back to the single given tile.
    EXPECT_THAT(UnitSprite::makeGroundVector({16.f, 16.f}, static_cast<GroundType>(7)),
                ::testing::ElementsAre(eng::Vec2(16, 16)));
    EXPECT_THAT(unit->getGroundPositions(), ::testing::ElementsAre(eng::Vec2(48, 80)));

    // Depth follows the coord position's row; the drawn position is left alone.
    unit->setCoordPositionAndAutoSetZOrder({48.f, 1040.f});
    EXPECT_EQ(unit->getLocalZOrder(), 9966);
    EXPECT_EQ(unit->getPosition(), eng::Vec2(48.f, 80.f));
}

struct FrameCase {
    Command command;
    Direction direction;
    int tick;
    eng::Rect expected;
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c)
{
    return os << "command " << static_cast<int>(c.command) << " dir " << static_cast<int>(c.direction)
              << " tick " << c.tick;
}

class UnitFrameTest : public UnitFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(UnitFrameTest, ColumnIsTickMinusOneRowIsFacing)
{
    const FrameCase& c = GetParam();
    UnitSprite* unit = addLooseUnit();
    unit->setSkinData(CSkinManager::getSkinData(SkinUser));
    unit->setForceCommandData({c.command, 0});
    // Has to follow setForceCommandData, which puts the tick back to 0.
    unit->setTick(c.tick);
    unit->setDirection(c.direction);
    unit->updateImage();
    EXPECT_EQ(unit->getTextureRect(), c.expected);
}

// Frames are 128 pixels square. The column is (tick - 1) × 128 and the rows are North 0, South
// 128, West 256 and East 384. Attack facing West at tick 3 therefore gives x = 2 × 128 = 256 and y
// = 256. The command does not move the rectangle, since it selects the sheet.
INSTANTIATE_TEST_SUITE_P(Frames, UnitFrameTest,
                         ::testing::Values(FrameCase{Hold, North, 1, {0, 0, 128, 128}},
                                           FrameCase{Move, South, 2, {128, 128, 128, 128}},
                                           FrameCase{Attack, West, 3, {256, 256, 128, 128}},
                                           FrameCase{Skill, East, 4, {384, 384, 128, 128}},
                                           FrameCase{Attack, East, 1, {0, 384, 128, 128}},
                                           FrameCase{Move, North, 4, {384, 0, 128, 128}}));

TEST_F(UnitFixture, WithoutSkinTheImageStays)
{
    UnitSprite* unit = addLooseUnit();
    unit->setSkinData(nullptr);
    unit->setTick(3);
    unit->setDirection(East);
    unit->updateImage();
    // With a skin, tick 3 facing East would give (256, 384). The first frame is still there
    // because updateImage left the rectangle alone.
    EXPECT_EQ(unit->getTextureRect(), eng::Rect(0, 0, 128, 128));
}

TEST_F(UnitFixture, MissingSheetStillMakesAFullSizeUnit)
{
    UnitSprite* unit = UnitSprite::create(scene);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->getContentSize(), eng::Size(128.f, 128.f));
    // In a 128 pixel frame this anchor lies at (64, 40): centred, and 40 pixels above the lower
    // edge.
    EXPECT_EQ(unit->getAnchorPoint(), eng::Vec2(0.5f, 0.3125f));
    EXPECT_EQ(UnitSprite::create(nullptr), nullptr) << "a unit needs the scene";
}

// --- binding a monster record -----------------------------------------------------------

struct MobCase {
    const char* name;
    bool givenStat;
    bool isBoss;
    // Scales the stat only when it is not 1 and the unit is no boss. In that case the unit also
    // becomes a middle boss with a tint.
    float ratio;
    bool isSummon;
    // Fractions are dropped after each factor, not once at the end. The middle boss turns vitality
    // 9 into 13.5 and keeps 13. Its summoned form then takes 0.8 of that, 10.4, and keeps 10. The
    // sixth value goes from 1 to 1.5, kept as 1, then to 0.8, kept as 0, where one factor of 1.2
    // would have left 1. A boss doubles each value and gives vitality another half: 9 × 2 × 1.5 =
    // 27.
    TStat expected;
    bool middleBoss;
    eng::Color3B tint;
};

std::ostream& operator<<(std::ostream& os, const MobCase& c) { return os << c.name; }

class SetMobDataTest : public UnitFixture, public ::testing::WithParamInterface<MobCase> {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        record.mobID = static_cast<MobID>(5);
        record.level = 3;
        record.skin = CSkinManager::getSkinData(static_cast<SkinID>(4));
        record.baseStat = TStat(10, 7, 4, 3, 2, 1, 3, 0, 0, 0);
        record.perLevelStat = TStat(1, 1, 0, 0, 0, 0, 1, 0, 0, 0);
    }
    // The unit keeps the address of this record, as the test checks, so it is a fixture member and
    // not a local of SetUp, which would be gone before the test body runs.
    TMobData record;
};

TEST_P(SetMobDataTest, StatTintAndVitals)
{
    const MobCase& c = GetParam();
    UnitSprite* unit = addLooseUnit();
    unit->setTeam(MonsterTeam);
    const TStat given(20, 11, 3, 0, 0, 0, 0, 0, 0, 0);
    unit->setMobData(&record, c.givenStat ? &given : nullptr, c.isBoss, c.ratio, c.isSummon);

    EXPECT_EQ(unit->getStatManager().getFinalStat(), c.expected);
    EXPECT_EQ(unit->getStatManager().getBasicStat(), c.expected) << "the stat is layer 0";
    EXPECT_EQ(unit->isBoss(), c.isBoss);
    EXPECT_EQ(unit->isMiddleBoss(), c.middleBoss);
    // A real boss reports 1 even when it was given a ratio of 1.5, because the ratio is not
    // applied to it.
    EXPECT_FLOAT_EQ(unit->getMiddleBossRatio(), c.middleBoss ? c.ratio : 1.f);
    EXPECT_EQ(unit->getColor(), c.tint);
    // Binding a record also fills the unit up: vitality 9 gives 270 HP at once.
    EXPECT_EQ(unit->getHp(), c.expected.vitality * 30);
    EXPECT_EQ(unit->getMp(), c.expected.mana * 10);
    EXPECT_EQ(unit->getSkinData(), record.skin);
    EXPECT_EQ(unit->getMobData(), &record);
    unit->increaseFeverAtkCount();
    EXPECT_FLOAT_EQ(unit->getAttackCountRatioToFever(), 0.f) << "a monster's fever gauge is off";
}

// Record stat at level 3: base + per level × 2 = (12, 9, 4, 3, 2, 1, 5, 0, 0, 0).
INSTANTIATE_TEST_SUITE_P(
    Records, SetMobDataTest,
    ::testing::Values(
        MobCase{"RecordStatAtItsLevel", false, false, 1.f, false, TStat(12, 9, 4, 3, 2, 1, 5, 0, 0, 0), false,
                eng::Color3B::WHITE},
        MobCase{"GivenStatWins", true, false, 1.f, false, TStat(20, 11, 3, 0, 0, 0, 0, 0, 0, 0), false,
                eng::Color3B::WHITE},
        MobCase{"MiddleBossIsTintedAndScaled", false, false, 1.5f, false, TStat(18, 13, 6, 4, 3, 1, 7, 0, 0, 0),
                true, eng::Color3B{255, 150, 150}},
        MobCase{"BossDoublesWithVitalityOneAndAHalf", false, true, 1.f, false,
                TStat(24, 27, 8, 6, 4, 2, 10, 0, 0, 0), false, eng::Color3B::WHITE},
        MobCase{"BossIgnoresTheRatio", false, true, 1.5f, false, TStat(24, 27, 8, 6, 4, 2, 10, 0, 0, 0), false,
                eng::Color3B::WHITE},
        MobCase{"SummonIsWeaker", true, false, 1.f, true, TStat(16, 8, 2, 0, 0, 0, 0, 0, 0, 0), false,
                eng::Color3B::WHITE},
        MobCase{"MiddleBossSummon", false, false, 1.5f, true, TStat(14, 10, 4, 3, 2, 0, 5, 0, 0, 0), true,
                eng::Color3B{255, 150, 150}}),
    [](const ::testing::TestParamInfo<MobCase>& info) { return std::string(info.param.name); });

TEST_F(UnitFixture, SetMobDataWithoutRecordChangesNothing)
{
    UnitSprite* unit = addLooseUnit();
    // Boss, ratio and summon are all set on purpose, to show that a missing record stops the call
    // before any of them takes effect.
    unit->setMobData(nullptr, nullptr, true, 2.f, true);
    EXPECT_EQ(unit->getMobData(), nullptr);
    EXPECT_FALSE(unit->isBoss());
    EXPECT_EQ(unit->getHp(), 0);
    unit->increaseFeverAtkCount();
    // One counted attack fills a fifth of the gauge. The gauge is switched off only when a record
    // is bound.
    EXPECT_FLOAT_EQ(unit->getAttackCountRatioToFever(), 0.2f) << "the gauge still works";
}

TEST_F(UnitFixture, SummonTintAndAiResolution)
{
    UnitSprite* unit = addLooseUnit();
    unit->setSummoned(100);
    EXPECT_TRUE(unit->isSummonedBy(100));
    EXPECT_EQ(unit->getColor(), (eng::Color3B{150, 150, 255}));
    // Tag 0 means no summoner, and it also takes the tint away again.
    unit->setSummoned(0);
    EXPECT_FALSE(unit->isSummoned());
    EXPECT_EQ(unit->getColor(), eng::Color3B::WHITE);

    EXPECT_EQ(unit->getAiType(), AiNone) << "by monster record, without one";
    const TMobData* mob = CMobDataManager::getMobData(static_cast<MobID>(0));
    unit->setMobData(mob, nullptr, false, 1.f, false);
    EXPECT_EQ(unit->getAiType(), mob->aiType);
    // A type set by hand wins over the one in the monster record.
    unit->setAiType(AiPet);
    EXPECT_EQ(unit->getAiType(), AiPet);

    TAiData* ai = unit->getAiData();
    ai->attackerTag = 7;
    ai->wanderCounter = 4;
    // Clears the data in place, so the pointer taken above stays valid. The type survives,
    // otherwise a pet would stop acting as one after each clearing.
    unit->clearAiData();
    EXPECT_EQ(ai->attackerTag, 0);
    EXPECT_EQ(ai->wanderCounter, 0);
    EXPECT_EQ(ai->aiType, AiPet);
}

TEST_F(UnitFixture, AiCountersStartAtRandomTenths)
{
    seedGameRandom(42);
    // A braced list is evaluated from left to right, so these are the first three draws in order.
    const int expected[3] = {static_cast<int>(drawGameRandom() * 10), static_cast<int>(drawGameRandom() * 10),
                             static_cast<int>(drawGameRandom() * 10)};
    seedGameRandom(42);
    // With the same seed, creation must use those draws for the wander, main skill and sub skill
    // counters in this order. A new random draw placed before them during creation would break the
    // test.
    const TAiData* ai = UnitSprite::create(scene)->getAiData();
    EXPECT_EQ(ai->wanderCounter, expected[0]);
    EXPECT_EQ(ai->mainSkillCounter, expected[1]);
    EXPECT_EQ(ai->subSkillCounter, expected[2]);
    EXPECT_EQ(ai->attackerTag, 0);
    EXPECT_EQ(ai->aiType, AiByMobData);
}

// --- blows, damage and vitals -----------------------------------------------------------

TEST_F(UnitFixture, MeleeRectangleIsTheTileInFrontAndTheHeroHitsThreeByThree)
{
    UnitSprite* unit = addLooseUnit({80.f, 80.f});
    unit->setSkinData(CSkinManager::getSkinData(SkinUser));
    unit->setDirection(North);
    // The tile north of (80, 80) starts at (64, 96) and is 32 wide. Taking one pixel off each side
    // gives (65, 97) and 30, so the blow does not touch neighbouring tiles.
    EXPECT_EQ(unit->getAttackRect(NoDirection), eng::Rect(65, 97, 30, 30)) << "own facing";
    EXPECT_EQ(unit->getAttackRect(West), eng::Rect(33, 65, 30, 30));
    unit->setTag(USER_TAG);
    EXPECT_EQ(unit->getShortAttackRange(), 3);
    // The 3 x 3 block is centred on the tile in front, not on the hero. Facing East that centre is
    // (112, 80), the block spans x 64 to 160 and y 32 to 128, and the one pixel margin leaves 94.
    EXPECT_EQ(unit->getAttackRect(East), eng::Rect(65, 33, 94, 94));
}

TEST_F(UnitFixture, RangedRectangleIsTheStripOfRangeTiles)
{
    UnitSprite* unit = addLooseUnit({80.f, 80.f});
    unit->setSkinData(CSkinManager::getSkinData(static_cast<SkinID>(2))); // range 5
    ASSERT_TRUE(unit->isAttackTypeLong());
    // Five tiles are 160 long, less one pixel at each end is 158. To the West the strip spans x
    // -96 to 64, so it starts at -95 and stops at the unit's own tile.
    EXPECT_EQ(unit->getAttackRect(West), eng::Rect(-95, 65, 158, 30));
    EXPECT_EQ(unit->getAttackRect(East), eng::Rect(97, 65, 158, 30));
    EXPECT_EQ(unit->getAttackRect(South), eng::Rect(65, -95, 30, 158));
    EXPECT_EQ(unit->getAttackRect(North), eng::Rect(65, 97, 30, 158));
}

struct DamageCase {
    const char* name;
    TStat target;
    int damage;
    Attribute attribute;
    bool applyDefence;
    int expected;
};

std::ostream& operator<<(std::ostream& os, const DamageCase& c) { return os << c.name; }

class DamageRuleTest : public UnitFixture, public ::testing::WithParamInterface<DamageCase> {};

// Weakness multiplies by 1.3 first and defence is taken off afterwards. Fire 20 on the wind target
// gives 26, less defence 6 is 20; the other order would give 18. Burning skips the defence, so 10
// becomes 13. With three equal attributes no weakness applies, and 12 less defence 12 leaves 0.
TEST_P(DamageRuleTest, WeaknessThenDefence)
{
    const DamageCase& c = GetParam();
    UnitSprite* unit = makeAlive(addLooseUnit(), c.target);
    const int before = unit->getHp();
    EXPECT_EQ(unit->decreaseHp(c.damage, c.attribute, c.applyDefence), c.expected);
    // Vitality 5 gives 150 HP, far above the largest blow in the table, so the loss is not cut
    // short at zero.
    EXPECT_EQ(unit->getHp(), before - c.expected);
}

// Attributes of the targets: wind (1, 1, 9), fire (9, 1, 1), water (1, 9, 1).
INSTANTIATE_TEST_SUITE_P(
    Damage, DamageRuleTest,
    ::testing::Values(DamageCase{"FireOnWindIsWeakBeforeDefence", TStat(5, 5, 5, 1, 1, 9, 6, 0, 0, 0), 20, Fire,
                                 true, 20},
                      DamageCase{"WaterOnFireIsWeak", TStat(5, 5, 5, 9, 1, 1, 0, 0, 0, 0), 20, Water, true, 26},
                      DamageCase{"FireOnWaterIsPlain", TStat(5, 5, 5, 1, 9, 1, 0, 0, 0, 0), 20, Fire, true, 20},
                      DamageCase{"NoAttributeIsPlain", TStat(5, 5, 5, 1, 1, 9, 0, 0, 0, 0), 20, NoAttribute,
                                 true, 20},
                      DamageCase{"DefenceEatsAWeakBlow", TStat(5, 5, 5, 1, 1, 1, 12, 0, 0, 0), 12, Fire, true, 0},
                      DamageCase{"BurningIgnoresDefence", TStat(5, 5, 5, 1, 1, 9, 6, 0, 0, 0), 10, Fire, false,
                                 13}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST_F(UnitFixture, KillingBlowReportsTheFullDamageAndTellsTheScene)
{
    UnitSprite* unit = makeAlive(addLooseUnit());
    unit->setTag(150);
    unit->setHP(4);
    // The answer is the whole blow of 10 and not the 4 HP that were left, while the HP stop at 0.
    EXPECT_EQ(unit->decreaseHp(10, NoAttribute, true), 10);
    EXPECT_EQ(unit->getHp(), 0);
    EXPECT_FALSE(unit->isAlive());
    EXPECT_THAT(scene->deadTags, ::testing::ElementsAre(150));
    EXPECT_EQ(unit->decreaseHp(10, NoAttribute, true), 0) << "the dead take nothing";
    // Still a single entry: hitting a dead unit must not report its death again.
    EXPECT_THAT(scene->deadTags, ::testing::ElementsAre(150));
}

TEST_F(UnitFixture, InvincibleUnitsAreNotHit)
{
    UnitSprite* attacker = makeAlive(addLooseUnit({48.f, 48.f}));
    attacker->setTeam(UserTeam);
    UnitSprite* target = makeAlive(addLooseUnit({48.f, 80.f}));
    target->setTeam(MonsterTeam);
    // Facing North from (48, 48), the blow covers (33, 65) to (63, 95), which lies inside the
    // target's tile. A result of 0 can then only come from the invincibility.
    attacker->setDirection(North);

    bool firstHit = false;
    TestEffect::attach(target, CEffectDataManager::EffectTag(Invincibility), 0.f, 0.f, true);
    EXPECT_EQ(target->onAttacked(attacker, attacker->getAttackRect(NoDirection), firstHit), 0);
    // Taking the effect away and striking again in the same way shows that the first blow would
    // otherwise have landed.
    target->removeBufAll();
    EXPECT_GT(target->onAttacked(attacker, attacker->getAttackRect(NoDirection), firstHit), 0);
    EXPECT_TRUE(firstHit);
}

TEST_F(UnitFixture, RecoveryRunsEverySecondWhileAlive)
{
    UnitSprite* unit = makeAlive(addLooseUnit()); // vitality 5: 150 HP, 1 HP a second
    unit->setHP(100);
    const int perSecond = unit->getStatManager().getRecoverHP();
    // Sixty steps make one second. After 59 nothing may have changed, and the next one brings the
    // whole second's recovery at once.
    steps(59);
    EXPECT_EQ(unit->getHp(), 100);
    steps(1);
    EXPECT_EQ(unit->getHp(), 100 + perSecond);
    unit->setDie();
    steps(60);
    EXPECT_EQ(unit->getHp(), 0) << "the dead do not recover";
}

TEST_F(UnitFixture, FrameUpdateReachesAttachedEffectsOnly)
{
    UnitSprite* unit = addLooseUnit();
    TestEffect* attached = TestEffect::attach(unit, CHILL_TAG, 0.f, 0.f);
    // Same class as the first effect, but its tag is no effect tag. The tag alone decides whether
    // the tick is passed on.
    TestEffect* stray = TestEffect::attach(unit, 999, 0.f, 0.f);
    unit->updateTick(0.25f);
    EXPECT_FLOAT_EQ(attached->ticked, 0.25f);
    EXPECT_FLOAT_EQ(stray->ticked, 0.f);
}

// --- removal ------------------------------------------------------------------------------

TEST_F(UnitFixture, AnimatedRemovalKillsFadesForASecondThenLeaves)
{
    // The extra reference keeps the unit alive after the world node lets it go, so its parent can
    // still be read at the end.
    const eng::RefPtr<UnitSprite> unit(makeAlive(addLooseUnit()));
    unit->removeSelf(true);
    EXPECT_FALSE(unit->isAlive());
    steps(59);
    // One step before the second is over the unit is dead and partly faded, but still in the
    // world.
    EXPECT_EQ(unit->getParent(), scene->getWorldNode());
    EXPECT_LT(unit->getOpacity(), 255);
    steps(1);
    EXPECT_EQ(unit->getParent(), nullptr);
}

TEST_F(UnitFixture, ImmediateRemovalKeepsTheUnitReadableUntilTheFrameEnds)
{
    UnitSprite* unit = addLooseUnit();
    unit->setTag(321);
    steps(1); // the creation's pool reference is gone: only the world node holds the unit
    unit->removeSelf(false);
    EXPECT_EQ(unit->getParent(), nullptr);
    EXPECT_EQ(unit->getTag(), 321) << "still a valid object for callers up the stack";
    // The frame's end lets go of the last reference, so the raw pointer must not be used after
    // this step.
    steps(1);
}

// --- with pictures: the HP bar and the markers -------------------------------------------

/// An asset root holding stand-in pictures for the bar and marker images a unit loads.
class UnitArtTest : public UnitFixture {
protected:
    void SetUp() override
    {
        UnitFixture::SetUp();
        char pattern[] = "/tmp/units-art-XXXXXX";
        // mkdtemp writes the directory's name over the X characters, so the pattern has to be a
        // writable array. The unique name keeps parallel runs apart.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        const std::filesystem::path images = std::filesystem::path(TB_TEST_FIXTURES) / "tmx/images";
        std::filesystem::create_directories(m_root / "Images");
        // All names get the same picture, so tests tell the images apart by path and not by
        // pixels.
        for (const char* name : {"lifeBarBg.png", "lifeBarBarRed.png", "lifeBarBarGreen.png",
                                 "lifeBarBarOrange.png", "Shadow.png", "CellIndication.png"})
            std::filesystem::copy_file(images / "terrain.png", m_root / "Images" / name);
        m_previousRoot = eng::FileUtils::getAssetRoot();
        eng::FileUtils::setAssetRoot(m_root.string());
        // Textures cached under the earlier root would otherwise be returned in place of the new
        // files. TearDown clears the cache again for the same reason.
        eng::TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override
    {
        eng::FileUtils::setAssetRoot(m_previousRoot);
        eng::TextureCache::getInstance().removeAllTextures();
        std::filesystem::remove_all(m_root);
        UnitFixture::TearDown();
    }
    static std::string barImage(const UnitSprite* unit)
    {
        return unit->getHpBar()->getBar()->getTexture()->getPath();
    }
    [[nodiscard]] const std::filesystem::path& root() const { return m_root; }

  private:
    std::filesystem::path m_root;
    std::string m_previousRoot;
};

TEST_F(UnitArtTest, HpBarShowsHpOfMaxInTheFamilyColour)
{
    UnitSprite* unit = makeAlive(addLooseUnit());
    RatioBarSprite* bar = unit->getHpBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(unit->getChildByTag(UnitSprite::HP_BAR_TAG), bar);
    EXPECT_EQ(bar->getPosition(), eng::Vec2(64.f, 112.f));
    unit->setSkinData(CSkinManager::getSkinData(SkinUser));
    EXPECT_EQ(bar->getPosition(), eng::Vec2(64.f, 83.f)) << "over the skin's head";

    unit->decreaseHp(30, NoAttribute, false);
    // 150 HP less 30 leaves 120 of 150, a ratio of 0.8.
    EXPECT_FLOAT_EQ(bar->getRatio(), 120.f / 150.f);

    unit->setFamilyTag(USER_FAMILY_TAG);
    // The colour follows the family tag and changes on an existing bar, with no need to make the
    // unit again.
    EXPECT_EQ(barImage(unit), "Images/lifeBarBarGreen.png");
    unit->setFamilyTag(FIRST_MONSTER_FAMILY_TAG);
    EXPECT_EQ(barImage(unit), "Images/lifeBarBarRed.png");

    unit->onDie();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(UnitArtTest, BossRecordsGetAnOrangeBarOnTheMonsterSideOthersAThinBar)
{
    TMobData boss;
    boss.isBoss = true;
    boss.skin = CSkinManager::getSkinData(static_cast<SkinID>(3));
    // A copy that differs only in isBoss, so the thinner bar further down can come from nothing
    // else in the record.
    TMobData plain = boss;
    plain.isBoss = false;

    UnitSprite* wildBoss = addLooseUnit();
    wildBoss->setTeam(MonsterTeam);
    wildBoss->setFamilyTag(FIRST_MONSTER_FAMILY_TAG);
    wildBoss->setMobData(&boss, nullptr, true, 1.f, false);
    EXPECT_EQ(barImage(wildBoss), "Images/lifeBarBarOrange.png");
    EXPECT_FLOAT_EQ(wildBoss->getHpBar()->getScaleY(), 1.f);

    UnitSprite* tamedBoss = addLooseUnit();
    tamedBoss->setTeam(UserTeam);
    tamedBoss->setFamilyTag(USER_FAMILY_TAG);
    // The record is still a boss's, but the user's side keeps the green bar. The orange one needs
    // the monster side as well.
    tamedBoss->setMobData(&boss, nullptr, false, 1.f, false);
    EXPECT_EQ(barImage(tamedBoss), "Images/lifeBarBarGreen.png");

    UnitSprite* ordinary = addLooseUnit();
    ordinary->setTeam(MonsterTeam);
    ordinary->setMobData(&plain, nullptr, false, 1.f, false);
    EXPECT_FLOAT_EQ(ordinary->getHpBar()->getScaleY(), 0.6f);
}

TEST_F(UnitArtTest, ASheetTooSmallForItsFramesShowsACheckerFrameAndSaysSo)
{
    // The goblin's (skin 1, every new unit's): its hold sheet 8 x 8, its move sheet whole.
    const std::filesystem::path skins = root() / "Images/skins";
    std::filesystem::create_directories(skins);
    ASSERT_TRUE(writePng((skins / "tx_goblin_hold.png").string(), 8, 8));
    ASSERT_TRUE(writePng((skins / "tx_goblin_move.png").string(), 512, 512));
    UnitSprite* unit = addLooseUnit();
    // Capture begins after the unit is made, so lines logged while creating it do not count
    // towards the single one expected below.
    LogCapture log;
    unit->setForceCommandData({Hold, 0});
    unit->setTick(3);
    unit->setDirection(West);
    unit->updateImage();
    ASSERT_NE(unit->getTexture(), nullptr);
    EXPECT_EQ(unit->getTexture()->getContentSize(), eng::Size(512.f, 512.f))
        << "a checker of the whole sheet";
    EXPECT_EQ(unit->getTexture()->getPixel(256, 256), (eng::Color4B{255, 0, 255, 255}));
    // The checker changes colour after 32 pixels, here from magenta to black.
    EXPECT_EQ(unit->getTexture()->getPixel(256 + 32, 256), (eng::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(unit->getTextureRect(), eng::Rect(256, 256, 128, 128));
    // A second update with the same sheet must not log again, or a bad file would fill the log on
    // every frame.
    unit->updateImage();
    ASSERT_EQ(log.lines().size(), 1u) << "said once";
    EXPECT_NE(log.lines()[0].second.find("'Images/skins/tx_goblin_hold.png' is 8 x 8 pixels, too small"),
              std::string::npos)
        << log.lines()[0].second;

    unit->setForceCommandData({Move, 0});
    unit->updateImage();
    // One bad sheet does not spoil the skin: the move sheet has its full size and is used as it
    // is.
    EXPECT_EQ(unit->getTexture()->getPath(), "Images/skins/tx_goblin_move.png");
}

TEST_F(UnitArtTest, CellMarkerTakesTheTeamColour)
{
    UnitSprite* unit = addLooseUnit();
    // The marker is recognised by its depth of -1 and opacity of 100 together, so a change to
    // either value in UnitSprite has to be made here too. It is looked up again for each check.
    const auto marker = [unit] {
        for (eng::Node* child : unit->getChildren()) {
            if (child->getLocalZOrder() == -1 && child->getOpacity() == 100)
                return child;
        }
        return static_cast<eng::Node*>(nullptr);
    };
    ASSERT_NE(marker(), nullptr);
    unit->setTeam(UserTeam);
    EXPECT_EQ(marker()->getColor(), (eng::Color3B{0, 255, 0}));
    unit->setTeam(MonsterTeam);
    EXPECT_EQ(marker()->getColor(), (eng::Color3B{255, 0, 0}));
    unit->setTeam(Neutral);
    EXPECT_EQ(marker()->getColor(), eng::Color3B::WHITE);
}

} // namespace

namespace {

TEST_F(UnitFixture, HpByRatioIsClampedAndALivingRatioLeavesAtLeastTenHp)
{
    // Vitality 10: 300 HP.
    UnitSprite* unit = makeAlive(addLooseUnit(), TStat(5, 10, 5, 5, 5, 5, 0, 0, 0, 0));
    // Of 300 HP, 0.01 would be 3 and is raised to 10, so a small ratio cannot leave a unit almost
    // dead. Zero and below give 0 without that floor, and 1.5 stops at 300. The last row also
    // shows that HP can be set again from 0.
    const std::vector<std::pair<float, int>> cases = {{0.5f, 150}, {0.1f, 30}, {0.01f, 10}, {0.f, 0}, {-1.f, 0}, {1.5f, 300}};
    for (const auto& [ratio, hp] : cases) {
        unit->setHpByRatio(ratio);
        EXPECT_EQ(unit->getHp(), hp) << ratio;
    }
    unit->setHpByRatio(0.25f);
    EXPECT_FLOAT_EQ(unit->getHpRatio(), 0.25f);
    // This unit was given no stat, so its maximum is 0, and the ratio has to be 0 instead of a
    // division by zero.
    EXPECT_FLOAT_EQ(addLooseUnit()->getHpRatio(), 0.f) << "no maximum, no ratio";
}

} // namespace
