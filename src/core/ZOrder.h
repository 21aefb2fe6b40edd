#pragma once
#include <cmath>

/// Drawing depth of something standing at world y: lower on the screen draws over higher up,
/// and row 0 gets 9999. Units, arrows and warps all use it, so it lives apart from them.
[[nodiscard]] inline int ZORDER_BY_POSITION_Y(float y)
{
    return static_cast<int>(std::trunc(9999.0 - static_cast<double>(y) * 0.03125));
}
