#pragma once
#include <SDL_events.h>

#include <functional>
#include <map>
#include <optional>

#include "engine/backend/sdl/GamepadMapping.h"
#include "engine/backend/sdl/Viewport.h"

struct _SDL_GameController;
struct SDL_Renderer;

namespace eng {

class SdlInput;

/// Game pads through SDL's game controller API (so SDL_GAMECONTROLLERCONFIG mappings apply):
/// opens each pad as it is plugged in and lets it go when it is pulled, and turns sticks and
/// buttons into keys and touches on the SdlInput (GamepadMapping says which). In pointer mode,
/// which the game decides, the right stick moves a pointer over the design area and A touches
/// where it points. Owns the opened pads; does not own the SdlInput.
class GamepadInput {
public:
    struct Hooks {
        /// Whether the game shows something to point at (the menu, a dialog). Unset: never.
        std::function<bool()> isPointerMode;
        /// Where an on-screen control is, in design coordinates; nothing when it is not there.
        std::function<std::optional<Vec2>(PadTarget)> targetPoint;
    };

    GamepadInput(SdlInput& input, Size designSize);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    /// Starts SDL's game controller subsystem; the pads already plugged in then arrive as events.
    /// False (and a log line) when it cannot start: the game goes on without pads.
    bool start();
    /// Handles a controller event; false for any other event.
    bool handleEvent(const SDL_Event& event);
    /// Moves the pointer by a stick held over `seconds` of real time.
    void update(double seconds);
    /// Lets go of everything every pad holds (the window lost focus).
    void releaseAll();
    /// Draws the pointer over the frame when it is shown.
    void drawPointer(SDL_Renderer* renderer, const Viewport& viewport) const;

    [[nodiscard]] size_t getPadCount() const { return m_pads.size(); }
    /// In pointer mode with a pad plugged in.
    [[nodiscard]] bool isPointerShown() const;
    /// A stick is moving the pointer, so it needs frames even while the world is paused.
    [[nodiscard]] bool isPointerMoving() const;
    [[nodiscard]] const Vec2& getPointer() const { return m_pointer; }

    Hooks hooks;

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t id = 0;
        int64_t source = 0;
        float axes[4] = {}; ///< left x, left y, right x, right y
        std::optional<KeyCode> stickArrow;
        /// What each button that is down did when it went down, so its release undoes that.
        std::map<int, PadAction> downButtons;
    };

    void onAdded(int deviceIndex);
    void onRemoved(int32_t instanceId);
    void onAxis(Pad& pad, int axis, int16_t value);
    void onButton(Pad& pad, GamepadButton button, bool down);
    void perform(Pad& pad, const PadAction& action, bool down);
    void releasePad(Pad& pad);
    [[nodiscard]] bool isPointerMode() const;

    SdlInput& m_input;
    Size m_designSize;
    bool m_started = false;
    std::map<int32_t, Pad> m_pads; ///< by SDL joystick instance id
    Vec2 m_pointer;
    /// The pad whose A holds a finger at the pointer, if any: the finger follows the pointer.
    std::optional<int32_t> m_pointerTouchPad;
};

} // namespace eng
