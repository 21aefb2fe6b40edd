/*
 * Fixes a burst's damage at creation, then on the first tick hands the burst itself to the scene
 * as the attacker, once.
 */
#include "effects/FeverFire1Effect.h"

#include "effects/EffectRules.h"
#include "scene/ICallToScene.h"

FeverFire1Effect* FeverFire1Effect::create(const TEffectData* data, int ownerTag, UnitTeam team, const TStat& stat)
{
    FeverFire1Effect* burst = createWithRow<FeverFire1Effect>(data, ownerTag);
    if (!burst)
        return nullptr;
    burst->setTeam(team);
    burst->setDamage(stat);
    return burst;
}

void FeverFire1Effect::setDamage(const TStat& stat) { setDamage(damageFromStat(stat, getAttribute(), ELEMENT_FACTOR, STRENGTH_FACTOR)); }

eng::Rect FeverFire1Effect::getAttackRect(Direction /*ignored*/)
{
    // With 32-pixel tiles the square is 94 pixels wide for three tiles and 158 for five.
    const int tiles = m_data && m_data->id >= FeverFire1Big ? 5 : 3;
    return squareOfTiles(getPosition(), tiles);
}

void FeverFire1Effect::onTick()
{
    // The count is advanced before this runs, so the first tick reads 1.
    if (m_tickCount != 1)
        return;
    if (ICallToScene* scene = getScene())
        scene->onAttack(this, hitSparkOf(getAttribute()), true);
}
