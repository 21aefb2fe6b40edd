/*
 * Checks the rules that GameInvariants holds a running game to, first on a fresh game, then on
 * games broken on purpose. Each case breaks one thing, then looks at the violation text, the
 * logged frame number and the failure count.
 */
#include "support/GameHarness.h"

#include <functional>

#include "catalogs/CItemManager.h"
#include "dev/bots/GameInvariants.h"
#include "support/LogCapture.h"

namespace {

class GameInvariantsScene : public GameHarness {};

TEST_F(GameInvariantsScene, AFreshGameKeepsEveryRule)
{
    EXPECT_EQ(GameInvariants::findViolations(*m_game), std::vector<std::string>{});
    GameInvariants invariants;
    EXPECT_TRUE(invariants.check(*m_game, 1));
    EXPECT_EQ(invariants.getChecksPassed(), 1u);
}

TEST_F(GameInvariantsScene, EachBrokenRuleIsNamedAndFailsTheCheck)
{
    struct Case {
        const char* broken;
        const char* reported;
        std::function<void(HelloWorld&)> breakIt;
    };
    // Declared outside the cases because it must keep the pet alive after breakIt returns, until
    // the checks have read it.
    eng::RefPtr<UnitSprite> kept;
    const Case cases[] = {
        {"hp above a maximum that fell behind its back", "unit 3 (mob 30): hp",
         [](HelloWorld& game) {
             // The large tag offset keeps this stat apart from the unit's own. HP is filled while
             // the stat raises the maximum; taking the stat away lowers the maximum but leaves HP
             // where it was.
             UnitSprite& hero = *game.getUserUnit();
             hero.getStatManager().addStat(CStatManager::BASIC_STAT_TAG + 1000, TStat(0, 50, 50, 0, 0, 0, 0, 0, 0, 0));
             hero.setHPtoMax();
             hero.getStatManager().removeStat(CStatManager::BASIC_STAT_TAG + 1000);
         }},
        {"a worn item no longer owned", "wears an item the player does not own",
         [](HelloWorld& game) {
             const TsdItemData* sword = game.getUserDataManager()->getSdItemDataBySlot(ItemSlotWeapon);
             // A fatal check inside a lambda leaves only the lambda, so the case then fails at the
             // violations check below.
             ASSERT_NE(sword, nullptr);
             game.getUserDataManager()->removeItem(sword->uid);
         }},
        {"a registered unit out of the graph", "registered but not in the world node",
         [&kept](HelloWorld& game) {
             // Held here, so the check reads a live unit that merely left the graph.
             kept = game.getPet1Unit();
             kept->removeFromParent(false);
         }},
    };
    for (const Case& c : cases) {
        SetUp(); // each case on a fresh game
        SCOPED_TRACE(c.broken);
        c.breakIt(*m_game);
        const std::vector<std::string> violations = GameInvariants::findViolations(*m_game);
        ASSERT_FALSE(violations.empty());
        // Only the first violation is compared, so the broken rule must be the first one reported.
        EXPECT_NE(violations.front().find(c.reported), std::string::npos) << violations.front();
        GameInvariants invariants;
        LogCapture log;
        EXPECT_FALSE(invariants.check(*m_game, 42));
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().front().second.find("frame 42"), std::string::npos) << log.lines().front().second;
        EXPECT_EQ(invariants.getChecksFailed(), 1u);
        TearDown();
        kept = nullptr;
    }
}

} // namespace
