/*
 * Plays the real game and checks what the player owns and wears, and what that does to the hero,
 * his pets and the save. Changes go in through the user data, the game scene, touches or developer
 * commands; results are read back from the same objects, the dialogs and the key-value store. A
 * quit is imitated by carrying only the committed values of the store into a newly started game.
 * So a test that restarts must read the game, hero and data afresh afterwards instead of keeping
 * pointers from before.
 */
#include "support/GameHarness.h"

#include <functional>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "dev/commands/DevCommands.h"
#include "hud/DropedItemSprite.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"
#include "playerdata/SAVE_KEY.h"
#include "world/TWarpObject.h"

namespace {

constexpr MobID GOBLIN = static_cast<MobID>(0);
// Where a new game places the hero, and where the return stone brings him back.
const eng::Vec2 HERO_AT(336, 528);

/// The real game with helpers that restart it on the same store, as quitting and starting
/// again would.
class PlayerDataScene : public GameHarness {
protected:
    CUserDataManager& userData() { return *m_game->getUserDataManager(); }

    /// Ends the running game and starts a new one on the store as it stands.
    void restart()
    {
        // The order matters: the store is copied before the Director is reset, and is shared again
        // before the game starts and loads from it. The settings are held in memory as well, so
        // they are forgotten to make them load anew.
        std::unique_ptr<eng::KeyValueStore> kept = takeStore();
        eng::Director::reset();
        eng::KeyValueStore::setShared(std::move(kept));
        CSettings::forgetLoadedValues();
        connectToHost();
        // The same application starts its first scene again, as a new process would.
        ASSERT_TRUE(m_application.applicationDidFinishLaunching());
        // Starting takes some frames before the game layer runs. The limit turns a start that
        // never gets there into a failed assertion instead of an endless loop.
        for (int frame = 0; frame < 600 && !getRunningLayer(); ++frame)
            step();
        m_game = getRunningLayer();
        ASSERT_NE(m_game, nullptr);
    }

    /// Moves the shared store out of the way of a Director reset.
    static std::unique_ptr<eng::KeyValueStore> takeStore()
    {
        auto* memory = static_cast<eng::MemoryKeyValueStore*>(eng::KeyValueStore::getShared());
        auto copy = std::make_unique<eng::MemoryKeyValueStore>();
        // Copies only what was committed. Values set but not flushed are left behind, just as a
        // quit would lose them.
        for (const auto& [key, value] : memory->getCommitted())
            copy->setInteger(key, value);
        // The copied values are flushed so that they count as committed in the new store, and a
        // second restart would carry them over too.
        EXPECT_TRUE(copy->flush());
        return copy;
    }

    void closeDialog()
    {
        press(eng::KeyCode::Back);
        release(eng::KeyCode::Back);
    }

    /// A finger on the pickup button with the hero standing on `at`; `lift` ends the touch.
    void touchPickup(const eng::Vec2& at, bool lift = true)
    {
        // Placing the hero first matters, because the pickup looks at the tile he stands on when
        // the button goes down.
        hero().setCoordPositionAndAutoSetZOrder(at);
        eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
        const eng::Vec2 button = m_game->getPickupButton()->getPosition();
        events->dispatchTouchBegan(eng::Touch(1, button));
        if (lift)
            events->dispatchTouchEnded(eng::Touch(1, button));
    }
    static void liftFinger()
    {
        // Ends touch 1, the one `touchPickup` leaves down when `lift` is false.
        eng::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(eng::Touch(1, eng::Vec2()));
    }
};

TEST_F(PlayerDataScene, ANewGameOwnsFiveHundredGoldASwordInHandAndAReturnStone)
{
    EXPECT_EQ(userData().getGold(), 500);
    EXPECT_EQ(userData().getItemCount(), 2);
    const TsdItemData* weapon = userData().getSdItemDataBySlot(ItemSlotWeapon);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->itemID, 2);
    // Uids are handed out from 1: the sword has 1 and the return stone has 2.
    EXPECT_EQ(weapon->uid, 1);
    EXPECT_EQ(userData().getItemIdByItemUID(2), ItemReturnStone);
    // Basic stat 5 everywhere, the sword's strength 1 on top.
    EXPECT_EQ(hero().getStatManager().getFinalStat(), TStat(6, 5, 5, 5, 5, 5, 0, 0, 0, 0));
    EXPECT_EQ(hero().getHp(), 150);
    EXPECT_EQ(hero().getMp(), 50);
    EXPECT_EQ(hero().getCoordPosition(), HERO_AT);
}

