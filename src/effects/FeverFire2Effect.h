#pragma once
#include "core/TStat.h"
#include "effects/DamagingEffect.h"

/// A fever beam on the world node, one tile from its caster: on its first tick it shoots
/// piercing arrows of its element onwards, one from its own tile (rows 14 … 17) or three side
/// by side (the big rows 18 … 21). The arrows do not heal the caster.
class FeverFire2Effect : public DamagingEffect {
public:
    static constexpr float ELEMENT_FACTOR = 1.75f;
    static constexpr float STRENGTH_FACTOR = 1.5f;

    /// Null when the row's sheet cannot be loaded.
    static FeverFire2Effect* create(const TEffectData* data, int ownerTag, Direction direction, UnitTeam team,
                                    const TStat& stat);

    /// Also turns the sheet (drawn facing east) the way the beam shoots.
    void setDirection(Direction direction);
    [[nodiscard]] Direction getDirection() const { return m_direction; }
    using DamagingEffect::setDamage;
    /// trunc(element × 1.75), or trunc(strength × 1.5) for the plain rows.
    void setDamage(const TStat& stat);

    eng::Rect getAttackRect(Direction ignored) override;

protected:
    void onTick() override;

private:
    [[nodiscard]] bool isBig() const { return m_data && m_data->id >= FeverFire2Big; }

    Direction m_direction = East;
};
