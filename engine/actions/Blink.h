#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

/// Hides and shows the target `times` times over the duration (each blink: hidden for the
/// first half, shown for the second); the visibility it had at the start comes back when the
/// action ends or is stopped.
class Blink : public ActionInterval {
public:
    static Blink* create(float seconds, int times);
    bool init(double seconds, int times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    [[nodiscard]] Blink* clone() const override;

private:
    int m_times = 1;
    bool m_originalVisible = true;
};

} // namespace eng
