#pragma once
#include "core/TStat.h"
#include "effects/IEffect.h"

/// A floor field on the world node: on its first and tenth ticks it lays floor tiles on the
/// two colours of a 7 × 7 checkerboard around itself, the first colour picked at random.
class FlooringEffect : public IEffect {
public:
    /// Null when the row's sheet cannot be loaded. Draws the first colour.
    static FlooringEffect* create(const TEffectData* data, int ownerTag, UnitTeam team, const TStat& stat);

    void setTeam(UnitTeam team) { m_team = team; }
    /// The caster's stat, copied: the tiles take their damage from it.
    void setStat(const TStat& stat) { m_stat = stat; }
    /// Which colour the first wave lays, true or false with even odds.
    void setRandomFirstSpacingFlooringNode();
    /// The tile row of the field's element.
    void setFlooringNodeEffectId();
    [[nodiscard]] bool getFirstParity() const { return m_firstParity; }

protected:
    void onTick() override;

private:
    void layWave(bool parity);

    UnitTeam m_team = Neutral;
    TStat m_stat;
    bool m_firstParity = false;
    EffectID m_nodeEffectId = FloorTile;
};
