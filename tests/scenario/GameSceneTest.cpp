/*
 * Plays scripted input into a running game and checks, frame by frame, where the hero, camera, map
 * chunks and command ticks end up. A test usually aligns on a tick boundary with
 * framesUntilTickChanges(), sends keys with press() and release(), then counts frames to the next
 * tick. Commands react inside press(), before a frame runs, while the sprite and the camera catch
 * up as frames pass. Positions are world units with y growing upward, on 32-unit tiles whose
 * centres lie at 16, 48, 80 and so on. Wall and warp checks depend on which 1024-unit chunks
 * placeHero() has brought in.
 */
#include "support/GameHarness.h"

#include <algorithm>
#include <functional>

#include "catalogs/CMobDataManager.h"
#include "core/ZOrder.h"
#include "dev/commands/DevCommands.h"
#include "dev/dump/StateDump.h"
#include "engine/scene/Sprite.h"
#include "engine/tmx/TmxMapNode.h"
#include "menus/CPopupManager.h"
#include "support/MiniJson.h"
#include "world/TWarpObject.h"

namespace {

using GameScene = GameHarness;

// Gives the column and row of each map chunk under the world node. A child counts only if it has
// tag 1 and is a TmxMapNode, so other children are passed over. A chunk at x = 2048, y = 0 becomes
// {2, 0}.
std::vector<std::pair<int, int>> loadedChunks(HelloWorld& game)
{
    std::vector<std::pair<int, int>> chunks;
    for (eng::Node* child : game.getWorldNode()->getChildren())
        if (child->getTag() == 1 && dynamic_cast<eng::TmxMapNode*>(child))
            chunks.emplace_back(int(child->getPositionX()) / 1024, int(child->getPositionY()) / 1024);
    // Sorted so that the expected lists do not depend on the order in which chunks were added.
    std::sort(chunks.begin(), chunks.end());
    return chunks;
}

TEST_F(GameScene, ANewGameStandsOnThePrairieResurrectionPoint)
{
    EXPECT_EQ(m_game->getNowWorldID(), 0);
    EXPECT_EQ(hero().getCoordPosition(), eng::Vec2(336, 528));
    EXPECT_EQ(hero().getPosition(), eng::Vec2(336, 528));
    EXPECT_TRUE(hero().isAlive());
    EXPECT_EQ(hero().getNowCommandData(), Hold);
    EXPECT_FALSE(m_game->getPet1Unit()->isVisible());
    // The 640-wide view around x = 336 spans 16 to 656, inside chunk 0, yet the block holds two
    // columns, which is why the loaded area is 2048 wide.
    EXPECT_EQ(loadedChunks(*m_game), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}}));
    EXPECT_EQ(m_game->getMapManager().getloadedTmxRect(), eng::Rect(0, 0, 2048, 1024));
    step();
    // The root node moves opposite to the hero to keep him at the view's centre (320, 180): here
    // it stands at (-16, -348).
    EXPECT_EQ(m_game->getPositionOfRootNodeOfWorld(), eng::Vec2(320 - 336, 180 - 528));
}

TEST_F(GameScene, CameraKeepsTheHeroCentredUntilTheWorldEdge)
{
    // Each pair is a hero position and the root position it must give. The prairie is 5120 by 1024
    // and the view 640 by 360, so the root stays within -4480..0 and -664..0. For (5100, 1000)
    // centring alone would give (-4780, -820), which is held at (-4480, -664).
    const std::vector<std::pair<eng::Vec2, eng::Vec2>> cases = {
        {{16, 16}, {0, 0}},
        {{5100, 1000}, {-4480, -664}},
        {{330.7f, 200.2f}, {-10, -20}}, // truncated before it is subtracted
        {{2500, 500}, {320 - 2500, 180 - 500}},
    };
    for (const auto& [heroAt, worldNodeAt] : cases) {
        m_game->setViewpointCenter(heroAt);
        EXPECT_EQ(m_game->getPositionOfRootNodeOfWorld(), worldNodeAt) << heroAt;
    }
}

