/*
 * Checks when and where wild monsters appear, in the real game that the harness launches afresh
 * for each test. Spawns are set off in four ways: by the launch itself, by handing made-up points
 * to `regenMob`, by calling the schedule's callback or letting its time run out, and by warping to
 * another world. Each test then reads the unit manager's list again and compares it with what it
 * held before.
 */
#include "support/GameHarness.h"

#include <algorithm>

#include "core/TRegenMobData.h"
#include "hud/RatioBarSprite.h"
#include "menus/CPopupManager.h"
#include "world/TWarpObject.h"

namespace {

using SpawningScene = GameHarness;

TRegenMobData spawnPoint(int group, int count, float probability, const eng::Vec2& at)
{
    TRegenMobData point;
    point.mobGroupID = group;
    point.mobCount = count;
    point.regenProbability = probability;
    point.position = at;
    return point;
}

// The result is a snapshot: units spawned later are not in it, so the tests call this again after
// each spawn.
std::vector<UnitSprite*> wildUnits(HelloWorld& game) { return game.getUnitManager().getAutoRemovableUnits(); }

/// Every wild monster dies (the new-totem notice closed) and its body is gone.
void killAllWild(HelloWorld& game)
{
    for (UnitSprite* unit : game.getUnitManager().getAutoRemovableUnits()) {
        unit->decreaseHp(unit->getHp(), NoAttribute, false);
        CPopupManager::hideFromExternal();
    }
    // At 60 frames a second this is a little over two seconds. The bodies need frames to go, so
    // the callers assert an empty list only after this.
    GameHarness::step(130);
}

// Hands a made-up warp straight to the game's handler, so the hero need not walk to one. The
// callers read the new world's monsters without stepping a frame.
void goTo(HelloWorld& game, int world, const eng::Vec2& at)
{
    game.getUserDataManager()->setClassLv(50);
    TWarpObject warp;
    warp.worldIdToGo = static_cast<WorldID>(world);
    warp.posToGo = at;
    warp.isEnterable = true;
    game.onGoWarp(warp);
}

TEST_F(SpawningScene, ANewGamesLoadedChunksHaveSpawnedTheirMonstersOnFreeTiles)
{
    const std::vector<UnitSprite*> units = wildUnits(*m_game);
    ASSERT_FALSE(units.empty()) << "the prairie east of the town has goblins";
    for (UnitSprite* unit : units) {
        EXPECT_TRUE(unit->isMonster());
        EXPECT_EQ(unit->getTeam(), MonsterTeam);
        EXPECT_FLOAT_EQ(unit->getHpBar()->getRatio(), 1.f) << "a new monster's bar is full";
        // Asks about walls alone; tiles shared with other monsters are covered by the pairwise
        // comparison below.
        EXPECT_TRUE(m_game->isMovableToPoint_OnlyWallCheck(nullptr, unit->getCoordPosition(), Ground1x1));
        for (const UnitSprite* other : units) {
            if (other != unit) {
                EXPECT_NE(other->getCoordPosition(), unit->getCoordPosition()) << "one monster per tile";
            }
        }
    }
}

TEST_F(SpawningScene, OneSpawnPointIsOneFamilyAndTheNextStartsAnother)
{
    const size_t before = wildUnits(*m_game).size();
    std::vector<TRegenMobData> points = {spawnPoint(0, 3, 1.f, {1200, 600}), spawnPoint(0, 2, 1.f, {1400, 600})};
    m_game->regenMob(eng::Vec2(0, 0), points);
    const std::vector<UnitSprite*> units = wildUnits(*m_game);
    // Probability 1 makes the counts exact: 3 + 2 = 5. An ASSERT, because the lines below index up
    // to before + 4.
    ASSERT_EQ(units.size(), before + 5);
    // New units stand at the end of the list in spawn order: before to before + 2 come from the
    // first point, before + 3 and before + 4 from the second.
    EXPECT_EQ(units[before]->getFamilyTag(), units[before + 2]->getFamilyTag());
    EXPECT_NE(units[before + 2]->getFamilyTag(), units[before + 3]->getFamilyTag());
    EXPECT_EQ(units[before + 3]->getFamilyTag(), units[before + 4]->getFamilyTag());
}

TEST_F(SpawningScene, ABossOrAnOnlyOneKindWaitsUntilTheLastOneFell)
{
    // Group 2 brings its chieftain (a boss) with every draw; group 10 yellow slimes, one alive at most.
    std::vector<TRegenMobData> points = {spawnPoint(2, 0, 0.f, {1200, 600}), spawnPoint(2, 0, 0.f, {1300, 600}),
                                         spawnPoint(10, 3, 1.f, {1400, 600})};
    m_game->regenMob(eng::Vec2(0, 0), points);
    auto countOf = [&](int mob) {
        const std::vector<UnitSprite*> units = wildUnits(*m_game);
        return std::count_if(units.begin(), units.end(), [mob](const UnitSprite* unit) {
            // The dead must be left out: no frame is stepped after the kill below, so a fallen
            // chieftain may still be listed.
            return unit->isAlive() && unit->getMobData()->mobID == mob;
        });
    };
    // Two points drew group 2 in the same call, yet the second found the first one's chieftain
    // alive.
    EXPECT_EQ(countOf(2), 1);
    EXPECT_EQ(countOf(10), 1);
    for (UnitSprite* unit : wildUnits(*m_game)) {
        if (unit->getMobData()->mobID == 2)
            unit->decreaseHp(unit->getHp(), NoAttribute, false);
    }
    m_game->regenMob(eng::Vec2(0, 0), points);
    EXPECT_EQ(countOf(2), 1) << "a new chieftain once the old one is dead";
}

TEST_F(SpawningScene, AChunkWithFourLiveMonstersGetsNoneOnTheSchedule)
{
    // The schedule runs the spawn points of every loaded chunk unless four or more live there.
    killAllWild(*m_game);
    ASSERT_TRUE(wildUnits(*m_game).empty());
    m_game->mobRegenScheduleCallback(60.f);
    const size_t afterFirst = wildUnits(*m_game).size();
    // With fewer than four monsters the second call could rightly spawn more, and the equality
    // below would test nothing.
    ASSERT_GE(afterFirst, 4u) << "the chunk east of the town has spawn points";
    m_game->mobRegenScheduleCallback(60.f);
    EXPECT_EQ(wildUnits(*m_game).size(), afterFirst);
}

TEST_F(SpawningScene, TheRegenerationRunsEveryMinute)
{
    killAllWild(*m_game);
    ASSERT_TRUE(wildUnits(*m_game).empty());
    const int frame = int(eng::Director::getInstance()->getTotalFrames());
    // Read after `killAllWild`, whose own 130 steps count too. At frame 400 this steps 3600 - 400
    // - 2 = 3198 frames, up to frame 3598; the 200 that follow cross the minute, with room for a
    // timer that started later than the frame count.
    step(60 * 60 - frame % 3600 - 2); // just before the first minute since the scene started
    bool spawnedEarly = !wildUnits(*m_game).empty();
    step(200);
    EXPECT_FALSE(spawnedEarly);
    EXPECT_FALSE(wildUnits(*m_game).empty());
}

TEST_F(SpawningScene, EveryMonsterOfTheSecondFloorIsAMiddleBossOfRatioTwo)
{
    goTo(*m_game, 2, {1008, 1008});
    const std::vector<UnitSprite*> units = wildUnits(*m_game);
    ASSERT_FALSE(units.empty());
    for (const UnitSprite* unit : units) {
        if (unit->isBoss())
            continue;
        EXPECT_TRUE(unit->isMiddleBoss()) << unit->getMobData()->nameEN;
        EXPECT_FLOAT_EQ(unit->getMiddleBossRatio(), 2.f);
        EXPECT_EQ(unit->getColor(), (eng::Color3B{255, 150, 150}));
    }
    // Back in the first world the same check must fail, so the rank comes from the floor and does
    // not stick to later spawns.
    goTo(*m_game, 1, {1008, 1008});
    for (const UnitSprite* unit : wildUnits(*m_game))
        EXPECT_FALSE(unit->isMiddleBoss());
}

} // namespace
