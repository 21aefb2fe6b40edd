// The help panel over the running game: the help key opens it, four ways close it, it holds the
// world paused meanwhile and gives the pause back only when nothing else holds it; a new game
// of a player's own windowed run opens it once; its texts fit its box in both languages and name
// the keys the desktop bindings give.
#include <SDL_events.h>

#include <functional>

#include "app/CommandLine.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "menus/HelpPanel.h"
#include "support/GameHarness.h"
#include "support/SavedSaveSlots.h"

namespace {

// Edges that touch count as inside, so a rectangle contains itself.
bool contains(const eng::Rect& outer, const eng::Rect& inner)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

// Fixture that drives the panel through the same key and touch events as the game, and reads the
// result back from the panel and the director's pause state.
class HelpPanelScene : public GameHarness {
  protected:
    HelpPanel& panel() { return m_game->getHelpPanel(); }
    static bool isPaused() { return eng::Director::getInstance()->isPaused(); }
    // Presses and releases with no frame in between, so whatever a test checks right after a tap
    // was done by the event itself.
    static void tap(eng::KeyCode key)
    {
        press(key);
        release(key);
    }
    // Sends the touch through the director's dispatcher instead of calling the panel, so it also
    // checks that the panel is listening.
    static void touch(const eng::Vec2& point)
    {
        eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
        dispatcher->dispatchTouchBegan(eng::Touch(0, point));
        dispatcher->dispatchTouchEnded(eng::Touch(0, point));
    }
    /// The panel's text that starts with `start`, or null.
    const eng::Label* labelStartingWith(const std::string& start)
    {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test. The first match in the panel's own order wins.
        for (const eng::Label* label : panel().getLabels())
            if (label->getString().rfind(start, 0) == 0)
                return label;
        return nullptr;
    }
};

// Runs the closings one after another in the same game, so each must leave the world unpaused and
// free of popups for the next.
TEST_F(HelpPanelScene, TheHelpKeyOpensItEachWayOfClosingClosesItAndTheWorldRunsOnAfter)
{
    const std::pair<const char*, std::function<void()>> closings[] = {
        {"the help key again", [] { tap(HelpPanel::HELP_KEY); }},
        {"Back", [] { tap(eng::KeyCode::Back); }},
        {"Enter", [] { tap(eng::KeyCode::Enter); }},
        {"Space", [] { tap(eng::KeyCode::Space); }},
        {"a tap", [] { touch(eng::Vec2(600.f, 20.f)); }},
    };
    for (const auto& [name, close] : closings) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(isPaused());
        tap(HelpPanel::HELP_KEY);
        EXPECT_TRUE(panel().isShown());
        EXPECT_TRUE(isPaused());
        const int tickBefore = hero().getTick();
        // A holding hero ticks every half second, so 60 frames would change his tick twice if the
        // world were still running.
        step(60);
        EXPECT_EQ(hero().getTick(), tickBefore) << "the world went on under the panel";
        close();
        EXPECT_FALSE(panel().isShown());
        EXPECT_FALSE(isPaused());
        // The closing key is the panel's alone: Back asks nothing, Enter presses nothing.
        EXPECT_FALSE(CPopupManager::isShowPopup());
        EXPECT_FALSE(m_game->isShowMenu());
        step(60);
        EXPECT_NE(hero().getTick(), tickBefore) << "the world stayed still after the panel";
    }
}

TEST_F(HelpPanelScene, WhileItIsOpenNoKeyPressReachesTheGame)
{
    // Right is both pressed and released under the panel, and M and F5 are tapped there. The two
    // seconds after closing give any key that was stored up, rather than swallowed, time to move
    // the hero or open something.
    const eng::Vec2 start = hero().getCoordPosition();
    tap(HelpPanel::HELP_KEY);
    press(eng::KeyCode::Right);
    tap(eng::KeyCode::M);
    tap(eng::KeyCode::F5);
    release(eng::KeyCode::Right);
    tap(HelpPanel::HELP_KEY);
    step(120);
    EXPECT_EQ(hero().getCoordPosition(), start);
    EXPECT_EQ(hero().getNowCommandData().command, Hold);
    EXPECT_FALSE(m_game->isShowMenu());
    EXPECT_FALSE(CPopupManager::isShowPopup());
}

