#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "EffectFixture.h"
#include "effects/ArrowEffect.h"
#include "effects/FlooringEffect.h"

namespace {

constexpr eng::Vec2 P{400.f, 400.f};

eng::Vec2 tilesEast(const eng::Vec2& from, int tiles) { return from + eng::Vec2(32.f * static_cast<float>(tiles), 0.f); }

/// A blow that covers one unit's tile, for checking what stops hits.
struct TileBlow : IAttackable {
    eng::Rect rect;
    eng::Rect getAttackRect(Direction) override { return rect; }
    UnitTeam getTeam() override { return UserTeam; }
    int getDamage() override { return 10; }
    Attribute getAttribute() override { return NoAttribute; }
};

TEST_F(EffectFixture, ArrowSpawnedInsideAWallGoesOnItsFirstTickWithoutAttacking)
{
    UnitSprite* target = monster(P);
    scene->walls.push_back(P);
    CEffectDataManager::addArrowEffect(Arrow, USER_TAG, East, UserTeam, 10, P, false, false, false);
    steps(framesOf(Arrow, 1) - 1);
    ASSERT_EQ(effects(Arrow).size(), 1u);
    steps(1);
    EXPECT_TRUE(effects(Arrow).empty());
    EXPECT_TRUE(scene->attacks.empty());
    EXPECT_EQ(target->getHp(), target->getMaxHp());
}

struct PierceCase {
    const char* name;
    bool piercing;
    int nearLoss, farLoss; ///< HP lost by the monsters 3 and 5 tiles ahead of the start
    int lastFrameSeen;     ///< the last frame the arrow is still on the map
};

std::ostream& operator<<(std::ostream& os, const PierceCase& c) { return os << c.name; }

class ArrowPierceTest : public EffectFixture, public ::testing::WithParamInterface<PierceCase> {};

TEST_P(ArrowPierceTest, StopsAtItsFirstHitUnlessPiercingAndCountsOneCombo)
{
    const PierceCase& c = GetParam();
    UnitSprite* near = monster(tilesEast(P, 2));
    UnitSprite* far = monster(tilesEast(P, 4));
    CEffectDataManager::addArrowEffect(Arrow, USER_TAG, East, UserTeam, 10, P, c.piercing, false, false);

    steps(c.lastFrameSeen);
    EXPECT_EQ(effects(Arrow).size(), 1u);
    steps(1);
    EXPECT_TRUE(effects(Arrow).empty());

    EXPECT_EQ(near->getMaxHp() - near->getHp(), c.nearLoss);
    EXPECT_EQ(far->getMaxHp() - far->getHp(), c.farLoss);
    EXPECT_EQ(scene->combo, 1);
    const auto countedHits = std::count_if(scene->attacks.begin(), scene->attacks.end(),
                                           [](const FakeBattleScene::AttackCall& a) { return a.countCombo && a.hits > 0; });
    EXPECT_EQ(countedHits, 1);
}

// The arrow strikes the tile it is on and the one behind, so a piercing arrow meets each
// unit on two ticks. It reaches the near monster on its third tick (frame 9).
INSTANTIATE_TEST_SUITE_P(Arrows, ArrowPierceTest,
                         ::testing::Values(PierceCase{"NonPiercing", false, 10, 0, 8},
                                           PierceCase{"Piercing", true, 20, 20, 41}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReachCase {
    EffectID row;
    int tiles;
};

std::ostream& operator<<(std::ostream& os, const ReachCase& c) { return os << CEffectDataManager::getEffectName(c.row); }

class ArrowReachTest : public EffectFixture, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(ArrowReachTest, HitsTheLastTileOfItsReachAndNotTheNext)
{
    const ReachCase& c = GetParam();
    UnitSprite* inReach = monster(tilesEast(P, c.tiles));
    UnitSprite* beyond = monster(tilesEast(P, c.tiles + 1));
    // A shot from P starts one tile ahead; piercing, so the first hit does not stop it.
    CEffectDataManager::addArrowEffect(c.row, USER_TAG, East, UserTeam, 10, P, true, true, false);
    steps(framesOf(c.row, 15));
    EXPECT_TRUE(effects(c.row).empty());
    EXPECT_LT(inReach->getHp(), inReach->getMaxHp());
    EXPECT_EQ(beyond->getHp(), beyond->getMaxHp());
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowReachTest,
                         ::testing::Values(ReachCase{Arrow, 13}, ReachCase{ArrowNone, 13}, ReachCase{ArrowFire, 9},
                                           ReachCase{ArrowWater, 9}, ReachCase{ArrowWind, 9}));

class ArrowAbsorptionTest : public EffectFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ArrowAbsorptionTest, TheShooterHealsOnlyFromAbsorbingArrows)
{
    TStat stat;
    stat.hpAbsorb = 50;
    UnitSprite* shooter = hero(P, stat); // strength 5: damage 10
    shooter->setHP(shooter->getMaxHp() - 40);
    monster(tilesEast(P, 3));
    bool absorbs = GetParam();
    CEffectDataManager::addEffect(shooter, Arrow, &absorbs);
    steps(framesOf(Arrow, 3));
    EXPECT_EQ(shooter->getMaxHp() - shooter->getHp(), absorbs ? 35 : 40);
    EXPECT_EQ(effects(AbsorbHp, shooter).size(), absorbs ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowAbsorptionTest, ::testing::Bool());

struct BurnCase {
    int blowDamage;
    int burn;
};

std::ostream& operator<<(std::ostream& os, const BurnCase& c) { return os << "blow " << c.blowDamage; }

class BurningTest : public EffectFixture, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurningTest, BurnsAFifthOfTheBlowOnEveryFourthTickFromTheFirst)
{
    TStat stat;
    stat.vitality = 100;
    UnitSprite* target = monster(P, stat);
    int damage = GetParam().blowDamage;
    CEffectDataManager::addEffect(target, Burning, &damage);

    std::vector<int> burnTicks;
    const int frames = framesOf(Burning, 1);
    for (int tick = 1; tick <= 40; ++tick) {
        const size_t before = damagesShownOn(target->getTag()).size();
        steps(frames);
        if (damagesShownOn(target->getTag()).size() > before)
            burnTicks.push_back(tick);
        if (tick == 1) {
            EXPECT_EQ(target->getMaxHp() - target->getHp(), GetParam().burn);
        }
    }
    EXPECT_EQ(burnTicks, (std::vector<int>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37}));
    EXPECT_EQ(damagesShownOn(target->getTag()), std::vector<int>(10, GetParam().burn));
    EXPECT_TRUE(effects(Burning, target).empty()) << "40 ticks: the flames are out";
}

INSTANTIATE_TEST_SUITE_P(Burning, BurningTest, ::testing::Values(BurnCase{12, 5}, BurnCase{40, 8}));

TEST_F(EffectFixture, BurningSparesAnOwnerThatDiedOrIsNotOnTheMap)
{
    UnitSprite* dying = monster(P);
    UnitSprite* stranger = addLooseUnit(tilesEast(P, 3)); // alive, but the registry does not know it
    makeAlive(stranger);
    stranger->setTag(150);
    int damage = 40;
    CEffectDataManager::addEffect(dying, Burning, &damage);
    CEffectDataManager::addEffect(stranger, Burning, &damage);

    steps(framesOf(Burning, 1));
    ASSERT_EQ(damagesShownOn(dying->getTag()).size(), 1u);
    dying->setDie();
    steps(framesOf(Burning, 38));
    EXPECT_EQ(damagesShownOn(dying->getTag()).size(), 1u);
    EXPECT_TRUE(damagesShownOn(stranger->getTag()).empty());
    EXPECT_EQ(stranger->getHp(), stranger->getMaxHp());
    // Unburnt, the effects still run out their life.
    EXPECT_EQ(effects(Burning, dying).size(), 1u);
    EXPECT_EQ(effects(Burning, stranger).size(), 1u);
    steps(framesOf(Burning, 1));
    EXPECT_TRUE(effects(Burning, dying).empty());
    EXPECT_TRUE(effects(Burning, stranger).empty());
}

/// (column, row) of each floor tile on the world node within the 7 × 7 grid around P.
std::set<std::pair<int, int>> floorTiles(const std::vector<IEffect*>& tiles)
{
    std::set<std::pair<int, int>> cells;
    for (const IEffect* tile : tiles) {
        const eng::Vec2 offset = tile->getPosition() - (P - eng::Vec2(96.f, 96.f));
        cells.emplace(static_cast<int>(offset.x / 32.f), static_cast<int>(offset.y / 32.f));
    }
    return cells;
}

class FloorFieldTest : public EffectFixture, public ::testing::WithParamInterface<bool> {
protected:
    /// Seeds the game's generator so that the next field draws `parity` first.
    static void seedForFirstParity(bool parity)
    {
        for (long seed = 1; seed < 100; ++seed) {
            seedGameRandom(seed);
            if (rollGameRandom(0.5) == parity) {
                seedGameRandom(seed);
                return;
            }
        }
        FAIL() << "no seed draws " << parity;
    }
};

TEST_P(FloorFieldTest, TwoWavesNineTicksApartLayTheTwoColoursOfTheCheckerboard)
{
    const bool firstParity = GetParam();
    UnitSprite* caster = hero(P);
    seedForFirstParity(firstParity);
    CEffectDataManager::addEffect(caster, FloorFieldWind, nullptr);
    auto* field = dynamic_cast<FlooringEffect*>(effects(FloorFieldWind).at(0));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getFirstParity(), firstParity);

