/*
 * Drives the SDL input translator with hand-made mouse, finger and key events and compares what
 * listeners on a real dispatcher hear, written as lines of text in order. Each pointer event comes
 * with a geometry that says how the 640 x 360 design area sits in the window, so one translator
 * can be tried with several window shapes. SDL counts y down from the top and the design area
 * counts it up from the bottom, which is why the expected y values are flipped. Touches and held
 * keys are state that carries over from one event to the next within a test.
 */
#include "engine/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

/// Everything the listeners heard, one line per event, e.g. "began 0 (100, 50)".
class SdlInputTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Node* node = addNode();
        auto* touches = EventListenerTouchOneByOne::create();
        // The comma operator records the touch and then returns true, since record() itself
        // returns nothing.
        touches->onTouchBegan = [this](const Touch& t) { return record("began", t), true; };
        touches->onTouchMoved = [this](const Touch& t) { record("moved", t); };
        touches->onTouchEnded = [this](const Touch& t) { record("ended", t); };
        touches->onTouchCancelled = [this](const Touch& t) { record("cancelled", t); };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k) { heard.push_back("pressed " + std::to_string(int(k))); };
        keys->onKeyReleased = [this](KeyCode k) { heard.push_back("released " + std::to_string(int(k))); };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, node);
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
        input = std::make_unique<SdlInput>(*director().getEventDispatcher());
    }
    void TearDown() override
    {
        // The translator was built on the director's dispatcher, so it goes before the base
        // fixture is torn down.
        input.reset();
        EngineFixture::TearDown();
    }

    void record(const char* what, const Touch& t)
    {
        std::ostringstream line;
        line << what << ' ' << t.getId() << ' ' << t.getLocation();
        // Compares the text, not the pointers. A touch that has just begun has no earlier position
        // worth showing, so its line stops after the location.
        if (std::string(what) != "began")
            line << " from " << t.getPreviousLocation() << " start " << t.getStartLocation();
        heard.push_back(line.str());
    }

    /// A window of `width` x `height` (mouse units = pixels unless `pixelRatio`) fitted with `mode`.
    static SdlInput::Geometry window(int width, int height, ScaleMode mode, float pixelRatio = 1.f)
    {
        // The viewport is computed in output pixels while mouse positions come in window units, so
        // both sizes are handed over. With a ratio of 2, a 1000 x 700 window has a 2000 x 1400
        // output.
        const int outW = int(float(width) * pixelRatio);
        const int outH = int(float(height) * pixelRatio);
        return {computeViewport(outW, outH, 640.f, 360.f, mode), Size(float(width), float(height)),
                Size(float(outW), float(outH))};
    }

    void mouse(Uint32 type, int x, int y, const SdlInput::Geometry& geometry, Uint8 button = SDL_BUTTON_LEFT,
               Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        // Motion and button events are different members of the SDL_Event union, so only the one
        // that matches the type may be filled.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
            // A motion event carries a mask of held buttons instead of one button; a `button`
            // other than the left one therefore means moving with nothing held.
            e.motion.state = button == SDL_BUTTON_LEFT ? SDL_BUTTON_LMASK : 0;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
        }
        // The event must be reported as handled even when it leads to no touch, as with the right
        // button or a click in the bars.
        EXPECT_TRUE(input->handleEvent(e, geometry));
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y, const SdlInput::Geometry& geometry)
    {
        SDL_Event e{};
        e.type = type;
        // Finger positions are fractions of the window from 0 to 1, with y from the top, not
        // pixels.
        e.tfinger.fingerId = id, e.tfinger.x = x, e.tfinger.y = y;
        EXPECT_TRUE(input->handleEvent(e, geometry));
    }
    void key(Uint32 type, SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = type;
        e.key.type = type, e.key.keysym.sym = sym, e.key.repeat = repeat ? 1 : 0, e.key.keysym.mod = mod;
        // Keys have no position; the geometry is there only because handleEvent takes one.
        EXPECT_TRUE(input->handleEvent(e, window(640, 360, ScaleMode::Exact)));
    }

    std::unique_ptr<SdlInput> input;
    std::vector<std::string> heard;
};

