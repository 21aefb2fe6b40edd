/*
 * Holds the fixed table of item kinds and answers questions about an item from its id and its var,
 * the count that starts at 1. The constexpr rows are expanded once by initItem into s_itemDatas,
 * and nearly every rule then goes through getItemData, which uses the id as an index. Until
 * initItem has run, lookups find nothing and the rules return their fallback values. The code also
 * keeps the uid counter for newly made items and a list of pointers to the sprites lying on the
 * map, which is independent of the table.
 */
#include "catalogs/CItemManager.h"
#include "hud/DropedItemSprite.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/TableRows.h"
#include "playerdata/CSettings.h"

// Filled by initItem and not changed afterwards by the functions here, which is why getItemData
// can hand out pointers to its elements: a later push_back could move them.
std::vector<TItemData> CItemManager::s_itemDatas;
// Holds the uid used last, not the next free one. It has to be restored from the save before new
// items are made, or their uids would repeat those of items already owned.
int CItemManager::s_lastItemUID = 0;

namespace {
/// One item kind as the table writes it; the icon is a file name in Images/itemIcon.
struct ItemRow {
    // Must match the row's position in ITEMS, since lookups index by id and do not search for this
    // field.
    ItemID itemID;
    const char* nameEN;
    const char* nameKR;
    const char* icon;
    ItemType type;
    // Rows that leave this out can be worn from level 1, as the rings without a stated level are.
    int lvRequired = 1;
    // The price at var 1; it is multiplied by var for an owned item. A price of 0 also marks the
    // kind as not sellable.
    int price;
    StatRow stat = {};
    // Added once for each step of var above 1. Left out, it stays zero, so enchanting such a kind
    // raises its price and the number in its name but not its stats.
    StatRow enchantStat = {};
    // The kind this one turns into. NoItem, the default, means it cannot evolve.
    ItemID evolution = NoItem;
};

// Row order is part of the data: a new kind goes at the position of its enum value, not wherever
// it reads best. Designated initialisers must also follow the field order of ItemRow, though
// fields may be skipped. Evolution is a single step in this table, as no target row names a
// further evolution, and each target has the same type as its source, so the evolved item fits the
// same kind of slot.
constexpr ItemRow ITEMS[] = {
    {.itemID = ItemGold, .nameEN = "gold", .nameKR = "골드", .icon = "gold.png", .type = ItemTypeOther,
     .price = 0},
    {.itemID = ItemReturnStone, .nameEN = "Return stone", .nameKR = "귀환석", .icon = "returnStone.png",
     .type = ItemTypeOther, .price = 0},
    {.itemID = ItemSword, .nameEN = "Sword", .nameKR = "검", .icon = "basicSword.png", .type = ItemTypeWeapon,
     .price = 10, .stat = {.strength = 1}},
    {.itemID = ItemGoblinsClub, .nameEN = "Goblin's club", .nameKR = "고블린의 몽둥이", .icon = "goblinsClub.png",
     .type = ItemTypeWeapon, .lvRequired = 3, .price = 30, .stat = {.strength = 3},
     .enchantStat = {.strength = 1}},
    {.itemID = ItemGoblinsHat, .nameEN = "Goblin's hat", .nameKR = "고블린의 모자", .icon = "goblinsHat.png",
     .type = ItemTypeHelmet, .lvRequired = 3, .price = 30, .stat = {.defence = 1},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemGoblinsArmour, .nameEN = "Goblin's armer", .nameKR = "고블린의 갑옷", .icon = "goblinsArmer.png",
     .type = ItemTypeArmour, .lvRequired = 3, .price = 30, .stat = {.defence = 1},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemGoblinsShield, .nameEN = "Goblin's shield", .nameKR = "고블린의 방패",
     .icon = "goblinsShield.png", .type = ItemTypeShield, .lvRequired = 3, .price = 30,
     .stat = {.vitality = 1, .defence = 2}, .enchantStat = {.defence = 1}},
    {.itemID = ItemOrcsAxe, .nameEN = "Orc's Axe", .nameKR = "오크의 도끼", .icon = "orcsAxe.png",
     .type = ItemTypeWeapon, .lvRequired = 7, .price = 50, .stat = {.strength = 6},
     .enchantStat = {.strength = 1}},
    {.itemID = ItemOrcsHelmet, .nameEN = "Orc's helmet", .nameKR = "오크의 투구", .icon = "orcsHelmet.png",
     .type = ItemTypeHelmet, .lvRequired = 7, .price = 50, .stat = {.defence = 2},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemOrcsArmour, .nameEN = "Orc's armer", .nameKR = "오크의 갑옷", .icon = "orcsArmer.png",
     .type = ItemTypeArmour, .lvRequired = 7, .price = 50, .stat = {.defence = 2},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemOrcsShield, .nameEN = "Orc's shield", .nameKR = "오크의 방패", .icon = "orcsShield.png",
     .type = ItemTypeShield, .lvRequired = 7, .price = 50, .stat = {.vitality = 2, .defence = 4},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemSkeletonsSword, .nameEN = "Skeleton's sword", .nameKR = "스켈레톤의 검",
     .icon = "skeletonsSword.png", .type = ItemTypeWeapon, .lvRequired = 13, .price = 200,
     .stat = {.strength = 10}, .enchantStat = {.strength = 1}},
    {.itemID = ItemSkeletonsHelmet, .nameEN = "Skeleton's helmet", .nameKR = "스켈레톤의 투구",
     .icon = "skeletonsHelmet.png", .type = ItemTypeHelmet, .lvRequired = 13, .price = 200,
     .stat = {.defence = 3}, .enchantStat = {.defence = 1}},
    {.itemID = ItemSkeletonsArmour, .nameEN = "Skeleton's armer", .nameKR = "스켈레톤의 갑옷",
     .icon = "skeletonsArmer.png", .type = ItemTypeArmour, .lvRequired = 13, .price = 200,
     .stat = {.defence = 4}, .enchantStat = {.defence = 1}},
    {.itemID = ItemSkeletonsShield, .nameEN = "Skeleton's shield", .nameKR = "스켈레톤의 방패",
     .icon = "skeletonsShield.png", .type = ItemTypeShield, .lvRequired = 13, .price = 200,
     .stat = {.vitality = 3, .defence = 6}, .enchantStat = {.defence = 1}},
    {.itemID = ItemSteelSword, .nameEN = "Steel word", .nameKR = "강철검", .icon = "steelSword.png",
     .type = ItemTypeWeapon, .lvRequired = 18, .price = 300,
     .stat = {.strength = 14, .fire = 1, .water = 1, .wind = 1}, .enchantStat = {.strength = 1}},
    {.itemID = ItemSteelHelmet, .nameEN = "Steel helmet", .nameKR = "강철 투구", .icon = "steelHelmet.png",
     .type = ItemTypeHelmet, .lvRequired = 18, .price = 300, .stat = {.defence = 4},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemSteelArmour, .nameEN = "Steel armer", .nameKR = "강철 갑옷", .icon = "steelArmer.png",
     .type = ItemTypeArmour, .lvRequired = 18, .price = 300, .stat = {.defence = 6},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemSteelShield, .nameEN = "Steel shield", .nameKR = "강철 방패", .icon = "steelShield.png",
     .type = ItemTypeShield, .lvRequired = 18, .price = 300, .stat = {.vitality = 4, .defence = 8},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemTempleKnightsSword, .nameEN = "Temple knight's sword", .nameKR = "신전기사의 검",
     .icon = "templeKnightSword.png", .type = ItemTypeWeapon, .lvRequired = 25, .price = 700,
     .stat = {.strength = 18, .fire = 3, .water = 3, .wind = 3}, .enchantStat = {.strength = 2}},
    {.itemID = ItemTempleKnightsHelmet, .nameEN = "Temple knight's helmet", .nameKR = "신전기사의 투구",
     .icon = "templeKnightHelmet.png", .type = ItemTypeHelmet, .lvRequired = 25, .price = 700,
     .stat = {.mana = 2, .defence = 5}, .enchantStat = {.defence = 2}},
    {.itemID = ItemTempleKnightsArmour, .nameEN = "Temple knight's armer", .nameKR = "신전기사의 갑옷",
     .icon = "templeKnightArmer.png", .type = ItemTypeArmour, .lvRequired = 25, .price = 700,
     .stat = {.defence = 8}, .enchantStat = {.defence = 2}},
    {.itemID = ItemTempleKnightsShield, .nameEN = "Temple knight's shield", .nameKR = "신전기사의 방패",
     .icon = "templeKnightShield.png", .type = ItemTypeShield, .lvRequired = 25, .price = 700,
     .stat = {.vitality = 6, .fire = 1, .water = 1, .wind = 1, .defence = 10}, .enchantStat = {.defence = 2}},
    {.itemID = ItemThinMagmaSword, .nameEN = "Thin magma sword", .nameKR = "연한 마그마 검",
     .icon = "thinMagmaSword.png", .type = ItemTypeWeapon, .lvRequired = 28, .price = 10000,
     .stat = {.strength = 27, .fire = 15}, .enchantStat = {.strength = 3, .fire = 3},
     .evolution = ItemThickMagmaSword},
    {.itemID = ItemRing, .nameEN = "Ring", .nameKR = "반지", .icon = "ring.png", .type = ItemTypeRing,
     .price = 100, .stat = {.strength = 1, .vitality = 1, .mana = 1, .fire = 1, .water = 1, .wind = 1},
     .enchantStat = {.fire = 1, .water = 1, .wind = 1}},
    {.itemID = ItemGoldRing, .nameEN = "goldRing", .nameKR = "금 반지", .icon = "goldRing.png",
     .type = ItemTypeRing, .price = 1000,
     .stat = {.strength = 3, .vitality = 3, .mana = 3, .fire = 3, .water = 3, .wind = 3},
     .enchantStat = {.fire = 1, .water = 1, .wind = 1}},
    {.itemID = ItemSapphireRing, .nameEN = "Sapphire Ring", .nameKR = "사파이어 반지", .icon = "sapphireRing.png",
     .type = ItemTypeRing, .price = 1000, .stat = {.water = 10}, .enchantStat = {.water = 3},
     .evolution = ItemLuxurySapphireRing},
    {.itemID = ItemRubyRing, .nameEN = "Ruby Ring", .nameKR = "루비 반지", .icon = "rubyRing.png",
     .type = ItemTypeRing, .price = 1000, .stat = {.fire = 10}, .enchantStat = {.fire = 3},
     .evolution = ItemLuxuryRubyRing},
    {.itemID = ItemEmeraldRing, .nameEN = "Emerald Ring", .nameKR = "에메랄드 반지", .icon = "emeraldRing.png",
     .type = ItemTypeRing, .price = 1000, .stat = {.wind = 10}, .enchantStat = {.wind = 3},
     .evolution = ItemLuxuryEmeraldRing},
    {.itemID = ItemRingOfStrength, .nameEN = "Ring of strength", .nameKR = "힘의 반지",
     .icon = "strengthRing.png", .type = ItemTypeRing, .price = 1000, .stat = {.strength = 7},
     .enchantStat = {.strength = 2}, .evolution = ItemForceRing},
    {.itemID = ItemBoneRing, .nameEN = "Born ring", .nameKR = "뼈 반지", .icon = "bornRing.png",
     .type = ItemTypeRing, .price = 2000, .stat = {.strength = 5, .vitality = 3, .mana = 3, .defence = 2},
     .enchantStat = {.strength = 2}},
    {.itemID = ItemNecklace, .nameEN = "Necklace", .nameKR = "목걸이", .icon = "necklace.png",
     .type = ItemTypeNecklace, .price = 100,
     .stat = {.strength = 1, .vitality = 1, .mana = 1, .fire = 1, .water = 1, .wind = 1},
     .enchantStat = {.vitality = 1, .mana = 1}},
    {.itemID = ItemGoldNecklace, .nameEN = "Gold necklace", .nameKR = "금 목걸이", .icon = "goldNecklace.png",
     .type = ItemTypeNecklace, .price = 1000,
     .stat = {.strength = 3, .vitality = 3, .mana = 3, .fire = 3, .water = 3, .wind = 3},
     .enchantStat = {.vitality = 1, .mana = 1}},
    {.itemID = ItemNecklaceOfTraveler, .nameEN = "Necklace of traveler", .nameKR = "여행자의 목걸이",
     .icon = "recoverNecklace.png", .type = ItemTypeNecklace, .price = 1000,
     .stat = {.hpRecover = 2, .mpRecover = 1}},
    {.itemID = ItemNecklaceOfExplorers, .nameEN = "Necklace of explorers", .nameKR = "탐험가의 목걸이",
     .icon = "recoverNecklace2.png", .type = ItemTypeNecklace, .price = 2000,
     .stat = {.hpRecover = 4, .mpRecover = 2}},
    {.itemID = ItemCharm, .nameEN = "Charm", .nameKR = "참", .icon = "charm.png", .type = ItemTypeCharm,
     .price = 100, .stat = {.strength = 1, .vitality = 1, .mana = 1, .fire = 1, .water = 1, .wind = 1},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemCloverCharm, .nameEN = "Clover charm", .nameKR = "클로버 참", .icon = "cloverCharm.png",
     .type = ItemTypeCharm, .price = 1000,
     .stat = {.strength = 2, .vitality = 2, .mana = 2, .fire = 2, .water = 2, .wind = 2, .defence = 2},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemLycansClaw, .nameEN = "Lycan's claw", .nameKR = "라이칸의 크로우", .icon = "lycansClaw.png",
     .type = ItemTypeWeapon, .lvRequired = 26, .price = 400, .stat = {.strength = 24},
     .enchantStat = {.strength = 1}},
    {.itemID = ItemLycansHelmet, .nameEN = "Lycan's helmet", .nameKR = "라이칸의 투구", .icon = "lycansHelmet.png",
     .type = ItemTypeHelmet, .lvRequired = 26, .price = 400, .stat = {.defence = 9},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemLycansArmour, .nameEN = "Lycan's armer", .nameKR = "라이칸의 갑옷", .icon = "lycansArmer.png",
     .type = ItemTypeArmour, .lvRequired = 26, .price = 400, .stat = {.defence = 12},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemLycansShield, .nameEN = "Lycan's shield", .nameKR = "라이칸의 방패", .icon = "lycansShield.png",
     .type = ItemTypeShield, .lvRequired = 26, .price = 400, .stat = {.vitality = 8, .defence = 15},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemGolemsHammer, .nameEN = "Golem's hammer", .nameKR = "골렘의 망치", .icon = "golemsHammer.png",
     .type = ItemTypeWeapon, .lvRequired = 32, .price = 1000, .stat = {.strength = 32},
     .enchantStat = {.strength = 1}},
    {.itemID = ItemGolemsHelmet, .nameEN = "Golem's helmet", .nameKR = "골렘의 투구", .icon = "golemsHelmet.png",
     .type = ItemTypeHelmet, .lvRequired = 32, .price = 1000, .stat = {.defence = 14},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemGolemsArmour, .nameEN = "Golem's armer", .nameKR = "골렘의 갑옷", .icon = "golemsArmer.png",
     .type = ItemTypeArmour, .lvRequired = 32, .price = 1000, .stat = {.defence = 18},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemGolemsShield, .nameEN = "Golem's shield", .nameKR = "골렘의 방패", .icon = "golemsShield.png",
     .type = ItemTypeShield, .lvRequired = 32, .price = 1000, .stat = {.vitality = 10, .defence = 20},
     .enchantStat = {.defence = 1}},
    {.itemID = ItemOrcZombiesAxe, .nameEN = "Orc zombie's axe", .nameKR = "오크 좀비의 도끼",
     .icon = "orcZombieAxe.png", .type = ItemTypeWeapon, .lvRequired = 40, .price = 1500,
     .stat = {.strength = 40}, .enchantStat = {.strength = 1}},
    {.itemID = ItemOrcZombiesHelmet, .nameEN = "Orc zombie's helmet", .nameKR = "오크 좀비의 투구",
     .icon = "orcZombieHelmet.png", .type = ItemTypeHelmet, .lvRequired = 40, .price = 1500,
     .stat = {.defence = 19}, .enchantStat = {.defence = 1}},
    {.itemID = ItemOrcZombiesArmour, .nameEN = "Orc zombie's armer", .nameKR = "오크 좀비의 갑옷",
     .icon = "orcZombieArmer.png", .type = ItemTypeArmour, .lvRequired = 40, .price = 1500,
     .stat = {.defence = 24}, .enchantStat = {.defence = 1}},
    {.itemID = ItemOrcZombiesShield, .nameEN = "Orc zombie's shield", .nameKR = "오크 좀비의 방패",
     .icon = "orcZombieShield.png", .type = ItemTypeShield, .lvRequired = 40, .price = 1500,
     .stat = {.vitality = 12, .defence = 27}, .enchantStat = {.defence = 1}},
    {.itemID = ItemPlatinumSword, .nameEN = "Platinum sword", .nameKR = "백금 검", .icon = "platinumSword.png",
     .type = ItemTypeWeapon, .lvRequired = 40, .price = 2000, .stat = {.strength = 55},
     .enchantStat = {.strength = 2}},
    {.itemID = ItemPlatinumHelmet, .nameEN = "Platinum helmet", .nameKR = "백금 투구",
     .icon = "platinumHelmet.png", .type = ItemTypeHelmet, .lvRequired = 40, .price = 2000,
     .stat = {.defence = 30}, .enchantStat = {.defence = 2}},
    {.itemID = ItemPlatinumArmour, .nameEN = "Platinum armer", .nameKR = "백금 갑옷", .icon = "platinumArmer.png",
     .type = ItemTypeArmour, .lvRequired = 40, .price = 2000, .stat = {.defence = 35},
     .enchantStat = {.defence = 2}},
    {.itemID = ItemPlatinumShield, .nameEN = "Platinum shield", .nameKR = "백금 방패",
     .icon = "platinumShield.png", .type = ItemTypeShield, .lvRequired = 40, .price = 2000,
     .stat = {.vitality = 15, .defence = 38}, .enchantStat = {.defence = 2}},
    {.itemID = ItemWizardsHat, .nameEN = "Wizard's hat", .nameKR = "마법사의 모자", .icon = "wizardHat.png",
     .type = ItemTypeHelmet, .lvRequired = 35, .price = 3000,
     .stat = {.mana = 10, .fire = 10, .water = 10, .wind = 10, .defence = 10, .mpRecover = 1},
     .enchantStat = {.mana = 1, .defence = 1}, .evolution = ItemArchmagesHat},
    {.itemID = ItemWizardsRobe, .nameEN = "Wizard's robe", .nameKR = "마법사의 로브", .icon = "wizardRobe.png",
     .type = ItemTypeArmour, .lvRequired = 35, .price = 3000,
     .stat = {.mana = 10, .fire = 10, .water = 10, .wind = 10, .defence = 12, .mpRecover = 1},
     .enchantStat = {.mana = 1, .defence = 1}, .evolution = ItemArchmagesRobe},
    {.itemID = ItemArchmagesHat, .nameEN = "Archmage's hat", .nameKR = "대마법사의 모자", .icon = "archmageHat.png",
     .type = ItemTypeHelmet, .lvRequired = 45, .price = 7000,
     .stat = {.mana = 20, .fire = 20, .water = 20, .wind = 20, .defence = 16, .mpRecover = 2},
     .enchantStat = {.mana = 1, .fire = 1, .water = 1, .wind = 1, .defence = 1}},
    {.itemID = ItemArchmagesRobe, .nameEN = "Archmage's robe", .nameKR = "대마법사의 로브",
     .icon = "archmageRobe.png", .type = ItemTypeArmour, .lvRequired = 45, .price = 7000,
     .stat = {.mana = 20, .fire = 20, .water = 20, .wind = 20, .defence = 18, .mpRecover = 2},
     .enchantStat = {.mana = 1, .fire = 1, .water = 1, .wind = 1, .defence = 1}},
    {.itemID = ItemThickMagmaSword, .nameEN = "Thick magma sword", .nameKR = "진한 마그마 검",
     .icon = "thickMagmaSword.png", .type = ItemTypeWeapon, .lvRequired = 28, .price = 100000,
     .stat = {.strength = 70, .fire = 70}, .enchantStat = {.strength = 10, .fire = 10}},
    {.itemID = ItemCoolIceSword, .nameEN = "Cool ice sword", .nameKR = "시원한 얼음 검", .icon = "coolIceSword.png",
     .type = ItemTypeWeapon, .lvRequired = 28, .price = 10000, .stat = {.strength = 27, .water = 15},
     .enchantStat = {.strength = 3, .water = 3}, .evolution = ItemColdIceSword},
    {.itemID = ItemColdIceSword, .nameEN = "Cold ice sword", .nameKR = "차가운 얼음 검", .icon = "coldIceSword.png",
     .type = ItemTypeWeapon, .lvRequired = 28, .price = 100000, .stat = {.strength = 70, .water = 70},
     .enchantStat = {.strength = 10, .water = 10}},
    {.itemID = ItemBreezeStaff, .nameEN = "Breeze staff", .nameKR = "산들 바람 지팡이", .icon = "breezeStaff.png",
     .type = ItemTypeWeapon, .lvRequired = 28, .price = 10000, .stat = {.strength = 27, .wind = 15},
     .enchantStat = {.strength = 3, .wind = 3}, .evolution = ItemTornadoStaff},
    {.itemID = ItemTornadoStaff, .nameEN = "Tornado staff", .nameKR = "폭풍 지팡이", .icon = "tornadoStaff.png",
     .type = ItemTypeWeapon, .lvRequired = 28, .price = 100000, .stat = {.strength = 70, .wind = 70},
     .enchantStat = {.strength = 10, .wind = 10}},
    {.itemID = ItemVampiresClaw, .nameEN = "Vampire's claw", .nameKR = "뱀파이어의 크로우", .icon = "vampireClaw.png",
     .type = ItemTypeWeapon, .lvRequired = 50, .price = 10000, .stat = {.strength = 50, .hpAbsorb = 10},
     .enchantStat = {.strength = 2}},
    {.itemID = ItemVampiresRing, .nameEN = "Vampire's ring", .nameKR = "뱀파이어의 반지", .icon = "vampireRing.png",
     .type = ItemTypeRing, .lvRequired = 50, .price = 10000, .stat = {.strength = 5, .hpAbsorb = 5},
     .enchantStat = {.strength = 1}},
    {.itemID = ItemVampiresNecklace, .nameEN = "Vampire's Necklce", .nameKR = "뱀파이어의 목걸이",
     .icon = "vampireNecklace.png", .type = ItemTypeNecklace, .lvRequired = 50, .price = 10000,
     .stat = {.hpAbsorb = 10}},
    {.itemID = ItemLuxurySapphireRing, .nameEN = "Luxury sapphire ring", .nameKR = "고급 사파이어 반지",
     .icon = "luxurySapphireRing.png", .type = ItemTypeRing, .price = 20000, .stat = {.water = 40},
     .enchantStat = {.water = 3}},
    {.itemID = ItemLuxuryRubyRing, .nameEN = "Luxury ruby ring", .nameKR = "고급 루비 반지",
     .icon = "luxuryRubyRing.png", .type = ItemTypeRing, .price = 20000, .stat = {.fire = 40},
     .enchantStat = {.fire = 3}},
    {.itemID = ItemLuxuryEmeraldRing, .nameEN = "Luxury emerald ring", .nameKR = "고급 에메랄드 반지",
     .icon = "luxuryEmeraldRing.png", .type = ItemTypeRing, .price = 20000, .stat = {.wind = 40},
     .enchantStat = {.wind = 3}},
    {.itemID = ItemForceRing, .nameEN = "Force ring", .nameKR = "박력의 반지", .icon = "forceRing.png",
     .type = ItemTypeRing, .price = 20000, .stat = {.strength = 27}, .enchantStat = {.strength = 2}},
    {.itemID = ItemRecoverNecklace, .nameEN = "Recover necklace", .nameKR = "회복의 목걸이",
     .icon = "recoverNecklace3.png", .type = ItemTypeNecklace, .price = 3000,
     .stat = {.hpRecover = 10, .mpRecover = 2}},
    {.itemID = ItemHolyRecoverNecklace, .nameEN = "Holy recover necklace", .nameKR = "축복받은 회복의 목걸이",
     .icon = "recoverNecklace4.png", .type = ItemTypeNecklace, .price = 5000,
     .stat = {.hpRecover = 14, .mpRecover = 2}},
};
// Ties the table to the enum at compile time. NoItem has to equal the number of rows, which makes
// it both the first id outside the table and the upper bound parseIntegerToItemID tests against.
// Adding an id without its row, or the reverse, stops the build here instead of shifting every
// later lookup.
static_assert(std::size(ITEMS) == NoItem && rowsFollowIds(ITEMS, &ItemRow::itemID));

// Every kind may be thrown away; gold alone stacks and cannot be used.
TItemData record(const ItemRow& row)
{
    // Rows store the bare file name, so "gold.png" becomes "Images/itemIcon/gold.png" here, once,
    // and users of the record get the complete path.
    return {.icon = std::string("Images/itemIcon/") + row.icon,
            .nameEN = row.nameEN,
            .nameKR = row.nameKR,
            .itemID = row.itemID,
            .type = row.type,
            .stat = row.stat,
            .enchantStat = row.enchantStat,
            .lvRequired = row.lvRequired,
            .isAbandable = true,
            .isUsable = row.itemID != ItemGold,
            .isStackable = row.itemID == ItemGold,
            .price = row.price,
            .evolution = row.evolution};
}

// Finds the kind behind an owned item, giving null both for a null pointer and for an id outside
// the table. A non-null result therefore proves that owned was not null, and callers rely on this
// when they test only the record and then read item->var.
const TItemData* recordOf(const TsdItemData* owned)
{
    return owned ? CItemManager::getItemData(owned->itemID) : nullptr;
}
} // namespace

