#pragma once
#include "core/TStat.h"
#include "effects/DamagingEffect.h"

/// A heal cast on the world node around its caster: on its third tick it strikes the undead
/// enemies within 350 × 350 pixels with twice the heal, then heals the caster's side there.
class HealCastEffect : public DamagingEffect {
public:
    /// Null when the row's sheet cannot be loaded.
    static HealCastEffect* create(const TEffectData* data, int ownerTag, UnitTeam team, const TStat& stat);

    /// Wind × 2.
    void setHealAmount(const TStat& stat) { m_healAmount = stat.wind * 2; }

    eng::Rect getAttackRect(Direction ignored) override;
    int getDamage() override { return m_healAmount * 2; }
    bool isTargetingUndeadOnly() override { return true; }

protected:
    void onTick() override;

private:
    int m_healAmount = 0;
};
