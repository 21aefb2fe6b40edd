/*
 * Sends key events and pad presses through the SDL input layer into the running game and checks
 * the hero's walking and attacking. Each frame steps the game and then updates the input layer,
 * while the blows that begin are added to a counter. A test sets that counter to zero before the
 * taps it wants to measure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/backend/sdl/SdlInput.h"
#include "support/GameHarness.h"

namespace {

/// The real game fed the window's keys and a pad's buttons through the desktop key layer,
/// stepped as the desktop host steps it.
class DesktopKeys : public GameHarness {
protected:
    void key(Uint32 type, SDL_Keycode sym)
    {
        SDL_Event e{};
        e.type = e.key.type = type;
        e.key.keysym.sym = sym;
        // Window, viewport and design size are all 640 x 360, so no scaling comes into play.
        input.handleEvent(e, {eng::computeViewport(640, 360, 640.f, 360.f, eng::ScaleMode::Letterbox),
                              eng::Size(640.f, 360.f), eng::Size(640.f, 360.f)});
    }
    /// Steps as the host does, counting the hero's blows (its attack reaching tick 4).
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            // Tick 4 can last several frames. Comparing the state before and after the step counts
            // only the frame that enters it, so one swing gives one blow.
            const bool before = isBlowTick();
            step();
            input.update();
            blows += !before && isBlowTick();
        }
    }
    bool isBlowTick() { return hero().getNowCommandData() == Attack && hero().getTick() == 4; }

    eng::SdlInput input{*eng::Director::getInstance()->getEventDispatcher()};
    int blows = 0;
};

TEST_F(DesktopKeys, LettingGoOfTheNewerArrowWalksOnTheOneStillHeld)
{
    key(SDL_KEYDOWN, SDLK_RIGHT);
    run(30);
    key(SDL_KEYDOWN, SDLK_DOWN);
    run(30);
    key(SDL_KEYUP, SDLK_DOWN);
    // Taken after the down arrow is let go, so the gain in x can only come from the right arrow
    // that is still held.
    const eng::Vec2 before = hero().getCoordPosition();
    run(90);
    EXPECT_EQ(hero().getDirection(), East);
    EXPECT_EQ(hero().getNowCommandData().command, Move);
    EXPECT_GT(hero().getCoordPosition().x, before.x);
    key(SDL_KEYUP, SDLK_RIGHT);
    run(60);
    EXPECT_EQ(hero().getNowCommandData().command, Hold);
}

TEST_F(DesktopKeys, EveryTapOfAttackShorterThanATickGivesItsBlow)
{
    // The attack delay turned from seconds into frames and rounded up: 0.12 s would be 7.2 frames
    // and count as 8.
    const int tick = int(std::ceil(hero().getAttackDelay() * 60.f));
    const std::function<void(bool)> keyboard = [this](bool down) { key(down ? SDL_KEYDOWN : SDL_KEYUP, SDLK_a); };
    const std::function<void(bool)> pad = [this](bool down) {
        constexpr eng::HeldKeys::Source PAD = 16;
        down ? input.pressKey(eng::KeyCode::A, PAD) : input.releaseKey(eng::KeyCode::A, PAD);
    };
    struct Case {
        const char* name;
        std::vector<int> tapFrames; ///< when each one-frame tap begins, counted from the first
        int blows;
    };
    const Case cases[] = {
        {"one tap at rest", {0}, 1},
        {"a second tap while the first one's swing is under way", {0, tick + 1}, 2},
        {"a tap in each of three swings, each after the swing's blow", {0, 4 * tick - 2, 8 * tick - 2}, 3},
    };
    for (const auto& [source, sendTap] : {std::pair{"keyboard", keyboard}, std::pair{"pad", pad}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(source) + ": " + c.name);
            run(60); // back at rest
            ASSERT_EQ(hero().getNowCommandData().command, Hold);
            blows = 0;
            int frame = 0;
            for (int start : c.tapFrames) {
                // `frame` is the next frame to be played. For taps at 0 and 9 this runs 0 frames,
                // then 8 between the taps, so the second begins exactly at 9. The start frames
                // must therefore rise.
                run(start - frame);
                sendTap(true);
                run(1);
                sendTap(false);
                frame = start + 1;
            }
            // Leaves time for the last swing and for one too many to show itself: with a tick of 8
            // frames and two taps it runs 96 frames.
            run(4 * tick * int(c.tapFrames.size() + 1));
            EXPECT_EQ(blows, c.blows);
            EXPECT_EQ(hero().getNowCommandData().command, Hold) << "no swing beyond the taps";
        }
    }
}

} // namespace
