#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

/// Runs an action `times` times back to back, carrying leftover time like a Sequence.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    [[nodiscard]] Repeat* clone() const override;

private:
    RefPtr<FiniteTimeAction> m_inner;
    unsigned m_times = 0;
    unsigned m_completed = 0;
};

} // namespace eng
