/*
 * Exercises the player's inventory against the real item catalog and an in-memory key-value store:
 * adding, buying, selling, wearing, enchanting and evolving items, listing them, and saving and
 * loading. The fixture resets the state that tests share outside the inventory, namely the save
 * slot, the last item uid and the popup, since results are read back from all three. The tests up
 * to saving work on the inventory alone. The later ones write raw keys into a store, load from it,
 * and compare both the surviving items and the warnings logged. Many tests are tables whose rows
 * must start from a cleared state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "catalogs/CItemManager.h"
#include "core/GameRandom.h"
#include "menus/CPopupManager.h"
#include "playerdata/CItemInventory.h"
#include "playerdata/SAVE_KEY.h"
#include "support/LogCapture.h"
#include "support/ScopedSettings.h"

namespace {

// Expected prices, stat sums, slots and names in the tests rest on the catalog's entries for these
// ids, so a change to one of those entries can break a table here.
constexpr ItemID SWORD = static_cast<ItemID>(2);
constexpr ItemID GOBLINS_CLUB = static_cast<ItemID>(3);
constexpr ItemID GOBLINS_HAT = static_cast<ItemID>(4);
constexpr ItemID THIN_MAGMA_SWORD = static_cast<ItemID>(23);
constexpr ItemID RING = static_cast<ItemID>(24);
constexpr ItemID GOLD_RING = static_cast<ItemID>(25);
constexpr ItemID SAPPHIRE_RING = static_cast<ItemID>(26);
constexpr ItemID NECKLACE_OF_TRAVELER = static_cast<ItemID>(33);
constexpr ItemID THICK_MAGMA_SWORD = static_cast<ItemID>(57);
constexpr ItemID LUXURY_SAPPHIRE_RING = static_cast<ItemID>(65);

// Holds one inventory per test. gtest builds a new fixture object for each test, so items never
// carry over, but the catalog, uid counter, save slot and popup are reached through static calls
// and need the resets in SetUp.
class CItemInventoryTest : public testing::Test {
  protected:
    // The catalog is loaded once for the whole suite; the tests only read it.
    static void SetUpTestSuite() { CItemManager::initItem(); }
    void SetUp() override
    {
        SAVE_KEY::init();
        // With the counter at 0 the first new item gets uid 1, the next 2, and so on. Some tests
        // expect these exact numbers.
        CItemManager::setLastItemUID(0);
        // Clears the popup a former test may have left, as several tests expect no popup or an
        // empty title.
        CPopupManager::init(nullptr);
    }

    /// A new item of the kind and var, added to the inventory.
    TsdItemData give(ItemID id, int var = 1)
    {
        TsdItemData sd = CItemManager::getNewSdItemData(id);
        sd.var = var;
        EXPECT_TRUE(m_inventory.add(sd));
        return sd;
    }
    void setGold(int gold)
    {
        // Taking INT_MAX empties any purse, because gold stops at 0 instead of going negative. The
        // add then starts from exactly 0.
        m_inventory.decreaseGold(INT_MAX);
        m_inventory.addGold(gold);
    }
    [[nodiscard]] int slotUid(ItemSlot slot) { return slotUid(m_inventory, slot); }
    // Gives the uid recorded for the slot, 0 when nothing is worn there. The slot must be a real
    // one: for ItemSlotNone getEquipItemData returns null, which is dereferenced here.
    [[nodiscard]] static int slotUid(CItemInventory& inventory, ItemSlot slot)
    {
        return inventory.getEquipItemData(slot)->uid;
    }
    [[nodiscard]] std::vector<TsdItemData> allItems(int sortType = -1) const
    {
        int total = 0;
        // An inventory holds at most 100 items, so a page of 1000 from offset 0 is the whole list.
        // ItemTypeNone switches the type filter off.
        return m_inventory.getItems(TGetItemInfo{sortType, ItemTypeNone, 0, 1000}, total);
    }
    /// Saves, then reads the slot just written into a fresh inventory.
    CItemInventory saveAndReload()
    {
        m_inventory.save();
        // save writes to the slot that is not current, while load reads the current one. Without
        // the toggle the fresh inventory would read the old slot and miss what was just saved.
        SAVE_KEY::toggleDataPtr();
        CItemInventory loaded;
        loaded.load();
        return loaded;
    }
    [[nodiscard]] eng::MemoryKeyValueStore& store() const { return m_settings.store(); }

    // Declared before the inventory, so the settings and their store exist before it is built and
    // before SetUp runs. English fixes the popup texts that the tests compare.
    ScopedSettings m_settings{English};
    CItemInventory m_inventory;
};

// The store is empty here, so load takes the new-game path: 500 gold, a sword as uid 1 already in
// the weapon slot, and a return stone.
TEST_F(CItemInventoryTest, NewGameOwnsGoldAWornSwordAndAReturnStone)
{
    m_inventory.load();
    EXPECT_EQ(m_inventory.getGold(), 500);
    ASSERT_EQ(m_inventory.getItemCount(), 2);
    const TsdItemData* sword = m_inventory.getSdItemDataBySlot(ItemSlotWeapon);
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->uid, 1);
    EXPECT_EQ(sword->itemID, SWORD);
    EXPECT_EQ(sword->var, 1);
    ASSERT_NE(m_inventory.getItemData(ItemReturnStone), nullptr);
    // Starts at the helmet because the weapon slot is filled by the sword. The loop relies on
    // ItemSlotNone coming after the real slots in the enum.
    for (int slot = ItemSlotHelmet; slot < ItemSlotNone; ++slot)
        EXPECT_FALSE(m_inventory.isEquipedItemBySlot(static_cast<ItemSlot>(slot))) << "slot " << slot;
}

TEST_F(CItemInventoryTest, AddStoresEquipmentSendsGoldToThePurseAndIgnoresWhatIsNotAnItem)
{
    struct Case {
        const char* name;
        TsdItemData sd;
        int itemsAfter;
        int goldAfter;
    };
    // Records are uid, kind, var and order. For gold the var is the amount, so 100 + 250 gives 350
    // and no item is stored. The last three rows are dropped without any change.
    const Case cases[] = {
        {"a ring", {7, RING, 1, 0}, 1, 100},
        {"gold", {7, ItemGold, 250, 0}, 0, 350},
        {"no uid", {0, RING, 1, 0}, 0, 100},
        {"var 0", {7, RING, 0, 0}, 0, 100},
        {"a kind the catalog lacks", {7, static_cast<ItemID>(90), 1, 0}, 0, 100},
    };
    for (const Case& c : cases) {
        // A new inventory for each row lets the rows reuse uid 7 without replacing one another's
        // item.
        CItemInventory inventory;
        inventory.addGold(100);
        // True does not mean that something was stored: ignored records report true as well. False
        // is what a full inventory answers.
        EXPECT_TRUE(inventory.add(c.sd)) << c.name;
        EXPECT_EQ(inventory.getItemCount(), c.itemsAfter) << c.name;
        EXPECT_EQ(inventory.getGold(), c.goldAfter) << c.name;
    }
}

TEST_F(CItemInventoryTest, ReturnStonesDoNotStackAndEveryAddTakesTheNextOrder)
{
    const TsdItemData first = give(ItemReturnStone);
    const TsdItemData second = give(ItemReturnStone);
    EXPECT_EQ(m_inventory.getItemCount(), 2);
    EXPECT_EQ(m_inventory.getItemData(ItemReturnStone)->uid, first.uid); // the lowest uid
    EXPECT_EQ(m_inventory.getItemData(first.uid)->order, 1);
    EXPECT_EQ(m_inventory.getItemData(second.uid)->order, 2);

    // Adding a uid again replaces the record and makes it the newest.
    EXPECT_TRUE(m_inventory.add(TsdItemData(first.uid, RING, 3, 0)));
    EXPECT_EQ(m_inventory.getItemCount(), 2);
    // The record goes in with order 0 and comes out with 3, because add sets the order itself. The
    // numbering runs on from the earlier adds, 1 and 2, although the count stays at 2.
    EXPECT_EQ(*m_inventory.getItemData(first.uid), TsdItemData(first.uid, RING, 3, 3));
    EXPECT_EQ(m_inventory.getItemData(first.uid)->order, 3);
}

TEST_F(CItemInventoryTest, AHundredItemsFillTheInventoryButGoldStillComesIn)
{
    // Stops one short of the limit of 100, so the next add tests the last free place and the one
    // after it the refusal.
    for (int i = 0; i < 99; ++i)
        give(RING);
    EXPECT_FALSE(m_inventory.isMaxPossesionItem());
    EXPECT_TRUE(m_inventory.add(CItemManager::getNewSdItemData(RING)));
    EXPECT_TRUE(m_inventory.isMaxPossesionItem());
    EXPECT_FALSE(m_inventory.add(CItemManager::getNewSdItemData(RING)));
    EXPECT_EQ(m_inventory.getItemCount(), 100);
    // Gold takes no place in the list, so a full inventory must not turn it away.
    EXPECT_TRUE(m_inventory.add(TsdItemData(999, ItemGold, 40, 0)));
    EXPECT_EQ(m_inventory.getGold(), 40);
}

TEST_F(CItemInventoryTest, BuyPaysPriceTimesVarUnlessGoldIsShortOrTheInventoryFull)
{
    struct Case {
        const char* name;
        int owned;
        int gold;
        bool bought;
        int goldAfter;
        const char* title;
    };
    // A ring costs 100 and the shop's record has var 3, so the price is 300: 1000 leaves 700,
    // exactly 300 leaves 0, and 299 is refused with nothing taken. An empty title means that no
    // message was set.
    const Case cases[] = {
        {"99 owned", 99, 1000, true, 700, ""},
        {"100 owned", 100, 1000, false, 1000, "Items can no longer obtain\nbecause item inventory is full."},
        {"gold short", 0, 299, false, 299, "Gold is insufficient."},
        {"exactly the price", 0, 300, true, 0, ""},
    };
    // The shop's record has uid 0, which add would ignore. The ring found after a purchase shows
    // that the bought item is not stored under that uid.
    const TsdItemData shopRing(0, RING, 3, 0);
    for (const Case& c : cases) {
        m_inventory.clear();
        // Without this reset the last row would still see the title left by the refusal before it.
        CPopupManager::init(nullptr);
        // Fills up with swords, not rings, so that a ring found afterwards can only be the bought
        // one.
        for (int i = 0; i < c.owned; ++i)
            give(SWORD);
        setGold(c.gold);
        EXPECT_EQ(m_inventory.buyItem(&shopRing), c.bought) << c.name;
        EXPECT_EQ(m_inventory.getGold(), c.goldAfter) << c.name;
        EXPECT_EQ(CPopupManager::getTitle(), c.title) << c.name;
        const TsdItemData* ring = m_inventory.getItemData(RING);
        EXPECT_EQ(ring != nullptr, c.bought) << c.name;
        if (ring) {
            EXPECT_EQ(ring->var, 3) << c.name;
        }
    }
}

TEST_F(CItemInventoryTest, RingsFillTheFirstRingSlotThenTheSecondThenReplaceTheFirst)
{
    const TsdItemData a = give(RING);
    const TsdItemData b = give(RING);
    const TsdItemData c = give(RING);
    EXPECT_EQ(m_inventory.equip(a), ItemSlotRing);
    EXPECT_EQ(m_inventory.equip(b), ItemSlotRing2);
    // With both ring slots taken the first one gives way: a is no longer worn but stays owned, and
    // b is untouched.
    EXPECT_EQ(m_inventory.equip(c), ItemSlotRing);
    EXPECT_EQ(slotUid(ItemSlotRing), c.uid);
    EXPECT_EQ(slotUid(ItemSlotRing2), b.uid);
    EXPECT_FALSE(m_inventory.isEquipedItemBySd(a));
    EXPECT_TRUE(m_inventory.isEquipedItemBySd(b));
    EXPECT_TRUE(m_inventory.isEquipedItemBySd(c));

    EXPECT_EQ(m_inventory.unequip(b), ItemSlotRing2);
    EXPECT_EQ(slotUid(ItemSlotRing2), 0);
    EXPECT_EQ(slotUid(ItemSlotRing), c.uid);
    // A ring worn nowhere still frees the first ring slot: unequip does not check the slot.
    EXPECT_EQ(m_inventory.unequip(a), ItemSlotRing);
    EXPECT_EQ(slotUid(ItemSlotRing), 0);
}

TEST_F(CItemInventoryTest, OtherItemsUseTheirTypesSlotAndStonesNone)
{
    const TsdItemData hat = give(GOBLINS_HAT);
    const TsdItemData stone = give(ItemReturnStone);
    EXPECT_EQ(m_inventory.equip(hat), ItemSlotHelmet);
    EXPECT_EQ(m_inventory.getSdItemDataBySlot(ItemSlotHelmet)->uid, hat.uid);
    // ItemSlotNone is the answer for a kind that cannot be worn, from equip and unequip alike. No
    // slot changes.
    EXPECT_EQ(m_inventory.equip(stone), ItemSlotNone);
    EXPECT_FALSE(m_inventory.isEquipedItemBySd(stone));
    EXPECT_EQ(m_inventory.unequip(stone), ItemSlotNone);
    EXPECT_EQ(m_inventory.getEquipItemData(ItemSlotNone), nullptr);
    // A worn item that was removed is not returned for its slot.
    m_inventory.remove(hat.uid);
    // remove leaves the slot's record as it was. isEquipedItemBySlot looks at that record alone,
    // whereas getSdItemDataBySlot also needs the item to be owned and so returns null.
    EXPECT_TRUE(m_inventory.isEquipedItemBySlot(ItemSlotHelmet));
    EXPECT_EQ(m_inventory.getSdItemDataBySlot(ItemSlotHelmet), nullptr);
}

TEST_F(CItemInventoryTest, EnchantNeedsGoldAndASpareUnwornPlusZeroCopy)
{
    // A further ring given beside the target, as possible material. Its var decides whether it is
    // a +0 copy.
    struct Spare {
        int var;
        bool worn;
    };
    // The var is one above the plus shown to the player: var 1 is +0, and var 6 is shown as "Ring
    // +5". The row's var belongs to the target, sparesLeft counts the other items that remain.
    struct Case {
        const char* name;
        int var;
        std::vector<Spare> spares;
        int gold;
        bool result;
        int varAfter;
        int goldAfter;
        int sparesLeft;
        const char* title;
        const char* content;
    };
    const char* success = "Enchant success.";
    const char* failed = "Enchant failed.";
    const char* shortage = "Meterial items is insufficient.";
    // The price grows with the var before the enchant: a ring costs 50 at var 5 (60 leaves 10) and
    // 10 at var 1. No seed is set, so the rows that succeed must not depend on the draw. In the
    // second row the target is itself an unworn +0 ring, and it must not be used up as its own
    // material. The refused rows keep gold, var and spares as they were.
    const Case cases[] = {
        {"var 5 with a spare", 5, {{1, false}}, 60, true, 6, 10, 0, success, "Ring +5"},
        {"the unworn spare is taken", 1, {{1, true}, {1, false}}, 10, true, 2, 0, 1, success, "Ring +1"},
        {"var 11 is the most",
         11,
         {{1, false}},
         100000,
         false,
         11,
         100000,
         1,
         "It can no longer be enchanted.",
         ""},
        {"the only spare is worn", 5, {{1, true}}, 1000, false, 5, 1000, 1, failed, shortage},
        {"the only spare is +1", 5, {{2, false}}, 1000, false, 5, 1000, 1, failed, shortage},
        {"gold one short", 5, {{1, false}}, 49, false, 5, 49, 1, failed, shortage},
    };
    for (const Case& c : cases) {
        m_inventory.clear();
        CPopupManager::init(nullptr);
        setGold(c.gold);
        // The target is given before the spares and has the lower uid. A search by kind would find
        // it first, so the checks below go by uid.
        const TsdItemData target = give(RING, c.var);
        for (const Spare& spare : c.spares) {
            const TsdItemData sd = give(RING, spare.var);
            // Only one spare at most is worn in a row, and the target never is, so a worn spare
            // sits in the first ring slot.
            if (spare.worn)
                m_inventory.equip(sd);
        }
        EXPECT_EQ(m_inventory.enchantItem(target.uid), c.result) << c.name;
        EXPECT_EQ(m_inventory.getItemData(target.uid)->var, c.varAfter) << c.name;
        EXPECT_EQ(m_inventory.getGold(), c.goldAfter) << c.name;
        // Takes off one for the target, which stays owned whatever the result.
        EXPECT_EQ(m_inventory.getItemCount() - 1, c.sparesLeft) << c.name;
        EXPECT_EQ(CPopupManager::getTitle(), c.title) << c.name;
        EXPECT_EQ(CPopupManager::getContent(), c.content) << c.name;
    }
}

TEST_F(CItemInventoryTest, EnchantOfWhatCannotBeWornOrIsNotOwnedDoesNothing)
{
    setGold(1000);
    const TsdItemData stone = give(ItemReturnStone);
    // A second +0 stone and ample gold rule out a lack of material or money, leaving the kind as
    // the reason for the refusal.
    give(ItemReturnStone);
    EXPECT_FALSE(m_inventory.enchantItem(stone.uid));
    EXPECT_FALSE(m_inventory.enchantItem(12345));
    EXPECT_EQ(m_inventory.getItemCount(), 2);
    EXPECT_EQ(m_inventory.getGold(), 1000);
    // These refusals are silent, unlike the ones for missing material or the highest var, which
    // set a title.
    EXPECT_FALSE(CPopupManager::isShowPopup());
}

TEST_F(CItemInventoryTest, AnEnchantRollAtHalfChanceFollowsTheDraw)
{
    // Seed 1 draws about 0.04 first, seed 2 about 0.91.
    struct Case {
        long seed;
        bool succeeds;
    };
    for (const Case& c : {Case{1, true}, Case{2, false}}) {
        seedGameRandom(c.seed);
        // Checks what the seed draws before relying on it. If the generator changes, the test
        // stops here with the seed named, not at a puzzling enchant result.
        ASSERT_EQ(drawGameRandom() < 0.5, c.succeeds) << "seed " << c.seed;
        // The check used up the first draw. Seeding again makes the enchant roll meet that same
        // value.
        seedGameRandom(c.seed);

        m_inventory.clear();
        setGold(150);
        // A club at var 6 is the half-chance case. Its enchant costs 100, so 150 leaves 50 on
        // success and on failure, and a failed roll keeps the var at 6.
        const TsdItemData target = give(GOBLINS_CLUB, 6);
        give(GOBLINS_CLUB, 1);
        EXPECT_EQ(m_inventory.enchantItem(target.uid), c.succeeds);
        // Material and price are spent either way.
        EXPECT_EQ(m_inventory.getItemCount(), 1);
        EXPECT_EQ(m_inventory.getGold(), 50);
        EXPECT_EQ(m_inventory.getItemData(target.uid)->var, c.succeeds ? 7 : 6);
        EXPECT_EQ(CPopupManager::getContent(),
                  c.succeeds ? "Goblin's club +6" : "Meterial items is consumed.");
    }
}

TEST_F(CItemInventoryTest, EvolutionMakesANewPlusZeroItemAndWearsIt)
{
    // One evolution and the slot in which the new item must end up. The expected price is read
    // from the target's catalog entry, not written in the row.
    struct Case {
        const char* name;
        ItemID kind;
        int var;
        bool worn;
        bool
            afterAnotherRing; ///< a plain ring is worn first, so a worn evolving ring sits in the second slot
        int gold;
        ItemID target;
        ItemSlot slot;
    };
    // Var 7 is +6, the lowest that may evolve. The sword row holds exactly the price of 100000. In
    // the second row the old ring is not worn, yet the new one ends up worn in the first ring
    // slot.
    const Case cases[] = {
        {"worn sword at +6", THIN_MAGMA_SWORD, 7, true, false, 100000, THICK_MAGMA_SWORD, ItemSlotWeapon},
        {"unworn ring at +10", SAPPHIRE_RING, 11, false, false, 20500, LUXURY_SAPPHIRE_RING, ItemSlotRing},
        {"ring in the second slot", SAPPHIRE_RING, 7, true, true, 20000, LUXURY_SAPPHIRE_RING, ItemSlotRing2},
    };
    for (const Case& c : cases) {
        m_inventory.clear();
        CPopupManager::init(nullptr);
        setGold(c.gold);
        // Given in every row but worn only in the last, where it takes the first ring slot and
        // pushes the evolving ring to the second.
        const TsdItemData other = give(RING);
        if (c.afterAnotherRing)
            m_inventory.equip(other);
        const TsdItemData old = give(c.kind, c.var);
        if (c.worn)
            m_inventory.equip(old);
        EXPECT_TRUE(m_inventory.evolutionItem(old.uid)) << c.name;
        EXPECT_FALSE(m_inventory.isPossesion(old.uid)) << c.name;
        EXPECT_EQ(m_inventory.getGold(), c.gold - CItemManager::getItemData(c.target)->price) << c.name;
        // Looking the item up by slot proves two things at once: the new item is owned, and it is
        // worn where expected.
        const TsdItemData* evolved = m_inventory.getSdItemDataBySlot(c.slot);
        ASSERT_NE(evolved, nullptr) << c.name;
        EXPECT_EQ(evolved->itemID, c.target) << c.name;
        EXPECT_EQ(evolved->var, 1) << c.name;
        // A higher uid shows that a new item was made and the old record was not just changed. It
        // starts again at var 1, whatever plus the old one had.
        EXPECT_GT(evolved->uid, old.uid) << c.name;
        EXPECT_EQ(CPopupManager::getTitle(), "Complete item evolution.") << c.name;
        // The new ring must take the slot its predecessor left, so the plain ring keeps the first
        // one.
        if (c.afterAnotherRing) {
            EXPECT_EQ(slotUid(ItemSlotRing), other.uid) << c.name;
        }
    }
}

TEST_F(CItemInventoryTest, EvolutionRefusesBelowPlusSixAndWithoutTheTargetsPrice)
{
    setGold(100000);
    // Var 6 is only +5. The gold would cover the price, so the plus alone is the reason for this
    // refusal, and it shows no popup.
    const TsdItemData young = give(THIN_MAGMA_SWORD, 6);
    EXPECT_FALSE(m_inventory.evolutionItem(young.uid));
    EXPECT_FALSE(CPopupManager::isShowPopup());

    // One gold less than the target costs. The refusal must take neither the gold nor the sword,
    // and this one does set a title.
    setGold(99999);
    const TsdItemData ready = give(THIN_MAGMA_SWORD, 7);
    EXPECT_FALSE(m_inventory.evolutionItem(ready.uid));
    EXPECT_EQ(CPopupManager::getTitle(), "Gold is insufficient.");
    EXPECT_EQ(m_inventory.getGold(), 99999);
    EXPECT_EQ(m_inventory.getItemData(ready.uid)->var, 7);
    EXPECT_EQ(m_inventory.getItemCount(), 2);
}

TEST_F(CItemInventoryTest, SellingPaysHalfTheBuyPriceAndGivesTheItemUp)
{
    // The price is half of the catalog price times the var: for the ring 100 * 3 = 300, half of it
    // 150.
    struct Case {
        ItemID kind;
        int var;
        int price;
    };
    for (const Case& c : {Case{GOBLINS_CLUB, 3, 45}, Case{RING, 3, 150}, Case{SWORD, 1, 5}}) {
        m_inventory.clear();
        setGold(10);
        const TsdItemData item = give(c.kind, c.var);
        // Passes the inventory's own record, which the sale removes. The checks after it use the
        // uid from the local copy, as the pointer must not be read any more.
        m_inventory.sellItem(m_inventory.getItemData(item.uid));
        EXPECT_EQ(m_inventory.getGold(), 10 + c.price) << "item " << c.kind;
        EXPECT_FALSE(m_inventory.isPossesion(item.uid)) << "item " << c.kind;
    }
}

TEST_F(CItemInventoryTest, GoldStaysBetweenZeroAndTheIntMaximum)
{
    m_inventory.addGold(INT_MAX - 10);
    // The plain int sum would overflow, so the purse has to stop at INT_MAX.
    m_inventory.addGold(100);
    EXPECT_EQ(m_inventory.getGold(), INT_MAX);
    EXPECT_TRUE(m_inventory.isEnoughGold(INT_MAX));
    // Leaves 5, and taking 6 from that must stop at 0, not reach -1.
    m_inventory.decreaseGold(INT_MAX - 5);
    m_inventory.decreaseGold(6);
    EXPECT_EQ(m_inventory.getGold(), 0);

    struct Case {
        int gold;
        float ratio;
        int after;
    };
    // A ratio above 1 takes everything and one below 0 takes nothing. Half of 101 leaves 50, not
    // 51. INT_MAX less 0 must come back exactly, although a float cannot hold that number and
    // would round it to 2147483648.
    const Case cases[] = {
        {1000, 0.1f, 900}, {101, 0.5f, 50}, {1000, 1.5f, 0}, {1000, -1.f, 1000}, {INT_MAX, 0.f, INT_MAX},
    };
    for (const Case& c : cases) {
        setGold(c.gold);
        m_inventory.decreaseGoldByPercent(c.ratio);
        EXPECT_EQ(m_inventory.getGold(), c.after) << c.gold << " less " << c.ratio;
    }
}

TEST_F(CItemInventoryTest, GetItemsFiltersThenSlicesAndCountsTheWholeList)
{
    // The inventory holds 17 items, 15 of them rings, with orders 1 to 17 in the sequence of these
    // calls.
    for (int i = 0; i < 15; ++i)
        give(RING);
    give(SWORD);
    give(GOBLINS_HAT);
    struct Case {
        ItemType type;
        int offset, count;
        size_t returned;
        int total;
    };
    // The total is counted after the type filter and before the slice, so a page starting at the
    // end is empty but still reports 15 rings. Offset 16 of all 17 items leaves one.
    const Case cases[] = {
        {ItemTypeRing, 10, 10, 5, 15}, {ItemTypeRing, 0, 10, 10, 15}, {ItemTypeRing, 15, 10, 0, 15},
        {ItemTypeNone, 16, 10, 1, 17}, {ItemTypeWeapon, 0, 10, 1, 1}, {ItemTypeCharm, 0, 10, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no list can have, so a total that getItems failed to write would show.
        int total = -1;
        const auto page =
            m_inventory.getItems(TGetItemInfo{TGetItemInfo::SORT_BY_ORDER, c.type, c.offset, c.count}, total);
        EXPECT_EQ(page.size(), c.returned) << "type " << c.type << " offset " << c.offset;
        EXPECT_EQ(total, c.total) << "type " << c.type << " offset " << c.offset;
        for (const TsdItemData& item : page) {
            if (c.type != ItemTypeNone) {
                EXPECT_EQ(CItemManager::getItemType(item.itemID), c.type);
            }
        }
    }
    // Newest first: the page after the first ten rings holds the five oldest, in that order.
    int total = 0;
    const auto oldest =
        m_inventory.getItems(TGetItemInfo{TGetItemInfo::SORT_BY_ORDER, ItemTypeRing, 10, 10}, total);
    for (size_t i = 0; i < oldest.size(); ++i)
        EXPECT_EQ(oldest[i].order, static_cast<int>(5 - i));
}

TEST_F(CItemInventoryTest, GetItemsSortsByNewestOrByCatalogStatSum)
{
    // Stat sums of the first seven fields: gold ring 18, ring 6, club 3, sword 1, and the
    // traveller's necklace 0 (its recovery fields do not count).
    give(RING);
    give(NECKLACE_OF_TRAVELER);
    give(SWORD);
    give(GOLD_RING);
    give(GOBLINS_CLUB);

    std::vector<ItemID> byOrder;
    for (const TsdItemData& item : allItems(TGetItemInfo::SORT_BY_ORDER))
        byOrder.push_back(item.itemID);
    // The reverse of the order in which they were given.
    EXPECT_EQ(byOrder, (std::vector<ItemID>{GOBLINS_CLUB, GOLD_RING, SWORD, NECKLACE_OF_TRAVELER, RING}));

    std::vector<ItemID> byStat;
    for (const TsdItemData& item : allItems(TGetItemInfo::SORT_BY_STAT))
        byStat.push_back(item.itemID);
    // Differs from both the order of the adds and its reverse, so a list left unsorted by stat
    // cannot pass.
    EXPECT_EQ(byStat, (std::vector<ItemID>{GOLD_RING, RING, GOBLINS_CLUB, SWORD, NECKLACE_OF_TRAVELER}));
}

TEST_F(CItemInventoryTest, SaveAndLoadKeepItemsOrderEquipmentAndGold)
{
    setGold(1234);
    // Only hands out the uids, 1 for early and 2 for late; neither record is in the inventory yet.
    const TsdItemData early = CItemManager::getNewSdItemData(RING);
    const TsdItemData late = CItemManager::getNewSdItemData(GOBLINS_CLUB);
    // Got in the opposite order to their uids, so the saved order is not the uid order.
    ASSERT_TRUE(m_inventory.add(TsdItemData(late.uid, GOBLINS_CLUB, 4, 0)));
    ASSERT_TRUE(m_inventory.add(TsdItemData(early.uid, RING, 2, 0)));
    const TsdItemData ring2 = give(RING);
    const TsdItemData stone = give(ItemReturnStone);
    m_inventory.equip(*m_inventory.getItemData(late.uid));
    // Worn before ring2, so early takes the first ring slot. The load must keep the two rings in
    // their own slots.
    m_inventory.equip(*m_inventory.getItemData(early.uid));
    m_inventory.equip(ring2);

    m_inventory.save();
    // save only sets values in the store. Committing them is left to the caller.
    EXPECT_TRUE(store().getCommitted().empty()) << "the inventory must not flush";
    // Slot 0 is current after SetUp, so the save goes to slot 1 and its keys start with 1. The
    // index in a key follows the order in which items were got: late first, then early.
    EXPECT_EQ(store().getInteger("1ID_GOLD", 0), 1234);
    EXPECT_EQ(store().getInteger("1ID_UID0", 0), late.uid);
    EXPECT_EQ(store().getInteger("1ID_UID1", 0), early.uid);
    // The odd default comes back only if the key is absent. Four items use indexes 0 to 3, and
    // with no older list behind them there is nothing to cut off.
    EXPECT_EQ(store().getInteger("1ID_UID4", 12345), 12345) << "no end mark where the slot held nothing";

    SAVE_KEY::toggleDataPtr();
    CItemInventory loaded;
    loaded.load();
    EXPECT_EQ(loaded.getGold(), 1234);
    ASSERT_EQ(loaded.getItemCount(), 4);
    EXPECT_EQ(loaded.getItemData(late.uid)->var, 4);
    EXPECT_EQ(loaded.getItemData(early.uid)->var, 2);
    EXPECT_TRUE(loaded.isPossesion(stone.uid));
    EXPECT_EQ(loaded.getItemData(ItemReturnStone)->uid, stone.uid) << "no second return stone";
    EXPECT_EQ(loaded.getEquipItemData(ItemSlotWeapon)->uid, late.uid);
    EXPECT_EQ(loaded.getEquipItemData(ItemSlotRing)->uid, early.uid);
    EXPECT_EQ(loaded.getEquipItemData(ItemSlotRing2)->uid, ring2.uid);

    int total = 0;
    std::vector<int> newestFirst;
    for (const TsdItemData& item :
         loaded.getItems(TGetItemInfo{TGetItemInfo::SORT_BY_ORDER, ItemTypeNone, 0, 10}, total))
        newestFirst.push_back(item.uid);
    EXPECT_EQ(newestFirst, (std::vector<int>{stone.uid, ring2.uid, early.uid, late.uid}));
}

TEST_F(CItemInventoryTest, ASaveShorterThanTheSlotsOldListEndsItWithOneMark)
{
    // Puts an older list of eight rings into slot 1, the slot the coming save writes to.
    for (int i = 0; i < 8; ++i) {
        store().setInteger("1ID_UID" + std::to_string(i), 100 + i);
        store().setInteger("1ID_ItemID" + std::to_string(i), RING);
        store().setInteger("1ID_VAR" + std::to_string(i), 1);
    }
    for (int i = 0; i < 5; ++i)
        give(SWORD);

    const CItemInventory loaded = saveAndReload();
    // The five swords overwrite indexes 0 to 4 and the mark -1 follows at 5. Entries 6 and 7 keep
    // their old values, and the load must stop at the mark and not bring them back.
    EXPECT_EQ(store().getInteger("1ID_UID5", 0), -1);
    EXPECT_EQ(store().getInteger("1ID_UID6", 0), 106);
    EXPECT_EQ(store().getInteger("1ID_UID7", 0), 107);
    // Five swords; the return stone is added on every load that lacks one.
    EXPECT_EQ(loaded.getItemCount(), 6);
}

TEST_F(CItemInventoryTest, StoredValuesThatDoNotFitAreDroppedWithALineNamingTheKey)
{
    // One unfit value, the key that the warning must name, and what must be left after the load.
    struct Case {
        const char* name;
        std::map<std::string, int> stored; // slot 0, besides 100 gold and a club at index 1 worn in slot 0
        const char* key;
        std::function<void(CItemInventory&)> check;
    };
    // Shared by the rows with a bad entry 0: uid 5 is that entry, uid 6 the club behind it, which
    // must stay owned and worn.
    const auto onlyTheClub = [](CItemInventory& inv) {
        EXPECT_FALSE(inv.isPossesion(5));
        EXPECT_TRUE(inv.isPossesion(6)) << "a dropped entry must not end the list";
        EXPECT_EQ(inv.getEquipItemData(ItemSlotWeapon)->uid, 6);
    };
    const auto entry0 = [](int itemID, int var) {
        return std::map<std::string, int>{{"0ID_UID0", 5}, {"0ID_ItemID0", itemID}, {"0ID_VAR0", var}};
    };
    // The number at the end of a worn key is the slot: 0 weapon, 3 shield, 5 and 7 the two rings.
    // For equipment var 11 (+10) is the highest, so 12 is dropped. A bad worn uid empties only
    // that slot, and when one ring is recorded in both ring slots the first keeps it.
    const Case cases[] = {
        {"item id 999", entry0(999, 1), "0ID_ItemID0", onlyTheClub},
        {"item id -1", entry0(-1, 1), "0ID_ItemID0", onlyTheClub},
        {"var 0", entry0(RING, 0), "0ID_VAR0", onlyTheClub},
        {"var negative", entry0(RING, -4), "0ID_VAR0", onlyTheClub},
        {"var huge", entry0(RING, 2000000000), "0ID_VAR0", onlyTheClub},
        {"equipment past +10", entry0(RING, 12), "0ID_VAR0", onlyTheClub},
        {"return stone var 0", entry0(ItemReturnStone, 0), "0ID_VAR0", onlyTheClub},
        {"worn uid not owned",
         {{"0IED_UID3", 42}},
         "0IED_UID3",
         [](CItemInventory& inv) { EXPECT_EQ(inv.getEquipItemData(ItemSlotShield)->uid, 0); }},
        {"club worn as a ring",
         {{"0IED_UID7", 6}},
         "0IED_UID7",
         [](CItemInventory& inv) { EXPECT_EQ(inv.getEquipItemData(ItemSlotRing2)->uid, 0); }},
        {"one ring in both ring slots",
         {{"0ID_UID1", 7}, {"0ID_ItemID1", RING}, {"0ID_VAR1", 1}, {"0IED_UID5", 7}, {"0IED_UID7", 7}},
         "0IED_UID7",
         [](CItemInventory& inv) {
             EXPECT_EQ(inv.getEquipItemData(ItemSlotRing)->uid, 7);
             EXPECT_EQ(inv.getEquipItemData(ItemSlotRing2)->uid, 0);
         }},
        {"gold negative",
         {{"0ID_GOLD", -50}},
         "0ID_GOLD",
         [](CItemInventory& inv) { EXPECT_EQ(inv.getGold(), 0); }},
    };
    for (const Case& c : cases) {
        // Each case reads a store of its own; the fixture's settings already hold the language.
        auto owned = std::make_unique<eng::MemoryKeyValueStore>();
        // Taken before the pointer is moved away. The store itself does not move, so the reference
        // stays good while the shared store owns it.
        eng::MemoryKeyValueStore& kv = *owned;
        // The new store must be in place before SAVE_KEY::init, so that the slot is set up against
        // it and not the previous one.
        eng::KeyValueStore::setShared(std::move(owned));
        SAVE_KEY::init();
        // Above every uid stored in the table. A stored uid higher than the counter would log a
        // line of its own and break the count of one.
        CItemManager::setLastItemUID(1000);
        kv.setInteger("0ID_GOLD", 100);
        kv.setInteger("0ID_UID0", 6);
        kv.setInteger("0ID_ItemID0", GOBLINS_CLUB);
        kv.setInteger("0ID_VAR0", 1);
        kv.setInteger("0IED_UID0", 6);
        // The case's entry 0 (if any) moves the club to index 1.
        if (c.stored.count("0ID_UID0")) {
            kv.setInteger("0ID_UID1", 6);
            kv.setInteger("0ID_ItemID1", GOBLINS_CLUB);
            kv.setInteger("0ID_VAR1", 1);
        }
        // Written last, so a row's value replaces the default with the same key, as with the gold
        // of -50.
        for (const auto& [key, value] : c.stored)
            kv.setInteger(key, value);

        CItemInventory inventory;
        // Begins after the setup, so that only what load logs is counted.
        const LogCapture log(eng::LogLevel::Warning);
        inventory.load();
        ASSERT_EQ(log.lines().size(), 1u) << c.name;
        EXPECT_NE(log.lines()[0].second.find(c.key), std::string::npos) << c.name << ": " << log.text();
        c.check(inventory);
        // A stone is added whenever none was loaded, also in the row where the stored stone itself
        // was dropped.
        EXPECT_TRUE(inventory.getItemData(ItemReturnStone)) << c.name;
    }
}

/// Installs a store holding exactly `values` (keys of slot 0) and reads the inventory from it,
/// `counter` being the last uid handed out.
CItemInventory loadFrom(const std::map<std::string, int>& values, std::vector<std::string>& warnings,
                        int counter = 1000)
{
    CItemManager::setLastItemUID(counter);
    auto kv = std::make_unique<eng::MemoryKeyValueStore>();
    for (const auto& [key, value] : values)
        kv->setInteger(key, value);
    // Commits the values before the store is handed over, as they would be in a save left by an
    // earlier run.
    EXPECT_TRUE(kv->flush());
    eng::KeyValueStore::setShared(std::move(kv));
    SAVE_KEY::init();
    CItemInventory inventory;
    const LogCapture log(eng::LogLevel::Warning);
    inventory.load();
    // Copies the texts out while the capture still exists; it ends with this function.
    warnings = log.texts();
    return inventory;
}

/// Slot 0 with 100 gold and items at index 0, 1, … with the uids given.
std::map<std::string, int> slotWithItems(const std::vector<std::pair<int, ItemID>>& uidsAndKinds)
{
    // Slot 0 is made the current one, matching the 0 at the start of the keys. Gold is present so
    // that its absence adds no warning.
    std::map<std::string, int> values{{"DATA_PTR", 0}, {"0ID_GOLD", 100}};
    for (size_t i = 0; i < uidsAndKinds.size(); ++i) {
        values["0ID_UID" + std::to_string(i)] = uidsAndKinds[i].first;
        values["0ID_ItemID" + std::to_string(i)] = uidsAndKinds[i].second;
        values["0ID_VAR" + std::to_string(i)] = 1;
    }
    return values;
}

TEST_F(CItemInventoryTest, ADamagedItemEntryLosesThatItemAloneAndIsNamedInOneLine)
{
    // Six intact entries. The rows below damage only index 3, uid 13, so entries before and after
    // it show whether the damage spreads.
    const std::map<std::string, int> sound =
        slotWithItems({{10, RING}, {11, GOBLINS_CLUB}, {12, RING}, {13, RING}, {14, RING}, {15, RING}});
    struct Case {
        const char* name;
        std::optional<int> uid3; // none: the key is gone, as a word in the file reads
    };
    // None of these values may end the list, since uids 14 and 15 come after it: only -1 is an end
    // mark, so -7 is just a bad uid, and a missing key with entries behind it is a gap. The last
    // row repeats uid 11, where the club at index 1 wins over the later ring.
    const Case cases[] = {{"uid 0", 0},
                          {"uid -7", -7},
                          {"uid at the int maximum", INT_MAX},
                          {"uid missing", std::nullopt},
                          {"uid of entry 1", 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int> values = sound;
        values.erase("0ID_UID3");
        if (c.uid3)
            values["0ID_UID3"] = *c.uid3;
        std::vector<std::string> warnings;
        CItemInventory inventory = loadFrom(values, warnings);
        for (int uid : {10, 11, 12, 14, 15})
            EXPECT_TRUE(inventory.isPossesion(uid)) << uid;
        EXPECT_FALSE(inventory.isPossesion(13));
        EXPECT_EQ(inventory.getItemData(11)->itemID, GOBLINS_CLUB) << "the first entry with a uid is kept";
        EXPECT_EQ(inventory.getItemCount(), 6) << "five items and a return stone";
        ASSERT_EQ(warnings.size(), 1u) << warnings[0];
        EXPECT_NE(warnings[0].find("0ID_UID3"), std::string::npos) << warnings[0];
    }
    // Every entry dropped is named, in the same line.
    std::map<std::string, int> twoBad = sound;
    twoBad["0ID_UID1"] = 0;
    twoBad["0ID_ItemID4"] = 999;
    std::vector<std::string> warnings;
    // Six entries less two, plus the return stone.
    EXPECT_EQ(loadFrom(twoBad, warnings).getItemCount(), 5);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("0ID_UID1"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("0ID_ItemID4"), std::string::npos) << warnings[0];
}

TEST_F(CItemInventoryTest, ASpentUidCounterRenumbersTheItemsInTheOrderTheyWereGot)
{
    // A counter and two stored uids, at least one of them too high to go on counting from.
    struct Case {
        const char* name;
        int counter;
        int clubUid, ringUid;
    };
    // The club is listed first but has the higher uid. It must become 1 and the ring 2, which
    // shows that the new numbers follow the list and not the old uids. After INT_MAX there is no
    // next int to hand out.
    const Case cases[] = {{"counter at the int maximum", INT_MAX, 20, 10},
                          {"a stored uid near the end", 0, 1500000000, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int> values = slotWithItems({{c.clubUid, GOBLINS_CLUB}, {c.ringUid, RING}});
        // The worn slots are stored by old uid, so the renumbering has to carry them over: the
        // weapon slot must then read 1 and the ring slot 2.
        values["0IED_UID0"] = c.clubUid;
        values["0IED_UID5"] = c.ringUid;
        std::vector<std::string> warnings;
        CItemInventory inventory = loadFrom(values, warnings, c.counter);
        EXPECT_EQ(inventory.getItemData(1)->itemID, GOBLINS_CLUB);
        EXPECT_EQ(inventory.getItemData(2)->itemID, RING);
        EXPECT_EQ(inventory.getItemData(ItemReturnStone)->uid, 3);
        EXPECT_EQ(slotUid(inventory, ItemSlotWeapon), 1);
        EXPECT_EQ(slotUid(inventory, ItemSlotRing), 2);
        // The return stone took 3, so the counter stands there and the next new item gets 4.
        EXPECT_EQ(CItemManager::getLastItemUID(), 3);
        ASSERT_FALSE(warnings.empty());
        // Only the last line is compared, because other warnings may come before it.
        EXPECT_NE(warnings.back().find("renumbered"), std::string::npos) << warnings.back();
    }
}

TEST_F(CItemInventoryTest, ASaveWithoutReadableGoldKeepsItsItemsAndGetsNoNewGameSword)
{
    std::map<std::string, int> values = slotWithItems({{6, GOBLINS_CLUB}});
    // Without gold but with an item the slot still counts as a save. Taking it for a new game
    // would give 500 gold and a second weapon, the sword.
    values.erase("0ID_GOLD");
    values["0IED_UID0"] = 6;
    std::vector<std::string> warnings;
    CItemInventory inventory = loadFrom(values, warnings);
    EXPECT_EQ(inventory.getGold(), 0);
    EXPECT_EQ(slotUid(inventory, ItemSlotWeapon), 6);
    EXPECT_EQ(inventory.getItemData(SWORD), nullptr);
    ASSERT_EQ(warnings.size(), 1u) << warnings[0];
    EXPECT_NE(warnings[0].find("0ID_GOLD"), std::string::npos) << warnings[0];
}

TEST_F(CItemInventoryTest, StoredUidsAboveTheLastHandedOutRaiseIt)
{
    // Stored as 0 and not left out, because missing gold would log a line too and spoil the count
    // below.
    store().setInteger("0ID_GOLD", 0);
    store().setInteger("0ID_UID0", 40);
    store().setInteger("0ID_ItemID0", RING);
    store().setInteger("0ID_VAR0", 1);
    // Far below the stored uid 40. Load must raise the counter to 40 and log it, so the stone gets
    // 41. Left at 3, later items would in time reach 40, and adding a uid again replaces its
    // record.
    CItemManager::setLastItemUID(3);
    const LogCapture log(eng::LogLevel::Warning);
    m_inventory.load();
    EXPECT_EQ(log.lines().size(), 1u);
    // The return stone added on load must not replace the ring.
    EXPECT_TRUE(m_inventory.isPossesion(40));
    EXPECT_EQ(m_inventory.getItemData(ItemReturnStone)->uid, 41);
}

} // namespace