TEST_F(PlayerDataScene, ASaveIsLoadedAtTheNextStartAndTheSlotsAlternate)
{
    userData().addGold(1234);
    userData().setClassLv(12);
    userData().addMonster(GOBLIN);
    hero().setHP(77);
    ASSERT_TRUE(userData().addItem(CItemManager::getNewSdItemData(static_cast<ItemID>(3))));
    const TsdItemData sold = CItemManager::getNewSdItemData(static_cast<ItemID>(4));
    ASSERT_TRUE(userData().addItem(sold));
    // Leaves the uid counter beyond the highest uid still owned. A load that worked the counter
    // out from the inventory would fall short and hand this uid out again.
    userData().removeItem(sold.uid); // its uid is spent all the same
    const int lastUid = CItemManager::getLastItemUID();
    ASSERT_TRUE(userData().save());
    // DATA_PTR tells which of the two slots holds the current save. The first save of a new game
    // goes to slot 1 and the next to slot 0, so the last good save is not the one being written
    // over.
    EXPECT_EQ(eng::KeyValueStore::getShared()->getInteger("DATA_PTR", -1), 1);
    userData().addGold(1); // after the save: lost with the quit
    restart();
    // 500 at the start and 1234 added; the 1 added after the save is gone.
    EXPECT_EQ(userData().getGold(), 1734);
    EXPECT_EQ(userData().getClassLv(), 12);
    EXPECT_EQ(userData().getMonsterLv(GOBLIN), 1);
    EXPECT_EQ(userData().getMobIdBySlot(MonsterSlotSub1), GOBLIN) << "a beginner wears his first totem";
    EXPECT_EQ(hero().getHp(), 77);
    EXPECT_EQ(CItemManager::getLastItemUID(), lastUid) << "uids go on from where they were";
    ASSERT_TRUE(userData().save());
    EXPECT_EQ(eng::KeyValueStore::getShared()->getInteger("DATA_PTR", -1), 0);
}

TEST_F(PlayerDataScene, ARefusedCommitKeepsTheLastCompleteSave)
{
    userData().addGold(100);
    ASSERT_TRUE(userData().save());
    userData().addGold(900);
    auto* store = static_cast<eng::MemoryKeyValueStore*>(eng::KeyValueStore::getShared());
    // The next flush alone is refused, which stands for a store that cannot write.
    store->setFailNextFlush(true);
    EXPECT_FALSE(userData().save());
    // The committed pointer still names the slot of the first save. The restart therefore loads
    // 500 + 100 = 600 gold, not the 1500 held in memory when the second save was refused.
    EXPECT_EQ(store->getCommitted().at("DATA_PTR"), 1);
    restart();
    EXPECT_EQ(userData().getGold(), 600) << "the save before the refused one";
}

TEST_F(PlayerDataScene, TheSaveButtonAsksFirstAndReportsTheOutcome)
{
    m_game->onSave();
    ASSERT_TRUE(CPopupManager::isShowPopup());
    EXPECT_EQ(CPopupManager::getTitle(), "Do you want to save?");
    // The first press answers Yes and the dialog turns into the report; the second closes the
    // report, and only then does the game run again.
    CPopupManager::pressButton(CPopupManager::FIRST_BUTTON_TAG);
    EXPECT_EQ(CPopupManager::getTitle(), "Save completed.");
    EXPECT_EQ(CPopupManager::getContent(), "(Tip. Position of your character is not saved.)");
    CPopupManager::pressButton(CPopupManager::FIRST_BUTTON_TAG);
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());

    static_cast<eng::MemoryKeyValueStore*>(eng::KeyValueStore::getShared())->setFailNextFlush(true);
    m_game->onSave();
    CPopupManager::pressButton(CPopupManager::FIRST_BUTTON_TAG);
    EXPECT_EQ(CPopupManager::getTitle(), "Save failed.");
}

