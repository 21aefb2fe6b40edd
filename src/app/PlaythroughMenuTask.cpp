/*
 * Equips one item or totem by working the game's own menu as a player would, with taps and the
 * back key. play is called once a frame and moves through the steps: open the menu, open the tab,
 * select the thumbnail, press the equip button, close. playStep looks at what the menu shows now
 * and answers whether to go on, try again or fail. A failure still goes through closing, so the
 * menu is not left open.
 */
#include "app/PlaythroughMenuTask.h"

#include "app/PlaythroughInput.h"
#include "engine/scene/Menu.h"
#include "hud/QuickButton.h"
#include "menus/CMenuManager.h"
#include "menus/CPopupManager.h"
#include "menus/MenuCategorySprite.h"
#include "menus/MenuItemImageFont.h"
#include "menus/ThumbnailSprite.h"
#include "scene/HelloWorld.h"

namespace {

/// Frames between two taps, about what a quick player needs.
constexpr int FRAMES_BETWEEN_TAPS = 8;
/// Tries of one step (a page that has not come, a button not yet shown) before giving up.
constexpr int MAX_ATTEMPTS = 40;
constexpr int EQUIP_ITEM_TAG = 19;
constexpr int EQUIP_TOTEM_TAG = 27;

// Searches only the direct children of the front UI node; null makes the opening step fail.
QuickButton* menuButtonOf(HelloWorld& game)
{
    for (eng::Node* child : game.getFrontUiNode()->getChildren())
        if (auto* button = dynamic_cast<QuickButton*>(child); button && button->getType() == QuickButton::MenuButton)
            return button;
    return nullptr;
}

} // namespace

// Leaves m_item at its default; only equipTotem clears it, and that flag picks the tab, the page
// and the button.
PlaythroughMenuTask PlaythroughMenuTask::equipItem(int uid)
{
    PlaythroughMenuTask task;
    task.m_uid = uid;
    return task;
}

PlaythroughMenuTask PlaythroughMenuTask::equipTotem(MobID mob)
{
    PlaythroughMenuTask task;
    task.m_item = false;
    task.m_mob = mob;
    return task;
}

// Returns true while the task still needs frames. After each step played, eight calls only count
// down, which gives the menu time to react before it is looked at again.
bool PlaythroughMenuTask::play(HelloWorld& game, PlaythroughInput& input)
{
    if (m_step == Step::Done)
        return false;
    if (m_wait > 0) {
        --m_wait;
        return true;
    }
    m_wait = FRAMES_BETWEEN_TAPS;
    switch (playStep(game, input)) {
    case Outcome::Next:
        // The next step is the enumerator after the current one, so Step must be declared in the
        // order of play.
        m_step = static_cast<Step>(static_cast<int>(m_step) + 1);
        m_attempts = 0;
        break;
    case Outcome::Again:
        // The 41st try in a row without progress gives up. In Close this leads back to Close, so
        // the task ends only once popup and menu are gone.
        if (++m_attempts > MAX_ATTEMPTS) {
            m_failed = true;
            m_step = Step::Close;
        }
        break;
    case Outcome::Fail:
        m_failed = true;
        m_step = Step::Close;
        break;
    }
    return m_step != Step::Done;
}

PlaythroughMenuTask::Outcome PlaythroughMenuTask::playStep(HelloWorld& game, PlaythroughInput& input)
{
    CMenuManager& menu = *game.getMenuManager();
    switch (m_step) {
    case Step::OpenMenu:
        if (game.isShowMenu())
            return Outcome::Next;
        if (QuickButton* button = menuButtonOf(game)) {
            input.tap(*button);
            return Outcome::Again;
        }
        return Outcome::Fail;
    case Step::OpenTab: {
        const MenuTag tag = m_item ? CategoryItem : CategoryTotem;
        if (menu.getMenuCategory() == tag)
            return Outcome::Next;
        if (const MenuCategorySprite* tab = menu.getTab(tag)) {
            input.tap(*tab);
            return Outcome::Again;
        }
        return Outcome::Fail;
    }
    case Step::FindThumbnail: return findThumbnail(game, input);
    case Step::PressDetails: {
        if (CPopupManager::isShowPopup())
            return Outcome::Next; // the dialog the button opened is answered elsewhere
        const int wanted = m_item ? EQUIP_ITEM_TAG : EQUIP_TOTEM_TAG;
        for (const MenuItemImageFont* button : menu.getDetailsWidgets().buttons)
            if (button && button->isVisible() && button->getTag() == wanted) {
                input.tap(*button);
                // An item is done with the tap, while a totem's button is tried again until its
                // dialog shows, which the test above takes as success.
                return m_item ? Outcome::Next : Outcome::Again;
            }
        return Outcome::Fail;
    }
    case Step::Close:
        // The back key is held off while a popup is up, since that dialog is answered elsewhere.
        if (CPopupManager::isShowPopup())
            return Outcome::Again;
        if (game.isShowMenu()) {
            input.back();
            return Outcome::Again;
        }
        return Outcome::Next;
    case Step::Done: break;
    }
    return Outcome::Next;
}

// Looks for the thumbnail on the page shown and otherwise turns one page to the right, failing
// after the last. Earlier pages are not visited, and each turn counts as a try.
PlaythroughMenuTask::Outcome PlaythroughMenuTask::findThumbnail(HelloWorld& game, PlaythroughInput& input)
{
    CMenuManager& menu = *game.getMenuManager();
    const CMenuManager::TInventoryPage& page = m_item ? menu.getItemPage() : menu.getTotemPage();
    for (const ThumbnailSprite* thumbnail : page.thumbnails) {
        // The validity test comes first so that a slot without an item cannot match by its uid.
        const bool match = m_item ? thumbnail->getSdItemData().isValid() && thumbnail->getSdItemData().uid == m_uid
                                  : thumbnail->getSdMonsterData().mobID == m_mob;
        if (match && thumbnail->isVisible()) {
            if (!thumbnail->isSelected())
                input.tap(*thumbnail);
            // Asked again after the tap: if the selection has not taken effect yet, the next try
            // finds it.
            return thumbnail->isSelected() ? Outcome::Next : Outcome::Again;
        }
    }
    if (page.page < page.lastPage && page.rightButton) {
        input.tap(*page.rightButton);
        return Outcome::Again;
    }
    return Outcome::Fail;
}
