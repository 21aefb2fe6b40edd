/*
 * Checks the item catalogue against fixed expectations: sample rows, fallbacks for unknown ids,
 * slots, new records, enchanting, prices, evolution and display names. The catalogue is static
 * state that is filled once for the suite, while its uid counter is reset before each fixture
 * test. Many functions exist in two forms, one taking an item id and one taking an owned record.
 * For equipment the record's var is one more than the enchant level shown to the player, so var 5
 * reads "+4".
 */
#include <gtest/gtest.h>

#include "catalogs/CItemManager.h"
#include "support/ScopedSettings.h"

namespace {

class CItemManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { CItemManager::initItem(); }
    // The counter is static and outlives a test, so without this reset the uids of one test would
    // depend on those run before it.
    void SetUp() override { CItemManager::setLastItemUID(0); }

    // The uid is fixed at 1 because a record with uid 0 is not valid. Only the item and var matter
    // to the functions tested with it.
    static TsdItemData owned(ItemID id, int var) { return TsdItemData(1, id, var, 0); }
    // Also makes ids the table does not hold, such as 71, which the fallback tests need.
    static ItemID id(int value) { return static_cast<ItemID>(value); }
};

struct ItemRow {
    int id;
    const char *nameEN, *nameKR, *icon;
    ItemType type;
    int lvRequired, price;
    TStat stat, enchantStat;
    // The id of the item this one turns into, or NoItem when it does not evolve: row 23 has 57.
    int evolution;
};

