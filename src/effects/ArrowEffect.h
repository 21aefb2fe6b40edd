#pragma once
#include "effects/DamagingEffect.h"

/// An arrow on the world node: on each tick it stops at a wall, strikes the tile it is on and
/// the one it came from, and glides on one tile; a non-piercing arrow stops at its first hit.
class ArrowEffect : public DamagingEffect {
public:
    /// Null when the row's sheet cannot be loaded. Not piercing, not absorbing.
    static ArrowEffect* create(const TEffectData* data, int ownerTag, Direction direction, UnitTeam team, int damage);

    /// Also turns the sheet (drawn facing east) the way it flies.
    void setDirection(Direction direction);
    [[nodiscard]] Direction getDirection() const { return m_direction; }
    void setPiercing(bool piercing) { m_piercing = piercing; }
    [[nodiscard]] bool isPiercing() const { return m_piercing; }
    /// Whether the shooter heals a share of what the arrow deals.
    void setHpAbsorbable(bool absorbable) { m_hpAbsorbable = absorbable; }

    /// The tile it is on and the tile behind it, each edge pulled in by a pixel.
    eng::Rect getAttackRect(Direction ignored) override;
    bool isHpAbsorbable() override { return m_hpAbsorbable; }

protected:
    void onTick() override;
    void scheduleNextTick() override;

private:
    Direction m_direction = East;
    bool m_piercing = false;
    bool m_hpAbsorbable = false;
    bool m_hasHit = false;
};