// The panel shares the pause with the menu and the dialogs. Closing it must not resume a world
// that another holder keeps paused, whether that holder came before the panel or while it was up,
// and closing the holder afterwards must resume it.
TEST_F(HelpPanelScene, ClosingLeavesThePauseToTheMenuOrDialogHoldingIt)
{
    struct Case {
        const char* holder;
        std::function<void()> openBefore; ///< opened before the panel
        std::function<void()> openDuring; ///< opened while the panel is up
        std::function<bool()> isHolding;
        std::function<void()> closeHolder;
    };
    // A local copy of the pointer, so that the lambdas can capture it by value without capturing
    // the fixture.
    HelloWorld* game = m_game;
    const auto nothing = [] {};
    const Case cases[] = {
        {"the menu", [game] { game->showMenu(); }, nothing, [game] { return game->isShowMenu(); },
         [game] { game->hideMenu(); }},
        {"the save question", [game] { game->onSave(); }, nothing,
         [] { return CPopupManager::isShowPopup(); }, [] { CPopupManager::hideFromExternal(); }},
        // Coming back to the front opens the menu, the panel being up or not.
        {"the menu opened by the window's return", nothing, [game] { game->onResumeAndroid(); },
         [game] { return game->isShowMenu(); }, [game] { game->hideMenu(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        c.openBefore();
        tap(HelpPanel::HELP_KEY);
        ASSERT_TRUE(panel().isShown());
        c.openDuring();
        tap(HelpPanel::HELP_KEY);
        EXPECT_FALSE(panel().isShown());
        EXPECT_TRUE(c.isHolding());
        EXPECT_TRUE(isPaused());
        c.closeHolder();
        // Shows that the panel left no pause of its own behind; the next case also relies on
        // starting unpaused.
        EXPECT_FALSE(isPaused());
    }
}

TEST_F(HelpPanelScene, OpensByItselfOnlyOnANewGameOfAPlayersOwnWindowedRun)
{
    struct Case {
        const char* run;
        std::vector<std::string> args;
        bool saved;
        bool opens;
    };
    // The second case differs from the first only in having a save, and the others only in their
    // arguments, so a failure points at the one condition that was misjudged.
    const Case cases[] = {
        {"a new game in a window", {}, false, true},
        {"a saved game in a window", {}, true, false},
        {"a new game headless", {"--headless"}, false, false},
        {"a new game played by a script", {"--script", "play.txt"}, false, false},
        {"a new game recorded", {"--record", "play.txt"}, false, false},
        {"a new game played by the bot", {"--bot", "--seconds", "5"}, false, false},
        {"the stress run", {"--stress", "5"}, false, false},
    };
    const SavedSaveSlots slots;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        std::string error;
        // Goes through the real command line parser, so the test covers the path from arguments to
        // the decision and not just the panel's switch.
        const auto options = parseCommandLine(c.args, error);
        ASSERT_TRUE(options) << error;
        // Off for the preparing launch, which is itself a new game and would otherwise open the
        // panel before the case is set up.
        HelpPanel::setOpensOnNewGame(false);
        launch(std::make_unique<eng::MemoryKeyValueStore>());
        if (c.saved) {
            ASSERT_TRUE(m_game->getUserDataManager()->save());
        }
        // Must be set before the launch, because the panel opens while the game starts.
        HelpPanel::setOpensOnNewGame(opensHelpOnNewGame(*options));
        // The second launch brings no new store, so the save made above, or its absence, decides
        // whether this is a new game.
        launch(nullptr);
        // The switch is static and outlives the game, so it is turned off again before any later
        // launch can see it.
        HelpPanel::setOpensOnNewGame(false);
        EXPECT_EQ(panel().isShown(), c.opens);
        EXPECT_EQ(isPaused(), c.opens);
    }
}

TEST_F(HelpPanelScene, ItsTextsFitItsBoxWithoutOverlapInBothLanguages)
{
    for (Language language : {English, Korean}) {
        SCOPED_TRACE(LanguageToString(language));
        m_game->onChangeLanguageOfSettings(language);
        panel().show();
        const eng::LayerColor* box = panel().getBox();
        ASSERT_NE(box, nullptr);
        const eng::Rect inWindow = box->getBoundingBox();
        EXPECT_TRUE(contains(eng::Rect(0.f, 0.f, 640.f, 360.f), inWindow));
        // Label bounds are relative to the box, so the allowed area starts at (4, 4) and not at
        // the box's place in the window. It leaves a margin of 4 units on each side.
        const eng::Rect inside(4.f, 4.f, inWindow.size.width - 8.f, inWindow.size.height - 8.f);
        const std::vector<const eng::Label*> labels = panel().getLabels();
        for (size_t i = 0; i < labels.size(); ++i) {
            const eng::Rect bounds = labels[i]->getBoundingBox();
            SCOPED_TRACE(labels[i]->getString());
            EXPECT_NE(labels[i]->getString(), " ") << "a text was left unwritten";
            EXPECT_TRUE(contains(inside, bounds));
            // Starting at i + 1 compares each pair once and keeps a label from being tested
            // against itself.
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(bounds.intersectsRect(labels[j]->getBoundingBox()))
                    << "overlaps " << labels[j]->getString();
        }
        // Hidden before the language changes, so the second round goes through show() again with
        // the new texts.
        panel().hide();
    }
}

// Bindings from a file add to the built-in keys: F1 stays beside H, and A beside J. Attack ends up
// with twelve keys, A, J and ten keypad digits, more than its column can show.
TEST_F(HelpPanelScene, ItNamesTheKeysTheDesktopBindingsGiveAndCutsAListTooLongForItsColumn)
{
    eng::SdlInput input(*eng::Director::getInstance()->getEventDispatcher());
    std::string file = "help = H\nattack = J\n";
    for (char digit = '0'; digit <= '9'; ++digit)
        file += std::string("attack = Keypad ") + digit + "\n";
    input.setKeyBindings(eng::KeyBindings::parse(file, "keys.conf"));
    SDL_Event event{};
    event.type = event.key.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_h;
    // The window is given the same 640 by 360 size as the design area, so no scaling is involved.
    // The event passes through SdlInput, which has to turn H into the help key for the panel to
    // open.
    input.handleEvent(event, {eng::computeViewport(640, 360, 640.f, 360.f, eng::ScaleMode::Letterbox),
                              eng::Size(640.f, 360.f), eng::Size(640.f, 360.f)});
    ASSERT_TRUE(panel().isShown()) << "the key bound to help did not open it";
    EXPECT_NE(labelStartingWith("F1, H"), nullptr);
    const eng::Label* attack = labelStartingWith("A, J, Keypad 0");
    ASSERT_NE(attack, nullptr);
    // The cut falls after a whole key name: the text ends in a comma and an ellipsis, not in half
    // a name.
    EXPECT_TRUE(attack->getString().ends_with(", …")) << attack->getString();
    for (const eng::Label* other : panel().getLabels()) {
        if (other != attack) {
            EXPECT_FALSE(attack->getBoundingBox().intersectsRect(other->getBoundingBox()))
                << other->getString();
        }
    }
}

} // namespace