TEST_F(PlayerDataScene, DropsArePickedUpFromTheHerosTileTheLastFirstEveryThirdOfASecondWhileHeld)
{
    const TsdItemData club = CItemManager::getNewSdItemData(static_cast<ItemID>(3));
    const TsdItemData hat = CItemManager::getNewSdItemData(static_cast<ItemID>(4));
    // One tile below the hero's start, so the first touch, made from the start itself, finds
    // nothing.
    const eng::Vec2 tile = HERO_AT + eng::Vec2(0, -32);
    m_game->addDropedItem(club, tile);
    m_game->addDropedItem(hat, tile);
    touchPickup(HERO_AT);
    EXPECT_EQ(CItemManager::getDropedItemSprites().size(), 2u) << "nothing lies on the hero's own tile";
    // Lets the 0.3 s between two picks run out, so the touch that follows is not held back by the
    // first one.
    step(20);

    // Keeps the finger down: the hat is taken at once, and the club must come from the repeat
    // alone.
    touchPickup(tile, false);
    EXPECT_EQ(userData().getItemIdByItemUID(hat.uid), 4) << "the item dropped later lies on top";
    EXPECT_EQ(userData().getItemIdByItemUID(club.uid), NoItem);
    // At sixty frames a second, 0.3 s is 18 frames. After 17 the club still lies there; two more
    // make 19, and it has been picked up.
    step(17);
    EXPECT_EQ(CItemManager::getDropedItemSprites().size(), 1u);
    step(2);
    EXPECT_TRUE(CItemManager::getDropedItemSprites().empty()) << "the held button picks again after 0.3 s";
    EXPECT_EQ(userData().getItemIdByItemUID(club.uid), 3);
    liftFinger();
}

TEST_F(PlayerDataScene, AFullInventoryLeavesTheDropOnTheGround)
{
    // A new game owns two items, so 98 more fill the bag to its limit of 100.
    for (int i = userData().getItemCount(); i < 100; ++i)
        ASSERT_TRUE(userData().addItem(CItemManager::getNewSdItemData(static_cast<ItemID>(4))));
    const eng::Vec2 tile = HERO_AT + eng::Vec2(0, -32);
    m_game->addDropedItem(CItemManager::getNewSdItemData(static_cast<ItemID>(5)), tile);
    touchPickup(tile);
    EXPECT_EQ(CPopupManager::getTitle(), "Items can no longer obtain\nbecause item inventory is full.");
    EXPECT_EQ(CItemManager::getDropedItemSprites().size(), 1u);
    // The dialog has to go first, since it keeps the controls beneath it from acting.
    closeDialog();
    // Gold is added to the purse and takes no place in the bag, so the same full inventory does
    // not stop it.
    m_game->addDropedItem(CItemManager::getNewSdItemData(ItemGold), tile);
    step(20);
    touchPickup(tile);
    EXPECT_EQ(userData().getGold(), 500 + 1) << "gold still fits a full bag";
}

TEST_F(PlayerDataScene, TheReturnStoneTakesTheHeroHomeForTwentyGoldAClassLevel)
{
    userData().setClassLv(10);
    TWarpObject toDungeon;
    toDungeon.worldIdToGo = static_cast<WorldID>(1);
    toDungeon.posToGo = eng::Vec2(1008, 1008);
    toDungeon.isEnterable = true;
    m_game->onGoWarp(toDungeon);
    // Leaves 500 - 300 = 200 gold, which is 20 for each of the ten class levels. The price must be
    // payable to the last coin, and the second use, with nothing left, must be refused.
    userData().decreaseGold(300);
    m_game->onUseItem(ItemReturnStone);
    EXPECT_EQ(m_game->getNowWorldID(), 0);
    EXPECT_EQ(hero().getCoordPosition(), HERO_AT);
    EXPECT_EQ(userData().getGold(), 0) << "exactly the price: 200 gold";
    m_game->onUseItem(ItemReturnStone);
    EXPECT_EQ(CPopupManager::getTitle(), "Gold is insufficient.");
}

