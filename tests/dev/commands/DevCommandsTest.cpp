/*
 * Gives developer commands as lists of words to a running game, then reads the game's state to see
 * that each did its work or left things alone. A command answers with an empty string when it
 * worked and with a reason when it refused, and the tests check both. State carries over from one
 * command to the next within a test, so several checks depend on the commands before them.
 */
#include "dev/commands/DevCommands.h"

#include <gtest/gtest.h>

#include "hud/RatioBarSprite.h"
#include "support/GameHarness.h"
#include "world/CTmxManager.h"

namespace {

class DevCommands : public GameHarness {
  protected:
    std::string run(const std::vector<std::string>& words) { return runDevCommand(m_game, words); }

    /// A wild monster put next to the hero's start; its tag.
    int spawnMonster()
    {
        const std::string reason = run({"spawn", "16", "400", "528"});
        EXPECT_EQ(reason, "");
        const std::vector<UnitSprite*> monsters = m_game->getAutoRemovableUnits();
        // The newest unit is at the back of the list. An empty list gives -1, which the caller's
        // lookup by tag then has to catch.
        return monsters.empty() ? -1 : monsters.back()->getTag();
    }
};

TEST_F(DevCommands, TeleportRefusesPointsOffTheWorldAndLeavesTheHeroWhereItWas)
{
    const WorldID temple = WorldID(3);
    const eng::Size size = CTmxManager::getWorldData(temple)->worldSize;
    const eng::Vec2 start = hero().getPosition();
    const WorldID startWorld = WorldID(m_game->getNowWorldID());
    // The far edges don't belong to the world: with a size of 1024, x = 1024 is already outside.
    // The -0.5 case makes sure that a small negative value is not rounded up to 0 and let in.
    for (const eng::Vec2& outside :
         {eng::Vec2(size.width, 100.f), eng::Vec2(100.f, size.height), eng::Vec2(-1.f, 100.f),
          eng::Vec2(100.f, -0.5f), eng::Vec2(5000.f, 5000.f)}) {
        const std::string reason =
            run({"teleport", "3", std::to_string(outside.x), std::to_string(outside.y)});
        EXPECT_NE(reason.find("is outside world 3, which spans x 0 to 1024 and y 0 to 1024"),
                  std::string::npos)
            << outside.x << ", " << outside.y << ": " << reason;
        EXPECT_EQ(m_game->getNowWorldID(), startWorld);
        EXPECT_EQ(hero().getPosition(), start);
    }
    EXPECT_EQ(run({"teleport", "3", "528", "528"}), "");
    EXPECT_EQ(m_game->getNowWorldID(), int(temple));
    // Depends on the teleport just above: spawn takes no world and checks the point against the
    // current one, now world 3, where x = 2000 lies beyond 1024.
    EXPECT_EQ(run({"spawn", "16", "2000", "528"}).rfind("point (2000, 528) is outside world 3", 0), 0u)
        << "monsters are put only on the current world's map";
}

/// A point typed off the tile grid and the centre of the tile that holds it.
struct SnapCase {
    const char* command;
    eng::Vec2 typed;
    eng::Vec2 centre;
};

// Tiles are 32 units wide, so a coordinate snaps to floor(v / 32) * 32 + 16. For the first case
// 340.5 lies in column 10, whose centre is 336, and 530 lies in row 16, whose centre is 528.
TEST_F(DevCommands, TeleportAndSpawnStandTheUnitOnTheCentreOfTheTileHoldingThePoint)
{
    const std::vector<SnapCase> cases = {
        {"teleport", {340.5f, 530.f}, {336, 528}},
        {"teleport", {352.f, 575.9f}, {368, 560}}, // a tile's lower and left edges belong to it
        {"spawn", {401.f, 623.f}, {400, 624}},
        {"spawn", {431.99f, 592.f}, {432, 592}},
    };
    for (const SnapCase& c : cases) {
        const std::string x = std::to_string(c.typed.x);
        const std::string y = std::to_string(c.typed.y);
        const bool teleport = std::string(c.command) == "teleport";
        ASSERT_EQ(run(teleport ? std::vector<std::string>{"teleport", "0", x, y}
                               : std::vector<std::string>{"spawn", "16", x, y}),
                  "");
        const UnitSprite* unit = teleport ? &hero() : m_game->getAutoRemovableUnits().back();
        // Both positions are read straight after the command, with no frame in between, so the
        // command has to set the two of them itself.
        EXPECT_EQ(unit->getCoordPosition(), c.centre) << c.command << " " << c.typed;
        EXPECT_EQ(unit->getPosition(), c.centre) << c.command << " " << c.typed;
    }
}

TEST_F(DevCommands, KillDiesThroughTheDeathPathAndRefusesTheDeadAndTheUnknown)
{
    const int tag = spawnMonster();
    UnitSprite* monster = m_game->getUnitByTag(tag);
    ASSERT_NE(monster, nullptr);
    // The bar must be showing before the kill, or finding it hidden afterwards would prove
    // nothing.
    ASSERT_TRUE(monster->getHpBar()->isVisible());

    EXPECT_EQ(run({"kill", std::to_string(tag)}), "");
    EXPECT_FALSE(monster->isAlive());
    EXPECT_EQ(monster->getHp(), 0);
    EXPECT_FALSE(monster->getHpBar()->isVisible()) << "dying hides the bar; a plain HP change does not";

    const std::string tagWord = std::to_string(tag);
    // A dead unit is still found by its tag, so this refusal differs from the one for a tag that
    // no unit has.
    EXPECT_EQ(run({"kill", tagWord}), "unit " + tagWord + " is already dead");
    EXPECT_EQ(run({"hp", tagWord, "50"}), "unit " + tagWord + " is already dead")
        << "hp does not raise the dead";
    EXPECT_EQ(run({"kill", "9999"}), "no unit with tag 9999");
}

TEST_F(DevCommands, EveryCommandEitherWorksOrSaysWhyNot)
{
    EXPECT_EQ(run({"face", "north"}), "");
    EXPECT_EQ(hero().getDirection(), North);
    // Tag 3 is the hero's in a new game, as the next check on his HP relies on.
    EXPECT_EQ(run({"hp", "3", "7"}), "");
    EXPECT_EQ(hero().getHp(), 7);
    EXPECT_EQ(run({"classlv", "12"}), "");
    EXPECT_EQ(m_game->getUserDataManager()->getClassLv(), 12);
    CUserDataManager& userData = *m_game->getUserDataManager();
    EXPECT_EQ(run({"gold", "10"}), "");
    // Gold is added, not set: the new game's 500 and the 10 given make 510.
    EXPECT_EQ(userData.getGold(), 510);
    const int items = userData.getItemCount();
    EXPECT_EQ(run({"give", "4", "3"}), "");
    // Three pieces of item 4 raise the count by one, because they share a single entry.
    EXPECT_EQ(userData.getItemCount(), items + 1);
    // Has to come before the totem command, which collects totem 1 and makes the same words
    // succeed further down.
    EXPECT_EQ(run({"equiptotem", "0", "1"}), "totem 1 is not collected");
    EXPECT_EQ(run({"totem", "1", "7"}), "");
    EXPECT_EQ(userData.getMonsterLv(static_cast<MobID>(1)), 7);
    EXPECT_EQ(run({"equiptotem", "0", "1"}), "");
    EXPECT_EQ(userData.getMobIdBySlot(MonsterSlotMain), 1);
    EXPECT_EQ(userData.getMobIdBySlot(MonsterSlotSub1), NoMob) << "it left the slot a beginner's first totem takes";
    EXPECT_EQ(run({"save"}), "");
    // The default of -1 tells a key that was never written from the 1 that the save stores.
    EXPECT_EQ(eng::KeyValueStore::getShared()->getInteger("DATA_PTR", -1), 1);
    EXPECT_NE(run({"hp", "3", "1e400"}).find("'1e400' is not a whole number"), std::string::npos)
        << "a run re-checks what it is given and never throws";
}

} // namespace
