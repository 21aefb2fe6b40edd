/*
 * Runs window arguments and desktop sizes through the option parser and the default scale.
 * parseWindowArgument returns how many arguments it used, 0 for one that is not its own, or a
 * negative number after writing an error; parseAll relies on this to walk a whole list.
 */
#include "engine/backend/sdl/WindowOptions.h"

#include <gtest/gtest.h>

using eng::ScaleMode;
using eng::WindowOptions;

namespace {

/// Parses every argument in turn; the error of the first bad one, or "".
std::string parseAll(const std::vector<std::string>& args, WindowOptions& options)
{
    std::string error;
    for (size_t i = 0; i < args.size();) {
        const int used = eng::parseWindowArgument(args, i, options, error);
        if (used < 0)
            return error;
        // An argument the parser does not know is stepped over singly, so "--lang" and "ko" take
        // two passes. Adding 0 would loop forever.
        i += used == 0 ? 1 : size_t(used);
    }
    return "";
}

TEST(WindowOptions, ReadsTheWindowArgumentsAndLeavesOthers)
{
    WindowOptions options;
    EXPECT_EQ(parseAll({"--fullscreen", "--lang", "ko", "--scale", "3", "--scale-mode", "letterbox"}, options), "");
    EXPECT_TRUE(options.fullscreen);
    EXPECT_EQ(options.scale, 3);
    EXPECT_EQ(options.scaleMode, ScaleMode::Letterbox);
    // The later of --fullscreen and --windowed wins.
    EXPECT_EQ(parseAll({"--windowed"}, options), "");
    EXPECT_FALSE(options.fullscreen);

    std::string error;
    EXPECT_EQ(eng::parseWindowArgument({"--seed", "4"}, 0, options, error), 0);
}

TEST(WindowOptions, RejectsBadValuesNamingThem)
{
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    for (const Case& c : {Case{{"--scale"}, "--scale needs a value"},
                          Case{{"--scale", "0"}, "--scale: '0' is not a whole number from 1 to 16"},
                          Case{{"--scale", "2x"}, "--scale: '2x' is not a whole number from 1 to 16"},
                          Case{{"--scale", "17"}, "--scale: '17' is not a whole number from 1 to 16"},
                          Case{{"--scale-mode", "fill"}, "--scale-mode: 'fill' is not exact, integer or letterbox"}}) {
        WindowOptions options;
        EXPECT_EQ(parseAll(c.args, options), c.error) << c.args[0];
        // A refused number must not be stored: 17 is readable as a number, yet scale stays 0.
        EXPECT_EQ(options.scale, 0);
    }
}

TEST(WindowOptions, DefaultScaleIsTheLargestMultipleWithinEightyPercentOfTheDesktop)
{
    struct Case {
        int width, height, scale;
    };
    // The tighter axis decides. For 1920 x 1080, 80 percent is 1536 x 864, or 2.4 times the design
    // both ways, giving 2. For 2400 x 900 the width would allow 3, but the height gives 720 / 360
    // = 2, an exact fit that still counts.
    for (const Case& c : {Case{1920, 1080, 2}, Case{2560, 1440, 3}, Case{3840, 2160, 4}, Case{1366, 768, 1},
                          Case{800, 600, 1}, Case{3440, 1440, 3}, Case{2400, 900, 2}}) {
        EXPECT_EQ(eng::defaultWindowScale(c.width, c.height, 640.f, 360.f), c.scale) << c.width << "x" << c.height;
    }
}

} // namespace
