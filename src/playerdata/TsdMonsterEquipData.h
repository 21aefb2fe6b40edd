#pragma once
#include <ostream>

#include "catalogs/TsdMonsterData.h"

/// Where a totem is worn: Main gives the hero its looks, the Subs add stats and fever fires,
/// the Pets fight beside him.
enum MonsterSlot : int {
    MonsterSlotMain = 0,
    MonsterSlotSub1 = 1,
    MonsterSlotSub2 = 2,
    MonsterSlotPet1 = 3,
    MonsterSlotPet2 = 4,
    NoMonsterSlot = 5,
};

/// One monster slot as saved: which slot, and the kind worn there (NoMob while empty).
struct TsdMonsterEquipData {
    MonsterSlot slot = NoMonsterSlot;
    MobID mobID = NoMob;

    TsdMonsterEquipData() = default;
    TsdMonsterEquipData(MonsterSlot slot_, MobID mobID_) : slot(slot_), mobID(mobID_) {}
    bool operator==(const TsdMonsterEquipData&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TsdMonsterEquipData& d)
{
    return os << "(slot " << static_cast<int>(d.slot) << ", mob " << static_cast<int>(d.mobID) << ')';
}
