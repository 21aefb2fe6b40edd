#include "engine/backend/sdl/GamepadMapping.h"

#include <algorithm>
#include <cmath>

namespace eng {

std::ostream& operator<<(std::ostream& os, const PadAction& action)
{
    switch (action.kind) {
    case PadAction::Kind::None: return os << "none";
    case PadAction::Kind::Key: return os << "key " << int(action.key);
    case PadAction::Kind::Tap: return os << "tap " << int(action.target);
    case PadAction::Kind::Pointer: return os << "pointer";
    }
    return os;
}

namespace GamepadMapping {
namespace {

struct Sector {
    KeyCode arrow;
    float centre; ///< degrees from up, clockwise
};
constexpr Sector SECTORS[] = {
    {KeyCode::Up, 0.f}, {KeyCode::Right, 90.f}, {KeyCode::Down, 180.f}, {KeyCode::Left, -90.f}};

/// Degrees between two angles, 0 … 180.
float angleBetween(float a, float b)
{
    const float d = std::fmod(std::fabs(a - b), 360.f);
    return d > 180.f ? 360.f - d : d;
}

constexpr PadAction key(KeyCode k) { return {PadAction::Kind::Key, k, PadTarget::Menu}; }
constexpr PadAction tap(PadTarget t) { return {PadAction::Kind::Tap, KeyCode::A, t}; }
constexpr PadAction POINTER{PadAction::Kind::Pointer, KeyCode::A, PadTarget::Menu};
constexpr PadAction NONE{};

struct ButtonRow {
    GamepadButton button;
    PadAction play;
    PadAction pointer;
};
// The letters are the keyboard's: a attack (or talk), z and x the two skill slots.
constexpr ButtonRow BUTTONS[] = {
    {GamepadButton::A, key(KeyCode::A), POINTER},
    {GamepadButton::B, tap(PadTarget::Pickup), key(KeyCode::Back)},
    {GamepadButton::X, key(KeyCode::Z), NONE},
    {GamepadButton::Y, key(KeyCode::X), NONE},
    {GamepadButton::RightShoulder, tap(PadTarget::Fever), NONE},
    {GamepadButton::Start, tap(PadTarget::Menu), key(KeyCode::Back)},
    {GamepadButton::Back, key(KeyCode::Back), key(KeyCode::Back)},
    {GamepadButton::DpadUp, key(KeyCode::Up), key(KeyCode::Up)},
    {GamepadButton::DpadDown, key(KeyCode::Down), key(KeyCode::Down)},
    {GamepadButton::DpadLeft, key(KeyCode::Left), key(KeyCode::Left)},
    {GamepadButton::DpadRight, key(KeyCode::Right), key(KeyCode::Right)},
};

} // namespace

float axisValue(int16_t raw) { return std::max(-1.f, float(raw) / 32767.f); }

bool isPushed(float x, float y) { return x * x + y * y >= DEAD_ZONE * DEAD_ZONE; }

std::optional<KeyCode> stickArrow(float x, float y, std::optional<KeyCode> held)
{
    if (!isPushed(x, y))
        return std::nullopt;
    // As the on-screen joystick measures it: 0 up, growing clockwise (y down here, so up is −y).
    const float angle = float(std::atan2(double(x), double(-y)) * 180.0 / M_PI);
    for (const Sector& sector : SECTORS)
        if (held == sector.arrow && angleBetween(angle, sector.centre) <= 45.f + DIRECTION_HYSTERESIS)
            return sector.arrow;
    // The joystick's sectors: (−45, 45] up, (45, 135] right, (−135, −45] left, the rest down.
    if (angle > -45.f && angle <= 45.f)
        return KeyCode::Up;
    if (angle > 45.f && angle <= 135.f)
        return KeyCode::Right;
    if (angle > -135.f && angle <= -45.f)
        return KeyCode::Left;
    return KeyCode::Down;
}

PadAction actionFor(GamepadButton button, bool pointerMode)
{
    for (const ButtonRow& row : BUTTONS)
        if (row.button == button)
            return pointerMode ? row.pointer : row.play;
    return NONE;
}

Vec2 movePointer(const Vec2& pointer, float x, float y, float seconds, const Size& area)
{
    const float length = std::sqrt(x * x + y * y);
    if (length < DEAD_ZONE || seconds <= 0.f)
        return pointer;
    // Squared, so a small push moves finely and a full one crosses the screen in about a second.
    const float push = std::min(1.f, (length - DEAD_ZONE) / (1.f - DEAD_ZONE));
    const float distance = POINTER_SPEED * push * push * seconds;
    return {std::clamp(pointer.x + x / length * distance, 0.f, area.width),
            std::clamp(pointer.y - y / length * distance, 0.f, area.height)};
}

} // namespace GamepadMapping
} // namespace eng
