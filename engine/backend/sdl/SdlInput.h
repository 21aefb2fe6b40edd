#pragma once
#include <SDL_events.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/backend/sdl/HeldKeys.h"
#include "engine/backend/sdl/KeyBindings.h"
#include "engine/backend/sdl/Viewport.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace eng {

class EventDispatcher;

/// Turns SDL's mouse, finger and key events into the engine's touches and keys, in design
/// coordinates. The left mouse button is touch 0; each finger gets the lowest free id from 1, so
/// a thumb on the joystick and another on a button are two touches. A touch that begins in the
/// bars around the design area is ignored, moves and all. Keys become game keys through the
/// KeyBindings. Key repeat is ignored, a release is only passed on for a key whose press was,
/// and arrows roll over (HeldKeys). A release of a key whose press the game has queued but not
/// yet taken (an attack behind the swing under way, see KeyUptake) is held back until the game
/// takes it, so a short tap still counts. Game pads press keys and touch the screen through here
/// too, so keyboard and pad share one set of held keys.
/// Does not own the dispatcher.
class SdlInput {
public:
    /// Where the design area lies: window units (mouse) are scaled to output pixels first.
    struct Geometry {
        Viewport viewport;
        Size windowSize;
        Size outputSize;
    };

    enum class Phase { Began, Moved, Ended };
    /// The keyboard's source of held keys; pads use others.
    static constexpr HeldKeys::Source KEYBOARD = 0;

    explicit SdlInput(EventDispatcher& dispatcher) : m_dispatcher(dispatcher) {}

    /// Handles a mouse, finger or key event; false for any other event.
    bool handleEvent(const SDL_Event& event, const Geometry& geometry);
    /// Cancels every touch in progress and releases every held key (the window lost focus).
    void cancelAll();
    /// A key pressed or let go by another source than the keyboard (a pad).
    void pressKey(KeyCode key, HeldKeys::Source source);
    void releaseKey(KeyCode key, HeldKeys::Source source);
    /// Lets go of the keys and the touch of a source that went away (an unplugged pad).
    void releaseSource(HeldKeys::Source source);
    /// A touch of a source other than mouse and fingers (a pad's pointer), at a design point.
    void touchAt(HeldKeys::Source source, Phase phase, const Vec2& designPoint);
    /// Sends the releases held back whose press the game has taken by now; the host calls it
    /// after each step.
    void update();
    /// Which keyboard key presses which game key from now on (the built-in table until set); the
    /// dispatcher's key legend names them.
    void setKeyBindings(KeyBindings bindings);

private:
    struct ActiveTouch {
        int id = 0;
        Vec2 start;
        Vec2 last;
    };
    enum class TouchKind { Mouse, Finger, Other };
    using TouchSource = std::pair<TouchKind, int64_t>;

    void onPointer(TouchSource source, Phase phase, const Vec2& outputPoint, const Viewport& viewport);
    void onDesignPoint(TouchSource source, Phase phase, const Vec2& location, const Viewport* viewport);
    void onKey(const SDL_KeyboardEvent& key);
    void dispatch(const std::vector<KeyEvent>& events);
    /// Whether a release of `key` may reach the game now (its press is not waiting untaken).
    [[nodiscard]] bool mayRelease(KeyCode key) const;
    /// Sends the held-back releases that may go, or all of them.
    void sendHeldReleases(bool all);
    [[nodiscard]] int freeFingerId() const;

    EventDispatcher& m_dispatcher;
    /// The mouse, each SDL finger id, each other source.
    std::map<TouchSource, ActiveTouch> m_touches;
    KeyBindings m_keyBindings;
    /// The game key each keyboard key down pressed, so its release lets go of the same one.
    std::map<SDL_Keycode, KeyCode> m_keyboardKeysDown;
    HeldKeys m_heldKeys;
    /// For each key down whose press may wait: how many presses the game had taken before it.
    std::map<KeyCode, uint64_t> m_takenBeforePress;
    /// Releases held back, oldest first.
    std::vector<KeyCode> m_heldReleases;
};

} // namespace eng
