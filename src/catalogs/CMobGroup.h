#pragma once
#include <vector>

#include "catalogs/TMobData.h"

/// Index of a spawn group in the monster catalog, 0 … 28.
enum MobGroupID : int { MobGroupCount = 29 };

/// One entry of a spawn group; the accumulated weight is filled by CMobGroup::init.
struct TMobGroupData {
    MobID mobID = NoMob;
    float weight = 0.f;
    float accumulatedWeight = 0.f;
};

/// A spawn group: bosses, which are always spawned, and the others, drawn by weight.
class CMobGroup {
public:
    /// Splits the entries into bosses and the weighted rest; entries of unknown monsters are
    /// skipped. Needs the monster records.
    void init(const std::vector<TMobGroupData>& entries);
    void clear();

    [[nodiscard]] const std::vector<TMobGroupData>& getBossMonsters() const { return m_bossMonsters; }
    [[nodiscard]] const std::vector<TMobGroupData>& getNotBossMonsters() const { return m_notBossMonsters; }
    [[nodiscard]] float getTotalWeight() const { return m_totalWeight; }
    /// A non-boss monster drawn by weight; NoMob when the group has none.
    [[nodiscard]] MobID getRandomMobInNotBoss() const;

private:
    std::vector<TMobGroupData> m_notBossMonsters;
    float m_totalWeight = 0.f;
    std::vector<TMobGroupData> m_bossMonsters;
};
