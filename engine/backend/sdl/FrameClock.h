#pragma once

namespace eng {

/// Turns real elapsed time into a whole number of fixed steps, keeping the remainder. After a
/// stall (a debugger, a dragged window) it runs at most `maxSteps` at once and drops the rest,
/// so a slow frame never snowballs into ever more catching up.
class FrameClock {
public:
    explicit FrameClock(double stepSeconds, int maxSteps = 4);

    /// Adds `elapsedSeconds` (negative counts as none) and returns the steps now due.
    int advance(double elapsedSeconds);
    /// Time left until the next step is due.
    [[nodiscard]] double getTimeToNextStep() const { return m_stepSeconds - m_accumulated; }

private:
    double m_stepSeconds;
    int m_maxSteps;
    double m_accumulated = 0.0;
};

} // namespace eng
