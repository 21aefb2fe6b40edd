#pragma once
#include <cstdint>
#include <optional>
#include <ostream>

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"

namespace eng {

/// A pad's buttons, in the order of SDL's game controller buttons (south A, east B, west X,
/// north Y).
enum class GamepadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight,
};

/// On-screen controls that have no key, which a pad button presses as a finger would.
enum class PadTarget { Menu, Fever, Pickup };

/// What a pad button does while it is down.
struct PadAction {
    enum class Kind {
        None,
        Key,     ///< holds `key`, as the keyboard would
        Tap,     ///< holds a finger on the on-screen control `target`
        Pointer, ///< holds a finger where the pad's pointer is
    };
    Kind kind = Kind::None;
    KeyCode key = KeyCode::A;
    PadTarget target = PadTarget::Menu;
    constexpr bool operator==(const PadAction&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PadAction& action);

/// How a pad's sticks and buttons become the game's controls; no SDL here, so every rule is
/// testable on its own. Stick values are −1 … 1 with y down, as pads report them.
namespace GamepadMapping {
/// Below this distance from the centre a stick is at rest (round, so diagonals need the same push).
constexpr float DEAD_ZONE = 0.3f;
/// Degrees past a sector's edge a stick may go before it leaves the direction it holds.
constexpr float DIRECTION_HYSTERESIS = 10.f;
/// Design pixels a second the pointer moves with a stick pushed fully.
constexpr float POINTER_SPEED = 480.f;

/// SDL's axis value (−32768 … 32767) as −1 … 1.
[[nodiscard]] float axisValue(int16_t raw);
/// The arrow a stick at (x, y) points to, in the on-screen joystick's four sectors (45° from up
/// is still up), or nothing inside the dead zone. `held` (the arrow it points to now) is kept
/// until the stick is clearly in another sector, so a stick resting on a diagonal does not
/// flicker between two directions.
[[nodiscard]] std::optional<KeyCode> stickArrow(float x, float y, std::optional<KeyCode> held);
/// What `button` does: in play, or in pointer mode (the menu or a dialog is shown).
[[nodiscard]] PadAction actionFor(GamepadButton button, bool pointerMode);
/// The pointer after `seconds` with a stick at (x, y): still in the dead zone, faster the further
/// the stick is pushed, kept inside `area` (design coordinates, y up).
[[nodiscard]] Vec2 movePointer(const Vec2& pointer, float x, float y, float seconds, const Size& area);
/// Whether a stick at (x, y) is out of its dead zone.
[[nodiscard]] bool isPushed(float x, float y);
} // namespace GamepadMapping

} // namespace eng
