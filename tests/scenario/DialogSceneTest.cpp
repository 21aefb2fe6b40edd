/*
 * Opens the game's dialogs and checks what their buttons, the back key and closing the window do
 * to the pause, the save store, the gold and the menu. Touches go straight to the event
 * dispatcher, at points worked out from the size of each box centred on a 640 x 360 screen; some
 * tests press a button by its tag instead. The record of tips already shown is cleared around each
 * test, because it is not part of the game object a test holds.
 */
#include "support/GameHarness.h"

#include "catalogs/CItemManager.h"
#include "engine/platform/HostBridge.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"
#include "playerdata/CUserDataManager.h"

namespace {

class DialogScene : public GameHarness {
public:
    void SetUp() override
    {
        GameHarness::SetUp();
        CPopupManager::forgetShownTips();
    }
    void TearDown() override
    {
        // Cleared again so that tips shown here do not count as seen for tests of another fixture
        // in the same process.
        CPopupManager::forgetShownTips();
        GameHarness::TearDown();
    }
    /// The names of the host calls made since the last look; clears them.
    static std::vector<std::string> takeHostCalls()
    {
        std::vector<std::string> names;
        for (const eng::HostBridge::Call& call : eng::HostBridge::getInstance().getCalls())
            names.push_back(call.methodName);
        eng::HostBridge::getInstance().clearCalls();
        return names;
    }
    void backKey()
    {
        press(eng::KeyCode::Back);
        release(eng::KeyCode::Back);
    }
};

// Both halves of the touch carry the same id and point. No frame is stepped between them, so a tap
// also works while the director is paused.
void tap(const eng::Vec2& at)
{
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(eng::Touch(1, at));
    events->dispatchTouchEnded(eng::Touch(1, at));
}

TEST_F(DialogScene, ANoticeClosesWithItsOkButtonAndNothingUnderItReacts)
{
    CPopupManager::showInfoOfMaxPossesionItem(); // 220 x 100, paused
    ASSERT_TRUE(CPopupManager::isShowPopup());
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());

    const eng::Vec2 pickup = m_game->getPickupButton()->getPosition();
    const TsdItemData club = CItemManager::getNewSdItemData(static_cast<ItemID>(3));
    // The club lies at the hero's feet, so a tap that got through to the pickup button would have
    // something to take. The count staying at 1 shows that the touch stopped at the dialog.
    m_game->addDropedItem(club, hero().getCoordPosition());
    tap(pickup);
    EXPECT_EQ(CItemManager::getDropedItemSprites().size(), 1u) << "the dark sheet takes the touch";
    EXPECT_TRUE(CPopupManager::isShowPopup());

    // The box is centred: its bottom at 180 - 50; the OK button 30 above that, in the middle.
    tap(eng::Vec2(320, 130 + 30));
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
}

TEST_F(DialogScene, TheSaveQuestionAnswersYesAndNo)
{
    // 200 x 100: Yes at a quarter of the width, No at three quarters, 30 above the bottom.
    const eng::Vec2 yes(220 + 50, 130 + 30);
    // The box starts at x = 320 - 100 = 220 and y = 180 - 50 = 130, which puts Yes at (270, 160)
    // and No at (370, 160).
    const eng::Vec2 no(220 + 150, 130 + 30);
    m_game->onSave();
    tap(no);
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    // The -1 is the default asked for here, so getting it back means that the key was never
    // written.
    EXPECT_EQ(eng::KeyValueStore::getShared()->getInteger("DATA_PTR", -1), -1) << "nothing saved";

    m_game->onSave();
    tap(yes);
    EXPECT_EQ(CPopupManager::getTitle(), "Save completed.");
    EXPECT_EQ(eng::KeyValueStore::getShared()->getInteger("DATA_PTR", -1), 1);
}

TEST_F(DialogScene, BackAsksTwiceThenSavesAndQuits)
{
    // 360 x 100, then 360 x 140: Yes at a quarter of the width, 30 above the bottom.
    const eng::Vec2 yesOfQuestion(140 + 90, 130 + 30);
    // The second box is 40 higher, so its bottom lies at 180 - 70 = 110 and its Yes at y = 140
    // instead of 160. The x is the same for both.
    const eng::Vec2 yesOfReally(140 + 90, 110 + 30);
    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);
    ASSERT_EQ(CPopupManager::getTitle(), "Did you want to save the data and quit the game?");
    tap(yesOfQuestion);
    ASSERT_EQ(CPopupManager::getContent(), "Really?");

    // Only the next flush fails, so the second pass through the same two questions can save and
    // end the game.
    static_cast<eng::MemoryKeyValueStore*>(eng::KeyValueStore::getShared())->setFailNextFlush(true);
    tap(yesOfReally);
    EXPECT_EQ(CPopupManager::getTitle(), "Save failed.") << "a quit that cannot save says so and plays on";
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    // The first press closes the failure notice; the one after it brings up the quit question
    // again.
    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);

    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);
    tap(yesOfQuestion);
    tap(yesOfReally);
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
    EXPECT_EQ(eng::KeyValueStore::getShared()->getInteger("DATA_PTR", -1), 1) << "saved before quitting";
}

