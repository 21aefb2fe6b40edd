/*
 * Works through one menu errand as a queue of small steps. forItem and equipTotem fill the queue;
 * play, called once a frame until it returns false, runs the step at m_next and then pauses before
 * the next look. Opening the menu, changing the page and closing are confirmed from the game's
 * state on a later turn, not assumed from the tap. A step that fails jumps to the final Close, so
 * the errand still tries to shut the menu before it ends.
 */
#include "dev/bots/PlaythroughMenuTask.h"

#include "dev/bots/PlaythroughInput.h"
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
/// The details buttons of the item actions, in the order of PlaythroughMenuTask::ItemAction.
constexpr int ITEM_ACTION_TAGS[] = {19, 21, 22, 23, 26};
// Matched against getTag() in PressDetails, just as the item tags are.
constexpr int EQUIP_TOTEM_TAG = 27;
constexpr int UNEQUIP_TOTEM_TAG = 28;

// Looks only at the direct children of the front UI node. Null makes OpenMenu fail at once instead
// of trying again.
QuickButton* menuButtonOf(HelloWorld& game)
{
    for (eng::Node* child : game.getFrontUiNode()->getChildren())
        if (auto* button = dynamic_cast<QuickButton*>(child); button && button->getType() == QuickButton::MenuButton)
            return button;
    return nullptr;
}

} // namespace

PlaythroughMenuTask PlaythroughMenuTask::forItem(int uid, ItemAction action)
{
    PlaythroughMenuTask task;
    task.m_uid = uid;
    // The enum value is the index: Evolve is 2, which gives tag 22. ItemAction and
    // ITEM_ACTION_TAGS must be reordered together.
    task.m_steps = {{Step::OpenMenu, 0}, {Step::OpenTab, 0}, {Step::FindThumbnail, 0},
                    {Step::PressDetails, ITEM_ACTION_TAGS[size_t(action)]}, {Step::Close, 0}};
    return task;
}

PlaythroughMenuTask PlaythroughMenuTask::equipTotem(MobID mob, bool takeOffFirst)
{
    PlaythroughMenuTask task;
    task.m_item = false;
    task.m_mob = mob;
    task.m_steps = {{Step::OpenMenu, 0}, {Step::OpenTab, 0}};
    if (takeOffFirst)
        task.m_steps.insert(task.m_steps.end(), {{Step::FindThumbnail, 0}, {Step::PressDetails, UNEQUIP_TOTEM_TAG}});
    // With takeOffFirst the presses are 28, then 27, each with its own FindThumbnail, so the
    // second also starts from a selected thumbnail. Close must stay last, because play jumps to
    // the last step on failure.
    task.m_steps.insert(task.m_steps.end(),
                        {{Step::FindThumbnail, 0}, {Step::PressDetails, EQUIP_TOTEM_TAG}, {Step::Close, 0}});
    return task;
}

bool PlaythroughMenuTask::play(HelloWorld& game, PlaythroughInput& input)
{
    if (m_next >= m_steps.size())
        return false;
    if (m_wait > 0) {
        --m_wait;
        return true;
    }
    // Set whatever the outcome: eight calls count it down and the ninth runs a step.
    m_wait = FRAMES_BETWEEN_TAPS;
    const auto [step, buttonTag] = m_steps[m_next];
    Outcome outcome = playStep(game, input, step, buttonTag);
    // The 41st Again of one step becomes Fail. Page turns in findThumbnail spend the same
    // attempts.
    if (outcome == Outcome::Again && ++m_attempts > MAX_ATTEMPTS)
        outcome = Outcome::Fail;
    if (outcome == Outcome::Next) {
        ++m_next;
        m_attempts = 0;
        // A second search in the same errand has to turn back again, as the first may have ended
        // on any page.
        m_rewound = false;
    } else if (outcome == Outcome::Fail && step != Step::Close) {
        m_failed = true;
        m_failedAt = m_next;
        m_next = m_steps.size() - 1; // close the menu
        m_attempts = 0;
    } else if (outcome == Outcome::Fail) {
        // Close itself gave up, so nothing is left to jump to. m_failed keeps what the earlier
        // steps made of it.
        m_next = m_steps.size();
    }
    return m_next < m_steps.size();
}

std::string PlaythroughMenuTask::describe() const
{
    static constexpr const char* STEP_NAMES[] = {"opening the menu", "opening its page", "finding the thumbnail",
                                                 "pressing the button", "closing the menu"};
    // The last PressDetails wins, so a totem errand names 27 even when 28 comes before it.
    int button = 0;
    for (const auto& [step, tag] : m_steps)
        button = step == Step::PressDetails ? tag : button;
    // m_failedAt is set only when a step fails, so the position means something only once
    // hasFailed() is true.
    const Step stoppedAt = m_steps[std::min(m_failedAt, m_steps.size() - 1)].first;
    return (m_item ? "item " + std::to_string(m_uid) : "totem " + std::to_string(int(m_mob))) + ", button " +
           std::to_string(button) + ", stopped at " + STEP_NAMES[size_t(stoppedAt)];
}

PlaythroughMenuTask::Outcome PlaythroughMenuTask::playStep(HelloWorld& game, PlaythroughInput& input, Step step,
                                                           int buttonTag)
{
    CMenuManager& menu = *game.getMenuManager();
    switch (step) {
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
        // Slots may be null or hidden. Without a visible match the step fails on the first look.
        for (const MenuItemImageFont* button : menu.getDetailsWidgets().buttons)
            if (button && button->isVisible() && button->getTag() == buttonTag) {
                input.tap(*button);
                return Outcome::Next; // a dialog it opens is answered by the bot before the next step
            }
        return Outcome::Fail;
    }
    case Step::Close:
        // Back is not sent while a popup is up; the waiting still counts as attempts.
        if (CPopupManager::isShowPopup())
            return Outcome::Again;
        if (game.isShowMenu()) {
            input.back();
            return Outcome::Again;
        }
        return Outcome::Next;
    }
    return Outcome::Next;
}

PlaythroughMenuTask::Outcome PlaythroughMenuTask::findThumbnail(HelloWorld& game, PlaythroughInput& input)
{
    CMenuManager& menu = *game.getMenuManager();
    const CMenuManager::TInventoryPage& page = m_item ? menu.getItemPage() : menu.getTotemPage();
    for (const ThumbnailSprite* thumbnail : page.thumbnails) {
        const bool match = m_item ? thumbnail->getSdItemData().isValid() && thumbnail->getSdItemData().uid == m_uid
                                  : thumbnail->getSdMonsterData().mobID == m_mob;
        if (match && thumbnail->isVisible()) {
            if (!thumbnail->isSelected())
                input.tap(*thumbnail);
            // Asked again after the tap: a selection that shows only later gives Again and is
            // confirmed next time.
            return thumbnail->isSelected() ? Outcome::Next : Outcome::Again;
        }
    }
    // The page the menu opens on is the one last shown: back to the first, then on page by page.
    if (!m_rewound && page.page > 0 && page.leftButton) {
        input.tap(*page.leftButton);
        return Outcome::Again;
    }
    // From here on the search only goes forward. Opened on page 2 of 0 to 3, it looks at 2, 1, 0,
    // then 1, 2, 3, and fails.
    m_rewound = true;
    if (page.page < page.lastPage && page.rightButton) {
        input.tap(*page.rightButton);
        return Outcome::Again;
    }
    return Outcome::Fail;
}
