#include "menus/MenuFocus.h"

#include <optional>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/FocusMark.h"
#include "engine/scene/Menu.h"
#include "menus/CMenuManager.h"
#include "menus/CPopupManager.h"
#include "scene/ICallToScene.h"

namespace {

/// The dialog box's depth: made after the box, the mark draws over its buttons, and under the
/// help panel (20002), which hides the controls while it is open.
constexpr int MARK_DEPTH = 20001;

std::optional<eng::FocusRing::Move> moveOfKey(eng::KeyCode key)
{
    using Move = eng::FocusRing::Move;
    switch (key) {
    case eng::KeyCode::Tab:
        return Move::Next;
    case eng::KeyCode::BackTab:
        return Move::Previous;
    case eng::KeyCode::Left:
        return Move::Left;
    case eng::KeyCode::Right:
        return Move::Right;
    case eng::KeyCode::Up:
        return Move::Up;
    case eng::KeyCode::Down:
        return Move::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

void MenuFocus::init(ICallToScene* scene, const CMenuManager* menu)
{
    m_menu = menu;
    eng::FocusMark* mark = eng::FocusMark::create([this] { return getShownFocus(); });
    if (!scene || !mark)
        return;
    scene->addChild(mark, MARK_DEPTH);
    // Hears every touch first and claims none: a finger or the mouse puts the mark away.
    auto* touches = eng::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](const eng::Touch&) {
        m_shown = false;
        return false;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, mark);
}

bool MenuFocus::isFocusOfShownDialog() const
{
    return m_dialogOfFocus == CPopupManager::getShowCount();
}

MenuFocus::Front MenuFocus::getFront()
{
    if (CPopupManager::isShowPopup()) {
        if (!isFocusOfShownDialog()) {
            m_dialogRing.clear();
            m_dialogOfFocus = CPopupManager::getShowCount();
        }
        return {&m_dialogRing, CPopupManager::getButtonMenu()};
    }
    if (m_menu && m_menu->isShowMenu())
        return {&m_menuRing, m_menu->getMenuRoot()};
    return {};
}

bool MenuFocus::onKeyPressed(eng::KeyCode key)
{
    const std::optional<eng::FocusRing::Move> move = moveOfKey(key);
    if (!move)
        return false;
    const Front front = getFront();
    if (!front.root)
        return false;
    if (!m_shown) {
        m_shown = true;
        front.ring->setFocused(front.ring->getFocused(*front.root));
        return true;
    }
    front.ring->move(*front.root, *move);
    return true;
}

bool MenuFocus::pressFocused()
{
    if (!m_shown)
        return false;
    const Front front = getFront();
    return front.root && front.ring->press(*front.root);
}

const eng::Node* MenuFocus::getShownFocus() const
{
    if (!m_shown)
        return nullptr;
    if (CPopupManager::isShowPopup()) {
        const eng::Node* box = CPopupManager::getButtonMenu();
        if (!box)
            return nullptr;
        // A dialog that has just taken the box shows its first button until a key moves on.
        return isFocusOfShownDialog() ? m_dialogRing.getFocused(*box) : eng::FocusRing().getFocused(*box);
    }
    if (m_menu && m_menu->isShowMenu())
        return m_menuRing.getFocused(*m_menu->getMenuRoot());
    return nullptr;
}
