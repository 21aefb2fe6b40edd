/*
 * Checks when a software-drawn window reports a frame as shown and where the design area lands on
 * its pixels. The fixture hands the window's renderer to the director and puts one red box on the
 * scene; stepAndPresent() then runs a director step before present(), whose result says whether
 * anything new was shown. The tests change the box, the window size or the scale mode and compare
 * that result, or read pixels back from the window's surface.
 */
#include "engine/backend/sdl/SurfacePresenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "engine/actions/Blink.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/scene/Layer.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

constexpr Color4B RED{200, 0, 0, 255};
constexpr Color4B BLACK{0, 0, 0, 255};

/// A window drawn in software (SDL's dummy video driver under CTest) with a red box on stage.
class SurfacePresenterTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        WindowOptions options;
        options.title = "Totembound presenter test";
        options.scale = 2;
        window = SdlWindow::create(options);
        // The skip returns from SetUp here, so box stays null and the test body does not run, but
        // TearDown still does and must cope with a missing window.
        if (!window || !window->isSoftwareRenderer())
            GTEST_SKIP() << "no window drawn in software";
        director().setRenderer(&window->getRenderer());
        box = LayerColor::create(RED, 40, 30);
        box->setPosition(Vec2(100, 50));
        scene->addChild(box);
    }
    void TearDown() override
    {
        // The director was given a pointer to the window's renderer, so it is cleared before the
        // window is destroyed.
        director().setRenderer(nullptr);
        window.reset();
        EngineFixture::TearDown();
    }

    bool stepAndPresent()
    {
        director().step();
        return window->present();
    }
    /// A pixel of the window (origin top-left).
    Color4B windowPixel(int x, int y) const
    {
        // Fetched anew on each call, because resizing the window invalidates the surface SDL
        // returned earlier.
        const SDL_Surface* surface = SDL_GetWindowSurface(window->getSdlWindow());
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        Uint32 value = 0;
        // Copies only as many bytes as a pixel has, so the row needs no particular alignment.
        // SDL_GetRGBA reports alpha 255 for formats without alpha, which lets the result equal RED
        // and BLACK.
        std::memcpy(&value, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        Color4B pixel;
        SDL_GetRGBA(value, surface->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
        return pixel;
    }

    std::unique_ptr<SdlWindow> window;
    LayerColor* box = nullptr;
};

TEST_F(SurfacePresenterTest, AChangedFrameIsShownAndAnUnchangedOneIsNot)
{
    EXPECT_TRUE(stepAndPresent()) << "the first frame";
    EXPECT_FALSE(stepAndPresent());
    EXPECT_FALSE(stepAndPresent());
    box->setPosition(Vec2(101, 50));
    EXPECT_TRUE(stepAndPresent());
    EXPECT_FALSE(stepAndPresent());
    window->invalidate();
    EXPECT_TRUE(stepAndPresent()) << "the window lost what it showed";
    EXPECT_FALSE(stepAndPresent());
}

TEST_F(SurfacePresenterTest, AnAnimationIsShownOnEveryStepItChangesTheBox)
{
    const struct {
        const char* name;
        FiniteTimeAction* (*make)();
    } animations[] = {
        {"blink", []() -> FiniteTimeAction* { return Blink::create(1.f, 4); }},
        {"fade", []() -> FiniteTimeAction* { return FadeTo::create(0.5f, 0); }},
        {"move", []() -> FiniteTimeAction* { return MoveBy::create(0.5f, Vec2(60, 0)); }},
    };
    for (const auto& animation : animations) {
        box->runAction(animation.make());
        int shown = 0;
        for (int step = 0; step < 60; ++step) {
            const auto look = [this] {
                return std::tuple(box->isVisible(), box->getOpacity(), box->getPosition().x);
            };
            // Taken before the step, so that present() must return true exactly when visibility,
            // opacity or x changed during it. A step in which the blinking box keeps its
            // visibility must show nothing.
            const auto before = look();
            const bool presented = stepAndPresent();
            EXPECT_EQ(presented, look() != before) << animation.name << ", step " << step;
            shown += presented;
        }
        // Without a lower bound, an action that never touched the box would pass the loop above.
        EXPECT_GE(shown, 8) << animation.name;
        // The fade ends at opacity 0; left that way, the move that follows would change no pixel.
        box->setVisible(true);
        box->setOpacity(255);
        box->setPosition(Vec2(100, 50));
        (void)stepAndPresent(); // the box as it was, before the next animation
    }
}

TEST_F(SurfacePresenterTest, TheFrameIsScaledOntoTheWindowWithBlackBars)
{
    ASSERT_TRUE(stepAndPresent());
    // Twice the design size: the box (design x 100…139, y 50…79 up) covers window columns
    // 200…279 and rows 560…619 down.
    EXPECT_EQ(windowPixel(200, 619), RED);
    EXPECT_EQ(windowPixel(279, 560), RED);
    EXPECT_EQ(windowPixel(199, 600), BLACK);
    EXPECT_EQ(windowPixel(280, 600), BLACK);
    EXPECT_EQ(windowPixel(200, 620), BLACK);

    // Wider than the design's shape: letterboxed, 640 × 360 in the middle of 700 × 360.
    SDL_SetWindowSize(window->getSdlWindow(), 700, 360);
    EXPECT_TRUE(stepAndPresent()) << "the same frame on a window of another size";
    // The bars are (700 - 640) / 2 = 30 columns wide, so the box's left edge is at 30 + 100 = 130.
    // Its lowest row is 360 - 50 - 1 = 309.
    EXPECT_EQ(windowPixel(130, 309), RED);
    EXPECT_EQ(windowPixel(129, 309), BLACK);
    EXPECT_EQ(windowPixel(10, 100), BLACK) << "the bar";

    // Stretched instead: design x 100 lands on window column 109.
    window->setScaleMode(ScaleMode::Exact);
    EXPECT_TRUE(stepAndPresent()) << "the same frame fitted anew";
    // 100 x 700 / 640 is 109.375, hence column 109. The height is still 360, so the row stays 309.
    EXPECT_EQ(windowPixel(109, 309), RED);
    EXPECT_EQ(windowPixel(108, 309), BLACK);
}

} // namespace
