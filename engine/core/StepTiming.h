#pragma once
#include "engine/base/NumberText.h"

namespace eng {

/// The fixed length of one Director step.
inline constexpr double kStepSeconds = 1.0 / 60.0;

/// Accumulated step times are sums of 1/60 and land a hair to either side of round values;
/// a duration counts as reached within this margin.
inline constexpr double kTimeEpsilon = 1e-9;

[[nodiscard]] inline bool hasReached(double elapsed, double duration)
{
    return elapsed >= duration - kTimeEpsilon;
}

/// Durations arrive as floats, and 0.1f is 0.10000000149 s: more than six steps ever sum to.
/// Taking the float at its shortest decimal spelling makes 0.1f mean 0.1 s exactly.
[[nodiscard]] inline double secondsFromFloat(float seconds)
{
    char text[32];
    double value = seconds;
    readNumber(text, writeShortest(text, text + sizeof text, seconds), value);
    return value;
}

} // namespace eng
