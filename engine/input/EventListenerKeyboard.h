/*
 * Defines a listener with two replaceable key handlers, which the dispatcher selects by member
 * pointer.
 */
#pragma once
#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/KeyCode.h"

namespace eng {

/// Hears every key press and release.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}

    // Either handler may stay empty; the dispatcher skips it.
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

} // namespace eng
