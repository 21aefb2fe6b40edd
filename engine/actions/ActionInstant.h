#pragma once
#include "engine/actions/FiniteTimeAction.h"

namespace eng {

/// A zero-length action: it does its one thing on the first step after it starts (inside a
/// sequence: when the sequence's time reaches it).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    [[nodiscard]] bool isDone() const override { return m_done; }
    /// Performs the action once, whatever `t` is.
    void update(double t) override;
    [[nodiscard]] ActionInstant* clone() const override = 0;

protected:
    /// The one thing; the target is set.
    virtual void execute() = 0;

private:
    bool m_done = false;
};

} // namespace eng
