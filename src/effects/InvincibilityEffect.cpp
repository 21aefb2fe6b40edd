/*
 * Builds the shield through the row factory shared by effects.
 */
#include "effects/InvincibilityEffect.h"

InvincibilityEffect* InvincibilityEffect::create(const TEffectData* data, int ownerTag)
{
    return createWithRow<InvincibilityEffect>(data, ownerTag);
}
