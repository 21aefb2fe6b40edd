/*
 * Keeps listeners in the order they were added and works out who hears an input only when it
 * arrives. A beginning touch is offered along the reversed draw order, and its takers are stored
 * in m_claims under the touch id; later moves and the end look only there, without consulting the
 * scene again. Keys need neither step and go straight to the keyboard listeners. Dispatch walks
 * copied lists of references, so handlers can add or remove listeners meanwhile.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

/// Nodes in the order they are drawn: children with negative z, the node, the other children.
void collectInDrawOrder(Node* node, std::vector<Node*>& out)
{
    const std::vector<Node*> children = node->getChildrenInDrawOrder();
    auto it = children.begin();
    // Relies on the children arriving sorted by z: the first one at 0 or above ends this loop, and
    // the second loop carries on from it. Children at -1, 0 and 2 give -1, the node, 0, 2.
    for (; it != children.end() && (*it)->getLocalZOrder() < 0; ++it)
        collectInDrawOrder(*it, out);
    out.push_back(node);
    for (; it != children.end(); ++it)
        collectInDrawOrder(*it, out);
}

} // namespace

EventDispatcher::EventDispatcher() = default;
// Listeners can outlive the dispatcher through other references; removing them here clears their
// node, so they no longer count as registered.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) {
        Log::warning("EventDispatcher: a listener needs a node; ignored");
        return;
    }
    // A listener stores a single node, so a second registration would overwrite the first binding.
    // It has to be removed before it can be bound elsewhere.
    if (listener->isRegistered()) {
        Log::warning("EventDispatcher: the listener is already registered; ignored");
        return;
    }
    listener->m_node = node;
    m_listeners.emplace_back(listener);
}

template <class Predicate>
void EventDispatcher::removeListenersIf(Predicate remove)
{
    // These references keep the removed listeners alive until the function returns, so none is
    // destroyed, along with whatever its handlers captured, while m_listeners is being rearranged.
    std::vector<RefPtr<EventListener>> removed;
    std::erase_if(m_listeners, [&](const RefPtr<EventListener>& listener) {
        if (!remove(*listener))
            return false;
        // Clearing the node is what marks a listener as removed: the claims clean-up below and a
        // touch offer already under way both test it through isRegistered.
        listener->m_node = nullptr;
        removed.push_back(listener);
        return true;
    });
    if (removed.empty())
        return;
    // Claims hold references of their own, so a removed listener has to be taken out here too. A
    // list left empty stays in the map and delivers to no one.
    for (auto& [id, claimers] : m_claims)
        std::erase_if(claimers, [](const auto& claimer) { return !claimer->isRegistered(); });
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    removeListenersIf([listener](const EventListener& l) { return &l == listener; });
}

void EventDispatcher::removeEventListenersForTarget(const Node* node)
{
    removeListenersIf([node](const EventListener& l) { return l.getAssociatedNode() == node; });
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type)
{
    removeListenersIf([type](const EventListener& l) { return l.getType() == type; });
}

void EventDispatcher::removeAllEventListeners()
{
    removeListenersIf([](const EventListener&) { return true; });
    m_claims.clear();
}

EventDispatcher::TouchListeners EventDispatcher::touchListenersTopmostFirst() const
{
    // Grouping by node first lets one walk of the tree order all listeners, and appending keeps
    // those of one node in the order they were added.
    std::unordered_map<const Node*, TouchListeners> byNode;
    for (const auto& listener : m_listeners) {
        if (listener->getType() == EventListener::Type::TouchOneByOne)
            byNode[listener->getAssociatedNode()].emplace_back(static_cast<EventListenerTouchOneByOne*>(listener.get()));
    }
    Scene* scene = Director::getInstance()->getRunningScene();
    if (byNode.empty() || !scene)
        return {};
    std::vector<Node*> drawOrder;
    collectInDrawOrder(scene, drawOrder);
    TouchListeners ordered;
    // Last drawn is topmost, hence the reverse walk. A listener whose node is not in the running
    // scene's tree is never looked up and so is left out.
    for (auto it = drawOrder.rbegin(); it != drawOrder.rend(); ++it) {
        if (const auto found = byNode.find(*it); found != byNode.end())
            ordered.insert(ordered.end(), found->second.begin(), found->second.end());
    }
    return ordered;
}

std::vector<RefPtr<EventListenerKeyboard>> EventDispatcher::keyboardListeners() const
{
    std::vector<RefPtr<EventListenerKeyboard>> listeners;
    for (const auto& listener : m_listeners) {
        if (listener->getType() == EventListener::Type::Keyboard)
            listeners.emplace_back(static_cast<EventListenerKeyboard*>(listener.get()));
    }
    return listeners;
}

void EventDispatcher::notifyObserver(InputEvent::Kind kind, const Touch& touch, KeyCode key) const
{
    if (m_observer)
        m_observer(InputEvent{kind, touch, key});
}

void EventDispatcher::dispatchTouchBegan(const Touch& touch)
{
    // The key only fills the field; it carries no meaning for a touch.
    notifyObserver(InputEvent::Kind::TouchBegan, touch, KeyCode::Back);
    // A touch id that begins again starts over.
    m_claims.erase(touch.getId());
    TouchListeners claimers;
    for (const auto& listener : touchListenersTopmostFirst()) {
        // Tested as each listener's turn comes, not when the list is built, because an earlier
        // handler may have paused or removed it.
        if (!listener->isActive() || !listener->onTouchBegan)
            continue;
        const auto began = listener->onTouchBegan; // the handler may replace itself
        // A handler that removes its own listener makes no claim even when it returns true, and
        // its swallow setting is not applied: the offer goes on to the next listener.
        if (!began(touch) || !listener->isRegistered())
            continue;
        claimers.push_back(listener);
        if (listener->isSwallowTouches())
            break;
    }
    // An unclaimed touch gets no entry, so its moves and end find no listeners.
    if (!claimers.empty())
        m_claims[touch.getId()] = std::move(claimers);
}

EventDispatcher::TouchListeners EventDispatcher::claimersOf(const Touch& touch, bool release)
{
    const auto it = m_claims.find(touch.getId());
    if (it == m_claims.end())
        return {};
    // Copied and, on release, erased before any handler runs, so a handler can change m_claims
    // without disturbing the delivery, and a touch begun with the same id from inside one keeps
    // its new claim.
    TouchListeners claimers = it->second;
    if (release)
        m_claims.erase(it);
    return claimers;
}

namespace {

using TouchHandler = std::function<void(const Touch&)> EventListenerTouchOneByOne::*;

// The member pointer picks which handler to call, so move, end and cancel share this loop. The
// handler is copied before the call, which lets it replace itself while running.
void deliver(const std::vector<RefPtr<EventListenerTouchOneByOne>>& claimers, TouchHandler handler,
             const Touch& touch)
{
    for (const auto& listener : claimers) {
        if (!listener->isActive())
            continue;
        if (const auto call = (*listener).*handler)
            call(touch);
    }
}

} // namespace

void EventDispatcher::dispatchTouchMoved(const Touch& touch)
{
    notifyObserver(InputEvent::Kind::TouchMoved, touch, KeyCode::Back);
    deliver(claimersOf(touch, false), &EventListenerTouchOneByOne::onTouchMoved, touch);
}

// Releases the claim as it delivers, so a second end or a late move with this id reaches no one
// until the touch begins again.
void EventDispatcher::dispatchTouchEnded(const Touch& touch)
{
    notifyObserver(InputEvent::Kind::TouchEnded, touch, KeyCode::Back);
    deliver(claimersOf(touch, true), &EventListenerTouchOneByOne::onTouchEnded, touch);
}

void EventDispatcher::dispatchTouchCancelled(const Touch& touch)
{
    notifyObserver(InputEvent::Kind::TouchCancelled, touch, KeyCode::Back);
    deliver(claimersOf(touch, true), &EventListenerTouchOneByOne::onTouchCancelled, touch);
}

// Nothing claims or swallows a key: each active listener with the handler set gets it, whatever
// the others did.
void EventDispatcher::dispatchKey(KeyHandler handler, KeyCode key)
{
    for (const auto& listener : keyboardListeners()) {
        if (!listener->isActive())
            continue;
        if (const auto call = (*listener).*handler)
            call(key);
    }
}

std::optional<KeyUptake> EventDispatcher::getKeyUptake(KeyCode key) const
{
    for (const auto& listener : keyboardListeners()) {
        if (!listener->isActive() || !listener->uptakeOf)
            continue;
        // An empty answer passes the question to the next listener; the first real one ends the
        // search, so the order of adding decides between two that answer.
        if (const auto uptake = listener->uptakeOf(key))
            return uptake;
    }
    return std::nullopt;
}

void EventDispatcher::dispatchKeyPressed(KeyCode key)
{
    // The default touch, with id 0, is only a filler for key events.
    notifyObserver(InputEvent::Kind::KeyPressed, Touch(), key);
    dispatchKey(&EventListenerKeyboard::onKeyPressed, key);
}

void EventDispatcher::dispatchKeyReleased(KeyCode key)
{
    notifyObserver(InputEvent::Kind::KeyReleased, Touch(), key);
    dispatchKey(&EventListenerKeyboard::onKeyReleased, key);
}

} // namespace eng
