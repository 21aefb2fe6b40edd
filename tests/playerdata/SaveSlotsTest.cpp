/*
 * Checks how saves alternate between two slots in one store and how stored player values are
 * brought back into range. Each key carries its slot's digit in front, and DATA_PTR names the slot
 * to read, so a save writes to the other slot and then moves the pointer. Some tests drive
 * SAVE_KEY and CBasicData directly on planted keys, while the recovery test runs the whole load
 * and save through CUserDataManager. The slot choice is static state, so it has to be worked out
 * again whenever the store or its pointer is replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "playerdata/CBasicData.h"
#include "playerdata/CUserDataManager.h"
#include "playerdata/SAVE_KEY.h"
#include "support/LogCapture.h"

namespace {

class SaveSlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto memory = std::make_unique<eng::MemoryKeyValueStore>();
        store = memory.get();
        eng::KeyValueStore::setShared(std::move(memory));
    }
    void TearDown() override { eng::KeyValueStore::setShared(nullptr); }

    /// One save as the player data makes it: the level into the free slot, then the pointer.
    static void saveLevel(int level)
    {
        // The order matters: the level goes to the free slot while the pointer still names the
        // older save, and the toggle then makes the new one current. Toggling first would aim the
        // write at the save that was current until then.
        SAVE(SAVE_KEY::CD_LV, level);
        SAVE_KEY::toggleDataPtr();
        ASSERT_TRUE(eng::KeyValueStore::getShared()->flush());
    }

    eng::MemoryKeyValueStore* store = nullptr;
};

TEST_F(SaveSlotsTest, AFirstRunLoadsSlotZeroAndSavesAlternate)
{
    SAVE_KEY::init();
    EXPECT_EQ(SAVE_KEY::dataPtrForLoad, 0);
    EXPECT_EQ(SAVE_KEY::keyForSave(SAVE_KEY::CD_LV), "1CD_LV");
    EXPECT_EQ(SAVE_KEY::keyForLoad(SAVE_KEY::indexed(SAVE_KEY::ID_UID, 2)), "0ID_UID2");
    saveLevel(7);
    EXPECT_EQ(store->getInteger("DATA_PTR", -1), 1);
    EXPECT_EQ(store->getInteger("1CD_LV", 0), 7);
    EXPECT_EQ(LOAD(SAVE_KEY::CD_LV, 1), 7) << "reads after a save come from the slot just written";
    saveLevel(8);
    EXPECT_EQ(store->getInteger("DATA_PTR", -1), 0);
    EXPECT_EQ(store->getInteger("0CD_LV", 0), 8);
    // After two saves the slot up for writing is 1 again, and it still holds the 7 of the first
    // save.
    EXPECT_EQ(LOAD_AtKeyOfSave(SAVE_KEY::CD_LV, 0), 7) << "the next save overwrites the older slot";
}

TEST_F(SaveSlotsTest, ThePointerNamesTheSlotThatIsRead)
{
    // Only 0 and 1 are taken as slots, and other values fall back to 0. The save slot has to be
    // the opposite one in each case, or a save would overwrite what was just loaded.
    const std::vector<std::pair<int, int>> pointerToLoadSlot = {{0, 0}, {1, 1}, {7, 0}, {-1, 0}};
    for (const auto& [pointer, slot] : pointerToLoadSlot) {
        store->setInteger("DATA_PTR", pointer);
        SAVE_KEY::init();
        EXPECT_EQ(SAVE_KEY::dataPtrForLoad, slot) << pointer;
        EXPECT_NE(SAVE_KEY::dataPtrForSave, SAVE_KEY::dataPtrForLoad);
    }
}

TEST_F(SaveSlotsTest, APointerToAnEmptySlotLoadsANewGame)
{
    store->setInteger("DATA_PTR", 1);
    // The level 40 sits in the slot the pointer does not name. CBasicData must follow the pointer
    // to slot 1, find nothing there and start at level 1.
    store->setInteger("0CD_LV", 40);
    SAVE_KEY::init();
    CBasicData basic;
    basic.load();
    EXPECT_EQ(basic.getClassLv(), 1);
}

/// Committed keys of `slot` ("0…", "1…").
std::map<std::string, int> slotKeys(const eng::MemoryKeyValueStore& store, int slot)
{
    // DATA_PTR starts with neither digit and so stays out. The result is a copy, which lets a test
    // compare a slot before and after a save.
    std::map<std::string, int> keys;
    for (const auto& [key, value] : store.getCommitted())
        if (key[0] == static_cast<char>('0' + slot))
            keys.emplace(key, value);
    return keys;
}

/// One run of the game without a scene: load, then save; the class level the run loaded.
int loadAndSave()
{
    // A new manager for each run keeps values from leaking between runs except through the store.
    // It also has to choose the slots itself, as no SAVE_KEY::init() is called here.
    CUserDataManager data;
    data.init(nullptr);
    data.load();
    EXPECT_TRUE(data.save());
    return data.getClassLv();
}

TEST_F(SaveSlotsTest, WithoutAUsablePointerTheMostAdvancedCompleteSaveLoadsAndIsNotSavedOver)
{
    CItemManager::initItem();
    CSkinManager::InitSkins();
    CMobDataManager::init();
    struct Case {
        const char* name;
        bool twoSaves;              // else only slot 1 holds a save
        int slot1Level;             // slot 0 (when saved) is at level 6
        std::optional<int> pointer; // none: the key is gone (a word in the file reads so too)
        int loadedSlot;
        const char* lostKey = nullptr; // a key of the slot the pointer names, gone with damage
    };
    // With two whole saves the higher class level wins: 6 in slot 0 beats 3, but 9 in slot 1 beats
    // 6. In the last case slot 0 has the higher level and the pointer, yet it lacks a key, so the
    // complete save at level 3 is loaded.
    const Case cases[] = {
        {"one save, pointer missing", false, 3, std::nullopt, 1},
        {"one save, pointer 7", false, 3, 7, 1},
        {"one save, pointer on the empty slot", false, 3, 0, 1},
        {"two saves, pointer missing", true, 3, std::nullopt, 0},
        {"two saves, pointer -1", true, 3, -1, 0},
        {"two saves, slot 1 further, pointer 7", true, 9, 7, 1},
        {"two saves, pointer on a slot that lost a key", true, 3, 0, 1, "0ID_GOLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Saves as the game makes them: the first into slot 1, the second into slot 0.
        SetUp();
        // SetUp() is called by hand to give each case an empty store, on top of the call made by
        // the test framework. The first run then saves into slot 1 and the second into slot 0.
        loadAndSave();
        if (c.twoSaves) {
            loadAndSave();
            store->setInteger("0CD_LV", 6);
        }
        store->setInteger("1CD_LV", c.slot1Level);
        ASSERT_TRUE(store->flush());

        // The damage is made by copying what was committed into a new store and leaving keys out.
        // The pointer is then added back only if the case has one.
        auto edited = std::make_unique<eng::MemoryKeyValueStore>();
        for (const auto& [key, value] : store->getCommitted())
            if (key != "DATA_PTR" && (!c.lostKey || key != c.lostKey))
                edited->setInteger(key, value);
        if (c.pointer)
            edited->setInteger("DATA_PTR", *c.pointer);
        ASSERT_TRUE(edited->flush());
        // Has to be repointed before the move, because the old store gives way to this one in
        // setShared().
        store = edited.get();
        eng::KeyValueStore::setShared(std::move(edited));
        const auto loadedKeys = slotKeys(*store, c.loadedSlot);

        // Starts after the preparation, so the first captured line belongs to the damaged load.
        const LogCapture log;
        const int level = loadAndSave();
        EXPECT_EQ(level, c.loadedSlot == 0 ? 6 : c.slot1Level);
        ASSERT_FALSE(log.lines().empty());
        const std::string& first = log.lines()[0].second;
        EXPECT_NE(first.find("DATA_PTR"), std::string::npos) << first;
        EXPECT_NE(first.find("loading slot " + std::to_string(c.loadedSlot)), std::string::npos) << first;
        EXPECT_EQ(slotKeys(*store, c.loadedSlot), loadedKeys) << "the save went into the other slot";
        // The pointer moves to the slot just written, which must be the one that was not loaded,
        // so the recovered save is still there if the new one goes wrong.
        EXPECT_EQ(store->getInteger("DATA_PTR", -1), 1 - c.loadedSlot);
    }
}

TEST_F(SaveSlotsTest, ClassExperienceClimbsLevelsAndSaturates)
{
    SAVE_KEY::init();
    struct Case {
        int level, exp, give;
        int expectLevel, expectExp;
        bool levelUp;
    };
    // The hero's level is taken off the given experience, down to 0 at the lowest: 151 at level 1
    // gains 150, and 25 at level 20 gains 5. Each level costs 50 times its number. At level 100
    // nothing is consumed, and 2147483000 + 1000 stops at the largest int instead of wrapping to a
    // negative value.
    const Case cases[] = {
        {1, 0, 151, 3, 0, true},            // 150 gained: 50 and 100 consumed
        {1, 0, 1, 1, 0, false},             // worth no more than the level
        {20, 0, 15, 20, 0, false},          // a level-20 hero gets nothing from 15
        {20, 0, 25, 20, 5, false},          // and 5 from 25
        {100, 2147483000, 1100, 100, 2147483647, false},
    };
    for (const Case& c : cases) {
        store->setInteger(SAVE_KEY::keyForLoad(SAVE_KEY::CD_LV), c.level);
        store->setInteger(SAVE_KEY::keyForLoad(SAVE_KEY::CD_EXP), c.exp);
        CBasicData basic;
        basic.load();
        EXPECT_EQ(basic.addExpAndIsLevelUp(TGiveExp{c.give, 1}), c.levelUp) << c.level << " + " << c.give;
        EXPECT_EQ(basic.getClassLv(), c.expectLevel);
        EXPECT_EQ(basic.getClassExp(), c.expectExp);
        EXPECT_EQ(basic.getNextClassExp(), 50 * c.expectLevel);
    }
}

TEST_F(SaveSlotsTest, StoredValuesAreReadBackWithinTheirRanges)
{
    SAVE_KEY::init();
    auto put = [&](const std::string& name, int value) { store->setInteger(SAVE_KEY::keyForLoad(name), value); };
    // A level 3 with 400 experience climbs to 5 with 50 left (150 and 200 consumed).
    put(SAVE_KEY::CD_LV, 3);
    put(SAVE_KEY::CD_EXP, 400);
    put(SAVE_KEY::UD_HP, -4);
    // Ratios are stored as whole ten-thousandths, so 3700 reads as 0.37, and anything above 10000
    // is held at 1.
    put(SAVE_KEY::UD_PET1_HP_RATIO, 3700);
    put(SAVE_KEY::UD_PET2_HP_RATIO, 999999);
    CBasicData basic;
    basic.load();
    EXPECT_EQ(basic.getClassLv(), 5);
    EXPECT_EQ(basic.getClassExp(), 50);
    EXPECT_EQ(basic.getNextClassExp(), 250);
    EXPECT_EQ(basic.getUserHp(), 1) << "the hero never loads dead";
    EXPECT_FLOAT_EQ(basic.getPet1HpRatio(), 0.37f);
    EXPECT_FLOAT_EQ(basic.getPet2HpRatio(), 1.f);

    // A saved world that is no world starts where a new game does.
    for (const auto& [stored, world] :
         std::vector<std::pair<int, int>>{{55, 0}, {9, 0}, {-3, 0}, {4, 4}, {8, 8}}) {
        // No load() follows, so the world id is expected to come from the store at the time of
        // asking. The level further down does need a fresh load() before a planted value shows.
        put(SAVE_KEY::UD_POS_WORLD_ID, stored);
        const LogCapture log;
        EXPECT_EQ(int(basic.getUserWorldId()), world) << stored;
        const std::string says =
            "UD_POS_WORLD_ID " + std::to_string(stored) + " is no world (0 … 8); using world 0";
        const bool replaced = stored != world;
        ASSERT_EQ(log.lines().size(), replaced ? 1u : 0u) << stored;
        if (replaced) {
            EXPECT_NE(log.lines()[0].second.find(says), std::string::npos) << log.lines()[0].second;
        }
    }
    put(SAVE_KEY::CD_LV, 500);
    basic.load();
    EXPECT_EQ(basic.getClassLv(), 100);
}

TEST_F(SaveSlotsTest, LosingExperienceIsClampedToTheWholeOfIt)
{
    SAVE_KEY::init();
    CBasicData basic;
    basic.load();
    // Level 1 is taken off the 41, which leaves 40, still below the 50 that would raise the level.
    basic.addExpAndIsLevelUp(TGiveExp{41, 1});
    ASSERT_EQ(basic.getClassExp(), 40);
    // The share is held between 0 and 1. A negative one must not add experience, 0.25 takes 10 of
    // the 40, and 1.5 takes the remaining 30 without going below 0.
    basic.decreaseClassExpByPercent(-1.f);
    EXPECT_EQ(basic.getClassExp(), 40);
    basic.decreaseClassExpByPercent(0.25f);
    EXPECT_EQ(basic.getClassExp(), 30);
    basic.decreaseClassExpByPercent(1.5f);
    EXPECT_EQ(basic.getClassExp(), 0);
}

} // namespace
