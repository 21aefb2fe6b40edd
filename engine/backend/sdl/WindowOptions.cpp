/*
 * Parses window options one at a time and works out a starting scale from the desktop size. The
 * return value tells the caller how far to advance, and options is written only once an argument
 * has proved valid.
 */
#include "engine/backend/sdl/WindowOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace eng {

int parseWindowArgument(const std::vector<std::string>& args, size_t index, WindowOptions& options,
                        std::string& error)
{
    // The index must be within args; only the value after it is bounds-checked.
    const std::string& arg = args[index];
    if (arg == "--windowed" || arg == "--fullscreen") {
        options.fullscreen = arg == "--fullscreen";
        return 1;
    }
    if (arg != "--scale" && arg != "--scale-mode")
        return 0;
    if (index + 1 >= args.size()) {
        error = arg + " needs a value";
        return -1;
    }
    const std::string& value = args[index + 1];
    if (arg == "--scale-mode") {
        const auto mode = parseScaleMode(value);
        if (!mode) {
            error = "--scale-mode: '" + value + "' is not exact, integer or letterbox";
            return -1;
        }
        options.scaleMode = *mode;
        return 2;
    }
    int scale = 0;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), scale);
    // Parsing must consume the whole text, so "2x" fails although from_chars reads a 2 from it.
    if (failure != std::errc() || end != value.data() + value.size() || scale < 1 || scale > 16) {
        error = "--scale: '" + value + "' is not a whole number from 1 to 16";
        return -1;
    }
    options.scale = scale;
    return 2;
}

int defaultWindowScale(int desktopWidth, int desktopHeight, float designWidth, float designHeight)
{
    const double fitX = 0.8 * desktopWidth / designWidth;
    const double fitY = 0.8 * desktopHeight / designHeight;
    // A 1920x1080 desktop with a 640x360 design gives 2.4 on both axes, so 2; a fit below 1 still
    // yields 1, which may exceed the 80 %.
    return std::max(1, int(std::floor(std::min(fitX, fitY))));
}

} // namespace eng
