#include <gtest/gtest.h>

#include <optional>

#include "EffectFixture.h"
#include "core/ZOrder.h"
#include "effects/ArrowEffect.h"
#include "effects/FeverFire2Effect.h"
#include "engine/audio/HeadlessAudioEngine.h"

namespace {

constexpr eng::Vec2 P{400.f, 400.f};
constexpr eng::Vec2 AHEAD{432.f, 400.f}; // the hero faces east

struct PlacementCase {
    EffectID id;
    bool onUnit;          ///< a child of the unit, else of the world node
    eng::Vec2 position;   ///< in the unit's frame, or on the map
    int depth;
    eng::Vec2 anchor;
};

std::ostream& operator<<(std::ostream& os, const PlacementCase& c) { return os << CEffectDataManager::getEffectName(c.id); }

class EffectPlacementTest : public EffectFixture, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(EffectPlacementTest, SpawnsWhereItsRowBelongs)
{
    const PlacementCase& c = GetParam();
    UnitSprite* caster = hero(P);
    int damage = 10;
    CEffectDataManager::addEffect(caster, c.id, &damage);

    const std::vector<IEffect*> found = effects(c.id, c.onUnit ? caster : nullptr);
    ASSERT_EQ(found.size(), 1u);
    const IEffect* effect = found[0];
    EXPECT_EQ(effect->getPosition(), c.position);
    EXPECT_EQ(effect->getLocalZOrder(), c.depth);
    EXPECT_EQ(effect->getAnchorPoint(), c.anchor);
    EXPECT_EQ(effect->getOwnerTag(), USER_TAG);
    EXPECT_TRUE(effects(c.id, c.onUnit ? nullptr : caster).empty());
}

const eng::Vec2 MIDDLE{0.5f, 0.5f};
const eng::Vec2 UNIT_ANCHOR{0.5f, 0.3125f};

INSTANTIATE_TEST_SUITE_P(
    Rows, EffectPlacementTest,
    ::testing::Values(PlacementCase{Fever, true, {64.f, 64.f}, -1, {0.5f, 0.5625f}},
                      PlacementCase{FeverFire1Fire, false, P, 101, MIDDLE},
                      PlacementCase{FeverFire2Water, false, AHEAD, 10001, MIDDLE},
                      PlacementCase{AttackSparkWind, true, {64.f, 64.f}, 0, MIDDLE},
                      PlacementCase{ElementHitFire, true, {64.f, 64.f}, 0, MIDDLE},
                      PlacementCase{Teleport, true, {64.f, 32.f}, -1, UNIT_ANCHOR},
                      PlacementCase{Explosion, true, {64.f, 54.f}, 0, MIDDLE},
                      PlacementCase{Invincibility, true, {64.f, 64.f}, 1, MIDDLE},
                      PlacementCase{Burning, true, {64.f, 68.f}, 0, {0.5f, 0.f}}, // the hero is 68 tall
                      PlacementCase{Range1x1, false, AHEAD, 10001, MIDDLE},
                      PlacementCase{BossMark, true, {64.f, 32.f}, -1, UNIT_ANCHOR},
                      PlacementCase{HealCast, false, P, 101, MIDDLE},
                      PlacementCase{Heal, true, {64.f, 54.f}, 0, MIDDLE},
                      PlacementCase{FloorField, false, P, 101, MIDDLE},
                      PlacementCase{AbsorbHp, true, {64.f, 54.f}, 0, MIDDLE}));

TEST_F(EffectFixture, ArrowStartsOneTileAheadAtTheDepthOfItsShooter)
{
    UnitSprite* shooter = hero(P);
    shooter->setDirection(North);
    bool absorbs = true;
    CEffectDataManager::addEffect(shooter, ArrowWater, &absorbs);
    ASSERT_EQ(effects(ArrowWater).size(), 1u);
    auto* arrow = dynamic_cast<ArrowEffect*>(effects(ArrowWater)[0]);
    EXPECT_EQ(arrow->getPosition(), P + eng::Vec2(0.f, 32.f));
    EXPECT_EQ(arrow->getLocalZOrder(), ZORDER_BY_POSITION_Y(P.y));
    EXPECT_EQ(arrow->getDirection(), North);
    EXPECT_FLOAT_EQ(arrow->getRotation(), -90.f);
    EXPECT_EQ(arrow->getDamage(), shooter->getDamage());
    EXPECT_EQ(arrow->getAttribute(), Water);
    EXPECT_FALSE(arrow->isPiercing());
    EXPECT_TRUE(arrow->isHpAbsorbable());
}

TEST_F(EffectFixture, SpawnPlaysTheRowSoundOnce)
{
    auto* audio = dynamic_cast<eng::HeadlessAudioEngine*>(eng::AudioEngine::getShared());
    ASSERT_NE(audio, nullptr);
    audio->clear();
    UnitSprite* caster = hero(P);
    CEffectDataManager::addEffect(caster, Fever, nullptr);
    CEffectDataManager::addEffect(caster, ArrowFire, nullptr);
    CEffectDataManager::addEffect(caster, ArrowWater, nullptr); // a silent row
    ASSERT_EQ(audio->getPlayed().size(), 2u);
    EXPECT_EQ(audio->getPlayed()[0].path, "Sounds/effect_3.mp3");
    EXPECT_EQ(audio->getPlayed()[1].path, "Sounds/effect_6.mp3");
}

TEST_F(EffectFixture, HitSparksTurnAndFlipByTheGameRandomAndMayOverlap)
{
    UnitSprite* target = hero(P);
    seedGameRandom(11);
    const double turn = drawGameRandom() * 360.0;
    const bool flip = rollGameRandom(0.5);
    seedGameRandom(11);
    CEffectDataManager::addEffect(target, HitFire, nullptr);
    CEffectDataManager::addEffect(target, HitFire, nullptr);

    const std::vector<IEffect*> sparks = effects(HitFire, target);
    ASSERT_EQ(sparks.size(), 2u);
    EXPECT_FLOAT_EQ(sparks[0]->getRotation(), static_cast<float>(turn));
    EXPECT_EQ(sparks[0]->isFlippedX(), flip);

    // The explosion draws nothing; other rows replace their previous copy.
    seedGameRandom(11);
    CEffectDataManager::addEffect(target, Explosion, nullptr);
    EXPECT_EQ(drawGameRandom() * 360.0, turn);
    int damage = 10;
    CEffectDataManager::addEffect(target, AttackSparkFire, &damage);
    CEffectDataManager::addEffect(target, AttackSparkFire, &damage);
    EXPECT_EQ(effects(AttackSparkFire, target).size(), 1u);
}

struct MarkerCase {
    Direction facing;
    float rotation;
};

std::ostream& operator<<(std::ostream& os, const MarkerCase& c) { return os << "facing " << c.facing; }

class RangeMarkerTest : public EffectFixture, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(RangeMarkerTest, LiesOneTileAheadTurnedToTheFacing)
{
    UnitSprite* caster = hero(P);
    caster->setDirection(GetParam().facing);
    CEffectDataManager::addEffect(caster, Range3x3, nullptr);
    ASSERT_EQ(effects(Range3x3).size(), 1u);
    EXPECT_EQ(effects(Range3x3)[0]->getPosition(), P + getNextDeltaPositionByDirection(GetParam().facing));
    EXPECT_FLOAT_EQ(effects(Range3x3)[0]->getRotation(), GetParam().rotation);
}

INSTANTIATE_TEST_SUITE_P(Markers, RangeMarkerTest,
                         ::testing::Values(MarkerCase{South, 90.f}, MarkerCase{North, 270.f}, MarkerCase{West, 180.f},
                                           MarkerCase{East, 0.f}));

TEST_F(EffectFixture, CrossBeamCastsFourBeamsOfItsElement)
{
    UnitSprite* caster = hero(P);
    CEffectDataManager::addEffect(caster, CrossBeamBigFire, nullptr);
    const std::vector<IEffect*> beams = effects(FeverFire2BigFire);
    ASSERT_EQ(beams.size(), 4u);
    const Direction order[] = {West, East, South, North};
    for (size_t i = 0; i < beams.size(); ++i) {
        auto* beam = dynamic_cast<FeverFire2Effect*>(beams[i]);
        EXPECT_EQ(beam->getDirection(), order[i]);
        EXPECT_EQ(beam->getPosition(), P + getNextDeltaPositionByDirection(order[i]));
    }
    EXPECT_TRUE(effects(CrossBeamBigFire).empty());
}

struct BeamCase {
    EffectID beam;
    EffectID arrow;
    std::vector<eng::Vec2> arrowsFrom;
    int damage; ///< from strength 10 and fire 10: trunc(× 1.5) or trunc(× 1.75)
};

std::ostream& operator<<(std::ostream& os, const BeamCase& c) { return os << CEffectDataManager::getEffectName(c.beam); }

class FeverBeamTest : public EffectFixture, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(FeverBeamTest, FiresPiercingArrowsOfItsElementOnItsFirstTick)
{
    const BeamCase& c = GetParam();
    TStat stat;
    stat.strength = 10;
    stat.fire = 10;
    UnitSprite* caster = hero(P, stat);
    CEffectDataManager::addEffect(caster, c.beam, nullptr);
    steps(framesOf(c.beam, 1) - 1);
    EXPECT_TRUE(effects(c.arrow).empty());
    steps(1);

