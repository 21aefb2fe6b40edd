/*
 * Puts a text label on a picture button. The pictures are loaded first because the label's place
 * is worked out from the button's size, and create gives up if either step fails. After that only
 * the text changes.
 */
#include "menus/MenuItemImageFont.h"

#include "core/AppConstants.h"
#include "engine/scene/Label.h"

MenuItemImageFont* MenuItemImageFont::create(const std::string& normalImage, const std::string& selectedImage,
                                             Callback callback)
{
    auto* item = new MenuItemImageFont();
    if (!item->initWithImages(normalImage, selectedImage, "", std::move(callback)) || !item->initOptions()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool MenuItemImageFont::initOptions()
{
    m_label = eng::Label::createWithTTF(" ", FONT_REGULAR, 12.f, eng::Size(), eng::TextHAlignment::Center,
                                        eng::TextVAlignment::Top);
    if (!m_label)
        return false;
    // Dark on the light button faces, so it reads at a glance.
    m_label->setTextColor(eng::Color4B{40, 30, 20, 255});
    // Worked out once from the button's size, not from the text, so setString has no need to place
    // the label again.
    m_label->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    addChild(m_label);
    return true;
}

// Relies on the label made by initOptions, so it is valid only on a button that create returned.
void MenuItemImageFont::setString(const std::string& text) { m_label->setString(text); }