void CItemManager::initItem()
{
    // A filled table means an earlier call did the work. Appending again would double the rows and
    // could move them, leaving pointers from getItemData dangling.
    if (!s_itemDatas.empty())
        return;
    for (const ItemRow& row : ITEMS)
        s_itemDatas.push_back(record(row));
}

const TItemData* CItemManager::getItemData(ItemID id)
{
    // The sign is tested before the cast, because a negative id would turn into a huge size_t.
    // NoItem equals the row count, so it fails the second test and gives null like any unknown id;
    // callers can pass it without a check of their own.
    if (id < 0 || static_cast<size_t>(id) >= s_itemDatas.size())
        return nullptr;
    return &s_itemDatas[static_cast<size_t>(id)];
}

// Gives the live table, not a copy; it is empty before initItem.
const std::vector<TItemData>& CItemManager::getItemDatas() { return s_itemDatas; }

// The new item starts at var 1, which is shown as +0 and has the plain stats and price of its
// kind.
TsdItemData CItemManager::getNewSdItemData(ItemID id)
{
    // Uid 0 goes with the empty record. Real items do not get it while the counter starts at 0 or
    // above, because the counter is raised before use.
    if (!getItemData(id))
        return TsdItemData(0, NoItem, 1, 0);
    // The increment comes first: with s_lastItemUID at 0 the first item gets uid 1, and the
    // counter then equals the uid just given, which is the value to be saved.
    return TsdItemData(++s_lastItemUID, id, 1, 0);
}

