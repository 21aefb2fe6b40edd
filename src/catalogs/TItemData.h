#pragma once
#include <string>

#include "core/TStat.h"

/// Index of an item kind in the item catalog, 0 … 70; NoItem for none.
enum ItemID : int { ItemGold = 0, ItemReturnStone = 1, NoItem = 71 };

/// Kind of item; ItemTypeNone also means "all types" in inventory filters.
enum ItemType : int {
    ItemTypeWeapon = 0,
    ItemTypeHelmet = 1,
    ItemTypeArmour = 2,
    ItemTypeShield = 3,
    ItemTypeNecklace = 4,
    ItemTypeRing = 5,
    ItemTypeCharm = 6,
    ItemTypeOther = 7, ///< gold, the return stone
    ItemTypeNone = 8,
};

/// Equipment slot: one per equipable type, plus a second ring slot.
enum ItemSlot : int {
    ItemSlotWeapon = 0,
    ItemSlotHelmet = 1,
    ItemSlotArmour = 2,
    ItemSlotShield = 3,
    ItemSlotNecklace = 4,
    ItemSlotRing = 5,
    ItemSlotCharm = 6,
    ItemSlotRing2 = 7,
    ItemSlotNone = 8,
};

/// Types 0 … 6 can be worn; negative values cannot.
[[nodiscard]] bool isEquipableItemType(int type);
/// The slot of an equipable type; ItemSlotNone otherwise. The second ring slot is the
/// inventory's choice, never returned here.
[[nodiscard]] ItemSlot convertItemTypeToSlot(int type);

/// One item kind of the catalog.
struct TItemData {
    std::string icon;                 ///< icon image path
    std::string nameEN;
    std::string nameKR;
    ItemID itemID = NoItem;
    ItemType type = ItemTypeWeapon;
    TStat stat = TStat::ZERO;         ///< at var 1
    TStat enchantStat = TStat::ZERO;  ///< added once per enchant level
    int lvRequired = 1;               ///< class level needed to equip
    bool isAbandable = true;
    bool isUsable = false;
    bool isStackable = false;         ///< amounts merge into one owned record (gold)
    int price = 0;                    ///< shop price at var 1; below 1 cannot be sold
    ItemID evolution = NoItem;        ///< what evolving turns this item into
};

/// An item kind and a count (for gold, the amount).
struct TItemAddData {
    ItemID item = NoItem;
    int count = 1;
};

/// Cost and chance of enchanting an item once.
struct TEnchantData {
    int price = 0;
    float successRate = 1.f;
};
