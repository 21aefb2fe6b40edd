#pragma once
#include <optional>

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"

/// The bot's hands: keys and touches sent through the running Director's event dispatcher, as
/// a backend sends them. Remembers the key and the finger it holds, so each is let go once.
class BotInput {
public:
    /// Holds `key` down, letting go of the key held before (pressing the same one again does nothing).
    void holdKey(eng::KeyCode key);
    void releaseKey();
    /// Down and up again at once.
    void pressKey(eng::KeyCode key);
    /// A touch that begins and ends at `at` in one frame.
    void tap(const eng::Vec2& at);
    /// Puts the finger down at `at` (lifting a finger held elsewhere first), or moves it there.
    void touchAt(const eng::Vec2& at);
    void liftTouch();
    /// Lets go of everything held.
    void releaseAll();
    [[nodiscard]] bool isTouching() const { return m_touchAt.has_value(); }

private:
    std::optional<eng::KeyCode> m_heldKey;
    std::optional<eng::Vec2> m_touchAt;
    eng::Vec2 m_touchStart;
    int m_nextTouchId = 1;
};
