#pragma once
#include "effects/TimedBuffEffect.h"

/// The shield: while attached, its bearer takes no hits.
class InvincibilityEffect : public TimedBuffEffect {
public:
    /// Null when the row's sheet cannot be loaded.
    static InvincibilityEffect* create(const TEffectData* data, int ownerTag);

    bool isInvincibility() override { return true; }
};
