#pragma once
#include <vector>

#include "catalogs/TsdMonsterData.h"
#include "playerdata/ISavable.h"
#include "playerdata/TGetMonsterInfo.h"
#include "playerdata/TsdMonsterEquipData.h"

/// The collected totems: one record per monster kind (level 0 while not collected) and the
/// five monster slots, with the collection queries of the menu. Empty until `load`, which
/// also sets up a new game when the store holds nothing. Pointers it returns stay valid
/// until the next `load` or `clear`.
class CMonsterInventory : public ISavable {
  public:
    static constexpr int MAX_MONSTER_LV = 30;

    /// The kind's record, owned or not; null for an id outside the table or before `load`.
    [[nodiscard]] TsdMonsterData* getMonsterData(MobID mob);
    [[nodiscard]] const TsdMonsterData* getMonsterData(MobID mob) const;
    /// Collects the kind with the record's experience and level; false when the kind is
    /// unknown or already collected (a kind is collected once).
    bool add(const TsdMonsterData& monster);
    /// Collects the kind at level 1 with no experience.
    bool add(MobID mob);
    /// Adds to the kind's experience without levelling it; levelling is the caller's rule.
    void addMonsterExp(MobID mob, int exp);
    [[nodiscard]] int getTotalLevel() const;
    /// One point on every stat per ten totem levels.
    [[nodiscard]] int getBonusAllStat() const;

    [[nodiscard]] TsdMonsterEquipData* getEquipMonsterData(MonsterSlot slot);
    /// The record of the kind worn in the slot; null when the slot is empty or unknown.
    [[nodiscard]] TsdMonsterData* getMonsterDataBySlot(MonsterSlot slot);
    [[nodiscard]] const TsdMonsterData* getMonsterDataBySlot(MonsterSlot slot) const;
    /// Wears the kind in the slot; a slot outside 0…4 is ignored. The kind stays in any other
    /// slot that already wears it.
    void equip(MonsterSlot slot, const TsdMonsterData& monster);
    /// Empties the first slot wearing the kind and returns it; NoMonsterSlot when none does or
    /// the record is not a collected kind.
    MonsterSlot unequip(const TsdMonsterData& monster);
    [[nodiscard]] bool isEquiped(const TsdMonsterData& monster) const;
    /// The first slot wearing the kind; NoMonsterSlot when none does (an empty slot wears no
    /// kind, so NoMob is never found).
    [[nodiscard]] MonsterSlot getSlotByMobID(MobID mob) const;

    [[nodiscard]] int getPossesionCount() const;
    [[nodiscard]] bool isPossesionByMobID(MobID mob) const;
    /// Every one of the thirty kinds is collected.
    [[nodiscard]] bool isAllCollectMonsterTotem() const;
    /// The kinds of the requested episode, collected or not, sorted as asked and cut to
    /// [offset, offset + count); `total` gets the number before the cut.
    [[nodiscard]] std::vector<TsdMonsterData> getMonsters(const TGetMonsterInfo& info, int& total) const;

    /// Forgets every record and slot.
    void clear();
    /// Writes the collected kinds in MobID order, then the five slots, into the save slot.
    /// Does not flush: the user data manager commits the whole save at once.
    void save() override;
    /// Reads the load slot; a store without monster keys gives a new game. A damaged entry is
    /// dropped alone, and a kind worn in two slots stays only in the first.
    void load() override;

  private:
    /// Whether any key of totem entry `index` is stored in `slot`.
    [[nodiscard]] static bool hasMonsterEntry(int slot, int index);
    /// Entry `index` of the load slot, of kind `mob`, its level and experience made to fit.
    [[nodiscard]] static TsdMonsterData loadMonster(int index, MobID mob);
    [[nodiscard]] MobID loadEquippedMob(MonsterSlot slot) const;

    std::vector<TsdMonsterEquipData> m_slots;
    std::vector<TsdMonsterData> m_monsters;
};
