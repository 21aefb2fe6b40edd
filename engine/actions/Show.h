#pragma once
#include "engine/actions/ActionInstant.h"

namespace eng {

/// Makes the target visible.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    [[nodiscard]] Show* clone() const override { return create(); }

protected:
    void execute() override;
};

} // namespace eng
