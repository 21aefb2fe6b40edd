#pragma once
#include <vector>

#include "engine/base/Types.h"
#include "hud/QuickButton.h"

namespace eng {
class Node;
}
class HelloWorld;

/// Something on the screen a finger can press, found in the scene graph where it is drawn.
struct TapTarget {
    enum class Kind { MenuButton, Thumbnail, Tab, QuickButton, Joystick };
    Kind kind = Kind::MenuButton;
    /// The middle of the node, in design pixels.
    eng::Vec2 at;
    /// The node's tag (a dialog button's tag, a details action's tag, …).
    int tag = 0;
    /// For a HUD button, which one.
    QuickButton::QuickButtonID button = QuickButton::Attack;
};

/// Every pressable node shown under `root` (itself and its ancestors visible): enabled items of
/// enabled menus, thumbnails, menu tabs, HUD buttons and the stick.
[[nodiscard]] std::vector<TapTarget> findTapTargets(const eng::Node& root);

/// What the player can press now: the open dialog's buttons, else the menu's, else the HUD's.
[[nodiscard]] std::vector<TapTarget> findTapTargetsOnScreen(HelloWorld& game);

/// The HUD button of that kind, if it is shown.
[[nodiscard]] const TapTarget* findQuickButton(const std::vector<TapTarget>& targets, QuickButton::QuickButtonID id);

/// The middle of a node on the screen.
[[nodiscard]] eng::Vec2 middleOnScreen(const eng::Node& node);
