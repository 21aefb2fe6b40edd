/*
 * Routes touches to the menu's items. While on stage the menu has a touch listener; a touch that
 * lands on an item sets m_selectedItem, moves change it, and the end or cancel clears it. That one
 * member also marks a touch in progress.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/MenuItem.h"

namespace eng {

Menu* Menu::create() { return createRef<Menu>(); }

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items)
{
    Menu* menu = create();
    if (!menu)
        return nullptr;
    // Null entries are skipped, so a list may contain items that failed to load.
    for (MenuItem* item : items)
        if (item)
            menu->addChild(item);
    return menu;
}

bool Menu::init()
{
    if (!Layer::init())
        return false;
    setPosition(0.f, 0.f);
    return true;
}

void Menu::onEnter()
{
    Layer::onEnter();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The callbacks capture a raw this, so the listener must not outlive the menu; onExit()
    // removes it.
    listener->onTouchBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](const Touch& touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](const Touch& touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](const Touch& touch) { onTouchCancelled(touch); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void Menu::onExit()
{
    Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    m_selectedItem.reset();
    Layer::onExit();
}

bool Menu::isShownOnScreen() const
{
    // A node's own flag says nothing about its ancestors, and one hidden ancestor hides the whole
    // branch.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

MenuItem* Menu::getItemForTouch(const Vec2& designPoint) const
{
    // Item bounding boxes are in the menu's space, so the point is converted once, before the
    // search.
    const Vec2 local = convertToNodeSpace(designPoint);
    // Topmost first: the last drawn item wins where items overlap.
    const std::vector<Node*> children = getChildrenInDrawOrder();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->getBoundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(const Touch& touch)
{
    // An item still held means another finger is active, so a second touch is refused.
    if (!m_enabled || m_selectedItem || !isShownOnScreen())
        return false;
    m_selectedItem.reset(getItemForTouch(touch.getLocation()));
    if (!m_selectedItem)
        return false;
    m_selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(const Touch& touch)
{
    // Off every item this is null: the old item is unselected but the touch stays claimed, and
    // sliding onto any item, even a different one, selects that one.
    MenuItem* under = getItemForTouch(touch.getLocation());
    if (under == m_selectedItem.get())
        return;
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem.reset(under);
    if (m_selectedItem)
        m_selectedItem->selected();
}

void Menu::onTouchEnded(const Touch& /*touch*/)
{
    // Held through its callback, which may well remove the menu.
    RefPtr<MenuItem> item = std::move(m_selectedItem);
    // Null when the finger lifted off the items, so nothing is activated. Unselecting comes first,
    // so the callback sees the item at rest; after activate() the menu may be gone and must not be
    // used.
    if (item) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(const Touch& /*touch*/)
{
    if (m_selectedItem)
        m_selectedItem->unselected();
    m_selectedItem.reset();
}

} // namespace eng