TEST_F(PlayerDataScene, TheSecondActOpensOnlyWithEveryTotemOfTheFirst)
{
    m_game->changeAct(1);
    ASSERT_TRUE(CPopupManager::isShowPopup());
    EXPECT_EQ(CPopupManager::getTitle(), "You can not move act because\nof shortage of totems.");
    // The list of missing totems is cut short and ends in dots, so finding the dots shows that
    // more are missing than are named.
    EXPECT_NE(CPopupManager::getContent().find("....."), std::string::npos) << "fifteen missing, six listed";
    closeDialog();
    EXPECT_EQ(m_game->getNowWorldID(), 0);

    // Gives the totems of episode 0 only, which are the first act's; those of later episodes are
    // not needed.
    for (int mob = 0; mob < NoMob; ++mob)
        if (CMobDataManager::getMobEpisode(static_cast<MobID>(mob)) == 0)
            userData().addMonster(static_cast<MobID>(mob));
    m_game->changeAct(1);
    // The change of act shows a title first, and the new world is in place by the thirtieth frame.
    step(30);
    EXPECT_EQ(m_game->getNowWorldID(), 4) << "the world changes under the title";
    EXPECT_EQ(hero().getCoordPosition(), eng::Vec2(400, 368));
}

TEST_F(PlayerDataScene, TheFirstThreeTotemsFillSubOneSubTwoAndPetOne)
{
    // Four totems are added although three slots fill by themselves. The fourth must stay in the
    // bag and leave Main and the second pet slot empty.
    for (int mob = 0; mob < 4; ++mob)
        userData().addMonster(static_cast<MobID>(mob));
    EXPECT_EQ(userData().getMobIdBySlot(MonsterSlotSub1), 0);
    EXPECT_EQ(userData().getMobIdBySlot(MonsterSlotSub2), 1);
    EXPECT_EQ(userData().getMobIdBySlot(MonsterSlotPet1), 2);
    EXPECT_EQ(userData().getMobIdBySlot(MonsterSlotMain), NoMob);
    EXPECT_EQ(userData().getMobIdBySlot(MonsterSlotPet2), NoMob);
    UnitSprite* pet = m_game->getPet1Unit();
    EXPECT_TRUE(pet->isVisible());
    EXPECT_TRUE(pet->isAlive());
    EXPECT_EQ(pet->getMobData()->mobID, 2);
    EXPECT_EQ(pet->getAiType(), AiPet);
    EXPECT_TRUE(m_game->getPet1Button()->isVisible());
}

TEST_F(PlayerDataScene, AKillPaysTheClassAndTheWornTotems)
{
    userData().addMonster(GOBLIN); // worn in Sub 1 at level 1
    // The pointer is kept through the whole test, so it relies on experience and level being
    // changed in place in the stored entry.
    const TsdMonsterData* totem = userData().getSdMonsterDataByMobID(GOBLIN);
    userData().addExp(TGiveExp{12, 1});
    EXPECT_EQ(userData().getClassExp(), 11);
    EXPECT_EQ(totem->exp, 11);
    // Takes all the hero's HP at once, so that the second kill is paid while he is dead.
    hero().decreaseHp(hero().getHp(), NoAttribute, false);
    userData().addExp(TGiveExp{12, 1});
    EXPECT_EQ(userData().getClassExp(), 22) << "the class gains while the hero is dead";
    EXPECT_EQ(totem->exp, 11) << "a dead wearer's totems do not";

    // Back to life: 11 + (390 - 1) = 400 pays level 1's 200; the 200 left fall short of level 2's 400.
    CPopupManager::showResurrectionUser();
    // Showing the resurrection dialog and then closing it from outside brings the hero back to
    // life; the totem can earn again only after that.
    CPopupManager::hideFromExternal();
    ASSERT_TRUE(hero().isAlive());
    userData().addExp(TGiveExp{390, 1});
    EXPECT_EQ(totem->lv, 2);
    EXPECT_EQ(totem->exp, 200);
    EXPECT_EQ(totem->nextExp, 400);
    userData().setMonsterLv(GOBLIN, 20);
    // Read after the level is set, so that whatever `setMonsterLv` does to the experience is not
    // mistaken for a gain from the kill.
    const int before = totem->exp;
    userData().addExp(TGiveExp{12, 1});
    EXPECT_EQ(totem->exp, before) << "a level-20 totem gains nothing from a kill worth 12";
}

