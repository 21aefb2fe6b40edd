#include "support/GameHarness.h"

#include <algorithm>

#include "app/PlaythroughBot.h"
#include "app/PlaythroughGear.h"
#include "catalogs/CItemManager.h"
#include "playerdata/TGiveExp.h"

namespace {

constexpr double FRAMES_PER_SECOND = 60.0;
constexpr int DUNGEON_1 = 1;
/// The Prairie's kinds: goblins, orcs, their chieftains and the two slimes.
constexpr int PRAIRIE_KINDS[] = {0, 1, 2, 3, 4, 5, 10, 11};
/// Class experience that takes a new hero to level 10 (50 + 100 + … + 450, plus the one a kill
/// worth this much loses to level 1).
constexpr int EXP_TO_LEVEL_10 = 2251;

/// The real game played by the playthrough bot, frame by frame, as the headless run does.
class PlaythroughBotTest : public GameHarness {
protected:
    /// Lets the bot play for `seconds` of game time, or until it stops.
    void play(PlaythroughBot& bot, double seconds)
    {
        const uint64_t end = eng::Director::getInstance()->getTotalFrames() + uint64_t(seconds * FRAMES_PER_SECOND);
        while (eng::Director::getInstance()->getTotalFrames() < end &&
               bot.playFrame(eng::Director::getInstance()->getTotalFrames())) {
            step();
            bot.afterStep(eng::Director::getInstance()->getTotalFrames());
        }
    }
    CUserDataManager& userData() { return *m_game->getUserDataManager(); }
    [[nodiscard]] int ownedTotems()
    {
        int owned = 0;
        for (int kind = 0; kind < NoMob; ++kind)
            owned += userData().getMonsterLv(static_cast<MobID>(kind)) > 0 ? 1 : 0;
        return owned;
    }
};

TEST_F(PlaythroughBotTest, ArcherLooksGoToMainAndTheStrongestTotemsBecomePets)
{
    // Strengths at level 1: orc chieftain 99, orc archer 60, orc 50, goblin 10. A beginner's
    // first three kinds go into Sub 1, Sub 2 and Pet 1 by themselves; the bot moves them on.
    for (MobID kind : {MobID(0), MobID(3), MobID(4), MobID(5)})
        ASSERT_TRUE(userData().addMonster(kind));
    for (int changes = 0; const auto change = PlaythroughGear::findTotemUpgrade(userData()); ++changes) {
        ASSERT_LT(changes, 8) << "the choices settle";
        if (change->takeOffFirst)
            userData().unequipMonster(*userData().getSdMonsterDataByMobID(change->mob));
        userData().equipMonster(change->slot, *userData().getSdMonsterDataByMobID(change->mob));
    }
    const std::vector<std::pair<MonsterSlot, MobID>> expected{{MonsterSlotMain, MobID(4)}, {MonsterSlotSub1, MobID(0)},
                                                              {MonsterSlotSub2, NoMob},    {MonsterSlotPet1, MobID(5)},
                                                              {MonsterSlotPet2, MobID(3)}};
    for (const auto& [slot, mob] : expected)
        EXPECT_EQ(userData().getMobIdBySlot(slot), mob) << "slot " << slot;
}

TEST_F(PlaythroughBotTest, OnlyGoldAndUpgradesAreWorthPickingUp)
{
    const TsdItemData club = CItemManager::getNewSdItemData(static_cast<ItemID>(3));
    EXPECT_TRUE(PlaythroughGear::isWorthPicking(userData(), CItemManager::getNewSdItemData(ItemGold)));
    EXPECT_FALSE(PlaythroughGear::isWorthPicking(userData(), CItemManager::getNewSdItemData(ItemReturnStone)));
    EXPECT_TRUE(PlaythroughGear::isWorthPicking(userData(), club));
    ASSERT_TRUE(userData().addItem(club));
    userData().equipItem(club);
    EXPECT_FALSE(PlaythroughGear::isWorthPicking(userData(), CItemManager::getNewSdItemData(static_cast<ItemID>(3))))
        << "no stronger than the club worn";
    EXPECT_FALSE(PlaythroughGear::isWorthPicking(userData(), CItemManager::getNewSdItemData(static_cast<ItemID>(2))));
}

TEST_F(PlaythroughBotTest, ANewGameGainsLevelsTotemsAndWearsThemByPlaying)
{
    PlaythroughBot bot(3600);
    play(bot, 10 * 60);

    EXPECT_GE(userData().getClassLv(), 2);
    EXPECT_GE(ownedTotems(), 2);
    int worn = 0;
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot)
        worn += userData().getMobIdBySlot(static_cast<MonsterSlot>(slot)) != NoMob ? 1 : 0;
    EXPECT_GE(worn, 2) << "collected totems are worn";
    ASSERT_FALSE(bot.getRoute().empty());
    EXPECT_EQ(bot.getRoute().front().first, 0) << "a new game starts on the Prairie";
    EXPECT_FALSE(bot.hasReachedAct2());
    const std::string summary = bot.summary();
    EXPECT_NE(summary.find("route: Prairie"), std::string::npos) << summary;
}

TEST_F(PlaythroughBotTest, WithThePrairieDoneAndLevelTenItWalksIntoTheDungeon)
{
    for (int kind : PRAIRIE_KINDS)
        userData().addMonster(static_cast<MobID>(kind));
    userData().addExp(TGiveExp{EXP_TO_LEVEL_10, 1});
    ASSERT_EQ(userData().getClassLv(), 10);
    hero().setHpByRatio(1.f); // the levels' new HP, so it need not rest first
    placeHero(eng::Vec2(150 * 32 + 16, 16 * 32 + 16)); // on the road, a few tiles from the dungeon's mouth

    PlaythroughBot bot(3600);
    play(bot, 150);

    const auto& route = bot.getRoute();
    EXPECT_TRUE(std::any_of(route.begin(), route.end(), [](const auto& entry) { return entry.first == DUNGEON_1; }))
        << bot.summary();
    EXPECT_EQ(m_game->getNowWorldID(), DUNGEON_1) << bot.summary();
}

} // namespace
