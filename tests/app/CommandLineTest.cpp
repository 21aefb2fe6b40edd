/*
 * Feeds argument lists to parseCommandLine and checks the options or the error text that come
 * back, then holds the text of commandLineHelp against the same parser. The tests reach the parser
 * through the local parse helper, where an empty optional means the list was refused. They share
 * no state, so they can run in any order. Refusals are checked by their wording as well, because
 * the message is what the player sees.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"

namespace {

// The message is copied out on success as well as on refusal, so a caller can also check that an
// accepted list leaves it empty.
std::optional<CommandLineOptions> parse(std::vector<std::string> args, std::string* error = nullptr)
{
    std::string message;
    auto options = parseCommandLine(args, message);
    if (error)
        *error = message;
    return options;
}

TEST(CommandLine, ReadsEveryKindOfOption)
{
    // --headless has to be in this list, because --screenshot is refused in a windowed run. The
    // word after --bot does not start with dashes, so it is read as the mode.
    auto options = parse({"--headless", "--seed", "42", "--script", "run.txt", "--dump-state", "out.json",
                          "--lang", "ko", "--scale", "2", "--fullscreen", "--screenshot", "a.png", "--at",
                          "1.5", "--bot", "playthrough", "--seconds", "30", "--dev"});
    // An empty optional must end the test here, since the lines below dereference it.
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->seed, 42);
    EXPECT_EQ(options->scriptFile, "run.txt");
    EXPECT_EQ(options->dumpStateFile, "out.json");
    EXPECT_EQ(options->language, "ko");
    EXPECT_EQ(options->scale, 2);
    EXPECT_EQ(options->windowMode, CommandLineOptions::WindowMode::Fullscreen);
    EXPECT_EQ(options->screenshotFile, "a.png");
    EXPECT_DOUBLE_EQ(options->screenshotAt, 1.5);
    EXPECT_TRUE(options->bot);
    EXPECT_EQ(options->botMode, "playthrough");
    EXPECT_DOUBLE_EQ(options->seconds, 30.0);
    EXPECT_TRUE(options->dev);
}

TEST(CommandLine, TheWindowKeepsThePicturesAspectUnlessToldOtherwise)
{
    EXPECT_EQ(parse({})->scaleMode, "letterbox");
    EXPECT_EQ(parse({"--scale-mode", "exact"})->scaleMode, "exact");
}

TEST(CommandLine, BotWithoutModeLeavesTheNextOptionAlone)
{
    // The mode is optional, so a following word that is itself an option must not be swallowed. If
    // it were, botMode would be "--seconds" and the 5 would be left over.
    auto options = parse({"--bot", "--seconds", "5"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->bot);
    EXPECT_EQ(options->botMode, "");
    EXPECT_DOUBLE_EQ(options->seconds, 5.0);
}

TEST(CommandLine, RejectsBadInputNamingTheOption)
{
    // Each row pairs a list with text its error must contain. The rows cover a missing value,
    // trailing characters (12x), a finite number over the bound (1e300), one too long for 64 bits
    // (twenty nines) and values just outside a range (scale 0 and 17).
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--seed"}, "--seed"},
        {{"--seed", "12x"}, "12x"},
        {{"--scale", "0"}, "--scale"},
        {{"--lang", "fr"}, "fr"},
        {{"--scale-mode", "wide"}, "wide"},
        {{"--seconds", "-1"}, "--seconds needs seconds from 0.0166667 to 604800, not '-1'"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "0"}, "--seconds"},
        {{"--stress", "-5"}, "--stress"},
        {{"--at", "-0.5"}, "--at needs seconds from 0 to 604800, not '-0.5'"},
        {{"--at", "1e300"}, "1e300"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0 to 4294967295, not '-3'"},
        {{"--seed", "99999999999999999999"}, "99999999999999999999"},
        {{"--scale", "17"}, "--scale needs a whole number from 1 to 16"},
        {{"--scale", "1e9"}, "1e9"},
    };
    for (const auto& [args, named] : cases) {
        std::string error;
        EXPECT_FALSE(parse(args, &error)) << args.front();
        EXPECT_NE(error.find(named), std::string::npos) << error;
    }
}

TEST(CommandLine, SecondsReachAWeekOfGameTimeForLongBotRuns)
{
    // The bound is inclusive: 604800 passes and half a second more is refused. The values stay
    // strings so that the same text goes to the parser and to std::stod.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"172800", true}, // two days
        {"604800", true}, // the bound itself
        {"604800.5", false},
    };
    for (const auto& [value, accepted] : cases) {
        const auto options = parse({"--bot", "playthrough", "--seconds", value});
        ASSERT_EQ(options.has_value(), accepted) << value;
        if (accepted) {
            EXPECT_DOUBLE_EQ(options->seconds, std::stod(value));
        }
    }
    // Changing the limit means changing the help, this table and the messages expected in
    // RejectsBadInputNamingTheOption together.
    EXPECT_NE(commandLineHelp().find("at most 604800 (a week"), std::string::npos)
        << "the help tells the bound";
}

TEST(CommandLine, RecordingNeedsAWindow)
{
    std::string error;
    // The conflict must be noticed although --headless comes after --record. The last check shows
    // that --record is accepted without it.
    EXPECT_FALSE(parse({"--record", "run.txt", "--headless"}, &error));
    EXPECT_EQ(error, "--record needs a window and cannot be used with --headless");
    EXPECT_TRUE(parse({"--record", "run.txt"}));
}

TEST(CommandLine, FrameGapsAreLoggedOnlyInAWindow)
{
    std::string error;
    EXPECT_FALSE(parse({"--log-frame-gaps", "--headless"}, &error));
    EXPECT_EQ(error, "--log-frame-gaps needs a window and cannot be used with --headless");
    const auto options = parse({"--log-frame-gaps"});
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->logFrameGaps);
}

TEST(CommandLine, AWindowedRunReplaysAndDumpsButRefusesTheOffScreenShot)
{
    struct Case {
        std::vector<std::string> args;
        const char* error; // null: accepted
    };
    const char* const refused = "--screenshot needs --headless (F12 takes screenshots in a window)";
    // The first and third rows name no window mode and still count as windowed, so a bare
    // --screenshot is refused just as it is after --windowed.
    const Case cases[] = {
        {{"--script", "run.txt", "--dump-state", "out.json"}, nullptr},
        {{"--headless", "--screenshot", "a.png", "--at", "1"}, nullptr},
        {{"--screenshot", "a.png", "--at", "1"}, refused},
        {{"--windowed", "--screenshot", "a.png"}, refused},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(parse(c.args, &error).has_value(), c.error == nullptr) << c.args.back();
        // Accepted rows are compared with an empty string instead of being skipped, so a message
        // left behind by a successful parse fails too.
        EXPECT_EQ(error, c.error ? c.error : "") << c.args.back();
    }
}

TEST(CommandLine, LongValuesAreEchoedShort)
{
    const std::string huge(100000, '7');
    // The long text is tried as an option name, a whole number, a time and a language. Only the
    // first list spells out its type; the braced ones after it take theirs from it.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--" + huge}, {"--seed", huge}, {"--at", huge}, {"--lang", huge}}) {
        std::string error;
        EXPECT_FALSE(parse(args, &error));
        EXPECT_LT(error.size(), 200u) << args.front();
        EXPECT_NE(error.find("7777…'"), std::string::npos) << error;
    }
}

TEST(CommandLine, HelpListsTheOptions)
{
    const std::string help = commandLineHelp();
    // A new option has to be added here by hand: the next test takes its names from the help and
    // cannot notice one the help leaves out.
    for (const char* option : {"--windowed", "--fullscreen", "--scale", "--scale-mode", "--lang", "--data-dir",
                               "--assets", "--seed", "--headless", "--script", "--record", "--dump-state",
                               "--screenshot", "--at", "--dump-catalog", "--dump-tmx", "--stress", "--bot",
                               "--seconds", "--dev", "--verbose", "--log-frame-gaps", "--help", "--version"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLine, EveryOptionTheHelpShowsIsRead)
{
    // The options are the words starting with "--" in the column before the descriptions.
    std::istringstream help(commandLineHelp());
    // Counts the options found, so that a changed help layout cannot let the loop pass without
    // checking anything.
    size_t shown = 0;
    for (std::string line; std::getline(help, line);) {
        // The 30 is the width of the option column and must follow the help's layout. A shorter
        // line is taken whole, and an empty one yields no words.
        std::istringstream usage(line.substr(0, 30));
        for (std::string word; usage >> word;) {
            if (word.rfind("--", 0) != 0)
                continue;
            ++shown;
            std::string error;
            (void)parse({word}, &error);
            // An option that needs a value is refused here as well, since it is parsed alone. Only
            // the "unknown option" wording counts as a failure.
            EXPECT_EQ(error.find("unknown option"), std::string::npos) << word << ": " << error;
        }
    }
    EXPECT_GT(shown, 0u) << "the help's option column was not found";
}

} // namespace
