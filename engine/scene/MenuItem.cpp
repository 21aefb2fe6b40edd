/*
 * Turns an item's enabled and selected flags into what the player sees, as a swap of pictures or a
 * tint on a label. The base class keeps the flags and the callback; the subclass overrides first
 * let the base change a flag, then refresh the display from both flags. Activation checks the
 * enabled flag and hands the item itself to the callback.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"

namespace eng {
namespace {
const Color3B SELECTED_TEXT{170, 170, 170};
const Color3B DISABLED_TEXT{126, 126, 126};
} // namespace

bool MenuItem::acceptsFocus() const
{
    // Only a direct parent counts: an item wrapped in another node inside a menu gets null from
    // the cast and refuses focus.
    const auto* menu = dynamic_cast<const Menu*>(getParent());
    return m_enabled && menu && menu->isEnabled();
}

void MenuItem::activate()
{
    // Calling an empty std::function throws, so an item without a callback is filtered out here.
    if (m_enabled && m_callback)
        m_callback(this);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback)
{
    return create(normalImage, selectedImage, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback)
{
    auto* item = new MenuItemImage();
    if (!item->initWithImages(normalImage, selectedImage, disabledImage, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImage::initWithImages(const std::string& normalImage, const std::string& selectedImage,
                                   const std::string& disabledImage, Callback callback)
{
    m_normal = Sprite::create(normalImage);
    m_selected = Sprite::create(selectedImage);
    if (!m_normal || !m_selected)
        return false;
    if (!disabledImage.empty())
        m_disabled = Sprite::create(disabledImage);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(m_normal->getContentSize());
    // The pictures share the item's lower-left corner, so a larger selected picture extends to the
    // right and top without changing the content size.
    for (Sprite* image : {m_normal, m_selected, m_disabled}) {
        if (!image)
            continue;
        image->setAnchorPoint(Vec2(0.f, 0.f));
        image->setPosition(0.f, 0.f);
        addChild(image);
    }
    setCallback(std::move(callback));
    // Nodes start visible, so without this call the pictures would show on top of each other.
    updateImages();
    return true;
}

void MenuItemImage::selected()
{
    MenuItem::selected();
    updateImages();
}

void MenuItemImage::unselected()
{
    MenuItem::unselected();
    updateImages();
}

void MenuItemImage::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemImage::updateImages()
{
    // Without a disabled picture a disabled item keeps showing its normal one.
    const bool showDisabled = !isEnabled() && m_disabled;
    // An item disabled while still selected, with no disabled picture, gives showDisabled = false:
    // normal is shown and selected is hidden.
    m_normal->setVisible(!showDisabled && !(isEnabled() && isSelected()));
    m_selected->setVisible(!showDisabled && isEnabled() && isSelected());
    if (m_disabled)
        m_disabled->setVisible(showDisabled);
}

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback)
{
    auto* item = new MenuItemLabel();
    if (!item->initWithLabel(label, std::move(callback))) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemLabel::initWithLabel(Label* label, Callback callback)
{
    if (!label)
        return false;
    m_label = label;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(label->getContentSize());
    label->setAnchorPoint(Vec2(0.f, 0.f));
    label->setPosition(0.f, 0.f);
    addChild(label);
    setCallback(std::move(callback));
    return true;
}

void MenuItemLabel::selected()
{
    MenuItem::selected();
    updateColor();
}

void MenuItemLabel::unselected()
{
    MenuItem::unselected();
    updateColor();
}

void MenuItemLabel::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateColor();
}

void MenuItemLabel::updateColor()
{
    // Disabled wins over selected. White leaves the label's text colour as it is, since the two
    // are multiplied when drawn.
    if (!isEnabled())
        m_label->setColor(DISABLED_TEXT);
    else
        m_label->setColor(isSelected() ? SELECTED_TEXT : Color3B::WHITE);
}

} // namespace eng