// Gold and the return stone, the plain sword, the first evolving item and its target, a
// ring that evolves, the necklace without enchant stat, and the last row.
const ItemRow ROWS[] = {
    {0, "gold", "골드", "Images/itemIcon/gold.png", ItemTypeOther, 1, 0, TStat::ZERO, TStat::ZERO, NoItem},
    {1, "Return stone", "귀환석", "Images/itemIcon/returnStone.png", ItemTypeOther, 1, 0, TStat::ZERO, TStat::ZERO, NoItem},
    {2, "Sword", "검", "Images/itemIcon/basicSword.png", ItemTypeWeapon, 1, 10, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, TStat::ZERO, NoItem},
    {23, "Thin magma sword", "연한 마그마 검", "Images/itemIcon/thinMagmaSword.png", ItemTypeWeapon, 28, 10000, {27, 0, 0, 15, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 3, 0, 0, 0, 0, 0, 0}, 57},
    {26, "Sapphire Ring", "사파이어 반지", "Images/itemIcon/sapphireRing.png", ItemTypeRing, 1, 1000, {0, 0, 0, 0, 10, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 3, 0, 0, 0, 0, 0}, 65},
    {53, "Wizard's hat", "마법사의 모자", "Images/itemIcon/wizardHat.png", ItemTypeHelmet, 35, 3000, {0, 0, 10, 10, 10, 10, 10, 0, 0, 1}, {0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 55},
    {57, "Thick magma sword", "진한 마그마 검", "Images/itemIcon/thickMagmaSword.png", ItemTypeWeapon, 28, 100000, {70, 0, 0, 70, 0, 0, 0, 0, 0, 0}, {10, 0, 0, 10, 0, 0, 0, 0, 0, 0}, NoItem},
    {64, "Vampire's Necklce", "뱀파이어의 목걸이", "Images/itemIcon/vampireNecklace.png", ItemTypeNecklace, 50, 10000, {0, 0, 0, 0, 0, 0, 0, 0, 10, 0}, TStat::ZERO, NoItem},
    {70, "Holy recover necklace", "축복받은 회복의 목걸이", "Images/itemIcon/recoverNecklace4.png", ItemTypeNecklace, 1, 5000, {0, 0, 0, 0, 0, 0, 0, 14, 0, 2}, TStat::ZERO, NoItem},
};

TEST_F(CItemManagerTest, RowsFieldByField)
{
    // The ids run from 0 to 70, so 70 is the last valid one and 71 the first invalid one in the
    // tests below.
    ASSERT_EQ(CItemManager::getItemDatas().size(), 71u);
    for (const ItemRow& row : ROWS) {
        SCOPED_TRACE(row.nameEN);
        const TItemData* d = CItemManager::getItemData(id(row.id));
        ASSERT_NE(d, nullptr);
        // Shows that the lookup returned the row carrying the requested id, and not merely some
        // row.
        EXPECT_EQ(d->itemID, row.id);
        EXPECT_EQ(d->nameEN, row.nameEN);
        EXPECT_EQ(d->nameKR, row.nameKR);
        EXPECT_EQ(d->icon, row.icon);
        EXPECT_EQ(d->type, row.type);
        EXPECT_EQ(d->lvRequired, row.lvRequired);
        EXPECT_EQ(d->price, row.price);
        EXPECT_EQ(d->stat, row.stat);
        EXPECT_EQ(d->enchantStat, row.enchantStat);
        EXPECT_EQ(d->evolution, row.evolution);
        // These three flags have no column in ItemRow, because in the sampled rows they follow
        // from one rule: all can be abandoned, and only gold is stackable and not usable.
        EXPECT_TRUE(d->isAbandable);
        EXPECT_EQ(d->isUsable, row.id != ItemGold);
        EXPECT_EQ(d->isStackable, row.id == ItemGold);
    }
}

TEST_F(CItemManagerTest, LookupsOutsideTheTableUseTheirFallbacks)
{
    // -1 and 71 lie directly outside the table, -5 and 200 further off.
    for (int bad : {-5, -1, 71, 200}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(CItemManager::getItemData(id(bad)), nullptr);
        EXPECT_EQ(CItemManager::parseIntegerToItemID(bad), NoItem);
        EXPECT_EQ(CItemManager::getItemType(id(bad)), ItemTypeNone);
        EXPECT_EQ(CItemManager::getItemSlot(id(bad)), ItemSlotNone);
        EXPECT_EQ(CItemManager::getItemStat(id(bad)), TStat::ZERO);
        // The fallbacks are not all zero or false: an unknown item requires level 1 and counts as
        // abandable and sellable, though not as usable or evolutionable.
        EXPECT_EQ(CItemManager::getLvRequired(id(bad)), 1);
        EXPECT_TRUE(CItemManager::isAbandableItem(id(bad)));
        EXPECT_FALSE(CItemManager::isUsableItem(id(bad)));
        EXPECT_TRUE(CItemManager::isSellableItem(id(bad)));
        EXPECT_FALSE(CItemManager::isEvolutionable(id(bad)));
        EXPECT_EQ(CItemManager::getEvolutionNewItemCreating(id(bad)), NoItem);
        EXPECT_EQ(CItemManager::getEvolutionPrice(id(bad)), 0);
    }
    EXPECT_EQ(CItemManager::parseIntegerToItemID(0), ItemGold);
    EXPECT_EQ(CItemManager::parseIntegerToItemID(70), 70);

    // A record with a usable var but no known item: the var alone must not produce a stat or a
    // price.
    const TsdItemData unknown = owned(NoItem, 5);
    EXPECT_EQ(CItemManager::getStatWithEnchant(&unknown), TStat::ZERO);
    EXPECT_EQ(CItemManager::getBuyPriceWithVar(&unknown), 0);
    EXPECT_EQ(CItemManager::getStatWithEnchant(nullptr), TStat::ZERO);
    EXPECT_EQ(CItemManager::getSellPriceWithVar(nullptr), 0);
    // The cast names the overload that takes a record, as opposed to the one that takes an id.
    EXPECT_FALSE(CItemManager::isEvolutionable(static_cast<const TsdItemData*>(nullptr)));
}

TEST_F(CItemManagerTest, TypesAndSlots)
{
    // Two rings can be worn, but the id alone cannot tell which place is meant, so the answer is
    // the first one.
    EXPECT_EQ(CItemManager::getItemSlot(id(26)), ItemSlotRing); // never the second ring slot
    EXPECT_EQ(CItemManager::getItemSlot(id(35)), ItemSlotCharm);
    EXPECT_EQ(CItemManager::getItemSlot(ItemGold), ItemSlotNone);
    EXPECT_EQ(CItemManager::getItemSlot(ItemReturnStone), ItemSlotNone);
    // The equipable types form one unbroken range from 0 to 6; the values next to it on both sides
    // are tested as refused.
    for (int t = 0; t <= 6; ++t)
        EXPECT_TRUE(isEquipableItemType(t)) << t;
    for (int t : {-1, 7, 8, 9})
        EXPECT_FALSE(isEquipableItemType(t)) << t;
    EXPECT_EQ(convertItemTypeToSlot(-1), ItemSlotNone);
    EXPECT_EQ(convertItemTypeToSlot(ItemTypeShield), ItemSlotShield);
}

TEST_F(CItemManagerTest, NewOwnedRecordsTakeTheNextUid)
{
    // The counter holds the last uid given out, so the next record gets 41 + 1 = 42.
    CItemManager::setLastItemUID(41);
    const TsdItemData first = CItemManager::getNewSdItemData(id(3));
    EXPECT_EQ(first.uid, 42);
    EXPECT_EQ(first.itemID, 3);
    // A new record starts at var 1, which is shown as "+0" on equipment.
    EXPECT_EQ(first.var, 1);
    EXPECT_EQ(first.order, 0);
    EXPECT_TRUE(first.isValid());

    const TsdItemData none = CItemManager::getNewSdItemData(NoItem);
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.uid, 0);
    EXPECT_EQ(none.itemID, NoItem);
    EXPECT_EQ(CItemManager::getLastItemUID(), 42); // no uid used up for nothing

    // Follows directly on 42, which confirms that the refused request in between left no gap.
    EXPECT_EQ(CItemManager::getNewSdItemData(ItemGold).uid, 43);
}

