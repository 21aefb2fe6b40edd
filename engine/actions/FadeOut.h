#pragma once
#include "engine/actions/FadeTo.h"

namespace eng {

/// Fades the target to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float seconds);
    [[nodiscard]] FadeOut* clone() const override;
};

} // namespace eng
