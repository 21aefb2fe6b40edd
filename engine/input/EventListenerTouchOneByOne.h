#pragma once
#include <functional>

#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace eng {

/// Hears single touches. `onTouchBegan` returns whether it claims the touch; only a claimer
/// hears that touch move, end or get cancelled. A claimer that swallows hides the touch from
/// every listener below it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

    void setSwallowTouches(bool swallow) { m_swallowTouches = swallow; }
    [[nodiscard]] bool isSwallowTouches() const { return m_swallowTouches; }

    /// Unset: the touch is not claimed.
    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

private:
    bool m_swallowTouches = false;
};

} // namespace eng
