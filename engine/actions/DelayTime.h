#pragma once
#include "engine/actions/ActionInterval.h"

namespace eng {

/// Waits; the usual first half of "wait, then call back".
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    bool init(double seconds);
    void update(double /*t*/) override {}
    [[nodiscard]] DelayTime* clone() const override;
};

} // namespace eng
