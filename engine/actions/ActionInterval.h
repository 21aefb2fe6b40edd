#pragma once
#include "engine/actions/FiniteTimeAction.h"

namespace eng {

/// A finite action that runs over several steps. It completes in the first step at which its
/// accumulated time reaches the duration (within kTimeEpsilon); a zero duration completes on
/// the first step, like an instant action.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    [[nodiscard]] bool isDone() const override;
    [[nodiscard]] ActionInterval* clone() const override = 0;

private:
    double m_elapsed = 0.0;
    bool m_firstStep = true;
};

} // namespace eng