TEST_F(SdlInputTest, LeftMouseIsTouchZeroInDesignCoordinates)
{
    const auto integer = window(1280, 720, ScaleMode::Integer);
    // At 1280 x 720 the picture is scaled by 2 with no bars, so x is 200 / 2 = 100 and y is (720 -
    // 620) / 2 = 50.
    mouse(SDL_MOUSEBUTTONDOWN, 200, 620, integer);
    mouse(SDL_MOUSEMOTION, 210, 600, integer);
    mouse(SDL_MOUSEBUTTONUP, 220, 600, integer);
    // Moving without a button held, and the right button, are no touches.
    mouse(SDL_MOUSEMOTION, 300, 300, integer, 0);
    mouse(SDL_MOUSEBUTTONDOWN, 300, 300, integer, SDL_BUTTON_RIGHT);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 0 (100, 50)",
                                                "moved 0 (105, 60) from (100, 50) start (100, 50)",
                                                "ended 0 (110, 60) from (105, 60) start (100, 50)"}));
}

TEST_F(SdlInputTest, StretchedAndHighDensityWindowsMapToTheSamePoint)
{
    // The design point (320, 90) in a stretched 1000 x 700 window, then in a letterboxed window
    // whose output has twice as many pixels as mouse units.
    mouse(SDL_MOUSEBUTTONDOWN, 500, 525, window(1000, 700, ScaleMode::Exact));
    mouse(SDL_MOUSEBUTTONUP, 500, 525, window(1000, 700, ScaleMode::Exact));
    mouse(SDL_MOUSEBUTTONDOWN, 500, 490, window(1000, 700, ScaleMode::Letterbox, 2.f));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], "began 0 (320, 90)");
    // The letterbox scale is 2000 / 640 = 3.125 and the bars shift the picture, so y comes out
    // slightly above 90. Only the text up to the whole number is compared.
    EXPECT_EQ(heard[2].substr(0, 16), "began 0 (320, 90");
}

TEST_F(SdlInputTest, FingersAreSeparateTouchesWithTheLowestFreeIds)
{
    const auto exact = window(1280, 720, ScaleMode::Exact);
    // Id 0 belongs to the mouse, so fingers start at 1. Finger 77 gets 1 and 78 gets 2; lifting 77
    // frees 1, which finger 79 then takes while 78 keeps its own. The first position is 0.25 * 640
    // = 160 and (1 - 0.5) * 360 = 180.
    finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f, exact);
    finger(SDL_FINGERDOWN, 78, 0.75f, 0.25f, exact);
    finger(SDL_FINGERUP, 77, 0.25f, 0.5f, exact);
    finger(SDL_FINGERDOWN, 79, 0.5f, 1.f, exact);
    finger(SDL_FINGERMOTION, 78, 1.f, 0.f, exact);
    // SDL's mouse copy of a finger is not a second touch.
    mouse(SDL_MOUSEBUTTONDOWN, 640, 360, exact, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(heard, (std::vector<std::string>{"began 1 (160, 180)", "began 2 (480, 270)",
                                                "ended 1 (160, 180) from (160, 180) start (160, 180)",
                                                "began 1 (320, 0)",
                                                "moved 2 (640, 360) from (480, 270) start (480, 270)"}));
}

TEST_F(SdlInputTest, ATouchThatBeginsInTheBarsIsIgnoredToTheEnd)
{
    const auto letterbox = window(1000, 700, ScaleMode::Letterbox);
    mouse(SDL_MOUSEBUTTONDOWN, 500, 20, letterbox); // top bar
    // This motion is inside the picture with the button held, yet it must not start a touch late:
    // where the press happened decides for the whole gesture.
    mouse(SDL_MOUSEMOTION, 500, 300, letterbox);
    mouse(SDL_MOUSEBUTTONUP, 500, 300, letterbox);
    EXPECT_TRUE(heard.empty());
    // Begun inside, it may leave the area and is followed there.
    mouse(SDL_MOUSEBUTTONDOWN, 500, 100, letterbox);
    mouse(SDL_MOUSEMOTION, 500, 20, letterbox);
    ASSERT_EQ(heard.size(), 2u);
    // The scale is 1000 / 640 = 1.5625 and the picture, 562.5 high, starts at 68, so its bottom
    // edge is at 630.5. (630.5 - 20) / 1.5625 = 390.72, beyond the design height of 360 and not
    // clamped to it.
    EXPECT_EQ(heard[1].substr(0, 20), "moved 0 (320, 390.72");
}

