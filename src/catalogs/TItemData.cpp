/*
 * Decides which item types can be worn and maps them to slots by number, as types 0 … 6 equal
 * their slots.
 */
#include "catalogs/TItemData.h"

// As unsigned, -1 becomes 4294967295, so a single comparison also rejects negatives.
bool isEquipableItemType(int type) { return static_cast<unsigned>(type) <= ItemTypeCharm; }

ItemSlot convertItemTypeToSlot(int type)
{
    return isEquipableItemType(type) ? static_cast<ItemSlot>(type) : ItemSlotNone;
}
