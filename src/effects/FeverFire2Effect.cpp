/*
 * Launches arrows rather than striking by itself: creation fixes side, direction and damage, and
 * the first tick passes them on to one arrow or three through the effect catalog.
 */
#include "effects/FeverFire2Effect.h"

#include "effects/CEffectDataManager.h"
#include "effects/EffectRules.h"

FeverFire2Effect* FeverFire2Effect::create(const TEffectData* data, int ownerTag, Direction direction, UnitTeam team,
                                           const TStat& stat)
{
    FeverFire2Effect* beam = createWithRow<FeverFire2Effect>(data, ownerTag);
    if (!beam)
        return nullptr;
    beam->setTeam(team);
    beam->setDirection(direction);
    beam->setDamage(stat);
    return beam;
}

void FeverFire2Effect::setDirection(Direction direction)
{
    // The arrows fly by the stored direction and the sheet shows the rotation, so both change
    // together here.
    m_direction = direction;
    setRotation(rotationTowards(direction));
}

// The element comes from the row, which createWithRow has already stored by the time create calls
// this.
void FeverFire2Effect::setDamage(const TStat& stat) { setDamage(damageFromStat(stat, getAttribute(), ELEMENT_FACTOR, STRENGTH_FACTOR)); }

eng::Rect FeverFire2Effect::getAttackRect(Direction /*ignored*/) { return squareOfTiles(getPosition(), isBig() ? 3 : 1); }

void FeverFire2Effect::onTick()
{
    if (m_tickCount != 1)
        return;
    const EffectID arrow = arrowOf(getAttribute());
    const eng::Vec2& at = getPosition();
    auto shoot = [&](const eng::Vec2& from) {
        CEffectDataManager::addArrowEffect(arrow, m_ownerTag, m_direction, m_team, m_damage, from, true, false, false);
    };
    if (!isBig()) {
        shoot(at);
        return;
    }
    // The big beam is three tiles wide: one more arrow on each side, across its way.
    const bool alongX = m_direction == West || m_direction == East;
    // Facing east at (100, 100), the three arrows start at y 132, 100 and 68, all at x 100.
    const eng::Vec2 across = alongX ? eng::Vec2(0.f, 32.f) : eng::Vec2(32.f, 0.f);
    shoot(at + across);
    shoot(at);
    shoot(at - across);
}
