#pragma once
#include "engine/actions/ActionInstant.h"

namespace eng {

/// Removes the target from its parent with cleanup (which stops this action too).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create();
    bool init() { return true; }
    [[nodiscard]] RemoveSelf* clone() const override { return create(); }

protected:
    void execute() override;
};

} // namespace eng