    const std::vector<IEffect*> arrows = effects(c.arrow);
    ASSERT_EQ(arrows.size(), c.arrowsFrom.size());
    for (size_t i = 0; i < arrows.size(); ++i) {
        auto* arrow = dynamic_cast<ArrowEffect*>(arrows[i]);
        EXPECT_EQ(arrow->getPosition(), c.arrowsFrom[i]);
        EXPECT_EQ(arrow->getDirection(), East);
        EXPECT_TRUE(arrow->isPiercing());
        EXPECT_FALSE(arrow->isHpAbsorbable());
        EXPECT_EQ(arrow->getDamage(), c.damage);
        EXPECT_EQ(arrow->getOwnerTag(), USER_TAG);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Beams, FeverBeamTest,
    ::testing::Values(BeamCase{FeverFire2, Arrow, {AHEAD}, 15},
                      BeamCase{FeverFire2BigFire, ArrowFire, {AHEAD + eng::Vec2(0.f, 32.f), AHEAD, AHEAD - eng::Vec2(0.f, 32.f)}, 17}));

struct BurstCase {
    EffectID row;
    int reachTiles; ///< how far from the caster the square reaches
    EffectID spark;
    int damage; ///< from strength 4 and wind 6
};

std::ostream& operator<<(std::ostream& os, const BurstCase& c) { return os << CEffectDataManager::getEffectName(c.row); }

class FeverBurstTest : public EffectFixture, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(FeverBurstTest, StrikesItsSquareOnceOnItsFirstTick)
{
    const BurstCase& c = GetParam();
    TStat stat;
    stat.strength = 4;
    stat.wind = 6;
    UnitSprite* caster = hero(P, stat);
    const float edge = 32.f * static_cast<float>(c.reachTiles);
    UnitSprite* inside = monster(P + eng::Vec2(edge, edge));
    UnitSprite* outside = monster(P - eng::Vec2(edge + 32.f, 0.f));
    CEffectDataManager::addEffect(caster, c.row, nullptr);
    steps(framesOf(c.row, 1));
    ASSERT_EQ(scene->attacks.size(), 1u);
    EXPECT_EQ(scene->attacks[0].hitEffect, c.spark);
    EXPECT_EQ(inside->getMaxHp() - inside->getHp(), c.damage);
    EXPECT_EQ(outside->getHp(), outside->getMaxHp());

