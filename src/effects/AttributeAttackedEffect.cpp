/*
 * Lets a hit spark start an ailment on the unit it struck. On its first tick the spark looks its
 * row id up in a table, rolls that entry's chance and hands its damage to
 * CEffectDataManager::addEffect. The damage has to be stored before that tick, which create does.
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

constexpr std::array<Ailment, 7> AILMENTS = {{
    {AttackSparkFire, Burning, AttributeAttackedEffect::BURNING_CHANCE},
    {HitFire, Burning, AttributeAttackedEffect::BURNING_CHANCE},
    {Explosion, Burning, AttributeAttackedEffect::BURNING_CHANCE},
    {ElementHitFire, Burning, AttributeAttackedEffect::BURNING_CHANCE},
    {AttackSparkWater, Chill, AttributeAttackedEffect::CHILL_CHANCE},
    {HitWater, Chill, AttributeAttackedEffect::CHILL_CHANCE},
    {ElementHitWater, Chill, AttributeAttackedEffect::CHILL_CHANCE},
}};

// Matches by id, as the HitFire, HitWater and Explosion rows carry no attribute to go by.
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
    // The roll comes last, so a spark without an ailment draws no random number.
    if (!ailment || !scene || !rollGameRandom(ailment->probability))
        return;
    if (UnitSprite* owner = scene->getUnitByTag(m_ownerTag))
        CEffectDataManager::addEffect(owner, ailment->ailment, &m_damage);
}