TEST_F(DialogScene, TheSlotDialogTakesExactlyThePriceAndCancelTakesNothing)
{
    // 270 x 185 in the middle: Main at (w / 6, 70), Cancel at (5w / 6, 30) from its corner.
    const eng::Vec2 corner(320 - 135, 180 - 92.5f);
    // The corner is (185, 87.5), so Main is tapped at (230, 157.5) and Cancel at (410, 117.5).
    const eng::Vec2 main = corner + eng::Vec2(45, 70);
    const eng::Vec2 cancel = corner + eng::Vec2(225, 30);
    CUserDataManager& userData = *m_game->getUserDataManager();
    const int price = getPriceToEquipMonster(userData.getClassLv());
    // The purse is emptied and then given exactly the price. One gold too much taken, or a check
    // that asks for more than the price, would show.
    userData.decreaseGold(userData.getGold());
    userData.addGold(price);

    CPopupManager::showSelectSlotOfEquipMonster();
    EXPECT_EQ(CPopupManager::getContent(), std::to_string(price) + " gold will be consumed.");
    tap(cancel);
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_EQ(userData.getGold(), price) << "Cancel costs nothing";

    CPopupManager::showSelectSlotOfEquipMonster();
    tap(main);
    EXPECT_EQ(CPopupManager::getTitle(), "Equip completed.") << "gold equal to the price is enough";
    EXPECT_EQ(userData.getGold(), 0);
}

TEST_F(DialogScene, ADialogOverTheMenuLeavesThePauseAndTheBannerToTheMenu)
{
    eng::Director* director = eng::Director::getInstance();
    // Throws away the host calls made during set-up, so that the next look holds only what the
    // menu did.
    takeHostCalls();
    m_game->showMenu();
    ASSERT_TRUE(director->isPaused());
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"ShowAdmobCalledByNative"});

    // Three dialogs are opened and closed over the menu in a row, and the host calls are looked at
    // once after the last. An empty list then covers all three.
    CPopupManager::showInfoOfMaxPossesionItem(); // pauses and resumes when alone
    CPopupManager::pressButton(CPopupManager::FIRST_BUTTON_TAG);
    CPopupManager::showIsQuitGame(); // shows the banner when alone
    CPopupManager::pressButton(CPopupManager::FIRST_BUTTON_TAG + 1);
    CPopupManager::showSave();
    backKey();
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_TRUE(takeHostCalls().empty()) << "the banner stays the menu's";
    EXPECT_TRUE(director->isPaused()) << "the world stays paused under the menu";
    EXPECT_TRUE(m_game->isShowMenu());
}

TEST_F(DialogScene, ClosingTheWindowSavesOrSaysWhyThenClosesOnTheSecondTry)
{
    auto* store = static_cast<eng::MemoryKeyValueStore*>(eng::KeyValueStore::getShared());
    store->setFailNextFlush(true);
    CPopupManager::quitFromWindow();
    EXPECT_EQ(CPopupManager::getTitle(), "Save failed.");
    EXPECT_FALSE(eng::Director::getInstance()->isEnded()) << "a close that cannot save plays on";

    // Closing the notice makes the difference to the next test: with it gone, the second close
    // tries to save again, and this time the flush works.
    CPopupManager::pressButton(CPopupManager::FIRST_BUTTON_TAG);
    CPopupManager::quitFromWindow();
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
    EXPECT_EQ(store->getInteger("DATA_PTR", -1), 1) << "once the dialog is gone, the next close saves again";
}

TEST_F(DialogScene, ClosingTheWindowTwiceWhileTheSaveFailureShowsEndsWithoutSaving)
{
    auto* store = static_cast<eng::MemoryKeyValueStore*>(eng::KeyValueStore::getShared());
    store->setFailNextFlush(true);
    CPopupManager::quitFromWindow();
    ASSERT_EQ(CPopupManager::getTitle(), "Save failed.");
    // The notice is still open, so this close is taken as the answer to it and the game ends.
    CPopupManager::quitFromWindow();
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}

TEST_F(DialogScene, ClosingTheWindowOfASessionThatCanNeverSaveEndsAtOnce)
{
    auto* store = static_cast<eng::MemoryKeyValueStore*>(eng::KeyValueStore::getShared());
    // Here each flush fails as Unavailable, not just the next one. Trying again could not help, so
    // the game ends at the first close without a notice.
    store->failEveryFlush(eng::StoreFailure::Unavailable);
    CPopupManager::quitFromWindow();
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}

TEST_F(DialogScene, BackClosesTheDialogThenTheMenuThenAsksToQuit)
{
    m_game->showMenu();
    // Puts a dialog on top of the menu, so that each back key has one layer to remove: first the
    // dialog, then the menu together with its pause.
    CPopupManager::showSelectTypeOfSortItemInventory();
    backKey();
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_TRUE(m_game->isShowMenu());
    backKey();
    EXPECT_FALSE(m_game->isShowMenu());
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
    EXPECT_FALSE(CPopupManager::isShowPopup());
    // With nothing left open, the same key asks whether to quit and pauses the game again.
    backKey();
    EXPECT_EQ(CPopupManager::getTitle(), "Did you want to save the data and quit the game?");
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
}

} // namespace
