#pragma once
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyLegend.h"
#include "engine/input/Touch.h"

namespace eng {

/// One input as a backend delivered it (recordings write these down).
struct InputEvent {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Kind kind = Kind::KeyPressed;
    Touch touch;
    KeyCode key = KeyCode::Back;
};

class EventListenerTouchOneByOne;
class Node;

/// Delivers the backend's touches and keys to the listeners of the running scene.
///
/// A touch that begins is offered to the touch listeners topmost-drawn node first (the reverse
/// of the running scene's drawing order; the listeners of one node in the order they were
/// added). Visibility plays no part: a listener on a hidden node is offered the touch like any
/// other and decides for itself. A listener that claims gets the touch's moves and its end or
/// cancel; a claimer that swallows ends the offer. Keys go to every keyboard listener in the
/// order they were added. Listeners whose node is not running or is paused hear nothing.
/// Listeners may be added and removed from inside a handler.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Retains `listener` and binds it to `node` until removed or the node goes.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();

    // The backends' side.
    void dispatchTouchBegan(const Touch& touch);
    void dispatchTouchMoved(const Touch& touch);
    void dispatchTouchEnded(const Touch& touch);
    void dispatchTouchCancelled(const Touch& touch);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);
    /// What the first active keyboard listener that answers says of `key`'s presses.
    [[nodiscard]] std::optional<KeyUptake> getKeyUptake(KeyCode key) const;
    /// Hears every input before the listeners do; an empty function removes it.
    void setInputObserver(std::function<void(const InputEvent&)> observer) { m_observer = std::move(observer); }
    /// The names of the keys behind the game keys, for help screens: the built-in keys' until a
    /// key layer sets the ones its bindings make.
    void setKeyLegend(KeyLegend legend) { m_keyLegend = std::move(legend); }
    [[nodiscard]] const KeyLegend& getKeyLegend() const { return m_keyLegend; }

private:
    void notifyObserver(InputEvent::Kind kind, const Touch& touch, KeyCode key) const;

    using TouchListeners = std::vector<RefPtr<EventListenerTouchOneByOne>>;
    using KeyHandler = std::function<void(KeyCode)> EventListenerKeyboard::*;

    /// Drops the listeners `remove` selects.
    template <class Predicate>
    void removeListenersIf(Predicate remove);
    [[nodiscard]] TouchListeners touchListenersTopmostFirst() const;
    [[nodiscard]] std::vector<RefPtr<EventListenerKeyboard>> keyboardListeners() const;
    /// The listeners that claimed the touch (all of them, for its end or cancel).
    [[nodiscard]] TouchListeners claimersOf(const Touch& touch, bool release);
    void dispatchKey(KeyHandler handler, KeyCode key);

    std::vector<RefPtr<EventListener>> m_listeners;
    std::map<int, TouchListeners> m_claims;
    std::function<void(const InputEvent&)> m_observer;
    KeyLegend m_keyLegend = KeyLegend::builtIn();
};

} // namespace eng
