#pragma once
#include <ostream>

#include "catalogs/TItemData.h"

/// One owned item as saved: uid (≥ 1, 0 for none), catalog id, var (enchant level + 1 for
/// equipment, the amount for gold) and the order in which the inventory got it.
struct TsdItemData {
    int uid = 0;
    ItemID itemID = NoItem;
    int var = 1;
    int order = 0;

    TsdItemData() = default;
    TsdItemData(int uid_, ItemID itemID_, int var_, int order_)
        : uid(uid_), itemID(itemID_), var(var_), order(order_)
    {
    }

    /// False for the empty record: no uid, no item or no var.
    [[nodiscard]] bool isValid() const { return uid != 0 && itemID != NoItem && var >= 1; }
    /// Two records are the same item when their uids match.
    bool operator==(const TsdItemData& other) const { return uid == other.uid; }
};

inline std::ostream& operator<<(std::ostream& os, const TsdItemData& d)
{
    return os << "(uid " << d.uid << ", item " << static_cast<int>(d.itemID) << ", var " << d.var
              << ", order " << d.order << ')';
}
