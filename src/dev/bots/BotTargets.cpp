/*
 * Turns what the scene graph shows at this moment into a list of points a bot can tap. One root is
 * chosen by what is open, then the tree below it is walked depth first, so a parent's target comes
 * before those of its children. The results hold copied positions, tags and kinds, no node
 * pointers, so they go stale as soon as the scene moves on.
 */
#include "dev/bots/BotTargets.h"

#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "hud/Joystick.h"
#include "menus/CPopupManager.h"
#include "menus/MenuCategorySprite.h"
#include "menus/ThumbnailSprite.h"
#include "scene/HelloWorld.h"

namespace {

// The walk in collect only looks downwards, so a hidden ancestor above the root has to be caught
// here.
bool isShownWithAncestors(const eng::Node& node)
{
    for (const eng::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

/// The kind of target a node is, if any.
bool classify(const eng::Node& node, TapTarget& target)
{
    // The kind is written even when the item is refused, so the target may be used only after a
    // true result.
    if (const auto* item = dynamic_cast<const eng::MenuItem*>(&node)) {
        const auto* menu = dynamic_cast<const eng::Menu*>(node.getParent());
        target.kind = TapTarget::Kind::MenuButton;
        return item->isEnabled() && menu && menu->isEnabled();
    }
    if (dynamic_cast<const ThumbnailSprite*>(&node)) {
        target.kind = TapTarget::Kind::Thumbnail;
        return true;
    }
    if (dynamic_cast<const MenuCategorySprite*>(&node)) {
        target.kind = TapTarget::Kind::Tab;
        return true;
    }
    if (const auto* button = dynamic_cast<const QuickButton*>(&node)) {
        target.kind = TapTarget::Kind::QuickButton;
        target.button = button->getType();
        return true;
    }
    if (dynamic_cast<const Joystick*>(&node)) {
        target.kind = TapTarget::Kind::Joystick;
        return true;
    }
    return false;
}

void collect(const eng::Node& node, std::vector<TapTarget>& targets)
{
    if (!node.isVisible())
        return;
    TapTarget target;
    if (classify(node, target)) {
        target.at = middleOnScreen(node);
        target.tag = node.getTag();
        targets.push_back(target);
    }
    // Children are searched whether or not the node itself was a target.
    for (const eng::Node* child : node.getChildren())
        collect(*child, targets);
}

} // namespace

eng::Vec2 middleOnScreen(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    return node.convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
}

std::vector<TapTarget> findTapTargets(const eng::Node& root)
{
    std::vector<TapTarget> targets;
    if (isShownWithAncestors(root))
        collect(root, targets);
    return targets;
}

std::vector<TapTarget> findTapTargetsOnScreen(HelloWorld& game)
{
    // An open popup hides the rest from the search: without a button menu the list is empty, with
    // no fall back to the menu or HUD.
    if (CPopupManager::isShowPopup()) {
        const eng::Menu* buttons = CPopupManager::getButtonMenu();
        return buttons ? findTapTargets(*buttons) : std::vector<TapTarget>{};
    }
    if (game.isShowMenu()) {
        const eng::Node* root = game.getMenuManager()->getMenuRoot();
        return root ? findTapTargets(*root) : std::vector<TapTarget>{};
    }
    const eng::Node* hud = game.getFrontUiNode();
    return hud ? findTapTargets(*hud) : std::vector<TapTarget>{};
}

// The result points into the caller's vector, so it must not outlive that vector or a change to
// it.
const TapTarget* findQuickButton(const std::vector<TapTarget>& targets, QuickButton::QuickButtonID id)
{
    for (const TapTarget& target : targets)
        if (target.kind == TapTarget::Kind::QuickButton && target.button == id)
            return &target;
    return nullptr;
}
