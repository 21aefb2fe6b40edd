#pragma once
#include "core/TStat.h"
#include "effects/DamagingEffect.h"

/// One floor tile of a floor field on the world node: it fades in and, on its seventh tick,
/// turns into a blaze that strikes its own tile.
class FlooringNode : public DamagingEffect {
public:
    /// Null when the row's sheet cannot be loaded.
    static FlooringNode* create(const TEffectData* data, int ownerTag, UnitTeam team, const TStat& stat);

    using DamagingEffect::setDamage;
    /// Element × 5, or strength × 3 for the plain tile.
    void setDamage(const TStat& stat);

    eng::Rect getAttackRect(Direction ignored) override;
    /// At least eight ticks, so that every tile lives to blaze.
    [[nodiscard]] int getLife() const override;

protected:
    void onTick() override;
};