    const int tick = framesOf(FloorFieldWind, 1);
    steps(tick);
    const std::set<std::pair<int, int>> first = floorTiles(effects(FloorTileWind));
    steps(tick * 9 - 1);
    EXPECT_TRUE(effects(FloorTileWind).empty()) << "the first wave is gone and the second not yet laid";
    steps(1);
    const std::set<std::pair<int, int>> second = floorTiles(effects(FloorTileWind));

    const int p = firstParity ? 1 : 0;
    EXPECT_EQ(first.size(), firstParity ? 24u : 25u);
    EXPECT_EQ(first.size() + second.size(), 49u);
    for (const auto& [column, row] : first)
        EXPECT_EQ((column + row + p) % 2, 0) << column << ", " << row;
    for (const auto& [column, row] : second)
        EXPECT_EQ((column + row + p) % 2, 1) << column << ", " << row;
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorFieldTest, ::testing::Bool());

struct FloorTileCase {
    EffectID row;
    int damage; ///< from strength 7, fire 4, water 6, wind 8
};

std::ostream& operator<<(std::ostream& os, const FloorTileCase& c)
{
    return os << CEffectDataManager::getEffectName(c.row);
}

class FloorTileTest : public EffectFixture, public ::testing::WithParamInterface<FloorTileCase> {};

