#pragma once
#include "effects/IAttackable.h"
#include "effects/IEffect.h"

/// An effect that hits like a unit's blow: it attacks for its owner (its unit tag is the
/// owner's, so the hero's effects count as the hero's blows) on a side, with a damage and its
/// row's element. The subclasses give the area.
class DamagingEffect : public IEffect, public IAttackable {
public:
    void setTeam(UnitTeam team) { m_team = team; }
    void setDamage(int damage) { m_damage = damage; }

    UnitTeam getTeam() override { return m_team; }
    int getDamage() override { return m_damage; }
    int getUnitTag() override { return m_ownerTag; }
    Attribute getAttribute() override { return m_data ? m_data->attribute : NoAttribute; }

protected:
    UnitTeam m_team = Neutral;
    int m_damage = 0;
};
