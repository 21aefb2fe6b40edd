/*
 * Checks how SDL key codes become game keys: the built-in table, the text of a bindings file laid
 * over it, the legend of key names that results, and loading from disk. A bad line costs one
 * warning with the source's name and the line number, and the lines after it still count. Warnings
 * are read back through a LogCapture, which has to exist before the parse or load that logs them.
 */
#include "engine/backend/sdl/KeyBindings.h"

#include <SDL_keyboard.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

// An empty key means that the SDL key is bound to nothing, as F11 is in the built-in table.
struct Case {
    SDL_Keycode sdl;
    std::optional<KeyCode> key;
};

// Looks only at the keys listed, so a test that wants to show a default surviving has to name that
// key itself.
void expectKeys(const KeyBindings& bindings, std::initializer_list<Case> cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(bindings.getKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

// Keeps the warnings in the order they were logged and drops other levels, so a test can compare
// the whole list and notice an extra or missing one.
std::vector<std::string> warnings(const LogCapture& log)
{
    std::vector<std::string> lines;
    for (const auto& [level, line] : log.lines())
        if (level == LogLevel::Warning)
            lines.push_back(line);
    return lines;
}

TEST(KeyBindings, BuiltInTableMapsArrowsLettersBackEnterSpaceF5F1AndTab)
{
    expectKeys(KeyBindings(), {{SDLK_LEFT, KeyCode::Left},
                               {SDLK_RIGHT, KeyCode::Right},
                               {SDLK_UP, KeyCode::Up},
                               {SDLK_DOWN, KeyCode::Down},
                               {SDLK_a, KeyCode::A},
                               {SDLK_s, KeyCode::S},
                               {SDLK_x, KeyCode::X},
                               {SDLK_z, KeyCode::Z},
                               {SDLK_ESCAPE, KeyCode::Back},
                               {SDLK_BACKSPACE, KeyCode::Back},
                               {SDLK_AC_BACK, KeyCode::Back},
                               {SDLK_RETURN, KeyCode::Enter},
                               {SDLK_KP_ENTER, KeyCode::Enter},
                               {SDLK_SPACE, KeyCode::Space},
                               {SDLK_F5, KeyCode::F5},
                               {SDLK_F1, KeyCode::F1},
                               {SDLK_TAB, KeyCode::Tab},
                               {SDLK_F11, std::nullopt},
                               {SDLK_1, std::nullopt}});
}

TEST(KeyBindings, GoodLinesBindAndBadLinesAreReportedWithTheirLineAndSkipped)
{
    LogCapture log;
    const KeyBindings bindings = KeyBindings::parse("# walk with WASD\n"
                                                    "up = W\n"
                                                    "  left=a  \n"
                                                    "\n"
                                                    "attack = Space\n"
                                                    "attack = Keypad 0\n"
                                                    "jump = j\n"
                                                    "menu m\n"
                                                    "fever = Hyper Key\n"
                                                    "save =\n"
                                                    "Confirm = Tab\r\n"
                                                    "back = q\n"
                                                    "pickup = q\n"
                                                    "skill1 = F1\n"
                                                    "stop = F1\n",
                                                    "keys.conf");
    EXPECT_EQ(warnings(log), (std::vector<std::string>{
                                 "key bindings: [keys.conf:7] unknown action \"jump\"; line skipped",
                                 "key bindings: [keys.conf:8] no '=' in \"menu m\"; line skipped",
                                 "key bindings: [keys.conf:9] unknown key name \"Hyper Key\"; line skipped",
                                 "key bindings: [keys.conf:10] unknown key name \"\"; line skipped",
                                 "key bindings: [keys.conf:13] q was bound to back on line 12; now pickup",
                                 "key bindings: [keys.conf:15] F1 was bound to skill1 on line 14; now stop",
                             }));
    // Action names and game keys are different things: attack is A, pickup is C, stop is S and
    // confirm is Enter. So q, bound to back and then to pickup, ends as C.
    expectKeys(bindings, {
                             {SDLK_w, KeyCode::Up},    // an upper-case name is the letter's key
                             {SDLK_a, KeyCode::Left},  // a default key rebound
                             {SDLK_SPACE, KeyCode::A}, // several keys for one action
                             {SDLK_KP_0, KeyCode::A},
                             {SDLK_TAB, KeyCode::Enter}, // action names ignore case
                             {SDLK_q, KeyCode::C},       // the last binding of a key wins
                             {SDLK_F1, KeyCode::S},
                             {SDLK_UP, KeyCode::Up}, // keys not bound keep their defaults
                             {SDLK_j, KeyCode::J},   // bad lines change nothing
                             {SDLK_m, KeyCode::M},
                             {SDLK_f, KeyCode::F},
                             {SDLK_F5, KeyCode::F5},
                         });
}

TEST(KeyBindings, TheLegendNamesTheKeysEachGameKeyHasNowBuiltInOnesFirstThenTheFilesInItsOrder)
{
    using Names = std::vector<std::string>;
    const KeyLegend builtIn = KeyBindings().getLegend();
    EXPECT_EQ(builtIn.getNames(KeyCode::Back), (Names{"Escape", "Backspace"})); // no keyboard says "AC Back"
    EXPECT_EQ(builtIn.getNames(KeyCode::Enter), (Names{"Return", "Keypad Enter"}));
    EXPECT_EQ(builtIn.getNames(KeyCode::F1), (Names{"F1"}));
    EXPECT_EQ(builtIn.getNames(KeyCode::A), (Names{"A"}));

    // Naming a built-in key in the file moves it to its place in the file's order: A is listed
    // behind Keypad 5 and J, although it was attack's key from the start. Binding the Up arrow to
    // save takes it from Up's names and adds it behind F5.
    const KeyLegend rebound = KeyBindings::parse("up = w\n"
                                                 "attack = Keypad 5\n"
                                                 "attack = J\n"
                                                 "attack = a\n"
                                                 "save = Up\n"
                                                 "help = h\n",
                                                 "keys.conf")
                                  .getLegend();
    EXPECT_EQ(rebound.getNames(KeyCode::Up), (Names{"W"})); // the Up arrow saves now
    EXPECT_EQ(rebound.getNames(KeyCode::A), (Names{"Keypad 5", "J", "A"}));
    EXPECT_EQ(rebound.getNames(KeyCode::F5), (Names{"F5", "Up"}));
    EXPECT_EQ(rebound.getNames(KeyCode::F1), (Names{"F1", "H"}));
    // The W and H keys now stand for Up and F1, so no key is left for the game keys W and H and
    // their lists are empty.
    EXPECT_EQ(rebound.getNames(KeyCode::W), Names{});
    EXPECT_EQ(rebound.getNames(KeyCode::H), Names{});
}

TEST(KeyBindings, LoadNamesTheFileInWarningsAndAMissingFileGivesTheDefaultsSilently)
{
    TempDir dir;
    const std::string path = dir.file("keys.conf");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before load reads it.
    std::ofstream(path) << "down = s\nfever = nothing\n";
    LogCapture log;
    expectKeys(KeyBindings::load(dir.file("absent.conf")), {{SDLK_s, KeyCode::S}});
    // Has to be checked before the next loads, because the same log goes on to collect their
    // warnings.
    EXPECT_TRUE(log.lines().empty());
    expectKeys(KeyBindings::load(path), {{SDLK_s, KeyCode::Down}});
    // A directory exists but cannot be read as a bindings file, so it is reported, unlike the
    // absent file, and the defaults apply.
    expectKeys(KeyBindings::load(dir.getPath()), {{SDLK_s, KeyCode::S}});
    EXPECT_EQ(warnings(log), (std::vector<std::string>{
                                 "key bindings: [" + path + ":2] unknown key name \"nothing\"; line skipped",
                                 "key bindings: cannot read " + dir.getPath() + "; the default keys stay"}));
}

} // namespace
