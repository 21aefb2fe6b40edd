#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace eng {

/// How far the game has got with the presses of a key whose effect may wait for an action in
/// progress (an attack queued behind the swing under way).
struct KeyUptake {
    uint64_t taken = 0;   ///< grows each time the game starts acting on a press of the key
    bool waiting = false; ///< a press of the key is queued or being acted on
};

/// Hears every key press and release.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    /// For keys whose press may wait: a desktop key layer holds a release back while the press
    /// before it is still waiting and not yet taken, so a tap shorter than the wait is not lost.
    /// Nothing (or unset): the key's releases go at once.
    std::function<std::optional<KeyUptake>(KeyCode)> uptakeOf;
};

} // namespace eng
