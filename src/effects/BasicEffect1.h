#pragma once
#include "effects/IEffect.h"

/// An effect that only plays its frames: teleport flash, boss mark, range markers, heal and
/// absorb sparkles.
class BasicEffect1 : public IEffect {
public:
    /// Null when the row's sheet cannot be loaded.
    static BasicEffect1* create(const TEffectData* data, int ownerTag);
};
