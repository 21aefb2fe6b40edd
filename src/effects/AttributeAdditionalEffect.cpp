/*
 * Burning acts through the ticks and hurts the owner, while chill only answers the delay queries.
 * The causing blow's damage is stored at creation, and each burn is worked out from it.
 */
#include "effects/AttributeAdditionalEffect.h"

#include <algorithm>

#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
constexpr int MIN_BURN = 5;
constexpr int TICKS_BETWEEN_BURNS = 4;
} // namespace

AttributeAdditionalEffect* AttributeAdditionalEffect::create(const TEffectData* data, int ownerTag, int damage)
{
    AttributeAdditionalEffect* ailment = createWithRow<AttributeAdditionalEffect>(data, ownerTag);
    if (ailment)
        ailment->setDamage(damage);
    return ailment;
}

int AttributeAdditionalEffect::burningDamageOf(int damage)
{
    // A blow of 48 burns for 9 (9.6 truncated); one of 12 would give 2 and is raised to 5.
    return std::max(MIN_BURN, static_cast<int>(static_cast<float>(damage) * 0.2f));
}

float AttributeAdditionalEffect::getAttackDelay() { return isChill() ? CHILL_SLOWDOWN : 0.f; }

float AttributeAdditionalEffect::getMoveDelay() { return isChill() ? CHILL_SLOWDOWN : 0.f; }

void AttributeAdditionalEffect::onTick()
{
    // Burns fall on tick counts 1, 5, 9 and so on.
    if (m_data->id != Burning || m_tickCount % TICKS_BETWEEN_BURNS != 1)
        return;
    // The owner may have died or left the map; the flames then burn out on their own.
    ICallToScene* scene = getScene();
    if (UnitSprite* owner = scene ? scene->getUnitByTag(m_ownerTag) : nullptr)
        owner->onBurningDamage(getBurningDamage());
}
