#pragma once
#include <functional>
#include <string>

#include "engine/scene/Focusable.h"
#include "engine/scene/Node.h"

namespace eng {

class Label;
class Sprite;

/// Something a Menu can activate: a callback, an enabled flag and a selected state (the finger is
/// on it). Subclasses show the state. Takes the keyboard focus while it and its menu are enabled.
class MenuItem : public Node, public Focusable {
public:
    using Callback = std::function<void(MenuItem*)>;

    [[nodiscard]] bool acceptsFocus() const override;
    /// Activates it, as a finger lifted on it does.
    void pressByFocus() override { activate(); }

    void setCallback(Callback callback) { m_callback = std::move(callback); }
    /// Runs the callback when the item is enabled.
    virtual void activate();
    virtual void selected() { m_selected = true; }
    virtual void unselected() { m_selected = false; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }

private:
    Callback m_callback;
    bool m_selected = false;
    bool m_enabled = true;
};

/// An image button: the normal picture, the selected one while the finger is on it, and an
/// optional disabled one. Anchor (0.5, 0.5); content size = the normal picture. Owns its sprites.
class MenuItemImage : public MenuItem {
public:
    /// Null when the normal or selected picture cannot be loaded (logged). An empty disabled
    /// path means "no disabled picture".
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 Callback callback);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, Callback callback);
    bool initWithImages(const std::string& normalImage, const std::string& selectedImage,
                        const std::string& disabledImage, Callback callback);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    [[nodiscard]] Sprite* getNormalImage() const { return m_normal; }
    [[nodiscard]] Sprite* getSelectedImage() const { return m_selected; }

private:
    void updateImages();

    Sprite* m_normal = nullptr;
    Sprite* m_selected = nullptr;
    Sprite* m_disabled = nullptr;
};

/// A plain text item: its label darkens while selected and greys out while disabled.
/// Content size = the label's. Owns its label.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Label* label, Callback callback);
    bool initWithLabel(Label* label, Callback callback);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    [[nodiscard]] Label* getLabel() const { return m_label; }

private:
    void updateColor();

    Label* m_label = nullptr;
};

} // namespace eng
