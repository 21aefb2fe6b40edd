/*
 * Tests the playthrough bot in three stages: its choices of totems and items on a prepared
 * inventory, short stretches of real play, and one long run to a boss. The choice tests call
 * PlaythroughGear directly and step no frames. The others go through play(), which alternates the
 * bot's input with a game step, and then read the result from the player's data and the bot's
 * route.
 */
#include "support/GameHarness.h"

#include <algorithm>
#include <iostream>

#include "catalogs/CItemManager.h"
#include "dev/bots/PlaythroughBot.h"
#include "dev/bots/PlaythroughGear.h"
#include "support/LogCapture.h"
#include "playerdata/TGiveExp.h"

namespace {

// Turns game time into frames for play(): ten minutes are 600 * 60 = 36000 frames.
constexpr double FRAMES_PER_SECOND = 60.0;
constexpr int DUNGEON_1 = 1;
/// The Prairie's kinds: goblins, orcs, their chieftains and the two slimes.
constexpr int PRAIRIE_KINDS[] = {0, 1, 2, 3, 4, 5, 10, 11};
/// Class experience that takes a new hero to level 10 (50 + 100 + … + 450, plus the one a kill
/// worth this much loses to level 1).
constexpr int EXP_TO_LEVEL_10 = 2251;
constexpr ItemID SWORD = ItemID(2), GOBLINS_CLUB = ItemID(3);
constexpr MobID SKELETON_CHIEFTAIN = MobID(9);
// findJunk asks this about an item's uid to learn whether to pass it over; here nothing is.
const auto keepNothingBack = [](int) { return false; };

/// The real game played by the playthrough bot, frame by frame, as the headless run does.
class PlaythroughBotTest : public GameHarness {
  protected:
    /// Lets the bot play for `seconds` of game time, or until it stops.
    void play(PlaythroughBot& bot, double seconds)
    {
        // Counted from the current frame, so repeated calls carry on where the last one stopped.
        const uint64_t end =
            eng::Director::getInstance()->getTotalFrames() + uint64_t(seconds * FRAMES_PER_SECOND);
        // The limit is tested before the bot is asked, so the bot never sends input for a frame
        // that won't be stepped.
        while (eng::Director::getInstance()->getTotalFrames() < end &&
               bot.playFrame(eng::Director::getInstance()->getTotalFrames())) {
            step();
            // The frame count is read again here because the step may have moved it on.
            bot.afterStep(eng::Director::getInstance()->getTotalFrames());
        }
    }
    CUserDataManager& userData() { return *m_game->getUserDataManager(); }
    [[nodiscard]] int ownedTotems()
    {
        int owned = 0;
        // NoMob follows the real kinds, so it serves as the end of the range. A level above 0
        // means the totem is owned.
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
    // Applies one suggestion at a time until there are none left. The limit of 8 turns two choices
    // that keep undoing each other into a failure instead of an endless loop.
    for (int changes = 0; const auto change = PlaythroughGear::findTotemUpgrade(userData(), true);
         ++changes) {
        ASSERT_LT(changes, 8) << "the choices settle";
        // A totem that is already worn elsewhere has to leave its slot before it can go into the
        // new one.
        if (change->takeOffFirst)
            userData().unequipMonster(*userData().getSdMonsterDataByMobID(change->mob));
        userData().equipMonster(change->slot, *userData().getSdMonsterDataByMobID(change->mob));
    }
    // Four totems for five slots, so one stays empty. The archer (4) gives the looks, and the two
    // strongest of the rest, chieftain (5) and orc (3), fight as pets.
    const std::vector<std::pair<MonsterSlot, MobID>> expected{{MonsterSlotMain, MobID(4)},
                                                              {MonsterSlotSub1, MobID(0)},
                                                              {MonsterSlotSub2, NoMob},
                                                              {MonsterSlotPet1, MobID(5)},
                                                              {MonsterSlotPet2, MobID(3)}};
    for (const auto& [slot, mob] : expected)
        EXPECT_EQ(userData().getMobIdBySlot(slot), mob) << "slot " << slot;

    // Before bosses as quick as the hero, melee looks go to Main.
    const auto change = PlaythroughGear::findTotemUpgrade(userData(), false);
    // Fatal, because the change is dereferenced next.
    ASSERT_TRUE(change);
    EXPECT_EQ(change->slot, MonsterSlotMain);
    EXPECT_EQ(change->mob, MobID(3)) << "the orc, the one melee kind quick enough";
    // One boss that is too quick is enough for a no, so the list must hold every boss that lies
    // ahead.
    EXPECT_TRUE(PlaythroughGear::outrunsEveryBoss({MobID(2), MobID(5), MobID(9)}));
    EXPECT_FALSE(PlaythroughGear::outrunsEveryBoss({MobID(12), MobID(14)}))
        << "the knight walks as fast as the hero";
}

TEST_F(PlaythroughBotTest, GoldUpgradesAndSparesOfWornItemsAreWorthPickingUp)
{
    const TsdItemData club = CItemManager::getNewSdItemData(GOBLINS_CLUB);
    EXPECT_TRUE(PlaythroughGear::isWorthPicking(userData(), CItemManager::getNewSdItemData(ItemGold)));
    EXPECT_FALSE(
        PlaythroughGear::isWorthPicking(userData(), CItemManager::getNewSdItemData(ItemReturnStone)));
    EXPECT_TRUE(PlaythroughGear::isWorthPicking(userData(), club));
    ASSERT_TRUE(userData().addItem(club));
    userData().equipItem(club);
    // The same question as before the club was worn, with the same answer for another reason: then
    // it was an upgrade, now it is material for enchanting.
    EXPECT_TRUE(PlaythroughGear::isWorthPicking(userData(), CItemManager::getNewSdItemData(GOBLINS_CLUB)))
        << "a spare to enchant the club worn with";
    EXPECT_FALSE(PlaythroughGear::isWorthPicking(userData(), CItemManager::getNewSdItemData(SWORD)))
        << "weaker than the club, and another kind";
}

TEST_F(PlaythroughBotTest, ASpareCopyAndGoldEnchantTheWornItemAndWhatIsNeverWornGoesWhenTheBagFills)
{
    TsdItemData club = CItemManager::getNewSdItemData(GOBLINS_CLUB);
    ASSERT_TRUE(userData().addItem(club));
    userData().equipItem(club);
    // A worn item doesn't count as its own spare. Only after a second club is added does the worn
    // one's uid come back.
    EXPECT_FALSE(PlaythroughGear::findEnchant(userData())) << "no spare yet";
    ASSERT_TRUE(userData().addItem(CItemManager::getNewSdItemData(GOBLINS_CLUB)));
    EXPECT_EQ(PlaythroughGear::findEnchant(userData()), club.uid);

    EXPECT_FALSE(PlaythroughGear::findJunk(userData(), keepNothingBack)) << "room enough in the bag";
    // At 80 items the bag counts as full enough to clear; with the few items before this loop,
    // findJunk returned nothing.
    while (userData().getItemCount() < 80)
        ASSERT_TRUE(userData().addItem(CItemManager::getNewSdItemData(GOBLINS_CLUB)));
    const auto junk = PlaythroughGear::findJunk(userData(), keepNothingBack);
    ASSERT_TRUE(junk);
    EXPECT_EQ(userData().getSdItemDataByUid(*junk)->itemID, SWORD)
        << "the new game's sword goes; spares of the club stay";
    EXPECT_TRUE(PlaythroughGear::findReturnStone(userData())) << "every player owns one";
}

TEST_F(PlaythroughBotTest, AFullBagLosesSparesPastTheEnchantCapAndGoesOnPastAThrowThatWentWrong)
{
    // The two values lie on either side of +10, the last level at which a spare is still of use.
    // Both rounds share one game, so in the second the bag is already full and the filling loop
    // adds nothing.
    for (const int wornVar : {5, 11}) {
        SCOPED_TRACE("club worn at +" + std::to_string(wornVar));
        TsdItemData club = CItemManager::getNewSdItemData(GOBLINS_CLUB);
        club.var = wornVar;
        ASSERT_TRUE(userData().addItem(club));
        userData().equipItem(club);
        while (userData().getItemCount() < 80)
            ASSERT_TRUE(userData().addItem(CItemManager::getNewSdItemData(GOBLINS_CLUB)));
        // Stands for a sword that couldn't be thrown away. The previous test shows that the sword
        // would otherwise be the first to go.
        const auto passOverSword = [&](int uid) {
            return userData().getSdItemDataByUid(uid)->itemID == SWORD;
        };
        const auto junk = PlaythroughGear::findJunk(userData(), passOverSword);
        // At +5 the sword is passed over and the clubs are still needed, so nothing is left to
        // throw. At +11 the spares have become junk.
        if (wornVar <= 10) {
            EXPECT_FALSE(junk) << "every spare can still enchant the club";
        } else {
            ASSERT_TRUE(junk) << "the sword's throw went wrong, yet the clearing goes on";
            EXPECT_EQ(userData().getSdItemDataByUid(*junk)->itemID, GOBLINS_CLUB);
            EXPECT_NE(*junk, club.uid) << "never the worn one";
            EXPECT_FALSE(PlaythroughGear::isWorthPicking(userData(), CItemManager::getNewSdItemData(GOBLINS_CLUB)))
                << "nor is another spare picked up";
        }
    }
}

TEST_F(PlaythroughBotTest, ANewGameGainsLevelsTotemsAndWearsThemByPlaying)
{
    // The bot gets an hour but plays only ten minutes, so its own time limit can't be what ends
    // the run.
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
    // With every Prairie totem owned and level 10 reached, the bot has no reason left to stay, so
    // the test needs only the walk.
    for (int kind : PRAIRIE_KINDS)
        userData().addMonster(static_cast<MobID>(kind));
    // 50 + 100 + … + 450 is 2250, and the one extra point makes 2251.
    userData().addExp(TGiveExp{EXP_TO_LEVEL_10, 1});
    ASSERT_EQ(userData().getClassLv(), 10);
    hero().setHpByRatio(1.f);                          // the levels' new HP, so it need not rest first
    // The centre of tile (150, 16), which is pixel (4816, 528).
    placeHero(eng::Vec2(150 * 32 + 16, 16 * 32 + 16)); // on the road, a few tiles from the dungeon's mouth

    PlaythroughBot bot(3600);
    play(bot, 150);

    const auto& route = bot.getRoute();
    EXPECT_TRUE(std::any_of(route.begin(), route.end(), [](const auto& entry) {
        return entry.first == DUNGEON_1;
    })) << bot.summary();
    // The route shows that the bot entered the dungeon; this shows that it is still there at the
    // end.
    EXPECT_EQ(m_game->getNowWorldID(), DUNGEON_1) << bot.summary();
}

// The test suite's playthrough: a new game to its first hard boss, by keys and touches alone.
TEST_F(PlaythroughBotTest, ANewGameFellsTheSkeletonChieftainWithinTwelveHours)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "twelve hours of play take ten times as long under the sanitizers";
#endif
    constexpr double TWELVE_HOURS = 12 * 60 * 60;
    // Must exist before the bot starts, so that the check at the end sees the log of the whole
    // run.
    const LogCapture log;
    PlaythroughBot bot(TWELVE_HOURS, PlaythroughBot::Goal::Act2);
    // Plays in slices of one minute and looks for the chieftain's totem after each, so a quick run
    // ends early; at most 720 slices are played. If the bot stops by itself, the remaining slices
    // end at once.
    for (double played = 0; played < TWELVE_HOURS && userData().getMonsterLv(SKELETON_CHIEFTAIN) <= 0;
         played += 60)
        play(bot, 60);
    EXPECT_GT(userData().getMonsterLv(SKELETON_CHIEFTAIN), 0) << bot.summary();
    const std::string summary = bot.summary();
    EXPECT_NE(summary.find("Skeleton chieftain@"), std::string::npos) << "its kill is in the route's record\n"
                                                                      << summary;
    // Its menu errands find their thumbnails on whatever page the menu opens.
    for (const auto& [level, line] : log.lines())
        EXPECT_EQ(line.find("menu errand failed"), std::string::npos) << line;
    std::cout << summary;
}

} // namespace
