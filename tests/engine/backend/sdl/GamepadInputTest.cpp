#include "engine/backend/sdl/GamepadInput.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

#include "engine/backend/sdl/SdlInput.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "support/EngineFixture.h"
#include "support/VirtualPad.h"

using namespace eng;

namespace {

std::string keyName(KeyCode key)
{
    switch (key) {
    case KeyCode::Left: return "left";
    case KeyCode::Right: return "right";
    case KeyCode::Up: return "up";
    case KeyCode::Down: return "down";
    case KeyCode::Back: return "back";
    default: return std::string(1, char('a' + (int(key) - int(KeyCode::A))));
    }
}

/// A pad on SDL's virtual joystick driver feeding a GamepadInput; the listeners write down what
/// the game would hear, e.g. "pressed right", "began (500, 60)".
class GamepadInputTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Node* node = addNode();
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k) { heard.push_back("pressed " + keyName(k)); };
        keys->onKeyReleased = [this](KeyCode k) { heard.push_back("released " + keyName(k)); };
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](const Touch& t) { return touch("began", t), true; };
        touches->onTouchMoved = [this](const Touch& t) { touch("moved", t); };
        touches->onTouchEnded = [this](const Touch& t) { touch("ended", t); };
        touches->onTouchCancelled = [this](const Touch& t) { touch("cancelled", t); };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, node);

        input = std::make_unique<SdlInput>(*director().getEventDispatcher());
        pads = std::make_unique<GamepadInput>(*input, Size(640.f, 360.f));
        if (!pads->start())
            GTEST_SKIP() << "SDL's game controller subsystem does not start";
        pads->hooks.isPointerMode = [this] { return pointerMode; };
        pads->hooks.targetPoint = [](PadTarget target) -> std::optional<Vec2> {
            if (target == PadTarget::Fever)
                return std::nullopt; // not on screen
            return target == PadTarget::Pickup ? Vec2(500.f, 60.f) : Vec2(20.f, 340.f);
        };
    }
    void TearDown() override
    {
        pad.reset();
        pads.reset();
        input.reset();
        EngineFixture::TearDown();
    }

    void touch(const char* what, const Touch& t)
    {
        std::ostringstream line;
        line << what << ' ' << t.getLocation();
        heard.push_back(line.str());
    }
    void plugIn()
    {
        pad = std::make_unique<VirtualPad>(*pads);
        ASSERT_TRUE(pad->isPlugged()) << SDL_GetError();
        ASSERT_EQ(pads->getPadCount(), 1u) << "SDL did not offer the virtual joystick as a game controller";
    }
    std::vector<std::string> take() { return std::exchange(heard, {}); }

    std::unique_ptr<SdlInput> input;
    std::unique_ptr<GamepadInput> pads;
    std::unique_ptr<VirtualPad> pad;
    bool pointerMode = false;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

TEST_F(GamepadInputTest, LeftStickAndDpadWalkInFourDirectionsRollingOver)
{
    plugIn();
    pad->stick(false, 0.2f, 0.1f); // in the dead zone
    EXPECT_EQ(take(), Heard{});
    pad->stick(false, 1.f, 0.f);
    pad->stick(false, 0.7f, -0.7f); // the diagonal keeps the direction it had
    EXPECT_EQ(take(), Heard{"pressed right"});
    pad->stick(false, 0.f, -1.f);
    EXPECT_EQ(take(), (Heard{"pressed up", "released right", "pressed up"}));
    // The D-pad held while the stick points up; letting the stick go walks on to the D-pad's way.
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pad->stick(false, 0.f, 0.f);
    EXPECT_EQ(take(), (Heard{"pressed left", "released up", "pressed left"}));
    pad->button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_EQ(take(), Heard{"released left"});
}