// An unknown id gives ItemTypeNone, which getItemSlot passes on to the conversion and
// isEvolutionable rejects.
ItemType CItemManager::getItemType(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->type : ItemTypeNone;
}

ItemSlot CItemManager::getItemSlot(ItemID id) { return convertItemTypeToSlot(getItemType(id)); }

// The stats of the kind alone, without regard to enchanting; getStatWithEnchant is the one to use
// for an owned item.
TStat CItemManager::getItemStat(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->stat : TStat::ZERO;
}

TStat CItemManager::getStatWithEnchant(const TsdItemData* item)
{
    const TItemData* data = recordOf(item);
    // var counts from 1, so var − 1 is the number of enchant steps. A thin magma sword at var 7
    // has six steps: strength 27 + 3 × 6 = 45 and fire 15 + 3 × 6 = 33. At var 1 the enchant part
    // is multiplied by 0 and the base stats remain.
    return data ? data->stat + data->enchantStat * (item->var - 1) : TStat::ZERO;
}

int CItemManager::getLvRequired(ItemID id)
{
    const TItemData* data = getItemData(id);
    // The fallback of 1 matches the default in ItemRow, so an unknown id asks for no more than an
    // ordinary starting item.
    return data ? data->lvRequired : 1;
}

// Takes the var before the attempt, not the one it would lead to. An item shown as +5 has var 6,
// so its next enchant costs 100 and succeeds half the time.
TEnchantData CItemManager::getEnchantData(int var)
{
    switch (var) {
    case 6: return {100, 0.5f};
    case 7: return {1000, 0.5f};
    case 8: return {2000, 0.5f};
    case 9: return {3000, 0.25f};
    case 10: return {5000, 0.2f};
    case 11: return {110, 1.f};
    default: break;
    }
    // Tested after the switch, so this is the open upper end: from var 12 (+11) on, price and rate
    // stay at 10000 and 0.1 however high var goes.
    if (var >= 12)
        return {10000, 0.1f};
    // The price grows by 10 a step at a rate of 1: var 1 costs 10 and var 5 costs 50.
    return {10 * var, 1.f}; // +0 … +4, and the never-used values below 1
}

