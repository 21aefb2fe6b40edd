/*
 * Drives the running game by key strokes and checks which control answers each key. While a dialog
 * is up, the keys go to the dialog; once it is closed, the same keys reach the quick controls
 * beneath it. Each check strikes a key, steps a frame where the result needs one, reads the
 * outcome, and then closes whatever was opened so that the next round starts clean.
 */
#include "support/GameHarness.h"

#include <functional>

#include "catalogs/CItemManager.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"

namespace {

using KeyboardControls = GameHarness;

void strike(eng::KeyCode key)
{
    GameHarness::press(key);
    GameHarness::release(key);
}

TEST_F(KeyboardControls, EnterOrSpacePressesTheShownDialogsFirstButton)
{
    for (eng::KeyCode key : {eng::KeyCode::Enter, eng::KeyCode::Space}) {
        SCOPED_TRACE(int(key));
        strike(key);
        EXPECT_FALSE(CPopupManager::isShowPopup()) << "no dialog, nothing to press";

        CPopupManager::showIsQuitGame();
        // Yes on the quit dialog opens a second question instead of closing, so a dialog still up
        // with new content proves that the key pressed the first button.
        strike(key);
        ASSERT_TRUE(CPopupManager::isShowPopup());
        EXPECT_EQ(CPopupManager::getContent(), "Really?") << "Yes leads to the second question";
        strike(eng::KeyCode::Back);
        ASSERT_FALSE(CPopupManager::isShowPopup());
    }
}

TEST_F(KeyboardControls, EachQuickKeyReachesItsControl)
{
    struct Case {
        eng::KeyCode key;
        const char* control;
        std::function<void()> prepare;
        std::function<bool()> done;
    };
    const auto drops = [] { return CItemManager::getDropedItemSprites().size(); };
    const Case cases[] = {
        {eng::KeyCode::C, "pickup",
         [this] { m_game->addDropedItem(CItemManager::getNewSdItemData(static_cast<ItemID>(3)), hero().getCoordPosition()); },
         [drops] { return drops() == 0; }},
        {eng::KeyCode::F, "fever",
         [this] {
             // Counts up to readiness rather than by a fixed number, so the case does not depend
             // on how many hits fever needs.
             while (!hero().isReadyFever())
                 hero().increaseFeverAtkCount();
         },
         [this] { return hero().isFever(); }},
        {eng::KeyCode::M, "menu", [] {}, [this] { return m_game->isShowMenu(); }},
        {eng::KeyCode::F5, "save", [] {}, [] { return CPopupManager::getTitle() == "Do you want to save?"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        c.prepare();
        // The outcome must not hold yet, or the check after the key would pass without the key
        // doing anything.
        ASSERT_FALSE(c.done());
        CPopupManager::showInfoOfMaxPossesionItem();
        strike(c.key);
        step();
        EXPECT_FALSE(c.done()) << "a dialog keeps the controls under it from their keys too";
        strike(eng::KeyCode::Back);

        strike(c.key);
        step();
        EXPECT_TRUE(c.done());
        // Pickup and fever open nothing, so Back is struck only when the save dialog or the menu
        // is there to close.
        if (CPopupManager::isShowPopup() || m_game->isShowMenu())
            strike(eng::KeyCode::Back);
        step();
    }
}

} // namespace
