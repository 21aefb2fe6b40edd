/*
 * Drives the held-key bookkeeping with presses and releases from two sources and compares the
 * exact list of key events that each call returns. The lists are ordered, so a test also fails
 * when the release of one key and the renewed press of another swap places. Each test starts from
 * a fresh HeldKeys and its steps build on one another, so an expectation depends on the calls
 * above it.
 */
#include "engine/backend/sdl/HeldKeys.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace eng;

namespace eng {
// Lives in namespace eng, beside KeyEvent, so that argument-dependent lookup finds it when gtest
// prints a failed comparison.
std::ostream& operator<<(std::ostream& os, const KeyEvent& e)
{
    return os << (e.pressed ? "press " : "release ") << int(e.key);
}
} // namespace eng

namespace {

constexpr HeldKeys::Source KEYBOARD = 0;
constexpr HeldKeys::Source PAD = 16;
using Events = std::vector<KeyEvent>;
const KeyCode L = KeyCode::Left, R = KeyCode::Right, U = KeyCode::Up, D = KeyCode::Down;

TEST(HeldKeys, LettingGoOfAnArrowPressesTheNewestArrowStillDown)
{
    HeldKeys keys;
    EXPECT_EQ(keys.press(L, KEYBOARD), (Events{{L, true}}));
    EXPECT_EQ(keys.press(U, KEYBOARD), (Events{{U, true}}));
    EXPECT_EQ(keys.press(R, KEYBOARD), (Events{{R, true}}));
    // Up, the newest, goes; of Left and Right, Right was pressed last.
    EXPECT_EQ(keys.release(U, KEYBOARD), (Events{{U, false}, {R, true}}));
    EXPECT_EQ(keys.release(R, KEYBOARD), (Events{{R, false}, {L, true}}));
    EXPECT_EQ(keys.release(L, KEYBOARD), (Events{{L, false}}));
    // The same press again is a repeat, a release of what is not held is nothing.
    EXPECT_EQ(keys.press(D, KEYBOARD), (Events{{D, true}}));
    EXPECT_EQ(keys.press(D, KEYBOARD), Events{});
    EXPECT_EQ(keys.release(U, KEYBOARD), Events{});
}

TEST(HeldKeys, OtherKeysNeitherRollOverNorStopTheArrows)
{
    HeldKeys keys;
    (void)keys.press(L, KEYBOARD);
    (void)keys.press(KeyCode::A, KEYBOARD);
    EXPECT_EQ(keys.release(KeyCode::A, KEYBOARD), (Events{{KeyCode::A, false}}));
    (void)keys.press(KeyCode::Z, KEYBOARD);
    EXPECT_EQ(keys.release(L, KEYBOARD), (Events{{L, false}}));
}

TEST(HeldKeys, AKeyHeldByTwoSourcesGoesUpWithTheLast)
{
    HeldKeys keys;
    EXPECT_EQ(keys.press(L, KEYBOARD), (Events{{L, true}}));
    EXPECT_EQ(keys.press(U, PAD), (Events{{U, true}}));
    EXPECT_EQ(keys.press(L, PAD), (Events{{L, true}})); // turns the hero back left
    // The pad still holds Left, so the keyboard's release yields no event; the pad's own release
    // lets Left go and brings Up back.
    EXPECT_EQ(keys.release(L, KEYBOARD), Events{});
    EXPECT_EQ(keys.release(L, PAD), (Events{{L, false}, {U, true}}));
    EXPECT_TRUE(keys.isHeld(U));
}

TEST(HeldKeys, ASourceThatGoesAwayLetsGoOfAllItHeld)
{
    HeldKeys keys;
    (void)keys.press(R, KEYBOARD);
    (void)keys.press(KeyCode::A, PAD);
    (void)keys.press(D, PAD);
    // Right, held by the keyboard, is the newest arrow left once the pad's Down is gone, so it is
    // pressed again after both releases.
    EXPECT_EQ(keys.releaseSource(PAD), (Events{{D, false}, {KeyCode::A, false}, {R, true}}));
    EXPECT_EQ(keys.releaseAll(), (Events{{R, false}}));
    EXPECT_FALSE(keys.isHeld(R));
}

} // namespace