// Turns a plain number, which may be anything, into an id that can be looked up. The range is
// tested before the cast, so no ItemID is made from a number outside the table, and NoItem itself
// comes back as NoItem.
ItemID CItemManager::parseIntegerToItemID(int value)
{
    return value >= 0 && value < NoItem ? static_cast<ItemID>(value) : NoItem;
}

bool CItemManager::isAbandableItem(ItemID id)
{
    const TItemData* data = getItemData(id);
    // An unknown id counts as something that may be thrown away, whereas isUsableItem answers no
    // for the same id.
    return data ? data->isAbandable : true;
}

bool CItemManager::isUsableItem(ItemID id)
{
    const TItemData* data = getItemData(id);
    // Without a record there is nothing to use, so the answer is no.
    return data ? data->isUsable : false;
}

bool CItemManager::isSellableItem(ItemID id)
{
    const TItemData* data = getItemData(id);
    // A price of 0 is what blocks selling, and in the table only gold and the return stone have
    // it. An unknown id passes this test, although its sell price comes out as 0.
    return data ? data->price >= 1 : true;
}

int CItemManager::getBuyPriceWithVar(const TsdItemData* item)
{
    const TItemData* data = recordOf(item);
    // Multiplying by var makes an enchanted item dearer: a goblin's club of price 30 at var 4 (+3)
    // comes to 120. For gold var is the amount, but its price of 0 keeps the result at 0.
    return data ? data->price * item->var : 0;
}

