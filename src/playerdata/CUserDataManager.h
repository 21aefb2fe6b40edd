#pragma once
#include <array>

#include "catalogs/TMobData.h"
#include "playerdata/TGiveExp.h"
#include "playerdata/TsdMonsterData.h"
#include "world/TWorldData.h"

class ICallToScene;

/// The player's data as the rest of the game asks for it: class level and experience, the
/// saved world and the collected totems.
/// For now it holds a new game's values and what kills add to them; saving, the inventories
/// and what is worn come with the player data.
class CUserDataManager {
public:
    static constexpr int MAX_CLASS_LV = 100;

    void init(ICallToScene* scene) { m_scene = scene; }

    [[nodiscard]] int getClassLv() const { return m_classLv; }
    [[nodiscard]] int getClassExp() const { return m_classExp; }
    /// Experience that completes the current level: 50 × level.
    [[nodiscard]] int getNextClassExp() const { return getNextClassExpByClassLv(m_classLv); }
    [[nodiscard]] float getClassExpRatio() const;
    [[nodiscard]] static int getNextClassExpByClassLv(int lv) { return 50 * lv; }
    /// Developer runs set the level directly; the game raises it through experience.
    void setClassLv(int level);
    /// The world the save data holds.
    [[nodiscard]] WorldID getUserWorldId() const { return WorldPrairie; }

    /// One kill's experience for the class (less the class level, never negative); a level
    /// gained tells the scene.
    void addExp(const TGiveExp& give);
    /// Collects the kind's totem; true when it is new.
    bool addMonster(MobID mob);
    /// The totem's level; 0 while it is not collected.
    [[nodiscard]] int getMonsterLv(MobID mob) const;
    /// The kind worn in the slot; NoMob while it is empty.
    [[nodiscard]] MobID getMobIdBySlot(MonsterSlot slot) const;
    /// Writes everything into the free slot, points "DATA_PTR" at it and commits once; false
    /// when the store refused the commit (the last complete save stays the one loaded).
    [[nodiscard]] bool save();
    /// Dying costs neither experience nor gold.
    void onDieUser() {}

private:
    ICallToScene* m_scene = nullptr;
    int m_classLv = 1;
    int m_classExp = 0;
    std::array<int, NoMob> m_totemLevels{};
    std::array<MobID, NoMonsterSlot> m_monsterSlots{NoMob, NoMob, NoMob, NoMob, NoMob};
};