// The plain tile too: its row says 4 ticks, but a tile lives to blaze.
TEST_P(FloorTileTest, BlazesOnceOnItsSeventhTickAndGoesOnItsEighth)
{
    const FloorTileCase& c = GetParam();
    TStat tough;
    tough.vitality = 20;
    UnitSprite* target = monster(P, tough);
    TStat caster;
    caster.strength = 7;
    caster.fire = 4;
    caster.water = 6;
    caster.wind = 8;
    CEffectDataManager::addFlooringNode(c.row, USER_TAG, UserTeam, caster, P);
    const int tick = framesOf(c.row, 1);

    steps(tick * 7 - 1);
    EXPECT_TRUE(scene->attacks.empty());
    const int hpBefore = target->getHp();
    steps(1);
    ASSERT_EQ(scene->attacks.size(), 1u);
    EXPECT_EQ(scene->attacks[0].hitEffect, Explosion);
    EXPECT_EQ(hpBefore - target->getHp(), c.damage);
    ASSERT_EQ(effects(c.row).size(), 1u);
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(effects(c.row)[0])->getTexture()->getPath(),
              "Images/effects/flooringFireNode_fire.png");

    steps(tick - 1);
    EXPECT_EQ(effects(c.row).size(), 1u);
    steps(1);
    EXPECT_TRUE(effects(c.row).empty());
    EXPECT_EQ(scene->attacks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorTileTest,
                         ::testing::Values(FloorTileCase{FloorTile, 21}, FloorTileCase{FloorTileFire, 20},
                                           FloorTileCase{FloorTileWater, 30}, FloorTileCase{FloorTileWind, 40}));

