/*
 * Turns a hit spark into a possible ailment. On its first tick a spark with known damage looks its
 * id up in AILMENTS, rolls the chance, and has CEffectDataManager attach Burning or Chill to the
 * struck unit.
 */
#include "effects/AttributeAttackedEffect.h"

#include <array>

#include "core/GameRandom.h"
#include "effects/CEffectDataManager.h"
#include "scene/ICallToScene.h"

namespace {

struct Ailment {
    EffectID spark;
    EffectID ailment;
    double probability;
};

constexpr double BURNING_CHANCE = 0.33;
constexpr double CHILL_CHANCE = 0.3;

// Matched by id rather than by attribute, because the HitFire and HitWater rows carry NoAttribute.
// Sparks absent from this list cause no ailment.
constexpr std::array<Ailment, 7> AILMENTS = {{
    {AttackSparkFire, Burning, BURNING_CHANCE},
    {HitFire, Burning, BURNING_CHANCE},
    {Explosion, Burning, BURNING_CHANCE},
    {ElementHitFire, Burning, BURNING_CHANCE},
    {AttackSparkWater, Chill, CHILL_CHANCE},
    {HitWater, Chill, CHILL_CHANCE},
    {ElementHitWater, Chill, CHILL_CHANCE},
}};

const Ailment* ailmentOf(EffectID spark)
{
    for (const Ailment& ailment : AILMENTS) {
        if (ailment.spark == spark)
            return &ailment;
    }
    return nullptr;
}

} // namespace

AttributeAttackedEffect* AttributeAttackedEffect::create(const TEffectData* data, int ownerTag, int damage)
{
    AttributeAttackedEffect* spark = createWithRow<AttributeAttackedEffect>(data, ownerTag);
    if (spark)
        spark->setDamage(damage);
    return spark;
}

void AttributeAttackedEffect::onTick()
{
    if (m_tickCount != 1 || m_damage == 0)
        return;
    const Ailment* ailment = ailmentOf(m_data->id);
    ICallToScene* scene = getScene();
    // The roll stands last, so it is not made when there is no ailment to give.
    if (!ailment || !scene || !rollGameRandom(ailment->probability))
        return;
    if (UnitSprite* owner = scene->getUnitByTag(m_ownerTag))
        CEffectDataManager::addEffect(owner, ailment->ailment, &m_damage);
}
