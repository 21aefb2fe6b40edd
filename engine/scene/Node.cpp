/*
 * Implements the scene tree: ownership of children, the geometry that places them, their life on
 * stage and the drawing walk. Enter, exit and cleanup calls travel from a node down to its
 * children, while actions, schedules and listeners live in the Director's managers, keyed by the
 * node. Attaching to a running parent enters the child at once; otherwise it enters along with its
 * parent. Drawing also goes downwards, each node combining its own transform and opacity with what
 * its parent passes in.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/EventDispatcher.h"

namespace eng {

namespace {

// One counter serves all nodes, so no two arrival numbers are equal and a later arrival has the
// larger one.
uint64_t nextOrderOfArrival()
{
    static uint64_t counter = 0;
    return ++counter;
}

// Adding 127 rounds to the nearest value instead of truncating: 100 and 130 give 13127 / 255 = 51,
// where plain division gives 50. A factor of 255 leaves the other value unchanged.
uint8_t multiplyOpacity(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>((a * b + 127) / 255);
}

ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
EventDispatcher& events() { return *Director::getInstance()->getEventDispatcher(); }

} // namespace

Node* Node::create() { return createRef<Node>(); }

Node::Node() : m_orderOfArrival(nextOrderOfArrival()) {}

// A child may outlive its parent if someone else retains it, so its parent link is cleared before
// the release. The managers must then forget this node, or they would keep working for a destroyed
// target.
Node::~Node()
{
    for (Node* child : m_children) {
        child->m_parent = nullptr;
        child->release();
    }
    actions().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    events().removeEventListenersForTarget(this);
}

// --- tree ------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_localZOrder : 0); }

// Keeps the z order and tag the child already has. The null test only avoids a dereference; the
// three-argument overload does the rejecting.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->m_tag : INVALID_TAG); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) {
        Log::warning("Node::addChild: null child ignored");
        return;
    }
    if (child->m_parent || child == this) {
        Log::error("Node::addChild: the child already has a parent (or is the parent); ignored");
        return;
    }
    // This reference is the parent's ownership; detachChild or the destructor gives it back.
    child->retain();
    child->m_parent = this;
    child->m_localZOrder = localZOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = nextOrderOfArrival();
    m_children.push_back(child);
    m_drawOrderStale = true;
    // The child is linked before it enters, so its onEnter can already use its parent and
    // siblings.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* Node::getChildByTag(int tag) const
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [tag](const Node* child) { return child->m_tag == tag; });
    return it == m_children.end() ? nullptr : *it;
}

void Node::forEachChild(const std::function<void(Node*)>& visitor) const
{
    const std::vector<RefPtr<Node>> snapshot(m_children.begin(), m_children.end());
    for (const RefPtr<Node>& child : snapshot) {
        // Children removed by an earlier visitor call are still alive through the snapshot but no
        // longer belong here. Children added during the loop are not visited.
        if (child->m_parent == this)
            visitor(child.get());
    }
}

void Node::removeFromParent(bool cleanup)
{
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child && child->m_parent == this)
        detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        detachChild(child, cleanup);
    else
        Log::debug("Node::removeChildByTag: no child with tag " + std::to_string(tag));
}

// The order matters: the child exits and is cleaned up while still linked to its parent, and only
// then leaves the list. With cleanup off, its actions and schedules stay in the managers, paused,
// and resume when it enters again.
void Node::detachChild(Node* child, bool cleanup)
{
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // onExit may have removed the child already.
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return;
    m_children.erase(it);
    m_drawOrderStale = true;
    child->m_parent = nullptr;
    // Comes last because it may destroy the child.
    child->release();
}

// Takes a new arrival number even when z is unchanged, so setting the same value again moves the
// node in front of siblings with equal z.
void Node::setLocalZOrder(int z)
{
    m_localZOrder = z;
    m_orderOfArrival = nextOrderOfArrival();
    if (m_parent)
        m_parent->m_drawOrderStale = true;
}

std::vector<Node*> Node::getChildrenInDrawOrder() const
{
    // Sorting is put off until the order is needed, so many changes between two frames cost one
    // sort. The caller gets a copy, which later changes to the tree do not disturb.
    if (m_drawOrderStale) {
        m_drawOrder = m_children;
        // Arrival numbers are unique, so std::sort needs no stability. Children with (z, arrival)
        // of (1, 5), (0, 6) and (0, 7) come out as 6, 7, 5.
        std::sort(m_drawOrder.begin(), m_drawOrder.end(), [](const Node* l, const Node* r) {
            return l->m_localZOrder != r->m_localZOrder ? l->m_localZOrder < r->m_localZOrder
                                                        : l->m_orderOfArrival < r->m_orderOfArrival;
        });
        m_drawOrderStale = false;
    }
    return m_drawOrder;
}

// --- geometry --------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) { m_position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }
void Node::setContentSize(const Size& size) { m_contentSize = size; }
void Node::setScaleX(float s) { m_scaleX = s; }
void Node::setScaleY(float s) { m_scaleY = s; }
void Node::setRotation(float degrees) { m_rotation = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }

Vec2 Node::getAnchorPointInPoints() const
{
    return {m_contentSize.width * m_anchorPoint.x, m_contentSize.height * m_anchorPoint.y};
}

AffineTransform Node::getNodeToParentTransform() const
{
    // Scale, then rotate clockwise about the anchor, then move the anchor to the position
    // (or, ignoring the anchor, the node's origin to the position).
    const float radians = m_rotation * std::numbers::pi_v<float> / 180.f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    AffineTransform t;
    // The y axis points up, so the minus sign in b makes positive angles clockwise: at 90 degrees
    // and scale 1, (1, 0) maps to (0, -1).
    t.a = m_scaleX * cosine;
    t.b = -m_scaleX * sine;
    t.c = m_scaleY * sine;
    t.d = m_scaleY * cosine;
    const Vec2 pivot = getAnchorPointInPoints();
    const Vec2 pivotAt = m_ignoreAnchor ? m_position + pivot : m_position;
    // Chooses the translation that makes the pivot land on pivotAt. For size 100 x 50, anchor
    // (0.5, 0.5), scale 2 and position (200, 100), the pivot is (50, 25) and the translation (100,
    // 50), so the content spans 100 to 300 by 50 to 150.
    t.tx = pivotAt.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = pivotAt.y - (t.b * pivot.x + t.d * pivot.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor is put on the left, so the node's own transform applies first and the root's
    // last.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

namespace {

/// The axis-aligned hull of the rectangle (0, 0)–(size) mapped by `t`.
Rect hullOf(const AffineTransform& t, const Size& size)
{
    // Rotation can make any corner the extreme one, so all four are mapped. A 100 x 50 rectangle
    // turned 90 degrees about its origin has a hull from (0, -100) with size 50 x 100.
    const Vec2 corners[] = {t.apply({0.f, 0.f}), t.apply({size.width, 0.f}), t.apply({0.f, size.height}),
                            t.apply({size.width, size.height})};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& c : corners) {
        low = {std::min(low.x, c.x), std::min(low.y, c.y)};
        high = {std::max(high.x, c.x), std::max(high.y, c.y)};
    }
    return {low, Size(high.x - low.x, high.y - low.y)};
}

} // namespace

Rect Node::getBoundingBox() const
{
    return hullOf(getNodeToParentTransform(), m_contentSize);
}

Rect Node::getBoundingBoxInWorld() const
{
    return hullOf(getNodeToWorldTransform(), m_contentSize);
}

// --- appearance ------------------------------------------------------------------------------

uint8_t Node::getDisplayedOpacity() const
{
    uint8_t factor = 255;
    std::vector<const Node*> chain;
    for (const Node* p = m_parent; p; p = p->m_parent)
        chain.push_back(p);
    // Goes from the root down to repeat the rounding steps of visit. An ancestor that does not
    // cascade is skipped but still passes on the factor from above it: 128 (cascading), then 100
    // (not), then this node at 255 gives 128. A factor handed to visit from outside the tree is
    // not included.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if ((*it)->m_cascadeOpacity)
            factor = multiplyOpacity((*it)->m_opacity, factor);
    }
    return multiplyOpacity(m_opacity, factor);
}

// --- life on stage ---------------------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children enter, so a child added by one of their onEnter calls enters through
    // addChild, although the snapshot being walked lacks it.
    m_running = true;
    resume();
    forEachChild([](Node* child) { child->onEnter(); });
}

void Node::onEnterTransitionDidFinish()
{
    forEachChild([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart()
{
    forEachChild([](Node* child) { child->onExitTransitionDidStart(); });
}

void Node::onExit()
{
    pause();
    m_running = false;
    forEachChild([](Node* child) { child->onExit(); });
}

// Listeners go too, so a node that is added again after a cleanup must register them, its actions
// and its schedules anew.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    events().removeEventListenersForTarget(this);
    forEachChild([](Node* child) { child->cleanup(); });
}

// --- actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) {
        Log::warning("Node::runAction: null action ignored");
        return nullptr;
    }
    if (action->getTarget()) {
        // The same object cannot drive two nodes at once; this one gets its own copy.
        action = action->clone();
    }
    // Callers must keep the returned pointer, not the one they passed in: after a clone, only the
    // copy runs on this node.
    actions().addAction(action, this, isHeld());
    return action;
}

void Node::stopAction(Action* action) { actions().removeAction(action); }
void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }
void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

// --- schedules -------------------------------------------------------------------------------

void Node::scheduleUpdate()
{
    // The callback captures this without retaining it; the destructor's unscheduling keeps it from
    // being called on a destroyed node.
    scheduler().scheduleUpdate(this, 0, [this](float dt) { update(dt); }, isHeld());
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, int repeat, float delay,
                    const std::string& key)
{
    scheduler().schedule(this, key, std::move(callback), interval, repeat, delay, isHeld());
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    // Zero extra repeats means a single call once the delay has passed.
    schedule(std::move(callback), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(this, key); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(this, key); }
void Node::unscheduleAllCallbacks() { scheduler().unscheduleAllForTarget(this); }

void Node::pause()
{
    // The flag also makes isHeld true, so actions and schedules added during the pause start out
    // held.
    m_paused = true;
    actions().pauseTarget(this);
    scheduler().pauseTarget(this);
}

void Node::resume()
{
    m_paused = false;
    actions().resumeTarget(this);
    scheduler().resumeTarget(this);
}

// --- drawing ---------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity)
{
    // Hides the whole subtree, since the children are reached only from here.
    if (!m_visible)
        return;
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    const uint8_t opacity = multiplyOpacity(m_opacity, parentOpacity);
    const uint8_t childOpacity = m_cascadeOpacity ? opacity : parentOpacity;
    const std::vector<Node*> children = getChildrenInDrawOrder();
    auto it = children.begin();
    // Both loops share one iterator, which works because the list is sorted by z. Children at -1,
    // 0 and 2 draw as -1, this node, 0, 2.
    for (; it != children.end() && (*it)->m_localZOrder < 0; ++it)
        (*it)->visit(renderer, transform, childOpacity);
    draw(renderer, transform, opacity);
    for (; it != children.end(); ++it)
        (*it)->visit(renderer, transform, childOpacity);
}

} // namespace eng