TEST_F(SdlInputTest, KeysMapPressOncePerHoldAndReleaseOnlyWhatWasPressed)
{
    key(SDL_KEYDOWN, SDLK_LEFT);
    key(SDL_KEYDOWN, SDLK_LEFT, true); // key repeat
    key(SDL_KEYUP, SDLK_LEFT);
    key(SDL_KEYUP, SDLK_z); // its press went elsewhere
    key(SDL_KEYDOWN, SDLK_F6); // not a game key
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed " + std::to_string(int(KeyCode::Left)),
                                                "released " + std::to_string(int(KeyCode::Left))}));
}

TEST_F(SdlInputTest, ShiftTabIsBackTabToItsReleaseEvenWhenShiftGoesFirst)
{
    const std::string tab = std::to_string(int(KeyCode::Tab));
    const std::string backTab = std::to_string(int(KeyCode::BackTab));
    // The release must name the key code that was pressed, not the one the modifiers would give
    // now. Otherwise BackTab would stay held here, and in the second pair Tab would.
    key(SDL_KEYDOWN, SDLK_TAB, false, KMOD_LSHIFT);
    key(SDL_KEYUP, SDLK_TAB); // Shift already let go
    key(SDL_KEYDOWN, SDLK_TAB);
    key(SDL_KEYUP, SDLK_TAB, false, KMOD_RSHIFT);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed " + backTab, "released " + backTab, "pressed " + tab,
                                               "released " + tab}));
}

TEST_F(SdlInputTest, ReleasingOneArrowWhileAnotherIsHeldWalksOnTheHeldOne)
{
    const std::string left = std::to_string(int(KeyCode::Left));
    const std::string up = std::to_string(int(KeyCode::Up));
    key(SDL_KEYDOWN, SDLK_LEFT);
    key(SDL_KEYDOWN, SDLK_UP);
    // Letting go of Up while Left is still down sends Left's press again, so Left is heard pressed
    // twice but released once.
    key(SDL_KEYUP, SDLK_UP);
    key(SDL_KEYUP, SDLK_LEFT);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed " + left, "pressed " + up, "released " + up,
                                                "pressed " + left, "released " + left}));
}

TEST_F(SdlInputTest, ReboundKeysReachTheGameKeysOfTheirActions)
{
    // The physical J now gives the attack action's key code, KeyCode::A, while the physical A no
    // longer does and gives Up instead.
    input->setKeyBindings(KeyBindings::parse("attack = j\nup = a\n", "keys.conf"));
    key(SDL_KEYDOWN, SDLK_j);
    key(SDL_KEYUP, SDLK_j);
    key(SDL_KEYDOWN, SDLK_a);
    EXPECT_EQ(heard, (std::vector<std::string>{"pressed " + std::to_string(int(KeyCode::A)),
                                                "released " + std::to_string(int(KeyCode::A)),
                                                "pressed " + std::to_string(int(KeyCode::Up))}));
}

TEST_F(SdlInputTest, CancelAllEndsTouchesAndHeldKeys)
{
    const auto exact = window(640, 360, ScaleMode::Exact);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 260, exact);
    key(SDL_KEYDOWN, SDLK_a);
    // Drops the "began" and "pressed" lines so that only what cancelAll() sends is compared. The
    // window is 1:1 here, so y is 360 - 260 = 100.
    heard.clear();
    input->cancelAll();
    EXPECT_EQ(heard, (std::vector<std::string>{"cancelled 0 (100, 100) from (100, 100) start (100, 100)",
                                                "released " + std::to_string(int(KeyCode::A))}));
    // Nothing is left to end.
    heard.clear();
    // The real button-up and key-up still arrive after a cancel; they must not end the same touch
    // or key a second time.
    mouse(SDL_MOUSEBUTTONUP, 100, 260, exact);
    key(SDL_KEYUP, SDLK_a);
    EXPECT_TRUE(heard.empty());
}

} // namespace
