#pragma once
#include "catalogs/TItemData.h"

/// A request for one page of the item list: how to sort, which type (ItemTypeNone for all),
/// and the slice [offset, offset + count).
struct TGetItemInfo {
    static constexpr int SORT_BY_ORDER = 0; ///< newest first
    static constexpr int SORT_BY_STAT = 1;  ///< largest catalog stat sum first; other values leave uid order

    int sortType = SORT_BY_ORDER;
    ItemType itemType = ItemTypeNone;
    int offset = 0;
    int count = 0;
};