TEST_F(GameScene, UnitsDrawLowerRowsOverHigherOnes)
{
    // The expected depths fit 9999 - y / 32 with the fraction dropped after the subtraction: 1040
    // / 32 = 32.5 leaves 9966.5, so 9966. Dividing to a whole number first would give 9967.
    for (const auto& [y, depth] : std::vector<std::pair<float, int>>{{0, 9999}, {1040, 9966}, {3056, 9903}})
        EXPECT_EQ(ZORDER_BY_POSITION_Y(y), depth) << y;
    hero().setCoordPositionAndAutoSetZOrder(eng::Vec2(336, 1040));
    EXPECT_EQ(hero().getLocalZOrder(), 9966);
}

TEST_F(GameScene, HoldingTicksEveryHalfSecond)
{
    framesUntilTickChanges(); // align on a tick boundary
    // Half a second at 60 frames a second is exactly 30 frames, so no remainder carries over and
    // the second count must match the first.
    EXPECT_EQ(framesUntilTickChanges(), 30);
    EXPECT_EQ(framesUntilTickChanges(), 30);
}

// Follows two steps made with one held key. The logical position jumps to the target tile when a
// step starts, while the sprite needs the whole step to get there, so the two differ by up to a
// tile in between.
TEST_F(GameScene, AStepGlidesOneTileOverTheMoveDelay)
{
    framesUntilTickChanges();
    const eng::Vec2 start = hero().getCoordPosition();
    press(eng::KeyCode::Right);
    EXPECT_EQ(hero().getNowCommandData(), Move) << "a step cuts the hold short";
    EXPECT_EQ(hero().getCoordPosition(), start + eng::Vec2(32, 0)) << "the logical position moves at once";
    EXPECT_EQ(hero().getDirection(), East);
    const int moveFrames = framesUntilTickChanges();
    // 0.22 s of the hero's skin is 13.2 frames: the glide ends on the 14th.
    EXPECT_EQ(moveFrames, 14);
    EXPECT_EQ(hero().getPosition(), start + eng::Vec2(32, 0)) << "the sprite arrives when the step ends";
    // The key is still down when the first step ends, so the second one has already begun: the
    // logical position is a tile ahead of the sprite checked above.
    EXPECT_EQ(hero().getCoordPosition(), start + eng::Vec2(64, 0)) << "holding the key walks on";
    release(eng::KeyCode::Right);
    EXPECT_EQ(hero().getNowCommandData(), Move) << "a release waits for the step to end";
    framesUntilTickChanges();
    EXPECT_EQ(hero().getNowCommandData(), Hold);
    EXPECT_EQ(hero().getCoordPosition(), start + eng::Vec2(64, 0));
}

/// A way of putting the hero on another tile at once, and the tile he lands on.
struct PlacementCase {
    const char* name;
    std::function<void(HelloWorld&)> place;
    eng::Vec2 lands;
};

