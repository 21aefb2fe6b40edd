#pragma once
#include "engine/actions/FiniteTimeAction.h"

namespace eng {

/// A finite action that runs over several steps. It completes in the first step at which its
/// accumulated time reaches the duration (within kTimeEpsilon); a zero duration completes on
/// the first step, like an instant action. It always takes at least one step, head start or not.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] ActionInterval* clone() const override = 0;

    /// Seconds the step that completed the action ran past its duration; 0 until it is done.
    [[nodiscard]] double getOvershoot() const;
    /// Counts `seconds` as already run at the next start, so a chain that passes on each
    /// action's overshoot keeps its rate. Kept under one step: a chain of actions shorter than
    /// a step cannot run up a debt that would cut a later, longer one short.
    void setHeadStart(double seconds);

private:
    double m_elapsed = 0.0;
    double m_headStart = 0.0;
    bool m_firstStep = true;
};

} // namespace eng
