/*
 * Finds the controls that can take keyboard focus and moves or presses the focus among them. The
 * list is collected from the tree on every call, so nothing has to be told when controls appear,
 * hide or move. The only state is a reference to the last focused node, which counts only while
 * that node is still in the fresh list; otherwise the first control stands in.
 */
#include "engine/scene/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Focusable.h"

namespace eng {
namespace {

/// Sideways distance counts double against the distance ahead, so an arrow prefers the control
/// in line with the focus over a nearer one off to the side.
constexpr float SIDEWAYS_WEIGHT = 2.f;

Vec2 centreOf(const Rect& rect)
{
    return {rect.getMidX(), rect.getMidY()};
}

bool isShownWithAncestors(const Node& node)
{
    for (const Node* n = &node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

// Depth first, without testing `node` itself. A hidden child cuts off its whole subtree, while a
// visible one that refuses focus is still searched for controls inside it.
void collectShown(const Node& node, std::vector<Node*>& found)
{
    for (Node* child : node.getChildren()) {
        if (!child->isVisible())
            continue;
        if (const auto* focusable = dynamic_cast<const Focusable*>(child);
            focusable && focusable->acceptsFocus())
            found.push_back(child);
        collectShown(*child, found);
    }
}

/// The unit step of an arrow on the screen (y up).
Vec2 directionOf(FocusRing::Move move)
{
    switch (move) {
    case FocusRing::Move::Left:
        return {-1.f, 0.f};
    case FocusRing::Move::Right:
        return {1.f, 0.f};
    case FocusRing::Move::Up:
        return {0.f, 1.f};
    case FocusRing::Move::Down:
        return {0.f, -1.f};
    default:
        return {};
    }
}

// Scores each target by its distance along the arrow plus twice its distance across it; the lowest
// wins. For Right from (0, 0), a control at (100, 0) scores 100 and beats one at (50, 30), which
// scores 50 + 60 = 110.
Node* nearestToward(const std::vector<Node*>& targets, const Node& from, FocusRing::Move move)
{
    const Vec2 origin = centreOf(from.getBoundingBoxInWorld());
    const Vec2 way = directionOf(move);
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* target : targets) {
        const Vec2 centre = centreOf(target->getBoundingBoxInWorld());
        const Vec2 offset(centre.x - origin.x, centre.y - origin.y);
        const float ahead = offset.x * way.x + offset.y * way.y;
        // Targets behind, level with or less than one unit ahead of the focus do not count as
        // lying that way.
        if (target == &from || ahead < 1.f)
            continue;
        const float score = ahead + SIDEWAYS_WEIGHT * std::fabs(offset.x * way.y - offset.y * way.x);
        if (score < bestScore) {
            bestScore = score;
            best = target;
        }
    }
    return best;
}

} // namespace

std::vector<Node*> FocusRing::collect(const Node& root)
{
    std::vector<Node*> found;
    if (!isShownWithAncestors(root))
        return found;
    collectShown(root, found);
    // Rows by whole design pixels, so controls laid out on one line read as one row.
    const auto readingKey = [](const Node* node) {
        const Vec2 centre = centreOf(node->getBoundingBoxInWorld());
        // Y grows upwards, so it is negated to put the top row first. Centres at 300.4 and 299.6
        // both round to 300, and x then decides.
        return std::pair(-std::round(centre.y), centre.x);
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const Node* a, const Node* b) { return readingKey(a) < readingKey(b); });
    return found;
}

Node* FocusRing::getFocused(const Node& root) const
{
    const std::vector<Node*> targets = collect(root);
    if (targets.empty())
        return nullptr;
    // Comparing addresses is enough: the held reference keeps the old node alive, so a new node
    // cannot reuse its address.
    const auto it = std::find(targets.begin(), targets.end(), m_focused.get());
    return it != targets.end() ? *it : targets.front();
}

void FocusRing::move(const Node& root, Move move)
{
    const std::vector<Node*> targets = collect(root);
    if (targets.empty())
        return;
    const auto focused = std::find(targets.begin(), targets.end(), m_focused.get());
    const size_t index = focused != targets.end() ? size_t(focused - targets.begin()) : 0;
    switch (move) {
    case Move::Next:
        m_focused.reset(targets[(index + 1) % targets.size()]);
        break;
    case Move::Previous:
        // Adding the size first keeps the unsigned index from wrapping below zero: from 0 of 3 it
        // gives 2.
        m_focused.reset(targets[(index + targets.size() - 1) % targets.size()]);
        break;
    default:
        if (Node* nearest = nearestToward(targets, *targets[index], move))
            m_focused.reset(nearest);
        break;
    }
}

bool FocusRing::press(const Node& root)
{
    Node* target = getFocused(root);
    // A null target casts to null, so an empty page ends in the same check.
    auto* focusable = dynamic_cast<Focusable*>(target);
    if (!focusable)
        return false;
    m_focused.reset(target);
    // Held through the press, which may well rebuild the page it sits on.
    const RefPtr<Node> pressed = m_focused;
    focusable->pressByFocus();
    return true;
}

} // namespace eng
