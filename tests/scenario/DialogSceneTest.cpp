#include "support/GameHarness.h"

#include "catalogs/CItemManager.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"

namespace {

using DialogScene = GameHarness;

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
    const eng::Vec2 no(220 + 150, 130 + 30);
    m_game->onSave();
    tap(no);
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());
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
    const eng::Vec2 yesOfReally(140 + 90, 110 + 30);
    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);
    ASSERT_EQ(CPopupManager::getTitle(), "Did you want to save the data and quit the game?");
    tap(yesOfQuestion);
    ASSERT_EQ(CPopupManager::getContent(), "Really?");

    static_cast<eng::MemoryKeyValueStore*>(eng::KeyValueStore::getShared())->setFailNextFlush(true);
    tap(yesOfReally);
    EXPECT_EQ(CPopupManager::getTitle(), "Save failed.") << "a quit that cannot save says so and plays on";
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);

    press(eng::KeyCode::Back);
    release(eng::KeyCode::Back);
    tap(yesOfQuestion);
    tap(yesOfReally);
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
    EXPECT_EQ(eng::KeyValueStore::getShared()->getInteger("DATA_PTR", -1), 1) << "saved before quitting";
}

} // namespace
