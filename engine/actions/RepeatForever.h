#pragma once
#include "engine/actions/FiniteTimeAction.h"

namespace eng {

/// Runs an action again and again until stopped, carrying leftover time into the next round.
/// A zero-length action runs once per step.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    [[nodiscard]] bool isDone() const override { return false; }
    [[nodiscard]] RepeatForever* clone() const override;

private:
    /// Completes the current round and starts the next; false when that stopped this action.
    bool startNextRound();

    RefPtr<FiniteTimeAction> m_inner;
    double m_roundElapsed = 0.0;
};

} // namespace eng
