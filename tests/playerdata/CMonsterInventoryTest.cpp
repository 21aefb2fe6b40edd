/*
 * Runs a monster collection against a key-value store held in memory, from an empty new game to
 * saves with damaged values. The fixture installs the store, lets SAVE_KEY choose its slots from
 * it, and gives each test its own inventory and log capture. A test then loads the inventory,
 * changes it through its methods and compares records, slots or raw stored keys. load() has to
 * come first, since before it no records exist and nothing can be added. A save goes to the slot
 * that is not being read, and becomes readable only once SAVE_KEY::toggleDataPtr() has swapped the
 * two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "playerdata/CMonsterInventory.h"
#include "playerdata/SAVE_KEY.h"
#include "support/LogCapture.h"

namespace {

// The cast accepts numbers that are no kind, such as -1, which tests use to probe the bounds.
MobID mob(int value)
{
    return static_cast<MobID>(value);
}
MonsterSlot slot(int value)
{
    return static_cast<MonsterSlot>(value);
}

std::vector<int> mobIds(const std::vector<TsdMonsterData>& monsters)
{
    std::vector<int> ids;
    for (const TsdMonsterData& monster : monsters)
        ids.push_back(monster.mobID);
    return ids;
}

// The end is exclusive, so range(15, 30) gives 15 to 29. A backward range gives an empty list,
// because the size is held at 0 before the cast to size_t would turn a negative difference into a
// huge one.
std::vector<int> range(int first, int end)
{
    std::vector<int> ids(static_cast<size_t>(std::max(end - first, 0)));
    std::iota(ids.begin(), ids.end(), first);
    return ids;
}

class CMonsterInventoryTest : public testing::Test {
  protected:
    // The catalogs are filled once for the whole suite and shared by its tests, so no test may
    // change them.
    static void SetUpTestSuite()
    {
        CSkinManager::InitSkins();
        CMobDataManager::init();
    }

    void SetUp() override
    {
        // Ownership passes to setShared(), so the raw pointer has to be taken before the move.
        // SAVE_KEY::init() reads DATA_PTR from the shared store and therefore comes last. With a
        // fresh store it settles on slot 0 for loading and slot 1 for saving.
        auto store = std::make_unique<eng::MemoryKeyValueStore>();
        m_store = store.get();
        eng::KeyValueStore::setShared(std::move(store));
        SAVE_KEY::init();
    }

    void TearDown() override
    {
        // m_store must not be used after this, as the shared owner has let go of the store.
        eng::KeyValueStore::setShared(nullptr);
    }

    /// A loaded new game holding the given kinds at the given levels.
    void collect(const std::vector<std::pair<int, int>>& mobsAndLevels)
    {
        // Loading first is what makes the helper repeatable: nothing has been saved, so load()
        // drops the kinds of an earlier call, which add() would otherwise refuse as duplicates. A
        // failing ASSERT_TRUE below leaves only this helper, and the calling test carries on.
        m_inventory.load();
        for (auto [id, lv] : mobsAndLevels)
            ASSERT_TRUE(m_inventory.add(TsdMonsterData(mob(id), 0, lv, 0)));
    }

    // Gives the kinds worn in the order Main, Sub 1, Sub 2, Pet 1, Pet 2, where 30 (NoMob) is an
    // empty slot. The inventory must be loaded, because getEquipMonsterData() returns null before
    // that and is dereferenced here.
    [[nodiscard]] static std::array<int, 5> slotMobs(CMonsterInventory& inventory)
    {
        std::array<int, 5> mobs{};
        for (int s = 0; s < 5; ++s)
            mobs[static_cast<size_t>(s)] = inventory.getEquipMonsterData(slot(s))->mobID;
        return mobs;
    }

    /// The fifteen kinds of episode 0, sorted as asked.
    [[nodiscard]] std::vector<TsdMonsterData> sortedEpisodeZero(int sortType) const
    {
        // Offset and count keep their defaults, which let the whole episode through. The total
        // comes back through the reference argument and counts the matches of the filter.
        TGetMonsterInfo info;
        info.sortType = sortType;
        info.episode = 0;
        int total = 0;
        std::vector<TsdMonsterData> sorted = m_inventory.getMonsters(info, total);
        EXPECT_EQ(total, 15);
        return sorted;
    }

    [[nodiscard]] bool logged(const std::string& text) const
    {
        return m_log.count({text}) > 0;
    }

    // Borrowed from the shared store, for planting and reading raw keys behind the inventory's
    // back.
    eng::MemoryKeyValueStore* m_store = nullptr;
    // Built with the fixture, before SetUp() runs, so a message from SAVE_KEY::init() would also
    // break the tests that expect an empty log.
    LogCapture m_log;
    CMonsterInventory m_inventory;
};

TEST_F(CMonsterInventoryTest, NewGameHasThirtyUncollectedKindsAndFiveEmptySlots)
{
    m_inventory.load();

    // Uncollected kinds have a record too, at level 0, so a non-null pointer does not mean the
    // kind is owned. Null is kept for ids outside 0 to 29.
    for (int id = 0; id < NoMob; ++id) {
        ASSERT_NE(m_inventory.getMonsterData(mob(id)), nullptr) << id;
        EXPECT_EQ(*m_inventory.getMonsterData(mob(id)), TsdMonsterData(mob(id), 0, 0, 0));
        EXPECT_FALSE(m_inventory.isPossesionByMobID(mob(id)));
    }
    EXPECT_EQ(m_inventory.getMonsterData(NoMob), nullptr);
    EXPECT_EQ(m_inventory.getMonsterData(mob(-1)), nullptr);
    // An empty slot still has an equip record, which carries NoMob, while asking for the monster
    // in that slot gives null.
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(*m_inventory.getEquipMonsterData(slot(s)), TsdMonsterEquipData(slot(s), NoMob));
        EXPECT_EQ(m_inventory.getMonsterDataBySlot(slot(s)), nullptr);
    }
    EXPECT_EQ(m_inventory.getEquipMonsterData(NoMonsterSlot), nullptr);
    EXPECT_EQ(m_inventory.getPossesionCount(), 0);
    EXPECT_EQ(m_inventory.getTotalLevel(), 0);
    EXPECT_EQ(m_inventory.getBonusAllStat(), 0);
    EXPECT_FALSE(m_inventory.isAllCollectMonsterTotem());
    EXPECT_TRUE(m_log.lines().empty()) << m_log.text();
}

// With no records at all, a check that looks for a missing kind would find none, so the totem
// question is asked here as well and has to be answered with false.
TEST_F(CMonsterInventoryTest, BeforeLoadNothingCanBeCollected)
{
    EXPECT_FALSE(m_inventory.add(mob(0)));
    EXPECT_EQ(m_inventory.getMonsterData(mob(0)), nullptr);
    EXPECT_EQ(m_inventory.getEquipMonsterData(MonsterSlotMain), nullptr);
    EXPECT_FALSE(m_inventory.isAllCollectMonsterTotem());
}

TEST_F(CMonsterInventoryTest, TotalLevelAndAllStatBonus)
{
    struct Case {
        std::vector<std::pair<int, int>> mobsAndLevels;
        int total, bonus;
    };
    // The bonus is a tenth of the summed levels, rounded down: 9 + 5 + 7 = 21 gives 2, and 9 gives
    // 0 where 10 gives 1.
    const Case cases[] = {
        {{{0, 9}, {1, 5}, {2, 7}}, 21, 2},
        {{{5, 9}}, 9, 0},
        {{{5, 10}}, 10, 1},
        {{{0, 30}, {29, 30}, {15, 30}}, 90, 9},
    };
    for (const Case& c : cases) {
        collect(c.mobsAndLevels);
        EXPECT_EQ(m_inventory.getTotalLevel(), c.total) << c.total;
        EXPECT_EQ(m_inventory.getBonusAllStat(), c.bonus) << c.total;
        EXPECT_EQ(m_inventory.getPossesionCount(), static_cast<int>(c.mobsAndLevels.size()));
    }
}

TEST_F(CMonsterInventoryTest, AKindIsCollectedOnce)
{
    // A kind added by id starts at level 1 with no experience and needs 200 to complete the level.
    // A second add is refused and leaves the first record as it was, even when the new one has a
    // higher level.
    m_inventory.load();
    EXPECT_TRUE(m_inventory.add(mob(3)));
    EXPECT_EQ(*m_inventory.getMonsterData(mob(3)), TsdMonsterData(mob(3), 0, 1, 200));
    EXPECT_TRUE(m_inventory.isPossesionByMobID(mob(3)));

    EXPECT_FALSE(m_inventory.add(mob(3)));
    EXPECT_FALSE(m_inventory.add(TsdMonsterData(mob(3), 50, 7, 0)));
    EXPECT_EQ(*m_inventory.getMonsterData(mob(3)), TsdMonsterData(mob(3), 0, 1, 200));
    EXPECT_FALSE(m_inventory.add(NoMob));

    // The record's level sets the experience that completes it.
    EXPECT_TRUE(m_inventory.add(TsdMonsterData(mob(8), 40, 9, 0)));
    // The 0 passed as the needed experience is replaced by 200 times the level, here 9 * 200 =
    // 1800.
    EXPECT_EQ(*m_inventory.getMonsterData(mob(8)), TsdMonsterData(mob(8), 40, 9, 1800));

    // Experience piles up without levelling: that is the user data manager's rule.
    m_inventory.addMonsterExp(mob(3), 500);
    EXPECT_EQ(*m_inventory.getMonsterData(mob(3)), TsdMonsterData(mob(3), 500, 1, 200));
    m_inventory.addMonsterExp(NoMob, 500);
    EXPECT_EQ(m_inventory.getPossesionCount(), 2);
}

TEST_F(CMonsterInventoryTest, AllTotemsNeedEveryKind)
{
    m_inventory.load();
    // Stops one short of the full set, so that 29 of 30 kinds must still answer false. Each add by
    // id brings level 1, hence the total of 30 at the end.
    for (int id = 0; id < NoMob - 1; ++id)
        ASSERT_TRUE(m_inventory.add(mob(id)));
    EXPECT_FALSE(m_inventory.isAllCollectMonsterTotem());
    ASSERT_TRUE(m_inventory.add(mob(NoMob - 1)));
    EXPECT_TRUE(m_inventory.isAllCollectMonsterTotem());
    EXPECT_EQ(m_inventory.getTotalLevel(), 30);
}

TEST_F(CMonsterInventoryTest, UnequipEmptiesOnlyTheFirstSlotWearingTheKind)
{
    collect({{6, 4}, {7, 2}});
    // A copy, so the record passed to equip() and unequip() is not the inventory's own and has to
    // be matched by its contents.
    const TsdMonsterData skeleton = *m_inventory.getMonsterData(mob(6));
    m_inventory.equip(MonsterSlotSub1, skeleton);
    m_inventory.equip(MonsterSlotPet2, skeleton); // wearing it twice is allowed
    // Neither NoMonsterSlot nor -1 is a slot that can be worn, so both calls must leave the slots
    // alone and kind 7 shows up nowhere below.
    m_inventory.equip(NoMonsterSlot, *m_inventory.getMonsterData(mob(7)));
    m_inventory.equip(slot(-1), *m_inventory.getMonsterData(mob(7)));
    EXPECT_EQ(slotMobs(m_inventory), (std::array<int, 5>{30, 6, 30, 30, 6}));
    // Compares addresses: the lookup by slot hands out the collection's own record and not a copy
    // kept with the slot.
    EXPECT_EQ(m_inventory.getMonsterDataBySlot(MonsterSlotPet2), m_inventory.getMonsterData(mob(6)));
    EXPECT_TRUE(m_inventory.isEquiped(skeleton));
    EXPECT_EQ(m_inventory.getSlotByMobID(mob(6)), MonsterSlotSub1);
    EXPECT_FALSE(m_inventory.isEquiped(*m_inventory.getMonsterData(mob(7))));
    EXPECT_EQ(m_inventory.getSlotByMobID(mob(7)), NoMonsterSlot);
    EXPECT_EQ(m_inventory.getSlotByMobID(NoMob), NoMonsterSlot); // empty slots wear no kind

    // One call frees one slot, the lowest first: Sub 1, then Pet 2. The third call finds nothing
    // left and says so with NoMonsterSlot. Code that wants a kind fully taken off has to repeat
    // the call until then.
    EXPECT_EQ(m_inventory.unequip(skeleton), MonsterSlotSub1);
    EXPECT_EQ(slotMobs(m_inventory), (std::array<int, 5>{30, 30, 30, 30, 6}));
    EXPECT_EQ(m_inventory.unequip(skeleton), MonsterSlotPet2);
    EXPECT_EQ(m_inventory.unequip(skeleton), NoMonsterSlot);
    EXPECT_FALSE(m_inventory.isEquiped(skeleton));

    // A record that is not a collected kind unequips nothing, even from a slot wearing it.
    const TsdMonsterData uncollected = *m_inventory.getMonsterData(mob(20));
    m_inventory.equip(MonsterSlotMain, uncollected);
    EXPECT_EQ(m_inventory.unequip(uncollected), NoMonsterSlot);
    EXPECT_EQ(slotMobs(m_inventory), (std::array<int, 5>{20, 30, 30, 30, 30}));
}

TEST_F(CMonsterInventoryTest, GetMonstersFiltersByEpisodeAndKeepsUncollectedKinds)
{
    collect({{3, 5}, {20, 2}});
    struct Case {
        int episode;
        std::vector<int> ids;
    };
    // Episodes 0 and 1 split the kinds at 15, episode 2 stands for both together, and an unknown
    // episode matches nothing.
    const Case cases[] = {{0, range(0, 15)}, {1, range(15, 30)}, {2, range(0, 30)}, {7, {}}};
    for (const Case& c : cases) {
        TGetMonsterInfo info;
        info.episode = c.episode;
        // Starts at a value no count can have, so a call that forgets to set the total fails even
        // for the empty episode.
        int total = -1;
        EXPECT_EQ(mobIds(m_inventory.getMonsters(info, total)), c.ids) << "episode " << c.episode;
        EXPECT_EQ(total, static_cast<int>(c.ids.size())) << "episode " << c.episode;
    }
}

TEST_F(CMonsterInventoryTest, SortByLevelPutsUncollectedKindsLast)
{
    // Kind 20 has the highest level but belongs to episode 1, so it must not appear. The others
    // are added out of order, and levels 9, 7 and 5 put them as 3, 7, 10.
    collect({{3, 9}, {10, 5}, {7, 7}, {20, 30}});
    const std::vector<TsdMonsterData> sorted = sortedEpisodeZero(TGetMonsterInfo::SORT_BY_LEVEL);
    ASSERT_EQ(sorted.size(), 15u);
    EXPECT_EQ(mobIds({sorted.begin(), sorted.begin() + 3}), (std::vector<int>{3, 7, 10}));
    for (size_t i = 3; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i].lv, 0) << sorted[i];
}

TEST_F(CMonsterInventoryTest, SortByOwnedThenStatSumAtTheKindsLevel)
{
    // Goblin at level 20 sums 48; Magma slime at level 1 sums 291; uncollected, the two temple
    // knights lead at 257 (their stat one level below the first), the skeleton chieftain next at 192.
    collect({{0, 20}, {14, 1}});
    const std::vector<TsdMonsterData> sorted = sortedEpisodeZero(TGetMonsterInfo::SORT_BY_OWNED_THEN_STAT);
    ASSERT_EQ(sorted.size(), 15u);
    // Ownership outranks strength: the goblin's 48 comes before the knights' 257 because it is
    // collected.
    EXPECT_EQ(sorted[0].mobID, 14);
    EXPECT_EQ(sorted[1].mobID, 0);
    // The two knights have equal sums, so their order is left open and the ids are sorted before
    // comparing.
    std::vector<int> knights = mobIds({sorted.begin() + 2, sorted.begin() + 4});
    std::sort(knights.begin(), knights.end());
    EXPECT_EQ(knights, (std::vector<int>{12, 13}));
    EXPECT_EQ(sorted[4].mobID, 9);
    // Starts at 3 so that the first pair compared, 2 and 3, is already among the uncollected
    // kinds. One step earlier the goblin's 48 would be measured against 257 and fail.
    for (size_t i = 3; i < sorted.size(); ++i) {
        EXPECT_FALSE(sorted[i].isValid()) << sorted[i];
        EXPECT_GE(CMobDataManager::getStatWithLevel(&sorted[i - 1]).getSumStat(),
                  CMobDataManager::getStatWithLevel(&sorted[i]).getSumStat())
            << sorted[i - 1] << " before " << sorted[i];
    }
}

TEST_F(CMonsterInventoryTest, GetMonstersReturnsTheRequestedSliceClipped)
{
    m_inventory.load();
    struct Case {
        int offset, count;
        std::vector<int> ids;
    };
    // The window is cut to the 30 kinds on both sides: -5 with a count of 10 covers -5 to 4 and
    // returns 0 to 4, and 25 with 10 returns the last five. In the last case offset plus count
    // does not fit in an int, so the end cannot be found by a plain int addition. The total stays
    // 30 whatever the slice.
    const Case cases[] = {
        {0, 15, range(0, 15)},
        {15, 15, range(15, 30)},
        {25, 10, range(25, 30)},
        {30, 5, {}},
        {-5, 10, range(0, 5)},
        {5, -1, {}},
        {5, 0, {}},
        {INT_MAX, INT_MAX, {}},
    };
    for (const Case& c : cases) {
        TGetMonsterInfo info;
        info.offset = c.offset;
        info.count = c.count;
        int total = 0;
        EXPECT_EQ(mobIds(m_inventory.getMonsters(info, total)), c.ids) << c.offset << ", " << c.count;
        EXPECT_EQ(total, 30);
    }
}

TEST_F(CMonsterInventoryTest, SaveAndLoadRoundTripAcrossBothSlots)
{
    // Collected kinds are stored without gaps in id order, so 3, 17 and 25 become entries 0, 1 and
    // 2 of the list, and the digits ending the MD keys below are those positions, not ids. The
    // leading digit is the save slot.
    collect({{3, 9}, {17, 30}, {25, 2}});
    m_inventory.addMonsterExp(mob(3), 120);
    m_inventory.addMonsterExp(mob(25), 399);
    m_inventory.equip(MonsterSlotMain, *m_inventory.getMonsterData(mob(17)));
    m_inventory.equip(MonsterSlotPet1, *m_inventory.getMonsterData(mob(3)));
    m_inventory.equip(MonsterSlotPet2, *m_inventory.getMonsterData(mob(25)));

    m_inventory.save(); // a first save goes into slot 1
    // Makes the slot just written the one to load from. Without it the next load() would read slot
    // 0, which is still empty.
    SAVE_KEY::toggleDataPtr();
    EXPECT_EQ(m_store->getInteger("1MD_mobID1", -1), 17);
    EXPECT_EQ(m_store->getInteger("1MD_LV0", -1), 9);
    EXPECT_EQ(m_store->getInteger("1MD_EXP2", -1), 399);
    EXPECT_EQ(m_store->getInteger("1MD_mobID3", -1), -1);
    EXPECT_EQ(m_store->getInteger("1MED_mobID0", -1), 17);
    // Worn slots are written even when empty, as 30, unlike the monster list, which simply stops
    // after its last entry.
    EXPECT_EQ(m_store->getInteger("1MED_mobID2", -1), 30);
    EXPECT_TRUE(m_store->getCommitted().empty()); // the user data manager commits the save

    CMonsterInventory loaded;
    loaded.load();
    for (int id = 0; id < NoMob; ++id)
        EXPECT_EQ(*loaded.getMonsterData(mob(id)), *m_inventory.getMonsterData(mob(id)));
    for (int s = 0; s < 5; ++s)
        EXPECT_EQ(*loaded.getEquipMonsterData(slot(s)), *m_inventory.getEquipMonsterData(slot(s)));

    // The next save goes into slot 0; slot 1 keeps the first until it is written again.
    ASSERT_TRUE(loaded.add(mob(0)));
    loaded.unequip(*loaded.getMonsterData(mob(3)));
    loaded.save();
    SAVE_KEY::toggleDataPtr();
    EXPECT_EQ(m_store->getInteger("DATA_PTR", -1), 0);
    EXPECT_EQ(m_store->getInteger("0MD_mobID0", -1), 0);
    EXPECT_EQ(m_store->getInteger("1MD_mobID0", -1), 3);

    CMonsterInventory reloaded;
    reloaded.load();
    EXPECT_EQ(reloaded.getPossesionCount(), 4);
    EXPECT_EQ(*reloaded.getMonsterData(mob(0)), TsdMonsterData(mob(0), 0, 1, 200));
    EXPECT_EQ(*reloaded.getMonsterData(mob(25)), TsdMonsterData(mob(25), 399, 2, 400));
    EXPECT_EQ(slotMobs(reloaded), (std::array<int, 5>{17, 30, 30, 30, 25}));
    EXPECT_TRUE(m_log.lines().empty()) << m_log.text();
}

// Found by fuzzing: a save into a slot that holds a longer list (here left by a damaged store)
// left its tail behind, and the next load collected those kinds.
TEST_F(CMonsterInventoryTest, ASaveEndsItsListOverALongerOneInTheSlot)
{
    // Planted in slot 1, which the coming save will use. collect() loads from slot 0 and so does
    // not see these kinds.
    for (int index = 0; index < 3; ++index)
        m_store->setInteger("1MD_mobID" + std::to_string(index), 10 + index);
    collect({{5, 2}});
    m_inventory.save(); // into slot 1, over the three kinds
    SAVE_KEY::toggleDataPtr();
    // The saved list has one entry, so NoMob is put at position 1 as an end mark. The load stops
    // there and does not reach kind 12 at position 2.
    EXPECT_EQ(m_store->getInteger("1MD_mobID1", -1), NoMob);

    CMonsterInventory reloaded;
    reloaded.load();
    EXPECT_EQ(reloaded.getPossesionCount(), 1);
    EXPECT_TRUE(reloaded.isPossesionByMobID(mob(5)));
    EXPECT_FALSE(reloaded.isPossesionByMobID(mob(11)));
}

// A damaged store: each case changes one key of a sound save (kinds 4, 8 and 12, Main wears 4,
// Sub 2 wears 8) and says what loads and which key the log names.
TEST_F(CMonsterInventoryTest, StoredValuesOutOfRangeAreRepairedAndLogged)
{
    struct Case {
        const char* key;
        int value;
        std::vector<TsdMonsterData> owned;
        std::array<int, 5> slots;
    };
    const TsdMonsterData orc(mob(4), 10, 3, 600), skeleton(mob(8), 0, 2, 400), knight(mob(12), 0, 5, 1000);
    const std::array<int, 5> soundSlots{4, 30, 8, 30, 30};
    // A bad or repeated id costs only its own entry, and the entries after it still load. Levels
    // are pulled into 1 to 30 and the needed experience follows, so 40 becomes 30 with 6000.
    // Negative experience becomes 0. A worn kind must be collected and may fill one slot only
    // after a load, although equip() itself lets a kind be worn twice.
    const Case cases[] = {
        {"", 0, {orc, skeleton, knight}, soundSlots},
        {"0MD_mobID1", 77, {orc, knight}, {4, 30, 30, 30, 30}}, // dropped alone; Sub 2 named it
        {"0MD_mobID1", 4, {orc, knight}, {4, 30, 30, 30, 30}},  // a repeated kind is skipped
        {"0MD_LV0", 0, {TsdMonsterData(mob(4), 10, 1, 200), skeleton, knight}, soundSlots},
        {"0MD_LV0", -5, {TsdMonsterData(mob(4), 10, 1, 200), skeleton, knight}, soundSlots},
        {"0MD_LV0", 40, {TsdMonsterData(mob(4), 10, 30, 6000), skeleton, knight}, soundSlots},
        {"0MD_EXP0", -7, {TsdMonsterData(mob(4), 0, 3, 600), skeleton, knight}, soundSlots},
        {"0MED_mobID2", 77, {orc, skeleton, knight}, {4, 30, 30, 30, 30}},
        {"0MED_mobID0", -1, {orc, skeleton, knight}, {30, 30, 8, 30, 30}},
        {"0MED_mobID3", 5, {orc, skeleton, knight}, soundSlots}, // not collected: Pet 1 stays empty
        {"0MED_mobID3", 4, {orc, skeleton, knight}, soundSlots}, // worn in Main already: Pet 1 is emptied
    };
    for (const Case& c : cases) {
        // The sound save is written again for each case, which undoes the damage of the one
        // before. Pet 1 is included because two cases overwrite it.
        m_store->setInteger("0MD_mobID0", 4);
        m_store->setInteger("0MD_LV0", 3);
        m_store->setInteger("0MD_EXP0", 10);
        m_store->setInteger("0MD_mobID1", 8);
        m_store->setInteger("0MD_LV1", 2);
        m_store->setInteger("0MD_mobID2", 12);
        m_store->setInteger("0MD_LV2", 5);
        m_store->setInteger("0MED_mobID0", 4);
        m_store->setInteger("0MED_mobID2", 8);
        m_store->setInteger("0MED_mobID3", 30);
        if (*c.key)
            m_store->setInteger(c.key, c.value);
        m_log.clear();

        m_inventory.load();

        std::vector<TsdMonsterData> owned;
        int total = 0;
        // The default request returns the kinds in id order, uncollected ones included, so the
        // valid ones come out in the order the cases list them.
        for (const TsdMonsterData& monster : m_inventory.getMonsters(TGetMonsterInfo(), total))
            if (monster.isValid())
                owned.push_back(monster);
        EXPECT_EQ(owned, c.owned) << c.key << " = " << c.value;
        EXPECT_EQ(slotMobs(m_inventory), c.slots) << c.key << " = " << c.value;
        if (*c.key) {
            // The message must carry the value as it was stored, before the repair, for example
            // "0MD_LV0 40".
            EXPECT_TRUE(logged(std::string(c.key) + " " + std::to_string(c.value)))
                << c.key << " = " << c.value;
        } else {
            EXPECT_TRUE(m_log.lines().empty()) << m_log.text();
        }
    }
}

} // namespace
