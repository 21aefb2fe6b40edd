/*
 * Holds the item catalogue as a table indexed by item id, plus the list of item sprites lying on
 * the map. initItem fills the table and has to run first; until then lookups find no row and the
 * queries return their fallbacks. Questions about an id or an owned item go through getItemData,
 * and those on stats, prices and names combine the row with the owned item's `var`. That number
 * counts from 1: equipment shows it as an enchant level of var - 1, while gold uses it as the
 * amount. The sprite list is separate from the table and keeps the order in which sprites were
 * added.
 */
#include "catalogs/CItemManager.h"
#include "hud/DropedItemSprite.h"

#include <algorithm>
#include <utility>

#include "playerdata/CSettings.h"

// Filled once by initItem. Pointers returned by getItemData point into this vector, so adding or
// removing rows later could leave them dangling.
std::vector<TItemData> CItemManager::s_itemDatas;
// The last UID handed out. It is incremented before use, so starting from 0 the first new item
// gets 1, and 0 stays with the blank record returned for an unknown id.
int CItemManager::s_lastItemUID = 0;

namespace {
// Every row may be thrown away; gold alone stacks and cannot be used.
TItemData item(int id, const char* nameEN, const char* nameKR, const char* icon, int type,
               int lvRequired, int price, const TStat& stat, const TStat& enchantStat,
               int evolution)
{
    // Builds one catalogue row from plain literals. Type, id and evolution arrive as integers and
    // are cast without a check, so a mistyped number in the table goes through silently.
    TItemData data;
    // Rows give just the file name; "basicSword.png" becomes "Images/itemIcon/basicSword.png".
    data.icon = std::string("Images/itemIcon/") + icon;
    data.nameEN = nameEN;
    data.nameKR = nameKR;
    data.itemID = static_cast<ItemID>(id);
    data.type = static_cast<ItemType>(type);
    data.stat = stat;
    data.enchantStat = enchantStat;
    data.lvRequired = lvRequired;
    data.isAbandable = true;
    data.isUsable = id != ItemGold;
    data.isStackable = id == ItemGold;
    data.price = price;
    data.evolution = static_cast<ItemID>(evolution);
    return data;
}

// Finds the catalogue row behind an owned item. Both a null item and an id without a row give
// nullptr, so callers need a single test, and a non-null result proves that `owned` may be
// dereferenced.
const TItemData* recordOf(const TsdItemData* owned)
{
    return owned ? CItemManager::getItemData(owned->itemID) : nullptr;
}
} // namespace

