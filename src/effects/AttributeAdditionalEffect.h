#pragma once
#include "effects/IEffect.h"

/// An ailment on a unit: burning (row 36) hurts it every fourth tick from the first, for a
/// fifth of the blow that caused it (at least 5); chill (row 37) slows its attacks and steps
/// by half a second while attached.
class AttributeAdditionalEffect : public IEffect {
public:
    static constexpr float CHILL_SLOWDOWN = 0.5f;

    /// Null when the row's sheet cannot be loaded. `damage` is that of the causing blow.
    static AttributeAdditionalEffect* create(const TEffectData* data, int ownerTag, int damage);

    void setDamage(int damage) { m_damage = damage; }
    /// What one burn takes: max(5, trunc(damage × 0.2)).
    [[nodiscard]] int getBurningDamage() const { return burningDamageOf(m_damage); }
    [[nodiscard]] static int burningDamageOf(int damage);

    float getAttackDelay() override;
    float getMoveDelay() override;

protected:
    void onTick() override;

private:
    [[nodiscard]] bool isChill() const { return m_data && m_data->id == Chill; }

    int m_damage = 0;
};