// A placement in the middle of a step must also end the glide, otherwise the sprite and camera
// would finish on the old step's tile. Each case starts at (336, 528) and steps towards (368,
// 528), so neither landing tile is the one the step was heading for.
TEST_F(GameScene, AHeroPutElsewhereMidStepIsDrawnDumpedAndFilmedWhereHeLands)
{
    const std::vector<PlacementCase> cases = {
        {"the return stone", [](HelloWorld& game) { game.onUseItem(ItemReturnStone); }, {336, 528}},
        {"a dev teleport",
         [](HelloWorld& game) {
             EXPECT_EQ(runDevCommand(&game, {"teleport", "0", "336", "560"}), "");
         },
         {336, 560}},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        placeHero({336, 528});
        framesUntilTickChanges();
        press(eng::KeyCode::Right);
        step(3);
        // Guards the setup: if the sprite had already caught up, the placement would not interrupt
        // anything and the checks below would prove nothing.
        ASSERT_NE(hero().getPosition(), hero().getCoordPosition()) << "mid-step";
        c.place(*m_game);
        // Released before the long wait, since a key still held would walk the hero off the
        // landing tile.
        release(eng::KeyCode::Right);
        step(60); // long past the end of the interrupted step

        // The dump carries the logical position as x and y and the sprite's as drawX and drawY, so
        // a sprite left behind shows up as a mismatch between the two pairs.
        const auto dump = minijson::parse(dumpGameState(*m_game));
        ASSERT_TRUE(dump);
        const minijson::Value& dumped = (*dump)["hero"];
        EXPECT_EQ(eng::Vec2(float(dumped["x"].number), float(dumped["y"].number)), c.lands);
        EXPECT_EQ(eng::Vec2(float(dumped["drawX"].number), float(dumped["drawY"].number)), c.lands)
            << "the sprite stands where the hero is";
        EXPECT_EQ(m_game->getPositionOfRootNodeOfWorld(), eng::Vec2(320, 180) - c.lands)
            << "the camera is on him";
        EXPECT_EQ(hero().getNowCommandData(), Hold);
        // A result of -1 stands for a tick that did not change, which would mean the placement had
        // stalled the hero's command timer.
        EXPECT_NE(framesUntilTickChanges(), -1) << "his ticks go on";
    }
}