// The same club at var 4 sells for 60. Every price in ITEMS is even, so the integer division loses
// nothing at present; an odd price with an odd var would be rounded down. Null and unknown items
// give 0.
int CItemManager::getSellPriceWithVar(const TsdItemData* item) { return getBuyPriceWithVar(item) / 2; }

// Grows in proportion to the level: class level 5 pays 100.
int CItemManager::getPriceOfUseReturnStoneByClassLv(int classLv) { return 20 * classLv; }

bool CItemManager::isEvolutionable(ItemID id)
{
    const ItemType type = getItemType(id);
    // The type tests keep ItemTypeOther kinds out even if a row were given an evolution, and
    // ItemTypeNone covers unknown ids. What remains is equipment, which passes only if its row
    // names a target.
    return type != ItemTypeOther && type != ItemTypeNone && getEvolutionNewItemCreating(id) != NoItem;
}

bool CItemManager::isEvolutionable(const TsdItemData* item)
{
    // The null test must stay first, since the other two read through item. A thin magma sword at
    // var 6 (+5) is refused and at var 7 (+6) it passes.
    return item && isEvolutionable(item->itemID) && item->var > 6;
}

// NoItem stands for both an unknown id and a kind without a target, so callers cannot tell the two
// apart from the result.
ItemID CItemManager::getEvolutionNewItemCreating(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->evolution : NoItem;
}

