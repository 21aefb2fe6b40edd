#pragma once
#include <ostream>

#include "playerdata/TsdMonsterData.h"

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
