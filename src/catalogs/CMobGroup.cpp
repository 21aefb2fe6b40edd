/*
 * Splits a spawn group into bosses and weighted others, then draws among the others by running
 * totals; init asks CMobDataManager which kinds are bosses.
 */
#include "catalogs/CMobGroup.h"

#include "catalogs/CMobDataManager.h"
#include "core/GameRandom.h"

void CMobGroup::init(const std::vector<TMobGroupData>& entries)
{
    clear();
    for (TMobGroupData entry : entries) {
        const TMobData* mob = CMobDataManager::getMobData(entry.mobID);
        if (!mob)
            continue;
        if (mob->isBoss) {
            m_bossMonsters.push_back(entry);
            continue;
        }
        m_totalWeight += entry.weight;
        entry.accumulatedWeight = m_totalWeight;
        m_notBossMonsters.push_back(entry);
    }
}

void CMobGroup::clear()
{
    m_notBossMonsters.clear();
    m_totalWeight = 0.f;
    m_bossMonsters.clear();
}

MobID CMobGroup::getRandomMobInNotBoss() const
{
    // Weights 0.3, 0.3 and 1 accumulate to 0.3, 0.6 and 1.6; a draw of 0.25 gives x = 0.4 and
    // picks the second entry.
    const double x = static_cast<double>(m_totalWeight) * drawGameRandom();
    for (const TMobGroupData& entry : m_notBossMonsters) {
        if (entry.accumulatedWeight > x)
            return entry.mobID;
    }
    return NoMob;
}
