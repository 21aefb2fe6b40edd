#pragma once
#include "engine/actions/Action.h"

namespace eng {

/// An action with a known length; the building block of sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    /// Seconds (0 for an instant action).
    [[nodiscard]] double getDuration() const { return m_duration; }
    /// Applies progress `t` in [0, 1]. Composites convert it back into their children's time;
    /// `update(1)` completes the action.
    virtual void update(double t) = 0;
    [[nodiscard]] FiniteTimeAction* clone() const override = 0;

protected:
    /// Negative lengths count as 0.
    void setDuration(double seconds) { m_duration = seconds > 0.0 ? seconds : 0.0; }

private:
    double m_duration = 0.0;
};

} // namespace eng
