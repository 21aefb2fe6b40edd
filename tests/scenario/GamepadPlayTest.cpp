/*
 * Plays the game with a virtual joystick, so that stick and button input passes through
 * GamepadInput and SdlInput into the same event dispatcher the game listens to. The fixture builds
 * that chain on top of the harness and takes it down in reverse. The left stick and the buttons
 * act as keys, while the right stick moves a pointer that is shown while a menu or dialog is open
 * and taps with A.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/GamepadTargets.h"
#include "engine/backend/sdl/GamepadInput.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/SdlInput.h"
#include "menus/MenuCategorySprite.h"
#include "support/GameHarness.h"
#include "support/VirtualPad.h"

namespace {

/// The real game driven by a pad on SDL's virtual joystick driver, through the same key and
/// touch layer as the window's events.
class GamepadPlayTest : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // A failed ASSERT in the harness returns from its own SetUp and no further, so this one
        // has to stop by itself before it uses a game that may not exist.
        if (HasFatalFailure())
            return;
        input = std::make_unique<eng::SdlInput>(*eng::Director::getInstance()->getEventDispatcher());
        pads = std::make_unique<eng::GamepadInput>(*input, eng::Size(640.f, 360.f));
        if (!pads->start())
            GTEST_SKIP() << "SDL's game controller subsystem does not start";
        pads->hooks = gamepadHooksForGame();
        // Plugged in after start, so the pad is found as a newly connected device; the count below
        // confirms it.
        pad = std::make_unique<VirtualPad>(*pads);
        ASSERT_EQ(pads->getPadCount(), 1u);
    }
    void TearDown() override
    {
        // Torn down in reverse, because the pad holds on to `pads`, which was built on `input`,
        // which was built on the dispatcher.
        pad.reset();
        pads.reset();
        input.reset();
        GameHarness::TearDown();
    }

    /// Steers the pointer onto `target` with the right stick, a frame at a time, as a player would.
    void pointAt(const eng::Vec2& target)
    {
        // Gives up silently after 600 frames, so the caller has to check where the pointer ended.
        for (int frame = 0; frame < 600; ++frame) {
            const eng::Vec2 d(target.x - pads->getPointer().x, target.y - pads->getPointer().y);
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            if (length < 2.f)
                break;
            // Full push far away, a gentler one when close, so it does not overshoot.
            const float push = length > 40.f ? 1.f : 0.55f;
            // d / length is the direction with length 1, and the break above keeps length from
            // being zero here. y is negated because a stick's y grows downwards while the screen's
            // grows upwards.
            pad->stick(true, d.x / length * push, -d.y / length * push);
            pads->update(1.0 / 60.0);
            step();
        }
        pad->stick(true, 0.f, 0.f);
    }

    static const MenuCategorySprite* findTab(const eng::Node& node, MenuTag tag)
    {
        // Searches depth first: a child is tested before its own children, and the starting node
        // itself is not tested. Null means that no tab below it has the tag.
        for (const eng::Node* child : node.getChildren()) {
            if (const auto* tab = dynamic_cast<const MenuCategorySprite*>(child); tab && tab->getMenuTag() == tag)
                return tab;
            if (const MenuCategorySprite* found = findTab(*child, tag))
                return found;
        }
        return nullptr;
    }

    std::unique_ptr<eng::SdlInput> input;
    std::unique_ptr<eng::GamepadInput> pads;
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(GamepadPlayTest, TheLeftStickWalksTheHeroAndLettingGoStopsIt)
{
    const eng::Vec2 start = hero().getCoordPosition();
    pad->stick(false, 0.9f, 0.2f); // right, a little down
    step(90);
    EXPECT_EQ(hero().getDirection(), East);
    const eng::Vec2 walked = hero().getCoordPosition();
    pad->stick(false, 0.f, 0.f);
    step(90);
    EXPECT_GT(walked.x, start.x);
    // The slight downward push of 0.2 must not show: the stronger axis decides the direction, and
    // the hero keeps to his row.
    EXPECT_EQ(walked.y, start.y);
    EXPECT_EQ(hero().getNowCommandData().command, Hold);
}

TEST_F(GamepadPlayTest, StartOpensTheMenuWhereThePointerTapsItsCloseTab)
{
    EXPECT_FALSE(pads->isPointerShown());
    pad->tap(SDL_CONTROLLER_BUTTON_START);
    step(5);
    ASSERT_TRUE(m_game->isShowMenu());
    EXPECT_TRUE(pads->isPointerShown());

    const MenuCategorySprite* close = findTab(*m_game, CategoryClose);
    ASSERT_NE(close, nullptr);
    const eng::Size size = close->getContentSize();
    const eng::Vec2 centre = close->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    pointAt(centre);
    ASSERT_NEAR(pads->getPointer().x, centre.x, 2.f);
    ASSERT_NEAR(pads->getPointer().y, centre.y, 2.f);
    EXPECT_TRUE(m_game->isShowMenu()) << "pointing alone touches nothing";

    // Drawn over the frame: a white arrow whose black-edged tip is the point touched.
    auto frame = eng::OffscreenTarget::create(1280, 720, eng::ScaleMode::Letterbox);
    ASSERT_NE(frame, nullptr);
    eng::Renderer* before = eng::Director::getInstance()->getRenderer();
    // The director draws into the offscreen frame for one step, then gets its old renderer back,
    // since `frame` ends with this test. The pointer is drawn after the step so that it lies on
    // top of the menu.
    eng::Director::getInstance()->setRenderer(&frame->getRenderer());
    step();
    pads->drawPointer(frame->getRenderer().getSdlRenderer(), frame->getRenderer().getViewport());
    eng::Director::getInstance()->setRenderer(before);
    // The frame has twice the design size, so the pointer is converted to output pixels first. The
    // offsets below are in those pixels, counted to the right and down from the tip.
    const eng::Vec2 tip = frame->getRenderer().getViewport().designToOutput(pads->getPointer());
    const eng::Color4B body = frame->getPixel(int(tip.x) + 6, int(tip.y) + 14);
    EXPECT_EQ(body, (eng::Color4B{255, 255, 255, 255}));
    const eng::Color4B edge = frame->getPixel(int(tip.x) + 1, int(tip.y) + 12);
    EXPECT_EQ(edge, (eng::Color4B{0, 0, 0, 255}));
    if (const char* keep = std::getenv("TB_KEEP_FRAMES")) {
        EXPECT_TRUE(frame->savePng(std::string(keep) + "/pad_pointer_menu.png"));
    }
    // A touches whatever lies under the pointer, here the close tab, and the pointer goes away
    // together with the menu.
    pad->tap(SDL_CONTROLLER_BUTTON_A);
    step(5);
    EXPECT_FALSE(m_game->isShowMenu());
    EXPECT_FALSE(pads->isPointerShown());
}

TEST_F(GamepadPlayTest, BackAsksToQuitAndBClosesTheDialog)
{
    pad->tap(SDL_CONTROLLER_BUTTON_BACK);
    step(5);
    ASSERT_TRUE(CPopupManager::isShowPopup());
    EXPECT_TRUE(pads->isPointerShown());
    // B needs no aiming: it closes the dialog wherever the pointer happens to be.
    pad->tap(SDL_CONTROLLER_BUTTON_B);
    step(5);
    EXPECT_FALSE(CPopupManager::isShowPopup());
}

} // namespace
