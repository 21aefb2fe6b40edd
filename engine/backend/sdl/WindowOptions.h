#pragma once
#include <string>
#include <vector>

#include "engine/backend/sdl/Viewport.h"

namespace eng {

/// How the desktop window starts.
struct WindowOptions {
    std::string title;
    bool fullscreen = false;
    /// Initial size in multiples of the design area; 0 picks the largest that fits 80 % of the desktop.
    int scale = 0;
    ScaleMode scaleMode = ScaleMode::Letterbox;
};

/// Reads one window option at `args[index]`: --windowed, --fullscreen, --scale N (1 to 16),
/// --scale-mode exact|integer|letterbox. Returns how many arguments it used, 0 when the argument
/// is not a window option, or -1 with `error` saying what is wrong.
int parseWindowArgument(const std::vector<std::string>& args, size_t index, WindowOptions& options,
                        std::string& error);

/// The largest whole multiple of the design area that fits 80 % of the desktop, at least 1.
[[nodiscard]] int defaultWindowScale(int desktopWidth, int desktopHeight, float designWidth, float designHeight);

} // namespace eng