TEST_F(GameScene, AnAttackQueuedDuringAStepStartsAtItsEndAndLandsOnTheFourthTick)
{
    framesUntilTickChanges();
    press(eng::KeyCode::Right);
    // Released at once so that a single step is taken; with the key held, another step would
    // compete with the queued attack.
    release(eng::KeyCode::Right);
    step(3);
    press(eng::KeyCode::A);
    EXPECT_EQ(hero().getNowCommandData(), Move) << "the step is not cut short";
    EXPECT_EQ(hero().getNextCommandData(), Attack);
    // Three of the step's 14 frames have passed, so 11 remain. Queuing the attack must neither
    // shorten nor restart them.
    EXPECT_EQ(framesUntilTickChanges(), 11) << "the rest of the step's 14 frames";
    EXPECT_EQ(hero().getNowCommandData(), Attack);
    EXPECT_EQ(hero().getTick(), 1);
    // The step's 13.2 frames ended on the 14th and the attack starts 0.8 frame in: its ticks of
    // 10.2 frames end 10 frames apart, the fourth on frame 54 = 0.22 s + 4 x 0.17 s.
    std::vector<int> tickFrames;
    // The attack is already on tick 1, so three changes lead to tick 4. Counted from the step's
    // start they fall at 23.4, 33.6 and 43.8 frames, seen on frames 24, 34 and 44.
    for (int tick = 2; tick <= 4; ++tick)
        tickFrames.push_back(framesUntilTickChanges());
    EXPECT_EQ(tickFrames, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(hero().getTick(), 4) << "the blow";
    release(eng::KeyCode::A);
    EXPECT_EQ(hero().getNowCommandData(), Attack) << "an attack plays its four frames";
    EXPECT_EQ(framesUntilTickChanges(), 10);
    EXPECT_EQ(hero().getNowCommandData(), Hold);
}

// Contrasts with the queued attack: here the key cuts a running hold short, so the time that hold
// had gathered must be thrown away and not shorten the first attack tick.
TEST_F(GameScene, PressingAttackWhileHoldingStartsAtOnceAndAfresh)
{
    // A step ends 0.8 frame past its 13.2, and the hold after it starts with that.
    framesUntilTickChanges();
    press(eng::KeyCode::Right);
    release(eng::KeyCode::Right);
    framesUntilTickChanges();
    ASSERT_EQ(hero().getNowCommandData(), Hold);
    step(5);
    press(eng::KeyCode::A);
    EXPECT_EQ(hero().getNowCommandData(), Attack);
    EXPECT_EQ(hero().getTick(), 1);
    EXPECT_EQ(framesUntilTickChanges(), 11) << "a tick cut into carries nothing: 10.2 frames end on the 11th";
}

/// A walkable tile of world 0 with a wall tile to its east, searched near the start.
std::optional<eng::Vec2> findTileBesideAWall(CTmxManager& map)
{
    // The column bound stops at x = 2000, so the tile to the east, at 2032, is still inside the
    // two loaded chunks. Past them the wall test answers false, and the edge of the loaded area
    // would pass for a wall.
    for (float y = 16; y < 1024; y += 32)
        for (float x = 16; x < 2048 - 32; x += 32)
            if (map.isMovableToPoint({eng::Vec2(x, y)}) && !map.isMovableToPoint({eng::Vec2(x + 32, y)}))
                return eng::Vec2(x, y);
    return std::nullopt;
}

// A blocked step keeps the logical position but still takes the full 14 frames, so walking against
// a wall has the same rhythm as walking freely.
TEST_F(GameScene, AStepIntoAWallCostsAMoveDelayInPlace)
{
    const auto tile = findTileBesideAWall(m_game->getMapManager());
    ASSERT_TRUE(tile) << "world 0's first chunks have walls";
    placeHero(*tile);
    framesUntilTickChanges();
    press(eng::KeyCode::Right);
    EXPECT_EQ(hero().getCoordPosition(), *tile);
    EXPECT_EQ(framesUntilTickChanges(), 14);
    EXPECT_EQ(hero().getCoordPosition(), *tile);
    EXPECT_EQ(hero().getNowCommandData(), Move) << "it keeps walking against the wall";
}

// A hundred ticks expose a lost remainder that one tick hides: steps rounded up one by one would
// take 1400 frames instead of 100 x 13.2 = 1320, and attacks 1100 instead of 1020.
TEST_F(GameScene, TicksKeepTheirLengthsOverAHundred)
{
    // Each tick starts where the one before overshot, so 100 ticks take 100 lengths, rounded up
    // to the frame, whatever a single tick rounds to. The step walks into a wall, in place.
    const auto wall = findTileBesideAWall(m_game->getMapManager());
    ASSERT_TRUE(wall) << "world 0's first chunks have walls";
    placeHero(*wall);
    // An empty key means that nothing is pressed and the hero just holds.
    struct Case { const char* what; std::optional<eng::KeyCode> key; Command command; int frames; };
    const Case cases[] = {{"hold, 0.5 s", std::nullopt, Hold, 3000},
                          {"step, 0.22 s", eng::KeyCode::Right, Move, 1320},
                          {"attack, 0.17 s", eng::KeyCode::A, Attack, 1020}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        framesUntilTickChanges(); // a hold, ended or cut into by the key
        if (c.key)
            press(*c.key);
        int frames = 0;
        for (int tick = 0; tick < 100; ++tick)
            frames += framesUntilTickChanges();
        EXPECT_EQ(hero().getNowCommandData(), c.command);
        EXPECT_EQ(frames, c.frames);
        if (c.key)
            release(*c.key);
        // The released step or attack still plays to its end, so this waits for the hold that the
        // next case expects to start from.
        while (hero().getNowCommandData() != Hold)
            framesUntilTickChanges();
    }
}

TEST_F(GameScene, TheHeroIsStoppedByEnemiesButWalksThroughHisPets)
{
    const eng::Vec2 start = hero().getCoordPosition();
    // Both neighbouring tiles must be free of walls first, so that a later refusal can only come
    // from the unit put there.
    ASSERT_TRUE(m_game->isMovableToPoint(&hero(), start + eng::Vec2(32, 0), Ground1x1));
    ASSERT_TRUE(m_game->isMovableToPoint(&hero(), start - eng::Vec2(32, 0), Ground1x1));

    eng::Vec2 east = start + eng::Vec2(32, 0);
    UnitSprite* monster = m_game->getUnitManager().addUnit_autoRemovable(east, MonsterTeam, Ground1x1);
    ASSERT_NE(monster, nullptr);
    monster->setMobData(CMobDataManager::getMobData(MobID(0)), nullptr, false, 1.f, false);
    ASSERT_TRUE(monster->isAlive());
    EXPECT_FALSE(m_game->isMovableToPoint(&hero(), east, Ground1x1));

    // A new game hides the pet, so it is given a stat, full health and visibility before it takes
    // the west tile. Without the check that it is alive, the hero could pass merely because a dead
    // pet blocks nobody.
    UnitSprite* pet = m_game->getPet1Unit();
    pet->getStatManager().addStat(0, TStat());
    pet->setHPtoMax();
    pet->setVisible(true);
    const eng::Vec2 west = start - eng::Vec2(32, 0);
    pet->setCoordPositionAndAutoSetZOrder(west);
    ASSERT_TRUE(pet->isAlive());
    EXPECT_TRUE(m_game->isMovableToPoint(&hero(), west, Ground1x1));
    EXPECT_FALSE(m_game->isMovableToPoint(monster, west, Ground1x1)) << "others are stopped by the pet";

    framesUntilTickChanges();
    press(eng::KeyCode::Left);
    EXPECT_EQ(hero().getCoordPosition(), west);
}

TEST_F(GameScene, ChunksStreamAlongThePrairie)
{
    // The order matters, as the block is replaced only when the view leaves it. At x = 1500 the
    // view spans 1180 to 1820: coming from chunks 0 and 1 it still fits and nothing changes, but
    // coming from 2 and 3 it does not, and 1 and 2 are loaded.
    const std::vector<std::pair<eng::Vec2, std::vector<std::pair<int, int>>>> cases = {
        {{16, 16}, {{0, 0}, {1, 0}}},
        {{1500, 500}, {{0, 0}, {1, 0}}}, // the view is still inside the loaded block
        {{2600, 500}, {{2, 0}, {3, 0}}},
        {{1500, 500}, {{1, 0}, {2, 0}}},
        {{4900, 500}, {{4, 0}}},          // only one chunk from the far edge
        {{16, 16}, {{0, 0}, {1, 0}}},
    };
    for (const auto& [at, chunks] : cases) {
        placeHero(at);
        EXPECT_EQ(loadedChunks(*m_game), chunks) << at;
    }
    EXPECT_EQ(m_game->getMapManager().getloadedTmxRect(), eng::Rect(0, 0, 2048, 1024));
}

TEST_F(GameScene, AChunkThatStaysInTheBlockIsKept)
{
    placeHero({2600, 500});
    // Finds a chunk node by its left edge. Exact comparison of floats works because chunks stand
    // on whole multiples of 1024.
    auto chunkAt = [this](float x) -> eng::Node* {
        for (eng::Node* child : m_game->getWorldNode()->getChildren())
            if (child->getTag() == 1 && child->getPositionX() == x)
                return child;
        return nullptr;
    };
    // Chunk 2 belongs to both blocks, 2 and 3 at first and 1 and 2 after the move, so the same
    // node must survive. Comparing pointers tells a kept chunk from one loaded again with equal
    // contents.
    eng::Node* kept = chunkAt(2048);
    ASSERT_NE(kept, nullptr);
    placeHero({1500, 500});
    EXPECT_EQ(chunkAt(2048), kept) << "not reloaded";
    EXPECT_EQ(chunkAt(3072), nullptr) << "dropped from the world node";
}

// A point outside the loaded area counts as blocked, whether it lies in a chunk not yet loaded
// (2060) or off the world (-16). Code asking about a distant tile must therefore bring in its
// chunk first.
TEST_F(GameScene, TheWallTestStopsAtTheLoadedArea)
{
    EXPECT_EQ(m_game->getMapManager().getloadedTmxRect(), eng::Rect(0, 0, 2048, 1024));
    EXPECT_FALSE(m_game->getMapManager().isMovableToPoint({eng::Vec2(2060, 500)}));
    EXPECT_FALSE(m_game->getMapManager().isMovableToPoint({eng::Vec2(-16, 500)}));
}

TEST_F(GameScene, AChangeOfWorldDropsTheOldChunks)
{
    CTmxManager& map = m_game->getMapManager();
    map.setNowWorldId(WorldID(3));
    // This call drops the old world's chunks but loads none; the new ones arrive only when the
    // hero is placed.
    map.onChangedNowWorldID();
    EXPECT_TRUE(loadedChunks(*m_game).empty());
    placeHero({528, 528});
    EXPECT_EQ(loadedChunks(*m_game), (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(map.getloadedTmxRect(), eng::Rect(0, 0, 1024, 1024));
    placeHero({1000, 1000});
    EXPECT_EQ(loadedChunks(*m_game), (std::vector<std::pair<int, int>>{{0, 0}})) << "the temple is one chunk";
}

/// Where a warp of world 0 to `world` stands, loading the prairie chunk by chunk to find it.
std::optional<eng::Vec2> findWarpTo(GameHarness& harness, HelloWorld& game, int world)
{
    // Visits the middle of each of the prairie's five columns; the extra 16 puts the hero on a
    // tile centre. The search moves him and leaves the warp's chunk loaded, which the caller needs
    // for its wall checks around the warp.
    for (float x = 512; x < 5120; x += 1024) {
        harness.placeHero({x + 16, 528});
        for (eng::Sprite* sprite : game.getMapManager().getWarps().getWarpSprites())
            if (static_cast<const TWarpObject*>(sprite->getUserData())->worldIdToGo == world)
                return sprite->getPosition();
    }
    return std::nullopt;
}

TEST_F(GameScene, AWarpRefusesAHeroBelowItsClassLevelAndTakesHimOnceHeIsHighEnough)
{
    const auto warp = findWarpTo(*this, *m_game, 1);
    ASSERT_TRUE(warp) << "the prairie leads to the dungeon";
    // A walkable tile beside the warp, and the key that steps from it onto the warp.
    const std::vector<std::pair<eng::KeyCode, eng::Vec2>> approaches = {
        {eng::KeyCode::Right, {-32, 0}}, {eng::KeyCode::Left, {32, 0}},
        {eng::KeyCode::Up, {0, -32}},    {eng::KeyCode::Down, {0, 32}}};
    // Keeps the first free side. The offset is the reverse of the key's direction: pressing Right
    // from 32 units west lands on the warp.
    std::optional<std::pair<eng::KeyCode, eng::Vec2>> from;
    for (const auto& [key, offset] : approaches)
        if (!from && m_game->isMovableToPoint(&hero(), *warp + offset, Ground1x1))
            from = std::make_pair(key, *warp + offset);
    ASSERT_TRUE(from);

    placeHero(from->second);
    framesUntilTickChanges();
    press(from->first);
    EXPECT_EQ(hero().getCoordPosition(), from->second) << "a new hero's class level is 1; the dungeon needs 10";
    EXPECT_EQ(m_game->getNowWorldID(), 0);
    EXPECT_TRUE(CPopupManager::isShowPopup());
    EXPECT_EQ(CPopupManager::getTitle(), "It can be enter only class 10 or more.");
    EXPECT_TRUE(eng::Director::getInstance()->isPaused()) << "the notice waits for the player";
    release(from->first);
    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    // Lets the refused step run out, so that the next press starts from a hold. The limit of three
    // ticks makes a hero who never settles fail the checks below instead of hanging the test.
    for (int i = 0; i < 3 && hero().getNowCommandData() != Hold; ++i)
        framesUntilTickChanges();

    // Exactly the required level, which checks that the limit itself is enough.
    m_game->getUserDataManager()->setClassLv(10);
    press(from->first);
    EXPECT_EQ(m_game->getNowWorldID(), 1);
    EXPECT_TRUE(m_game->getMapManager().isMovableToPoint({hero().getCoordPosition()})) << "he lands on a free tile";
    const eng::Vec2 landing = hero().getCoordPosition();
    // The key is deliberately still down: for a whole second it must not carry the hero on into
    // the new world.
    step(60);
    EXPECT_EQ(hero().getCoordPosition(), landing) << "the hero stops on the far side until told to walk again";
    EXPECT_EQ(hero().getNowCommandData(), Hold);
}

} // namespace
