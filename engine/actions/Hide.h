#pragma once
#include "engine/actions/ActionInstant.h"

namespace eng {

/// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    [[nodiscard]] Hide* clone() const override { return create(); }

protected:
    void execute() override;
};

} // namespace eng
