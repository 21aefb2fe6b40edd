#pragma once
#include <string>

#include "engine/scene/Focusable.h"
#include "engine/scene/Sprite.h"

namespace eng {
class Label;
}
class CMenuManager;
enum MenuTag : int;

/// One tab of the menu's category strip: a background, the category's picture and its caption.
/// A touch on a shown tab selects its category; the Close tab closes the menu instead. The
/// keyboard focus presses it likewise. Does not own the manager.
class MenuCategorySprite : public eng::Sprite, public eng::Focusable {
public:
    /// A tab with no category yet (tag 29) at (0, 0), anchored at its lower-left corner.
    static MenuCategorySprite* create(CMenuManager* manager);
    bool initOptions(CMenuManager* manager);

    using eng::Sprite::init;
    /// Adds the picture and the caption and starts listening for touches.
    bool init(MenuTag tag, const std::string& iconPath, const std::string& caption);
    bool initToStat();
    bool initToItem();
    bool initToTotem();
    bool initToSettings();
    bool initToShop();
    /// The Close tab: its own background, a blank picture and a blue two-line caption.
    bool initToCloseMenu();

    void select();
    void deselect();
    void setMenuTag(MenuTag tag) { m_menuTag = tag; }
    [[nodiscard]] MenuTag getMenuTag() const { return m_menuTag; }
    /// The caption in the current language.
    void refresh();
    [[nodiscard]] const eng::Label* getCaptionLabel() const { return m_captionLabel; }

    /// Whether a tap acts on it now: the menu shown and the tab visible (the Close tab always is).
    [[nodiscard]] bool acceptsFocus() const override;
    /// What a tap does: the button sound, then its category or the closing of the menu.
    void pressByFocus() override;

private:
    enum class TapAction { None, SelectCategory, CloseMenu };

    /// One of the five category tabs, with its picture and English caption.
    bool initToCategory(MenuTag tag);
    /// The picture and the caption at their places.
    bool addIconAndCaption(const std::string& iconPath, const std::string& caption, float captionY);
    void listenForTouches(bool closesMenu);
    [[nodiscard]] bool containsTouch(const eng::Vec2& location) const;

    CMenuManager* m_manager = nullptr;
    MenuTag m_menuTag = static_cast<MenuTag>(29);
    /// Nothing until the tab listens for touches.
    TapAction m_tapAction = TapAction::None;
    eng::Sprite* m_iconPicture = nullptr;
    eng::Label* m_captionLabel = nullptr;
};
