/*
 * Feeds SDL key events to the running game and checks that letting go of the newer of two held
 * arrows leaves the hero walking on the older one until it is lifted too.
 */
#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlInput.h"
#include "support/GameHarness.h"

namespace {

/// The real game fed the window's key events through the desktop key layer.
class KeyRollOverTest : public GameHarness {
protected:
    void key(Uint32 type, SDL_Keycode sym)
    {
        SDL_Event e{};
        e.type = e.key.type = type;
        e.key.keysym.sym = sym;
        input.handleEvent(e, {eng::computeViewport(640, 360, 640.f, 360.f, eng::ScaleMode::Letterbox),
                              eng::Size(640.f, 360.f), eng::Size(640.f, 360.f)});
    }
    eng::SdlInput input{*eng::Director::getInstance()->getEventDispatcher()};
};

TEST_F(KeyRollOverTest, LettingGoOfTheNewerArrowWalksOnTheOneStillHeld)
{
    key(SDL_KEYDOWN, SDLK_RIGHT);
    step(30);
    key(SDL_KEYDOWN, SDLK_DOWN);
    step(30);
    key(SDL_KEYUP, SDLK_DOWN);
    // Taken after the release, so only walking done on the remaining arrow can satisfy the
    // comparison below.
    const eng::Vec2 before = hero().getCoordPosition();
    step(90);
    EXPECT_EQ(hero().getDirection(), East);
    EXPECT_EQ(hero().getNowCommandData().command, Move);
    EXPECT_GT(hero().getCoordPosition().x, before.x);
    key(SDL_KEYUP, SDLK_RIGHT);
    step(60);
    EXPECT_EQ(hero().getNowCommandData().command, Hold);
}

} // namespace