    steps(framesOf(c.row, 3));
    EXPECT_EQ(scene->attacks.size(), 1u);
    EXPECT_TRUE(effects(c.row).empty());
}

INSTANTIATE_TEST_SUITE_P(Bursts, FeverBurstTest,
                         ::testing::Values(BurstCase{FeverFire1, 1, Hit, 12},
                                           BurstCase{FeverFire1BigWind, 2, HitWind, 30}));

class SpawnsNothingTest : public EffectFixture, public ::testing::WithParamInterface<EffectID> {};

TEST_P(SpawnsNothingTest, SparksAndAilmentsNeedTheBlowsDamage)
{
    UnitSprite* target = hero(P);
    CEffectDataManager::addEffect(target, GetParam(), nullptr);
    EXPECT_TRUE(effects(GetParam(), target).empty());
    int damage = 10;
    CEffectDataManager::addEffect(target, GetParam(), &damage);
    EXPECT_EQ(effects(GetParam(), target).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, SpawnsNothingTest,
                         ::testing::Values(AttackSpark, AttackSparkFire, AttackSparkWater, AttackSparkWind,
                                           ElementHitFire, ElementHitWater, ElementHitWind, Burning, Chill));

TEST_F(EffectFixture, AilmentsSpareTheDeadAndSummonGoesToTheScene)
{
    UnitSprite* caster = hero(P);
    caster->setDie();
    int damage = 10;
    CEffectDataManager::addEffect(caster, Burning, &damage);
    CEffectDataManager::addEffect(caster, Chill, &damage);
    EXPECT_TRUE(effects(Burning, caster).empty());
    EXPECT_TRUE(effects(Chill, caster).empty());

    CEffectDataManager::addEffect(caster, Summon, nullptr);
    ASSERT_EQ(scene->summons.size(), 1u);
    EXPECT_EQ(scene->summons[0], std::make_pair(USER_TAG, Summon));
    EXPECT_TRUE(effects(Summon, caster).empty());
    EXPECT_TRUE(effects(Summon).empty());
}

} // namespace
