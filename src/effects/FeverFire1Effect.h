#pragma once
#include "core/TStat.h"
#include "effects/DamagingEffect.h"

/// A fever fire burst on the world node around its caster: on its first tick it strikes a
/// square of 3 × 3 tiles (rows 6 … 9) or 5 × 5 tiles (the big rows 10 … 13).
class FeverFire1Effect : public DamagingEffect {
public:
    static constexpr float ELEMENT_FACTOR = 5.f;
    static constexpr float STRENGTH_FACTOR = 3.f;

    /// Null when the row's sheet cannot be loaded.
    static FeverFire1Effect* create(const TEffectData* data, int ownerTag, UnitTeam team, const TStat& stat);

    using DamagingEffect::setDamage;
    /// Element × 5, or strength × 3 for the plain rows.
    void setDamage(const TStat& stat);

    eng::Rect getAttackRect(Direction ignored) override;

protected:
    void onTick() override;
};