TEST_F(PlayerDataScene, WhatIsWornBuildsTheHerosStatLayers)
{
    // Class 7 and totems at levels 9 and 5: every stat grows by 7 / 2 + 14 / 10 = 4.
    userData().setClassLv(7);
    for (const auto& [mob, level] : std::vector<std::pair<int, int>>{{10, 9}, {11, 5}}) {
        userData().addMonster(static_cast<MobID>(mob));
        userData().setMonsterLv(static_cast<MobID>(mob), level);
    }
    // Both divisions drop their remainder, 3 from the class and 1 from the totem levels, and the
    // sum is added to the basic 5 to give 9.
    EXPECT_EQ(hero().getStatManager().getBasicStat(), TStat(9, 9, 9, 9, 9, 9, 0, 0, 0, 0));

    // A shield gives its defence to a melee hero only.
    const TsdItemData shield = CItemManager::getNewSdItemData(static_cast<ItemID>(6));
    ASSERT_TRUE(userData().addItem(shield));
    userData().equipItem(shield);
    const int meleeDefence = hero().getStatManager().getFinalStat().defence;
    EXPECT_EQ(meleeDefence, 2);
    EXPECT_EQ(m_game->getPet1Unit()->getStatManager().getFinalStat().defence, 2) << "the pets share it";
    userData().addMonster(static_cast<MobID>(1));
    // The hero's looks and way of attacking come from the Main slot. It is not filled when a totem
    // is gained, so the archer has to be put there explicitly.
    m_game->onEquipMonster(MonsterSlotMain, *userData().getSdMonsterDataByMobID(static_cast<MobID>(1)));
    EXPECT_TRUE(hero().isAttackTypeLong()) << "the goblin archer's looks shoot";
    EXPECT_EQ(hero().getStatManager().getFinalStat().defence, 0);
    // Taking the archer off must bring the shield's defence back without the shield being equipped
    // again.
    userData().unequipMonster(*userData().getSdMonsterDataByMobID(static_cast<MobID>(1)));
    EXPECT_FALSE(hero().isAttackTypeLong());
    EXPECT_EQ(hero().getStatManager().getFinalStat().defence, meleeDefence);
}

TEST_F(PlayerDataScene, APetWhoseTimeRanOutWhileUnwornComesBackWithASliver)
{
    userData().addMonster(GOBLIN); // Sub 1
    // Set before the pet is put on, because the slot's kept ratio decides the HP the pet arrives
    // with.
    userData().setPet2HpRatio(0.f);
    m_game->onEquipMonster(MonsterSlotPet2, *userData().getSdMonsterDataByMobID(GOBLIN));
    UnitSprite* pet = m_game->getPet2Unit();
    EXPECT_TRUE(pet->isVisible());
    EXPECT_EQ(pet->getHp(), 10) << "1 % of its HP, and never below 10";
    EXPECT_TRUE(m_game->getPet2Button()->isVisible());
}

