#pragma once
#include <ostream>

#include "catalogs/TItemData.h"

/// One equipment slot and the uid of the item worn there (0 while it is empty).
struct TsdItemEquipData {
    ItemSlot slot = ItemSlotNone;
    int uid = 0;
};

inline std::ostream& operator<<(std::ostream& os, const TsdItemEquipData& d)
{
    return os << "(slot " << static_cast<int>(d.slot) << ", uid " << d.uid << ')';
}
