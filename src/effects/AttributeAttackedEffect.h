#pragma once
#include "effects/IEffect.h"

/// A hit spark on the unit that was struck. A fire spark may set the unit on fire and a water
/// spark may chill it, on the spark's first tick, when the blow's damage is known.
class AttributeAttackedEffect : public IEffect {
public:
    static constexpr double BURNING_CHANCE = 0.33;
    static constexpr double CHILL_CHANCE = 0.3;

    /// Null when the row's sheet cannot be loaded. `damage` is the attacker's, 0 when unknown.
    static AttributeAttackedEffect* create(const TEffectData* data, int ownerTag, int damage);

    void setDamage(int damage) { m_damage = damage; }
    [[nodiscard]] int getDamage() const { return m_damage; }

protected:
    void onTick() override;

private:
    int m_damage = 0;
};
