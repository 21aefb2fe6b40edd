#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

/// Runs `inner` fast first and slow at the end: its progress is t^(1/rate). Owns `inner`.
class EaseOut : public ActionInterval {
public:
    static EaseOut* create(ActionInterval* inner, float rate);
    bool init(ActionInterval* inner, float rate);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    [[nodiscard]] EaseOut* clone() const override;

private:
    RefPtr<ActionInterval> m_inner;
    double m_rate = 1.0;
};

} // namespace eng
