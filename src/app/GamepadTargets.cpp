/*
 * Finds on-screen buttons for a game pad by walking the node tree of the running game layer. Both
 * hooks look the layer up again on every call and keep no pointer to it, so they go on working
 * when the scene changes. Without a layer, pointer mode is off and no target has a point.
 */
#include "app/GamepadTargets.h"

#include "app/HostEntryPoints.h"
#include "hud/QuickButton.h"
#include "menus/CPopupManager.h"
#include "scene/HelloWorld.h"

namespace {

/// The visible quick button of `type` under `node`, or null.
const QuickButton* findQuickButton(const eng::Node& node, QuickButton::QuickButtonID type)
{
    for (const eng::Node* child : node.getChildren()) {
        // A hidden node hides its whole subtree, so the search does not go below it.
        if (!child->isVisible())
            continue;
        if (const auto* button = dynamic_cast<const QuickButton*>(child); button && button->getType() == type)
            return button;
        if (const QuickButton* found = findQuickButton(*child, type))
            return found;
    }
    return nullptr;
}

QuickButton::QuickButtonID buttonFor(eng::PadTarget target)
{
    switch (target) {
    case eng::PadTarget::Menu: return QuickButton::MenuButton;
    case eng::PadTarget::Fever: return QuickButton::Fever;
    case eng::PadTarget::Pickup: return QuickButton::Pickup;
    }
    return QuickButton::MenuButton;
}

} // namespace

eng::GamepadInput::Hooks gamepadHooksForGame()
{
    eng::GamepadInput::Hooks hooks;
    hooks.isPointerMode = [] {
        HelloWorld* game = getRunningLayer();
        return game && (game->isShowMenu() || CPopupManager::isShowPopup());
    };
    hooks.targetPoint = [](eng::PadTarget target) -> std::optional<eng::Vec2> {
        const HelloWorld* game = getRunningLayer();
        const QuickButton* button = game ? findQuickButton(*game, buttonFor(target)) : nullptr;
        if (!button)
            return std::nullopt;
        // The middle in the button's own coordinates: a size of 80 by 60 gives (40, 30) before the
        // change to world space.
        const eng::Size size = button->getContentSize();
        return button->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    };
    return hooks;
}