TEST_F(GamepadInputTest, ButtonsInPlayPressTheKeysAndTheControlsWithoutKeys)
{
    plugIn();
    pad->tap(SDL_CONTROLLER_BUTTON_A);
    pad->tap(SDL_CONTROLLER_BUTTON_X);
    pad->tap(SDL_CONTROLLER_BUTTON_Y);
    pad->tap(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(take(), (Heard{"pressed a", "released a", "pressed z", "released z", "pressed x", "released x",
                             "pressed back", "released back"}));
    pad->button(SDL_CONTROLLER_BUTTON_B, true);
    pad->button(SDL_CONTROLLER_BUTTON_START, true);
    pad->button(SDL_CONTROLLER_BUTTON_B, false);
    pad->button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_EQ(take(), (Heard{"began (500, 60)", "began (20, 340)", "ended (500, 60)", "ended (20, 340)"}));
    // A control that is not on screen is not touched.
    pad->tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(take(), Heard{});
    EXPECT_FALSE(pads->isPointerShown());
}

TEST_F(GamepadInputTest, InPointerModeTheRightStickMovesAFingerThatATouchesWith)
{
    plugIn();
    pointerMode = true;
    EXPECT_TRUE(pads->isPointerShown());
    EXPECT_EQ(pads->getPointer(), Vec2(320.f, 180.f));
    pad->stick(true, 1.f, 0.f);
    EXPECT_TRUE(pads->isPointerMoving());
    pads->update(0.25);
    EXPECT_EQ(pads->getPointer(), Vec2(440.f, 180.f));
    pad->button(SDL_CONTROLLER_BUTTON_A, true);
    pad->stick(true, 0.f, 1.f); // down the screen: y falls
    pads->update(0.25);
    pad->stick(true, 0.f, 0.f);
    pads->update(0.25);
    pad->button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(take(), (Heard{"began (440, 180)", "moved (440, 60)", "ended (440, 60)"}));
    // B and Start are the Back key here.
    pad->tap(SDL_CONTROLLER_BUTTON_B);
    pad->tap(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(take(), (Heard{"pressed back", "released back", "pressed back", "released back"}));
}

TEST_F(GamepadInputTest, AButtonLetGoAfterTheModeChangedUndoesWhatItsPressDid)
{
    plugIn();
    pad->button(SDL_CONTROLLER_BUTTON_A, true); // attack, in play
    pointerMode = true;                          // the menu opened meanwhile
    pad->button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(take(), (Heard{"pressed a", "released a"}));
}

TEST_F(GamepadInputTest, UnpluggingLetsGoOfEverythingAndAPadCanComeBack)
{
    plugIn();
    pad->button(SDL_CONTROLLER_BUTTON_A, true);
    pad->stick(false, -1.f, 0.f);
    pad->button(SDL_CONTROLLER_BUTTON_B, true);
    pad->unplug();
    EXPECT_EQ(pads->getPadCount(), 0u);
    // SDL lets go of a vanishing pad's buttons and sticks itself before it reports it gone.
    EXPECT_EQ(take(), (Heard{"pressed a", "pressed left", "began (500, 60)", "released left", "released a",
                             "ended (500, 60)"}));
    pad->plugIn();
    EXPECT_EQ(pads->getPadCount(), 1u);
    pad->tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(take(), (Heard{"pressed a", "released a"}));
}

TEST_F(GamepadInputTest, FocusLossLetsGoOfWhatPadsHold)
{
    plugIn();
    pad->stick(false, 0.f, 1.f);
    pads->releaseAll();
    pad->stick(false, 0.f, 0.f); // nothing is left to let go
    EXPECT_EQ(take(), (Heard{"pressed down", "released down"}));
}

/// SDL reads SDL_GAMECONTROLLERCONFIG when its joystick subsystem starts (the controller
/// subsystem starts it); a mapping there that swaps A and B must swap what the pad does.
TEST(GamepadConfig, AMappingFromTheEnvironmentIsHonoured)
{
    Director::reset();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    std::vector<std::string> heard;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode k) { heard.push_back("pressed " + keyName(k)); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    SdlInput input(*Director::getInstance()->getEventDispatcher());

    // The virtual pad's GUID, found with the subsystem started and stopped again just for that.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    std::string guid;
    {
        GamepadInput probe(input, Size(640.f, 360.f));
        VirtualPad first(probe);
        guid = first.guid();
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    ASSERT_EQ(SDL_WasInit(SDL_INIT_JOYSTICK), 0u) << "something else keeps the joystick subsystem running";
    // Mappings name a pad by its GUID without the name checksum SDL keeps in characters 4 to 7.
    guid.replace(4, 4, "0000");
    const std::string mapping = guid + ",Swapped pad,a:b1,b:b0,x:b2,y:b3,leftx:a0,lefty:a1";
    setenv("SDL_GAMECONTROLLERCONFIG", mapping.c_str(), 1);
    {
        GamepadInput pads(input, Size(640.f, 360.f));
        ASSERT_TRUE(pads.start());
        VirtualPad pad(pads);
        ASSERT_EQ(pads.getPadCount(), 1u);
        pad.tap(1); // B by default (the pickup control, not placed here), A under this mapping
    }
    unsetenv("SDL_GAMECONTROLLERCONFIG");
    EXPECT_EQ(heard, std::vector<std::string>{"pressed a"});
    Director::reset();
}

} // namespace
