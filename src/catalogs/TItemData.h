#pragma once
#include <string>

#include "core/TStat.h"

/// Index of an item kind in the item catalog, 0 … 70; NoItem for none.
enum ItemID : int {
    ItemGold = 0,
    ItemReturnStone = 1,
    ItemSword = 2,
    ItemGoblinsClub = 3,
    ItemGoblinsHat = 4,
    ItemGoblinsArmour = 5,
    ItemGoblinsShield = 6,
    ItemOrcsAxe = 7,
    ItemOrcsHelmet = 8,
    ItemOrcsArmour = 9,
    ItemOrcsShield = 10,
    ItemSkeletonsSword = 11,
    ItemSkeletonsHelmet = 12,
    ItemSkeletonsArmour = 13,
    ItemSkeletonsShield = 14,
    ItemSteelSword = 15,
    ItemSteelHelmet = 16,
    ItemSteelArmour = 17,
    ItemSteelShield = 18,
    ItemTempleKnightsSword = 19,
    ItemTempleKnightsHelmet = 20,
    ItemTempleKnightsArmour = 21,
    ItemTempleKnightsShield = 22,
    ItemThinMagmaSword = 23,
    ItemRing = 24,
    ItemGoldRing = 25,
    ItemSapphireRing = 26,
    ItemRubyRing = 27,
    ItemEmeraldRing = 28,
    ItemRingOfStrength = 29,
    ItemBoneRing = 30,
    ItemNecklace = 31,
    ItemGoldNecklace = 32,
    ItemNecklaceOfTraveler = 33,
    ItemNecklaceOfExplorers = 34,
    ItemCharm = 35,
    ItemCloverCharm = 36,
    ItemLycansClaw = 37,
    ItemLycansHelmet = 38,
    ItemLycansArmour = 39,
    ItemLycansShield = 40,
    ItemGolemsHammer = 41,
    ItemGolemsHelmet = 42,
    ItemGolemsArmour = 43,
    ItemGolemsShield = 44,
    ItemOrcZombiesAxe = 45,
    ItemOrcZombiesHelmet = 46,
    ItemOrcZombiesArmour = 47,
    ItemOrcZombiesShield = 48,
    ItemPlatinumSword = 49,
    ItemPlatinumHelmet = 50,
    ItemPlatinumArmour = 51,
    ItemPlatinumShield = 52,
    ItemWizardsHat = 53,
    ItemWizardsRobe = 54,
    ItemArchmagesHat = 55,
    ItemArchmagesRobe = 56,
    ItemThickMagmaSword = 57,
    ItemCoolIceSword = 58,
    ItemColdIceSword = 59,
    ItemBreezeStaff = 60,
    ItemTornadoStaff = 61,
    ItemVampiresClaw = 62,
    ItemVampiresRing = 63,
    ItemVampiresNecklace = 64,
    ItemLuxurySapphireRing = 65,
    ItemLuxuryRubyRing = 66,
    ItemLuxuryEmeraldRing = 67,
    ItemForceRing = 68,
    ItemRecoverNecklace = 69,
    ItemHolyRecoverNecklace = 70,
    NoItem = 71
};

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
