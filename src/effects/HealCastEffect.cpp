/*
 * Builds a cast that acts once through the scene, first as a blow and then as a heal over the same
 * square. Both amounts derive from one stored heal: a wind stat of 10 heals 20 and strikes for 40.
 */
#include "effects/HealCastEffect.h"

#include "scene/ICallToScene.h"

namespace {
constexpr float HALF_SIDE = 175.f;
constexpr int ACTING_TICK = 3;
} // namespace

HealCastEffect* HealCastEffect::create(const TEffectData* data, int ownerTag, UnitTeam team, const TStat& stat)
{
    HealCastEffect* cast = createWithRow<HealCastEffect>(data, ownerTag);
    if (!cast)
        return nullptr;
    cast->setTeam(team);
    cast->setHealAmount(stat);
    return cast;
}

eng::Rect HealCastEffect::getAttackRect(Direction /*ignored*/)
{
    const eng::Vec2& at = getPosition();
    return {at.x - HALF_SIDE, at.y - HALF_SIDE, HALF_SIDE * 2.f, HALF_SIDE * 2.f};
}

void HealCastEffect::onTick()
{
    ICallToScene* scene = getScene();
    // A row life of 1 to 3 would end the cast before this tick acts.
    if (m_tickCount != ACTING_TICK || !scene)
        return;
    scene->onAttack(this, Heal, true);
    eng::Rect area = getAttackRect(NoDirection);
    scene->onHeal(m_team, area, m_healAmount, Heal);
}
