#include "engine/backend/sdl/GamepadMapping.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace eng;
namespace GM = eng::GamepadMapping;

namespace {

/// A stick pushed `length` at `degrees` from up, clockwise (y down, as pads report).
std::pair<float, float> stickAt(float degrees, float length = 1.f)
{
    const double r = degrees * M_PI / 180.0;
    return {float(std::sin(r) * length), float(-std::cos(r) * length)};
}

TEST(GamepadMapping, StickSectorsMatchTheOnScreenJoystickBehindARoundDeadZone)
{
    struct Case {
        float degrees, length;
        std::optional<KeyCode> held, expected;
    };
    const std::optional<KeyCode> none;
    const Case cases[] = {
        // Round: a diagonal push as long as a straight one is equally inside or outside.
        {0.f, 0.29f, none, none},
        {45.f, 0.29f, none, none},
        {45.f, 0.31f, none, KeyCode::Up},
        {90.f, 0.31f, none, KeyCode::Right},
        // The joystick's edges: 45° is still up, just past it is right; straight down is down.
        {45.f, 1.f, none, KeyCode::Up},
        {45.5f, 1.f, none, KeyCode::Right},
        {135.f, 1.f, none, KeyCode::Right},
        {180.f, 1.f, none, KeyCode::Down},
        {-135.f, 1.f, none, KeyCode::Down},
        {-134.5f, 1.f, none, KeyCode::Left},
        {-45.f, 1.f, none, KeyCode::Left},
        // A held direction is kept up to ten degrees past its edge, then given up.
        {54.f, 1.f, KeyCode::Up, KeyCode::Up},
        {56.f, 1.f, KeyCode::Up, KeyCode::Right},
        {36.f, 1.f, KeyCode::Right, KeyCode::Right},
        {34.f, 1.f, KeyCode::Right, KeyCode::Up},
        {-170.f, 1.f, KeyCode::Down, KeyCode::Down},
        {170.f, 1.f, KeyCode::Left, KeyCode::Down},
        // Letting go is letting go, whatever was held.
        {0.f, 0.1f, KeyCode::Up, none},
    };
    for (const Case& c : cases) {
        const auto [x, y] = stickAt(c.degrees, c.length);
        EXPECT_EQ(GM::stickArrow(x, y, c.held), c.expected) << c.degrees << "° length " << c.length;
    }
}

TEST(GamepadMapping, ButtonsDoWhatTheKeysAndControlsDoInPlayAndPointInTheMenu)
{
    const PadAction none{};
    const auto key = [](KeyCode k) { return PadAction{PadAction::Kind::Key, k, PadTarget::Menu}; };
    const auto tap = [](PadTarget t) { return PadAction{PadAction::Kind::Tap, KeyCode::A, t}; };
    const PadAction pointer{PadAction::Kind::Pointer, KeyCode::A, PadTarget::Menu};
    struct Case {
        GamepadButton button;
        PadAction play, pointerMode;
    };
    const Case cases[] = {
        {GamepadButton::A, key(KeyCode::A), pointer},
        {GamepadButton::B, tap(PadTarget::Pickup), key(KeyCode::Back)},
        {GamepadButton::X, key(KeyCode::Z), none},
        {GamepadButton::Y, key(KeyCode::X), none},
        {GamepadButton::RightShoulder, tap(PadTarget::Fever), none},
        {GamepadButton::Start, tap(PadTarget::Menu), key(KeyCode::Back)},
        {GamepadButton::Back, key(KeyCode::Back), key(KeyCode::Back)},
        {GamepadButton::DpadUp, key(KeyCode::Up), key(KeyCode::Up)},
        {GamepadButton::DpadLeft, key(KeyCode::Left), key(KeyCode::Left)},
        {GamepadButton::Guide, none, none},
        {GamepadButton::LeftStick, none, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GM::actionFor(c.button, false), c.play) << "button " << int(c.button);
        EXPECT_EQ(GM::actionFor(c.button, true), c.pointerMode) << "button " << int(c.button) << " pointing";
    }
}

TEST(GamepadMapping, PointerSpeedGrowsWithThePushAndStaysOnTheDesignArea)
{
    const Size area(640.f, 360.f);
    const Vec2 centre(320.f, 180.f);
    struct Case {
        float x, y, seconds;
        Vec2 expected;
    };
    const float halfPush = GM::DEAD_ZONE + (1.f - GM::DEAD_ZONE) / 2; // a quarter of full speed
    const Case cases[] = {
        {0.2f, 0.f, 1.f, centre},                               // dead zone
        {1.f, 0.f, 0.f, centre},                                // no time
        {1.f, 0.f, 0.25f, {440.f, 180.f}},                      // full push right
        {0.f, -1.f, 0.25f, {320.f, 300.f}},                     // stick up is design y up
        {halfPush, 0.f, 0.5f, {380.f, 180.f}},
        {-1.f, 1.f, 10.f, {0.f, 0.f}},                          // held into the corner
    };
    for (const Case& c : cases) {
        const Vec2 moved = GM::movePointer(centre, c.x, c.y, c.seconds, area);
        EXPECT_NEAR(moved.x, c.expected.x, 0.01f) << c.x << ", " << c.y << " for " << c.seconds;
        EXPECT_NEAR(moved.y, c.expected.y, 0.01f) << c.x << ", " << c.y << " for " << c.seconds;
    }
}

TEST(GamepadMapping, AxisValuesSpanMinusOneToOne)
{
    EXPECT_FLOAT_EQ(GM::axisValue(32767), 1.f);
    EXPECT_FLOAT_EQ(GM::axisValue(-32768), -1.f);
    EXPECT_FLOAT_EQ(GM::axisValue(0), 0.f);
}

} // namespace
