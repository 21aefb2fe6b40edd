#pragma once
#include <vector>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace eng {

class Touch;

/// A group of MenuItems that answers touches. A touch that begins on a visible, enabled item of
/// a visible menu (and visible ancestors) is claimed and swallowed; the item shows itself
/// selected while the finger stays on it and is activated when the finger lifts there.
/// Positioned by its bottom-left corner at (0, 0) unless moved; items are placed in its space.
class Menu : public Layer {
public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setEnabled(bool enabled) { m_enabled = enabled; }
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    /// The item under a point in design coordinates, or null.
    [[nodiscard]] MenuItem* getItemForTouch(const Vec2& designPoint) const;

private:
    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    void onTouchCancelled(const Touch& touch);
    [[nodiscard]] bool isShownOnScreen() const;

    RefPtr<MenuItem> m_selectedItem;
    bool m_enabled = true;
};

} // namespace eng
