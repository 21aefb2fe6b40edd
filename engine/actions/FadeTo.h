#pragma once
#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace eng {

/// Changes the target's opacity from its value at the start to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float seconds, uint8_t opacity);
    bool init(double seconds, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(double t) override;
    [[nodiscard]] FadeTo* clone() const override;

private:
    uint8_t m_to = 255;
    uint8_t m_from = 255;
};

} // namespace eng