int CItemManager::getEvolutionPrice(ItemID id)
{
    // Two lookups in a row: the id leads to its target, and the target to its record. With no
    // target the second lookup gets NoItem and returns null, which ends in a price of 0. For the
    // thin magma sword the price is that of the thick one, 100000, and the var of the item being
    // evolved plays no part.
    const TItemData* target = getItemData(getEvolutionNewItemCreating(id));
    return target ? target->price : 0;
}

// What var means depends on the kind: an enchant level counted from 1 for equipment, an amount for
// gold. The order of the tests below decides which reading applies.
std::string CItemManager::getNameWithVar(ItemID id, int var)
{
    const TItemData* data = getItemData(id);
    if (!data)
        return " ";
    const std::string name = CSettings::Loc(data->nameEN, data->nameKR);
    // The shown level is one less than var, in line with the steps counted by getStatWithEnchant,
    // so a new sword with var 1 reads "Sword +0".
    if (isEquipableItemType(data->type))
        return name + " +" + std::to_string(var - 1);
    // Gold is also a stackable ItemTypeOther kind, so it has to be caught before the next test to
    // get its amount in front of the name, as in "1,500 gold".
    if (id == ItemGold)
        return to_comma_string(var) + " " + name;
    if (data->type == ItemTypeOther && data->isStackable && var > 1)
        return name + " " + std::to_string(var) + CSettings::Loc("ea", "개");
    // Reached by the return stone, for instance, whose name is shown without a number.
    return name;
}