void CItemManager::initItem()
{
    // A repeated call does nothing. Assigning the table again would invalidate the row pointers
    // already handed out by getItemData.
    if (!s_itemDatas.empty())
        return;
    // A row's position must equal its id, because getItemData uses the id as the index: ids run
    // from 0 to 70 without gaps. Append new rows at the end, since one inserted in the middle
    // would shift the lookups of all that follow. The last column names the row an item evolves
    // into; for example 23 leads to 57, and 53 to 55.
    s_itemDatas = {
        item(0, "gold", "골드", "gold.png", 7, 1, 0, TStat::ZERO, TStat::ZERO, NoItem),
        item(1, "Return stone", "귀환석", "returnStone.png", 7, 1, 0, TStat::ZERO, TStat::ZERO, NoItem),
        item(2, "Sword", "검", "basicSword.png", 0, 1, 10, TStat(1, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat::ZERO, NoItem),
        item(3, "Goblin's club", "고블린의 몽둥이", "goblinsClub.png", 0, 3, 30, TStat(3, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat(1, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(4, "Goblin's hat", "고블린의 모자", "goblinsHat.png", 1, 3, 30, TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(5, "Goblin's armer", "고블린의 갑옷", "goblinsArmer.png", 2, 3, 30, TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(6, "Goblin's shield", "고블린의 방패", "goblinsShield.png", 3, 3, 30, TStat(0, 1, 0, 0, 0, 0, 2, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(7, "Orc's Axe", "오크의 도끼", "orcsAxe.png", 0, 7, 50, TStat(6, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat(1, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(8, "Orc's helmet", "오크의 투구", "orcsHelmet.png", 1, 7, 50, TStat(0, 0, 0, 0, 0, 0, 2, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(9, "Orc's armer", "오크의 갑옷", "orcsArmer.png", 2, 7, 50, TStat(0, 0, 0, 0, 0, 0, 2, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(10, "Orc's shield", "오크의 방패", "orcsShield.png", 3, 7, 50, TStat(0, 2, 0, 0, 0, 0, 4, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(11, "Skeleton's sword", "스켈레톤의 검", "skeletonsSword.png", 0, 13, 200, TStat(10, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat(1, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(12, "Skeleton's helmet", "스켈레톤의 투구", "skeletonsHelmet.png", 1, 13, 200, TStat(0, 0, 0, 0, 0, 0, 3, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(13, "Skeleton's armer", "스켈레톤의 갑옷", "skeletonsArmer.png", 2, 13, 200, TStat(0, 0, 0, 0, 0, 0, 4, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(14, "Skeleton's shield", "스켈레톤의 방패", "skeletonsShield.png", 3, 13, 200, TStat(0, 3, 0, 0, 0, 0, 6, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(15, "Steel word", "강철검", "steelSword.png", 0, 18, 300, TStat(14, 0, 0, 1, 1, 1, 0, 0, 0, 0), TStat(1, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(16, "Steel helmet", "강철 투구", "steelHelmet.png", 1, 18, 300, TStat(0, 0, 0, 0, 0, 0, 4, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(17, "Steel armer", "강철 갑옷", "steelArmer.png", 2, 18, 300, TStat(0, 0, 0, 0, 0, 0, 6, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(18, "Steel shield", "강철 방패", "steelShield.png", 3, 18, 300, TStat(0, 4, 0, 0, 0, 0, 8, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(19, "Temple knight's sword", "신전기사의 검", "templeKnightSword.png", 0, 25, 700, TStat(18, 0, 0, 3, 3, 3, 0, 0, 0, 0), TStat(2, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(20, "Temple knight's helmet", "신전기사의 투구", "templeKnightHelmet.png", 1, 25, 700, TStat(0, 0, 2, 0, 0, 0, 5, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 2, 0, 0, 0), NoItem),
        item(21, "Temple knight's armer", "신전기사의 갑옷", "templeKnightArmer.png", 2, 25, 700, TStat(0, 0, 0, 0, 0, 0, 8, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 2, 0, 0, 0), NoItem),
        item(22, "Temple knight's shield", "신전기사의 방패", "templeKnightShield.png", 3, 25, 700, TStat(0, 6, 0, 1, 1, 1, 10, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 2, 0, 0, 0), NoItem),
        item(23, "Thin magma sword", "연한 마그마 검", "thinMagmaSword.png", 0, 28, 10000, TStat(27, 0, 0, 15, 0, 0, 0, 0, 0, 0), TStat(3, 0, 0, 3, 0, 0, 0, 0, 0, 0), 57),
        item(24, "Ring", "반지", "ring.png", 5, 1, 100, TStat(1, 1, 1, 1, 1, 1, 0, 0, 0, 0), TStat(0, 0, 0, 1, 1, 1, 0, 0, 0, 0), NoItem),
        item(25, "goldRing", "금 반지", "goldRing.png", 5, 1, 1000, TStat(3, 3, 3, 3, 3, 3, 0, 0, 0, 0), TStat(0, 0, 0, 1, 1, 1, 0, 0, 0, 0), NoItem),
        item(26, "Sapphire Ring", "사파이어 반지", "sapphireRing.png", 5, 1, 1000, TStat(0, 0, 0, 0, 10, 0, 0, 0, 0, 0), TStat(0, 0, 0, 0, 3, 0, 0, 0, 0, 0), 65),
        item(27, "Ruby Ring", "루비 반지", "rubyRing.png", 5, 1, 1000, TStat(0, 0, 0, 10, 0, 0, 0, 0, 0, 0), TStat(0, 0, 0, 3, 0, 0, 0, 0, 0, 0), 66),
        item(28, "Emerald Ring", "에메랄드 반지", "emeraldRing.png", 5, 1, 1000, TStat(0, 0, 0, 0, 0, 10, 0, 0, 0, 0), TStat(0, 0, 0, 0, 0, 3, 0, 0, 0, 0), 67),
        item(29, "Ring of strength", "힘의 반지", "strengthRing.png", 5, 1, 1000, TStat(7, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat(2, 0, 0, 0, 0, 0, 0, 0, 0, 0), 68),
        item(30, "Born ring", "뼈 반지", "bornRing.png", 5, 1, 2000, TStat(5, 3, 3, 0, 0, 0, 2, 0, 0, 0), TStat(2, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(31, "Necklace", "목걸이", "necklace.png", 4, 1, 100, TStat(1, 1, 1, 1, 1, 1, 0, 0, 0, 0), TStat(0, 1, 1, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(32, "Gold necklace", "금 목걸이", "goldNecklace.png", 4, 1, 1000, TStat(3, 3, 3, 3, 3, 3, 0, 0, 0, 0), TStat(0, 1, 1, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(33, "Necklace of traveler", "여행자의 목걸이", "recoverNecklace.png", 4, 1, 1000, TStat(0, 0, 0, 0, 0, 0, 0, 2, 0, 1), TStat::ZERO, NoItem),
        item(34, "Necklace of explorers", "탐험가의 목걸이", "recoverNecklace2.png", 4, 1, 2000, TStat(0, 0, 0, 0, 0, 0, 0, 4, 0, 2), TStat::ZERO, NoItem),
        item(35, "Charm", "참", "charm.png", 6, 1, 100, TStat(1, 1, 1, 1, 1, 1, 0, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(36, "Clover charm", "클로버 참", "cloverCharm.png", 6, 1, 1000, TStat(2, 2, 2, 2, 2, 2, 2, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(37, "Lycan's claw", "라이칸의 크로우", "lycansClaw.png", 0, 26, 400, TStat(24, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat(1, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(38, "Lycan's helmet", "라이칸의 투구", "lycansHelmet.png", 1, 26, 400, TStat(0, 0, 0, 0, 0, 0, 9, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(39, "Lycan's armer", "라이칸의 갑옷", "lycansArmer.png", 2, 26, 400, TStat(0, 0, 0, 0, 0, 0, 12, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(40, "Lycan's shield", "라이칸의 방패", "lycansShield.png", 3, 26, 400, TStat(0, 8, 0, 0, 0, 0, 15, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(41, "Golem's hammer", "골렘의 망치", "golemsHammer.png", 0, 32, 1000, TStat(32, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat(1, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(42, "Golem's helmet", "골렘의 투구", "golemsHelmet.png", 1, 32, 1000, TStat(0, 0, 0, 0, 0, 0, 14, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(43, "Golem's armer", "골렘의 갑옷", "golemsArmer.png", 2, 32, 1000, TStat(0, 0, 0, 0, 0, 0, 18, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(44, "Golem's shield", "골렘의 방패", "golemsShield.png", 3, 32, 1000, TStat(0, 10, 0, 0, 0, 0, 20, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(45, "Orc zombie's axe", "오크 좀비의 도끼", "orcZombieAxe.png", 0, 40, 1500, TStat(40, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat(1, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(46, "Orc zombie's helmet", "오크 좀비의 투구", "orcZombieHelmet.png", 1, 40, 1500, TStat(0, 0, 0, 0, 0, 0, 19, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(47, "Orc zombie's armer", "오크 좀비의 갑옷", "orcZombieArmer.png", 2, 40, 1500, TStat(0, 0, 0, 0, 0, 0, 24, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(48, "Orc zombie's shield", "오크 좀비의 방패", "orcZombieShield.png", 3, 40, 1500, TStat(0, 12, 0, 0, 0, 0, 27, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), NoItem),
        item(49, "Platinum sword", "백금 검", "platinumSword.png", 0, 40, 2000, TStat(55, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat(2, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(50, "Platinum helmet", "백금 투구", "platinumHelmet.png", 1, 40, 2000, TStat(0, 0, 0, 0, 0, 0, 30, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 2, 0, 0, 0), NoItem),
        item(51, "Platinum armer", "백금 갑옷", "platinumArmer.png", 2, 40, 2000, TStat(0, 0, 0, 0, 0, 0, 35, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 2, 0, 0, 0), NoItem),
        item(52, "Platinum shield", "백금 방패", "platinumShield.png", 3, 40, 2000, TStat(0, 15, 0, 0, 0, 0, 38, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 2, 0, 0, 0), NoItem),
        item(53, "Wizard's hat", "마법사의 모자", "wizardHat.png", 1, 35, 3000, TStat(0, 0, 10, 10, 10, 10, 10, 0, 0, 1), TStat(0, 0, 1, 0, 0, 0, 1, 0, 0, 0), 55),
        item(54, "Wizard's robe", "마법사의 로브", "wizardRobe.png", 2, 35, 3000, TStat(0, 0, 10, 10, 10, 10, 12, 0, 0, 1), TStat(0, 0, 1, 0, 0, 0, 1, 0, 0, 0), 56),
        item(55, "Archmage's hat", "대마법사의 모자", "archmageHat.png", 1, 45, 7000, TStat(0, 0, 20, 20, 20, 20, 16, 0, 0, 2), TStat(0, 0, 1, 1, 1, 1, 1, 0, 0, 0), NoItem),
        item(56, "Archmage's robe", "대마법사의 로브", "archmageRobe.png", 2, 45, 7000, TStat(0, 0, 20, 20, 20, 20, 18, 0, 0, 2), TStat(0, 0, 1, 1, 1, 1, 1, 0, 0, 0), NoItem),
        item(57, "Thick magma sword", "진한 마그마 검", "thickMagmaSword.png", 0, 28, 100000, TStat(70, 0, 0, 70, 0, 0, 0, 0, 0, 0), TStat(10, 0, 0, 10, 0, 0, 0, 0, 0, 0), NoItem),
        item(58, "Cool ice sword", "시원한 얼음 검", "coolIceSword.png", 0, 28, 10000, TStat(27, 0, 0, 0, 15, 0, 0, 0, 0, 0), TStat(3, 0, 0, 0, 3, 0, 0, 0, 0, 0), 59),
        item(59, "Cold ice sword", "차가운 얼음 검", "coldIceSword.png", 0, 28, 100000, TStat(70, 0, 0, 0, 70, 0, 0, 0, 0, 0), TStat(10, 0, 0, 0, 10, 0, 0, 0, 0, 0), NoItem),
        item(60, "Breeze staff", "산들 바람 지팡이", "breezeStaff.png", 0, 28, 10000, TStat(27, 0, 0, 0, 0, 15, 0, 0, 0, 0), TStat(3, 0, 0, 0, 0, 3, 0, 0, 0, 0), 61),
        item(61, "Tornado staff", "폭풍 지팡이", "tornadoStaff.png", 0, 28, 100000, TStat(70, 0, 0, 0, 0, 70, 0, 0, 0, 0), TStat(10, 0, 0, 0, 0, 10, 0, 0, 0, 0), NoItem),
        item(62, "Vampire's claw", "뱀파이어의 크로우", "vampireClaw.png", 0, 50, 10000, TStat(50, 0, 0, 0, 0, 0, 0, 0, 10, 0), TStat(2, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(63, "Vampire's ring", "뱀파이어의 반지", "vampireRing.png", 5, 50, 10000, TStat(5, 0, 0, 0, 0, 0, 0, 0, 5, 0), TStat(1, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(64, "Vampire's Necklce", "뱀파이어의 목걸이", "vampireNecklace.png", 4, 50, 10000, TStat(0, 0, 0, 0, 0, 0, 0, 0, 10, 0), TStat::ZERO, NoItem),
        item(65, "Luxury sapphire ring", "고급 사파이어 반지", "luxurySapphireRing.png", 5, 1, 20000, TStat(0, 0, 0, 0, 40, 0, 0, 0, 0, 0), TStat(0, 0, 0, 0, 3, 0, 0, 0, 0, 0), NoItem),
        item(66, "Luxury ruby ring", "고급 루비 반지", "luxuryRubyRing.png", 5, 1, 20000, TStat(0, 0, 0, 40, 0, 0, 0, 0, 0, 0), TStat(0, 0, 0, 3, 0, 0, 0, 0, 0, 0), NoItem),
        item(67, "Luxury emerald ring", "고급 에메랄드 반지", "luxuryEmeraldRing.png", 5, 1, 20000, TStat(0, 0, 0, 0, 0, 40, 0, 0, 0, 0), TStat(0, 0, 0, 0, 0, 3, 0, 0, 0, 0), NoItem),
        item(68, "Force ring", "박력의 반지", "forceRing.png", 5, 1, 20000, TStat(27, 0, 0, 0, 0, 0, 0, 0, 0, 0), TStat(2, 0, 0, 0, 0, 0, 0, 0, 0, 0), NoItem),
        item(69, "Recover necklace", "회복의 목걸이", "recoverNecklace3.png", 4, 1, 3000, TStat(0, 0, 0, 0, 0, 0, 0, 10, 0, 2), TStat::ZERO, NoItem),
        item(70, "Holy recover necklace", "축복받은 회복의 목걸이", "recoverNecklace4.png", 4, 1, 5000, TStat(0, 0, 0, 0, 0, 0, 0, 14, 0, 2), TStat::ZERO, NoItem),
    };
}

// Returns a pointer into the table, not a copy; the table keeps ownership. Callers must handle
// nullptr, which they get for an id outside the table and for any id before initItem has run.
const TItemData* CItemManager::getItemData(ItemID id)
{
    // The sign is tested before the cast to an unsigned index. With the 71 rows loaded, 70 is the
    // last id accepted and 71 gives nullptr.
    if (id < 0 || static_cast<size_t>(id) >= s_itemDatas.size())
        return nullptr;
    return &s_itemDatas[static_cast<size_t>(id)];
}

const std::vector<TItemData>& CItemManager::getItemDatas() { return s_itemDatas; }

TsdItemData CItemManager::getNewSdItemData(ItemID id)
{
    // An id without a row yields a blank record with UID 0 and NoItem, and the counter does not
    // move, so failed requests use up no UID.
    if (!getItemData(id))
        return TsdItemData(0, NoItem, 1, 0);
    return TsdItemData(++s_lastItemUID, id, 1, 0);
}

// ItemTypeNone stands for an id without a row. getItemSlot passes it on to the slot conversion,
// and isEvolutionable relies on it to reject such ids.
ItemType CItemManager::getItemType(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->type : ItemTypeNone;
}

ItemSlot CItemManager::getItemSlot(ItemID id) { return convertItemTypeToSlot(getItemType(id)); }

// Gives the base stat of the row alone; getStatWithEnchant adds what enchanting contributes.
TStat CItemManager::getItemStat(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->stat : TStat::ZERO;
}

TStat CItemManager::getStatWithEnchant(const TsdItemData* item)
{
    const TItemData* data = recordOf(item);
    // At var 1 the enchant part is multiplied by 0, leaving the base stat. A Goblin's club (id 3)
    // at var 4 has a first component of 3 + 1 * 3 = 6. Reading item->var is valid here because
    // recordOf found a row, which it cannot do for a null item.
    return data ? data->stat + data->enchantStat * (item->var - 1) : TStat::ZERO;
}

// An id without a row falls back to 1, the lowest level used in the table.
int CItemManager::getLvRequired(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->lvRequired : 1;
}

// Maps the current var to a pair of numbers. Low values follow a formula, the cases listed below
// override it one by one, and everything from 12 up shares a single pair.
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
    // Tested after the switch, so it must stay ahead of the formula below, which would otherwise
    // take the high values too: var 15 gives {10000, 0.1f}, not {150, 1.f}.
    if (var >= 12)
        return {10000, 0.1f};
    // For example var 3, displayed as +2, gives {30, 1.f}.
    return {10 * var, 1.f}; // +0 … +4, and the never-used values below 1
}

// Checks a raw integer before it becomes an ItemID: negative values and those from NoItem up turn
// into NoItem. The test compares with the enum and not with the table, so it also works before
// initItem.
ItemID CItemManager::parseIntegerToItemID(int value)
{
    return value >= 0 && value < NoItem ? static_cast<ItemID>(value) : NoItem;
}

// An id without a row counts as disposable here, whereas isUsableItem answers false for it.
bool CItemManager::isAbandableItem(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->isAbandable : true;
}

bool CItemManager::isUsableItem(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->isUsable : false;
}

// A price of 0 marks an item that cannot be sold; in the table these are gold and the return
// stone. An id without a row answers true.
bool CItemManager::isSellableItem(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->price >= 1 : true;
}

// The price grows linearly with var: a Goblin's club costs 30 at var 1 and 30 * 4 = 120 at var 4.
// A null item or an id without a row costs 0.
int CItemManager::getBuyPriceWithVar(const TsdItemData* item)
{
    const TItemData* data = recordOf(item);
    return data ? data->price * item->var : 0;
}

// Half the buying price, so the club worth 120 at var 4 sells for 60. The table's prices are all
// even, so the integer division loses nothing; an odd price would be rounded down.
int CItemManager::getSellPriceWithVar(const TsdItemData* item) { return getBuyPriceWithVar(item) / 2; }

// Depends on the class level alone, not on the price in the stone's table row, which is 0. Level
// 15 pays 300.
int CItemManager::getPriceOfUseReturnStoneByClassLv(int classLv) { return 20 * classLv; }

// Tells whether this kind of item has an evolution at all, whatever its enchant level: id 23 does,
// id 2 does not. The overload for an owned item adds the level condition.
bool CItemManager::isEvolutionable(ItemID id)
{
    const ItemType type = getItemType(id);
    return type != ItemTypeOther && type != ItemTypeNone && getEvolutionNewItemCreating(id) != NoItem;
}

bool CItemManager::isEvolutionable(const TsdItemData* item)
{
    // The null test has to come first, as both later operands dereference the item. The var must
    // be at least 7, which getNameWithVar displays as +6.
    return item && isEvolutionable(item->itemID) && item->var > 6;
}

// Gives the id of the item that results from evolving, or NoItem when the row has no evolution or
// the id has no row.
ItemID CItemManager::getEvolutionNewItemCreating(ItemID id)
{
    const TItemData* data = getItemData(id);
    return data ? data->evolution : NoItem;
}

int CItemManager::getEvolutionPrice(ItemID id)
{
    // The price is that of the resulting item, not of the one given up: evolving id 26 leads to id
    // 65 and costs 20000. An item without an evolution gives 0.
    const TItemData* target = getItemData(getEvolutionNewItemCreating(id));
    return target ? target->price : 0;
}

// Builds the display name by kind of item, with the first matching rule winning. An id without a
// row gives a single space, not an empty string.
std::string CItemManager::getNameWithVar(ItemID id, int var)
{
    const TItemData* data = getItemData(id);
    if (!data)
        return " ";
    const std::string name = CSettings::Loc(data->nameEN, data->nameKR);
    // Equipment shows its level counted from 0, so var 1 reads "+0" and a Goblin's club at var 4
    // reads "+3".
    if (isEquipableItemType(data->type))
        return name + " +" + std::to_string(var - 1);
    // Gold puts the amount before the name. It is handled ahead of the general stack rule because
    // its row is stackable as well.
    if (id == ItemGold)
        return to_comma_string(var) + " " + name;
    if (data->type == ItemTypeOther && data->isStackable && var > 1)
        return name + " " + std::to_string(var) + CSettings::Loc("ea", "개");
    return name;
}

// A null item gives the same single space as an unknown id.
std::string CItemManager::getNameWithVar(const TsdItemData* item)
{
    return item ? getNameWithVar(item->itemID, item->var) : " ";
}

// --- items lying on the map -------------------------------------------------------------------

std::vector<DropedItemSprite*> CItemManager::s_dropedItems;

// Registers a sprite that is already, or will be, placed in the scene by the caller; nothing here
// attaches it to a parent. Null is ignored, so the loops below can dereference entries freely. Add
// each sprite once, since removal erases a single entry.
void CItemManager::addDropedItemSprite(DropedItemSprite* sprite)
{
    if (sprite)
        s_dropedItems.push_back(sprite);
}

void CItemManager::removeDropedItemSprite(DropedItemSprite* sprite)
{
    const auto it = std::find(s_dropedItems.begin(), s_dropedItems.end(), sprite);
    // A sprite that is not registered is left alone, parent included. This also covers null, which
    // addDropedItemSprite does not let in, and a second removal of the same sprite.
    if (it == s_dropedItems.end())
        return;
    // The entry goes before the sprite is detached, so the list no longer points to it if
    // detaching ends its life.
    s_dropedItems.erase(it);
    sprite->removeFromParent(true);
}

DropedItemSprite* CItemManager::getDropedItemSpriteInRect(const eng::Rect& rect)
{
    // Searches from the newest entry back, so where several sprites overlap the rectangle the one
    // added last wins. The sprite found stays registered and in the scene; picking it up takes a
    // separate call to removeDropedItemSprite.
    for (auto it = s_dropedItems.rbegin(); it != s_dropedItems.rend(); ++it) {
        if ((*it)->getBoundingBox().intersectsRect(rect))
            return *it;
    }
    return nullptr;
}

void CItemManager::removeAllDropedItemSprite()
{
    // The list is emptied first and the loop runs over a local copy. If detaching a sprite led
    // back into removeDropedItemSprite, that call would find nothing and return, and the loop's
    // iterators would stay valid.
    const std::vector<DropedItemSprite*> sprites = std::exchange(s_dropedItems, {});
    for (DropedItemSprite* sprite : sprites)
        sprite->removeFromParent(true);
}
