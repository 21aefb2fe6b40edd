#include "playerdata/CUserDataManager.h"

#include <algorithm>
#include <limits>

#include "engine/store/KeyValueStore.h"
#include "scene/ICallToScene.h"

namespace {
constexpr int MIN_CLASS_LV = 1;
constexpr int FIRST_TOTEM_LV = 1;

bool isMobInTable(MobID mob) { return mob >= 0 && mob < NoMob; }
} // namespace

void CUserDataManager::setClassLv(int level)
{
    m_classLv = std::clamp(level, MIN_CLASS_LV, MAX_CLASS_LV);
    m_classExp = std::min(m_classExp, getNextClassExp() - 1);
}

float CUserDataManager::getClassExpRatio() const
{
    return static_cast<float>(m_classExp) / static_cast<float>(getNextClassExp());
}

void CUserDataManager::addExp(const TGiveExp& give)
{
    const int gain = std::max(0, give.exp - m_classLv);
    constexpr int most = std::numeric_limits<int>::max();
    m_classExp = most - gain < m_classExp ? most : m_classExp + gain;
    bool levelUp = false;
    while (m_classLv < MAX_CLASS_LV && m_classExp >= getNextClassExp()) {
        m_classExp -= getNextClassExp();
        ++m_classLv;
        levelUp = true;
    }
    if (levelUp && m_scene)
        m_scene->onClassUp();
}

bool CUserDataManager::addMonster(MobID mob)
{
    if (!isMobInTable(mob) || m_totemLevels[static_cast<size_t>(mob)] > 0)
        return false;
    m_totemLevels[static_cast<size_t>(mob)] = FIRST_TOTEM_LV;
    return true;
}

int CUserDataManager::getMonsterLv(MobID mob) const
{
    return isMobInTable(mob) ? m_totemLevels[static_cast<size_t>(mob)] : 0;
}

MobID CUserDataManager::getMobIdBySlot(MonsterSlot slot) const
{
    return slot >= MonsterSlotMain && slot < NoMonsterSlot ? m_monsterSlots[static_cast<size_t>(slot)] : NoMob;
}

bool CUserDataManager::save()
{
    eng::KeyValueStore* store = eng::KeyValueStore::getShared();
    return store && store->flush();
}
