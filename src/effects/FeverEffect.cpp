/*
 * Builds the fever aura through the row factory shared by effects.
 */
#include "effects/FeverEffect.h"

FeverEffect* FeverEffect::create(const TEffectData* data, int ownerTag) { return createWithRow<FeverEffect>(data, ownerTag); }
