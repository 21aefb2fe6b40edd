#pragma once
#include "effects/TimedBuffEffect.h"

/// The fever aura: while attached, its bearer attacks 0.07 s faster.
class FeverEffect : public TimedBuffEffect {
public:
    /// Null when the row's sheet cannot be loaded.
    static FeverEffect* create(const TEffectData* data, int ownerTag);

    static constexpr float ATTACK_DELAY_CHANGE = -0.07f;

    float getAttackDelay() override { return ATTACK_DELAY_CHANGE; }
};
