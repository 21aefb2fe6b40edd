/*
 * Keeps the sum of all tagged layers up to date by adding and subtracting single records, and
 * derives the attribute again after each change.
 */
#include "core/CStatManager.h"

void CStatManager::addStat(int tag, const TStat& stat)
{
    // Takes an older record out of the sum first; otherwise replacing a layer would count both.
    removeStat(tag);
    m_finalStat += stat;
    m_layers[tag] = stat;
    refreshFromFinalStat();
}

void CStatManager::removeStat(int tag)
{
    const auto it = m_layers.find(tag);
    if (it == m_layers.end())
        return;
    // Subtract before erasing, as the iterator is invalid afterwards.
    m_finalStat -= it->second;
    m_layers.erase(it);
    refreshFromFinalStat();
}

TStat CStatManager::getBasicStat() const
{
    const auto it = m_layers.find(BASIC_STAT_TAG);
    return it == m_layers.end() ? TStat() : it->second;
}

void CStatManager::refreshFromFinalStat() { m_attribute = m_finalStat.getAttribute(); }

// With strength 10 and fire 5 as the highest element the damage is 15; without an attribute it is
// 20.
int CStatManager::getNormalDamage() const
{
    switch (m_attribute) {
    case Fire: return m_finalStat.strength + m_finalStat.fire;
    case Water: return m_finalStat.strength + m_finalStat.water;
    case Wind: return m_finalStat.strength + m_finalStat.wind;
    default: return m_finalStat.strength * 2;
    }
}