TEST_F(PlayerDataScene, EveryEnchantingAttemptIsSavedAndTradesReport)
{
    userData().addGold(10000);
    const TsdItemData ring = CItemManager::getNewSdItemData(static_cast<ItemID>(24));
    ASSERT_TRUE(userData().addItem(ring));
    const int pointer = eng::KeyValueStore::getShared()->getInteger("DATA_PTR", 0);
    m_game->enchantItem(ring.uid); // no material: refused, saved all the same
    EXPECT_EQ(CPopupManager::getTitle(), "Enchant failed.");
    // Each save moves the pointer to the other slot, so a changed pointer proves that the refused
    // attempt was saved.
    EXPECT_NE(eng::KeyValueStore::getShared()->getInteger("DATA_PTR", 0), pointer);

    TsdItemData shopRing(0, static_cast<ItemID>(24), 1, 0);
    const int gold = userData().getGold();
    m_game->onBuyItem(&shopRing);
    EXPECT_EQ(CPopupManager::getTitle(), "Buy completed.");
    EXPECT_EQ(userData().getGold(), gold - 100);
    // The bought ring gets a new uid of its own, the last one handed out, and is found by it.
    const TsdItemData* bought = userData().getSdItemDataByUid(CItemManager::getLastItemUID());
    ASSERT_NE(bought, nullptr);
    // A copy is passed to the sale because `bought` points at the very entry that selling removes.
    const TsdItemData copy = *bought;
    m_game->onSellItem(&copy);
    EXPECT_EQ(CPopupManager::getTitle(), "Sell completed");
    // Bought for 100 and sold for half of that, so the two trades together cost 50.
    EXPECT_EQ(userData().getGold(), gold - 50);
}

} // namespace

// Found by the soak bot: moving a worn totem left the hero with more HP than his new maximum.
TEST_F(PlayerDataScene, TakingOffATotemOrLoweringTheClassKeepsHpAndMpWithinTheNewMaxima)
{
    // `raise` lifts the hero's maxima and `lower` brings them down again; the loop fills his HP
    // and MP in between.
    struct Case {
        const char* what;
        std::function<void()> raise;
        std::function<void()> lower;
    };
    const Case cases[] = {
        {"a worn totem taken off, as the totem page does",
         [&] {
             // A failed ASSERT inside a lambda leaves only the lambda. The comparison of the
             // maxima in the loop still stops a case whose raise did nothing.
             ASSERT_EQ(runDevCommand(m_game, {"totem", "7", "30"}), "");
             ASSERT_EQ(runDevCommand(m_game, {"equiptotem", "0", "7"}), "");
         },
         [&] {
             userData().unequipMonster(*userData().getSdMonsterDataByMobID(static_cast<MobID>(7)));
             m_game->onChangedMonsterEquiped();
         }},
        {"a lower class level", [&] { userData().setClassLv(60); }, [&] { userData().setClassLv(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.raise();
        hero().setHPtoMax();
        hero().setMPtoMax();
        const int raisedMaxHp = hero().getMaxHp();
        c.lower();
        // Without a real drop in the maximum, the two checks below would hold even if nothing were
        // cut down.
        ASSERT_LT(hero().getMaxHp(), raisedMaxHp);
        // He was full before, so his HP must equal the new maximum exactly: more means it was not
        // limited, less means too much was taken.
        EXPECT_EQ(hero().getHp(), hero().getMaxHp());
        EXPECT_EQ(hero().getMp(), hero().getMaxMp());
    }
}

// Found by the soak bot: a pet whose totem was taken off kept its MP over a maximum of 0.
TEST_F(PlayerDataScene, APetWhoseTotemIsTakenOffKeepsNoMoreMpThanItsMaximum)
{
    constexpr MobID WITH_MANA = static_cast<MobID>(24);
    ASSERT_EQ(runDevCommand(m_game, {"totem", "24"}), "");
    // Named explicitly because a first totem would otherwise go to Sub 1 and no pet would appear.
    ASSERT_EQ(runDevCommand(m_game, {"equiptotem", std::to_string(MonsterSlotPet1), "24"}), "");
    UnitSprite* pet = m_game->getPet1Unit();
    pet->setMPtoMax();
    // Makes sure the pet really has mana to lose; with 0 from the start the last check would prove
    // nothing.
    ASSERT_GT(pet->getMp(), 0);
    userData().unequipMonster(*userData().getSdMonsterDataByMobID(WITH_MANA));
    // Tells the scene that the worn totems have changed, after which the pet without a totem is no
    // longer alive.
    m_game->onChangedMonsterEquiped();
    EXPECT_FALSE(pet->isAlive());
    EXPECT_LE(pet->getMp(), pet->getMaxMp());
}
