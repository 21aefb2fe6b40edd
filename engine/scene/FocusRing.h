#pragma once
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace eng {

/// Keyboard focus among the Focusable nodes under a root that are shown (they and their
/// ancestors visible) and accept focus. Tab order is reading order by the controls' centres on
/// the screen: top to bottom, then left to right. When the focused control is gone (hidden,
/// disabled, removed) the focus falls to the first one. Keeps the focused node alive.
class FocusRing {
  public:
    enum class Move { Next, Previous, Left, Right, Up, Down };

    /// The controls under `root` that can take the focus now, in reading order.
    [[nodiscard]] static std::vector<Node*> collect(const Node& root);

    /// From the focused control (getFocused): Next and Previous go round in reading order; an
    /// arrow goes to the nearest control that way and stays put at the edge.
    void move(const Node& root, Move move);
    /// Presses the focused control (getFocused) as a tap would; false when `root` has none.
    bool press(const Node& root);
    /// The focused control, or the first one when there is none or it is gone; null when `root`
    /// has no control.
    [[nodiscard]] Node* getFocused(const Node& root) const;
    void setFocused(Node* node) { m_focused.reset(node); }
    /// Forgets the focus: it is on the first control again.
    void clear() { m_focused.reset(); }

  private:
    RefPtr<Node> m_focused;
};

} // namespace eng
