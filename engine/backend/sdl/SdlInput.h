#pragma once
#include <SDL_events.h>

#include <map>
#include <optional>
#include <set>

#include "engine/backend/sdl/Viewport.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace eng {

class EventDispatcher;

/// Turns SDL's mouse, finger and key events into the engine's touches and keys, in design
/// coordinates. The left mouse button is touch 0; each finger gets the lowest free id from 1, so
/// a thumb on the joystick and another on a button are two touches. A touch that begins in the
/// bars around the design area is ignored, moves and all. Key repeat is ignored, and a release
/// is only passed on for a key whose press was. Does not own the dispatcher.
class SdlInput {
public:
    /// Where the design area lies: window units (mouse) are scaled to output pixels first.
    struct Geometry {
        Viewport viewport;
        Size windowSize;
        Size outputSize;
    };

    explicit SdlInput(EventDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    /// Handles a mouse, finger or key event; false for any other event.
    bool handleEvent(const SDL_Event& event, const Geometry& geometry);
    /// Cancels every touch in progress and releases every held key (the window lost focus).
    void cancelAll();
    /// The engine key for an SDL key: arrows, letters, Escape and Backspace as Back, Enter, Space.
    [[nodiscard]] static std::optional<KeyCode> keyFor(SDL_Keycode key);

private:
    struct ActiveTouch {
        int id = 0;
        Vec2 start;
        Vec2 last;
    };
    enum class Phase { Began, Moved, Ended };

    void onPointer(int64_t source, Phase phase, const Vec2& outputPoint, const Viewport& viewport);
    void onKey(const SDL_KeyboardEvent& key);
    [[nodiscard]] int freeFingerId() const;

    EventDispatcher& m_dispatcher;
    /// By source: -1 the mouse, otherwise the SDL finger id.
    std::map<int64_t, ActiveTouch> m_touches;
    std::set<KeyCode> m_heldKeys;
};

} // namespace eng