TEST_F(CItemManagerTest, EnchantedStats)
{
    const TsdItemData club4 = owned(id(3), 5);
    EXPECT_EQ(CItemManager::getStatWithEnchant(&club4), TStat(7, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    // The stat is the base plus the enchant stat times var - 1. Here var 11 gives 10 steps: the
    // third and seventh values grow from 10 to 10 + 10 * 1 = 20, and the others stay as they are.
    const TsdItemData hat = owned(id(53), 11);
    EXPECT_EQ(CItemManager::getStatWithEnchant(&hat), TStat(0, 0, 20, 10, 10, 10, 20, 0, 0, 1));
    // At var 1 there are 0 steps, so the plain item stat must come back.
    const TsdItemData fresh = owned(id(64), 1);
    EXPECT_EQ(CItemManager::getStatWithEnchant(&fresh), CItemManager::getItemStat(id(64)));
}

TEST_F(CItemManagerTest, EnchantTable)
{
    struct Case {
        int var, price;
        float rate;
    };
    // The samples from 1 to 5 cost var * 10 and always succeed, and so do 0 and -2, which gives
    // -20. From 6 to 10 each var has its own price and rate. 11 is expected to follow the linear
    // rule again with 11 * 10 = 110, and 12 and 40 share one flat entry.
    const Case cases[] = {{1, 10, 1.f},     {3, 30, 1.f},     {5, 50, 1.f},     {6, 100, 0.5f},
                          {7, 1000, 0.5f},  {8, 2000, 0.5f},  {9, 3000, 0.25f}, {10, 5000, 0.2f},
                          {11, 110, 1.f},   {12, 10000, 0.1f}, {40, 10000, 0.1f}, {0, 0, 1.f},
                          {-2, -20, 1.f}};
    for (const Case& c : cases) {
        const TEnchantData e = CItemManager::getEnchantData(c.var);
        EXPECT_EQ(e.price, c.price) << "var " << c.var;
        EXPECT_FLOAT_EQ(e.successRate, c.rate) << "var " << c.var;
    }
}

TEST_F(CItemManagerTest, PricesAndSelling)
{
    // Buying multiplies the item's price by var, and selling pays half: 100 * 3 = 300 and 300 / 2
    // = 150. The sword below gives 10 * 2 / 2 = 10.
    const TsdItemData ring3 = owned(id(24), 3);
    EXPECT_EQ(CItemManager::getBuyPriceWithVar(&ring3), 300);
    EXPECT_EQ(CItemManager::getSellPriceWithVar(&ring3), 150);
    const TsdItemData sword2 = owned(id(2), 2);
    EXPECT_EQ(CItemManager::getSellPriceWithVar(&sword2), 10);
    const TsdItemData ring1 = owned(id(24), 1);
    EXPECT_EQ(CItemManager::getSellPriceWithVar(&ring1), 50);

    EXPECT_FALSE(CItemManager::isSellableItem(ItemGold));
    EXPECT_FALSE(CItemManager::isSellableItem(ItemReturnStone));
    EXPECT_TRUE(CItemManager::isSellableItem(id(2)));
    // 37 * 20 = 740, so the cost of a return grows with the class level.
    EXPECT_EQ(CItemManager::getPriceOfUseReturnStoneByClassLv(37), 740);
}

TEST_F(CItemManagerTest, EvolutionNeedsATargetAndVarAboveSix)
{
    // 6 and 7 are the two sides of the limit; the player sees them as +5 and +6.
    const TsdItemData magma6 = owned(id(23), 6);
    const TsdItemData magma7 = owned(id(23), 7);
    EXPECT_FALSE(CItemManager::isEvolutionable(&magma6));
    EXPECT_TRUE(CItemManager::isEvolutionable(&magma7));
    EXPECT_EQ(CItemManager::getEvolutionNewItemCreating(id(23)), 57);
    // The expected 100000 is the price in row 57, the target, not the 10000 of row 23 itself.
    EXPECT_EQ(CItemManager::getEvolutionPrice(id(23)), 100000);

    // With var 11 the limit is passed, so only the missing target can be what refuses it.
    const TsdItemData thick11 = owned(id(57), 11);
    EXPECT_FALSE(CItemManager::isEvolutionable(&thick11)); // the target itself goes no further
    EXPECT_EQ(CItemManager::getEvolutionPrice(id(57)), 0);

    struct Case {
        int from, to;
    };
    for (const Case& c : {Case{26, 65}, Case{27, 66}, Case{28, 67}, Case{29, 68}, Case{53, 55},
                          Case{54, 56}, Case{58, 59}, Case{60, 61}}) {
        // The form taking an id knows no var and answers only whether the item has a target at
        // all.
        EXPECT_TRUE(CItemManager::isEvolutionable(id(c.from))) << c.from;
        EXPECT_EQ(CItemManager::getEvolutionNewItemCreating(id(c.from)), c.to) << c.from;
    }
    EXPECT_FALSE(CItemManager::isEvolutionable(ItemGold));
}

TEST_F(CItemManagerTest, DisplayNamesInEnglish)
{
    // The settings object must be a named local: a temporary would be destroyed before the first
    // check ran.
    const ScopedSettings settings(English);
    struct Case {
        int id, var;
        const char* name;
    };
    // What var means depends on the item. Equipment shows var - 1, gold shows var as an amount
    // with commas between thousands, and the return stone ignores it. An id outside the table
    // gives a single space, not an empty string.
    for (const Case& c : {Case{2, 1, "Sword +0"}, Case{3, 5, "Goblin's club +4"},
                          Case{57, 11, "Thick magma sword +10"}, Case{0, 1234567, "1,234,567 gold"},
                          Case{0, 999, "999 gold"}, Case{0, 1500, "1,500 gold"},
                          Case{1, 1, "Return stone"}, Case{1, 3, "Return stone"},
                          Case{71, 1, " "}, Case{-1, 1, " "}})
        EXPECT_EQ(CItemManager::getNameWithVar(id(c.id), c.var), c.name) << c.id << " var " << c.var;

    const TsdItemData club = owned(id(3), 5);
    EXPECT_EQ(CItemManager::getNameWithVar(&club), "Goblin's club +4");
    EXPECT_EQ(CItemManager::getNameWithVar(nullptr), " ");
}

TEST_F(CItemManagerTest, DisplayNamesInKorean)
{
    const ScopedSettings settings(Korean);
    EXPECT_EQ(CItemManager::getNameWithVar(id(3), 5), "고블린의 몽둥이 +4");
    // Gold is grouped with commas here as well, and the amount still comes before the name.
    EXPECT_EQ(CItemManager::getNameWithVar(ItemGold, 100000), "100,000 골드");
    EXPECT_EQ(CItemManager::getNameWithVar(ItemReturnStone, 1), "귀환석");
}

TEST(TsdItemDataTest, ValidityAndIdentity)
{
    EXPECT_FALSE(TsdItemData().isValid());
    EXPECT_TRUE(TsdItemData(5, ItemGold, 1, 0).isValid());
    // From here each line spoils one field of the valid record above: the uid, the item, then var.
    EXPECT_FALSE(TsdItemData(0, ItemGold, 1, 0).isValid());
    EXPECT_FALSE(TsdItemData(5, NoItem, 1, 0).isValid());
    EXPECT_FALSE(TsdItemData(5, ItemGold, 0, 0).isValid());
    // Equality looks at the uid alone: item, var and order all differ here, and the records still
    // count as equal.
    EXPECT_EQ(TsdItemData(5, ItemGold, 1, 0), TsdItemData(5, static_cast<ItemID>(2), 9, 3));
    EXPECT_FALSE(TsdItemData(5, ItemGold, 1, 0) == TsdItemData(6, ItemGold, 1, 0));
}

} // namespace
