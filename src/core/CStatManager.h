#pragma once
#include <map>

#include "core/TStat.h"

/// A unit's stats as a stack of tagged layers and their running sum, with the values derived
/// from that sum. Owned by value by each unit.
///
/// Layer tags: 0 basic (class or level stats), 1 … 8 equipped items, 9 … 11 worn totems,
/// 1000 and up buffs.
class CStatManager {
public:
    static constexpr int BASIC_STAT_TAG = 0;

    /// Stores the record under the tag, replacing (and un-counting) any record already there.
    void addStat(int tag, const TStat& stat);
    /// Un-counts and forgets the tag's record; an unknown tag changes nothing.
    void removeStat(int tag);

    [[nodiscard]] const TStat& getFinalStat() const { return m_finalStat; }
    /// The tag-0 layer, or TStat() when there is none.
    [[nodiscard]] TStat getBasicStat() const;
    [[nodiscard]] Attribute getAttribute() const { return m_attribute; }
    void refreshFromFinalStat();

    /// Strength plus the field of the unit's own attribute; strength × 2 without an attribute.
    [[nodiscard]] int getNormalDamage() const;
    [[nodiscard]] int getMaxHP() const { return m_finalStat.getMaxHP(); }
    [[nodiscard]] int getMaxMP() const { return m_finalStat.getMaxMP(); }
    [[nodiscard]] int getRecoverHP() const { return m_finalStat.getRecoverHP(); }
    [[nodiscard]] int getRecoverMP() const { return m_finalStat.getRecoverMP(); }
    [[nodiscard]] float getAbsorptionHpPercent() const { return m_finalStat.getAbsorpHP(); }

private:
    std::map<int, TStat> m_layers;
    TStat m_finalStat = TStat::ZERO; // a running sum, never recomputed from the layers
    Attribute m_attribute = NoAttribute;
};
