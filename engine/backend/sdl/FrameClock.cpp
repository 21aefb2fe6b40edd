#include "engine/backend/sdl/FrameClock.h"

#include <algorithm>

namespace eng {

FrameClock::FrameClock(double stepSeconds, int maxSteps) : m_stepSeconds(stepSeconds), m_maxSteps(maxSteps) {}

int FrameClock::advance(double elapsedSeconds)
{
    m_accumulated += std::max(0.0, elapsedSeconds);
    int steps = 0;
    // A hair of slack so 1/60 s reported as 0.0166666 still counts as one step.
    while (m_accumulated >= m_stepSeconds - 1e-6 && steps < m_maxSteps) {
        m_accumulated -= m_stepSeconds;
        ++steps;
    }
    if (steps == m_maxSteps && m_accumulated >= m_stepSeconds)
        m_accumulated = 0.0;
    m_accumulated = std::max(0.0, m_accumulated);
    return steps;
}

} // namespace eng
