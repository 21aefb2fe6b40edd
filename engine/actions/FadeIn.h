#pragma once
#include "engine/actions/FadeTo.h"

namespace eng {

/// Fades the target to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float seconds);
    [[nodiscard]] FadeIn* clone() const override;
};

} // namespace eng