TEST_F(EffectFixture, HealCastHurtsOnlyUndeadEnemiesThenHealsItsSide)
{
    TStat stat;
    stat.wind = 10; // heals 20, hurts the undead for 40
    UnitSprite* caster = hero(P, stat);
    UnitSprite* undead = monster(P + eng::Vec2(64.f, 0.f));
    undead->setSkinData(CSkinManager::getSkinData(static_cast<SkinID>(7)));
    ASSERT_TRUE(undead->isUndeadType());
    UnitSprite* living = monster(P - eng::Vec2(64.f, 0.f));

    CEffectDataManager::addEffect(caster, HealCast, nullptr);
    steps(framesOf(HealCast, 3) - 1);
    EXPECT_TRUE(scene->attacks.empty());
    EXPECT_TRUE(scene->heals.empty());
    steps(1);

    EXPECT_EQ(undead->getMaxHp() - undead->getHp(), 40);
    EXPECT_EQ(living->getHp(), living->getMaxHp());
    ASSERT_EQ(scene->attacks.size(), 1u);
    EXPECT_EQ(scene->attacks[0].hitEffect, Heal);
    ASSERT_EQ(scene->heals.size(), 1u);
    EXPECT_EQ(scene->heals[0].team, UserTeam);
    EXPECT_EQ(scene->heals[0].amount, 20);
    EXPECT_EQ(scene->heals[0].rect, eng::Rect(P.x - 175.f, P.y - 175.f, 350.f, 350.f));
}

TEST_F(EffectFixture, ShieldBlocksHitsForItsLifeAndASecondSpawnRestartsIt)
{
    UnitSprite* bearer = monster(P);
    TileBlow blow;
    const eng::Rect tile = bearer->getGroundRect();
    blow.rect = {tile.origin.x + 1.f, tile.origin.y + 1.f, 30.f, 30.f};
    CEffectDataManager::addEffect(bearer, Invincibility, nullptr);
    const int half = framesOf(Invincibility, 10);

    EXPECT_EQ(scene->units.onAttack(&blow, NoEffect), 0);
    steps(half);
    CEffectDataManager::addEffect(bearer, Invincibility, nullptr);
    EXPECT_EQ(effects(Invincibility, bearer).size(), 1u);
    steps(half * 2 - 1); // past the first shield's end
    EXPECT_EQ(effects(Invincibility, bearer).size(), 1u);
    EXPECT_EQ(scene->units.onAttack(&blow, NoEffect), 0);
    EXPECT_EQ(bearer->getHp(), bearer->getMaxHp());
    steps(1);
    EXPECT_TRUE(effects(Invincibility, bearer).empty());
    EXPECT_EQ(scene->units.onAttack(&blow, NoEffect), 1);
}

TEST_F(EffectFixture, FeverAuraBlinksOnceLessThanFiveSecondsAreLeft)
{
    UnitSprite* bearer = hero(P);
    CEffectDataManager::addEffect(bearer, Fever, nullptr);
    IEffect* aura = effects(Fever, bearer).at(0);
    // 240 ticks of 0.25 s: on tick 220 five seconds are left, on tick 221 less.
    steps(framesOf(Fever, 220));
    EXPECT_EQ(aura->getNumberOfRunningActions(), 1u) << "only its tick timer";
    steps(framesOf(Fever, 1));
    EXPECT_EQ(aura->getNumberOfRunningActions(), 2u) << "the tick timer and the blinking";
}

struct DelayCase {
    const char* name;
    std::vector<EffectID> ailments;
    float attackDelay, moveDelay; ///< the hero's skin: 0.17 and 0.22
};

std::ostream& operator<<(std::ostream& os, const DelayCase& c) { return os << c.name; }

class EffectDelayTest : public EffectFixture, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(EffectDelayTest, ChillSlowsAndTheFeverAuraQuickensWithinTheClamps)
{
    UnitSprite* unit = hero(P);
    int damage = 10;
    for (const EffectID id : GetParam().ailments)
        CEffectDataManager::addEffect(unit, id, &damage);
    EXPECT_FLOAT_EQ(unit->getAttackDelay(), GetParam().attackDelay);
    EXPECT_FLOAT_EQ(unit->getMoveDelay(), GetParam().moveDelay);
}

INSTANTIATE_TEST_SUITE_P(Delays, EffectDelayTest,
                         ::testing::Values(DelayCase{"Chill", {Chill}, 0.5f, 0.72f},
                                           DelayCase{"FeverAura", {Fever}, 0.1f, 0.22f},
                                           DelayCase{"Both", {Chill, Fever}, 0.5f, 0.72f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectFixture, ChillWearsOffWithItsLife)
{
    UnitSprite* unit = hero(P);
    int damage = 10;
    CEffectDataManager::addEffect(unit, Chill, &damage);
    steps(framesOf(Chill, 40) - 1);
    EXPECT_FLOAT_EQ(unit->getMoveDelay(), 0.72f);
    steps(1);
    EXPECT_FLOAT_EQ(unit->getAttackDelay(), 0.17f);
    EXPECT_FLOAT_EQ(unit->getMoveDelay(), 0.22f);
}

} // namespace