std::string CItemManager::getNameWithVar(const TsdItemData* item)
{
    // Null gives the same single space as an unknown id.
    return item ? getNameWithVar(item->itemID, item->var) : " ";
}

// --- items lying on the map -------------------------------------------------------------------

std::vector<DropedItemSprite*> CItemManager::s_dropedItems;

// New sprites go to the end, and getDropedItemSpriteInRect depends on that order. Only the pointer
// is kept, so a sprite that leaves the scene must also leave this list.
void CItemManager::addDropedItemSprite(DropedItemSprite* sprite)
{
    if (sprite)
        s_dropedItems.push_back(sprite);
}

void CItemManager::removeDropedItemSprite(DropedItemSprite* sprite)
{
    // The search compares addresses only and never reads through sprite, so null or a sprite
    // already taken off the list simply ends in the early return.
    const auto it = std::find(s_dropedItems.begin(), s_dropedItems.end(), sprite);
    if (it == s_dropedItems.end())
        return;
    // The entry goes first, because the scene graph owns the sprite and removeFromParent may
    // destroy it. Done the other way round, the list could hold a dead pointer for a moment.
    s_dropedItems.erase(it);
    sprite->removeFromParent(true);
}

DropedItemSprite* CItemManager::getDropedItemSpriteInRect(const eng::Rect& rect)
{
    // Walks from the newest to the oldest, so where several items overlap the rectangle, the one
    // dropped last is returned. The sprite stays on the list until removeDropedItemSprite is
    // called for it.
    for (auto it = s_dropedItems.rbegin(); it != s_dropedItems.rend(); ++it) {
        if ((*it)->getBoundingBox().intersectsRect(rect))
            return *it;
    }
    return nullptr;
}

void CItemManager::removeAllDropedItemSprite()
{
    // Empties the shared list before touching a sprite and loops over a local copy. Should
    // removing a sprite lead back into the functions above, they would find an empty list and
    // could not upset this loop.
    const std::vector<DropedItemSprite*> sprites = std::exchange(s_dropedItems, {});
    for (DropedItemSprite* sprite : sprites)
        sprite->removeFromParent(true);
}
