/*
 * Checks the monster catalogue against fixed expectations: sample rows, drop lists, fallbacks,
 * names, level scaling and experience. The catalogue is static, is filled once for the suite, and
 * is only read afterwards, so the tests may run in any order. The row test compares the drop lists
 * by length and first item, and a separate test looks inside a few of them. Stats are calculated
 * from an owned monster record, whose kind selects the row and whose level scales it.
 */
#include <gtest/gtest.h>

#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "support/ScopedSettings.h"

namespace {

class CMobDataManagerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { CMobDataManager::init(); }
    // Also makes ids without a row, such as 30 or -1, for the fallback tests.
    static MobID mob(int value) { return static_cast<MobID>(value); }
};

struct MobRow {
    int id;
    const char *nameEN, *nameKR;
    int episode, skin, level, exp;
    TStat base, perLevel;
    TMobSkillData subSkill;
    AiType ai;
    float view;
    bool boss, onlyOneAlive;
    // Only the lengths of the two lists; 0 means that the kind has no drops of its own as a middle
    // boss.
    size_t drops, middleBossDrops;
};

// The first and last kinds, a boss, the only-one-alive slimes (a skill without an effect),
// the other view sizes, the totem with the odd fever weight, the stone slime's rare skill
// turn, and the vampire werewolf's negative hpRecover.
const MobRow ROWS[] = {
    {0, "Goblin", "고블린", 0, 1, 1, 10, {2, 2, 0, 2, 2, 2, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {FeverFire1, 5, 0.5f, 0.2f}, AiDefensive, 300, false, false, 3, 0},
    {2, "Goblin chieftain", "고블린 두목", 0, 3, 5, 20, {7, 7, 0, 7, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0, 0, 0, 0, 0}, {FeverFire1Fire, 3, 0.5f, 0.2f}, AiAggressive, 500, true, false, 7, 0},
    {6, "Skeleton", "스켈레톤", 0, 7, 1, 30, {20, 20, 0, 20, 20, 20, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {FeverFire1, 5, 0.5f, 0.2f}, AiDefensive, 500, false, false, 3, 3},
    {10, "Yellow slime", "노란 슬라임", 0, 11, 5, 30, {1, 50, 0, 1, 1, 1, 0, 0, 0, 0}, {0, 3, 0, 0, 0, 0, 0, 0, 0, 0}, {NoEffect, 5, 0.5f, 0.2f}, AiWander, 500, false, true, 1, 0},
    {15, "Mushroom", "버섯", 1, 16, 30, 55, {40, 40, 0, 40, 40, 40, 0, 0, 0, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {FeverFire2Wind, 5, 0.5f, 0.2f}, AiDefensive, 700, false, false, 5, 0},
    {18, "Fallen heal wizard", "타락한 치료 마법사", 1, 19, 30, 65, {10, 40, 20, 30, 30, 70, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 2, 0, 0, 0, 0}, {HealCast, 3, 0.5f, 0.25f}, AiDefensive, 500, true, false, 5, 0},
    {24, "Dark wizard", "어둠의 마법사", 1, 25, 1, 100, {50, 80, 40, 110, 60, 60, 0, 0, 0, 0}, {0, 0, 1, 2, 0, 0, 0, 0, 0, 0}, {FloorFieldFire, 9, 0.8f, 0.2f}, AiDefensive, 500, true, false, 12, 0},
    {25, "Stone slime", "돌 슬라임", 1, 26, 30, 95, {80, 80, 0, 80, 80, 80, 0, 0, 0, 0}, {1, 1, 0, 1, 1, 1, 0, 0, 0, 0}, {NoEffect, 100, 0.5f, 0.2f}, AiAggressive, 500, false, false, 5, 5},
    {29, "Vampire werewolf", "뱀파이어 워울프", 1, 30, 1, 120, {100, 100, 0, 20, 20, 20, 0, -50, 100, 0}, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {CrossBeamBig, 3, 0.5f, 0.2f}, AiDefensive, 500, true, false, 10, 0},
};

TEST_F(CMobDataManagerTest, RowsFieldByField)
{
    // 30 rows with ids 0 to 29, which makes 30 the first id without a row.
    ASSERT_EQ(CMobDataManager::getMobDatas().size(), 30u);
    for (const MobRow& row : ROWS) {
        SCOPED_TRACE(row.nameEN);
        const TMobData* m = CMobDataManager::getMobData(mob(row.id));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->mobID, row.id);
        EXPECT_EQ(m->nameEN, row.nameEN);
        EXPECT_EQ(m->nameKR, row.nameKR);
        EXPECT_EQ(m->episode, row.episode);
        // In these rows the skin id is one above the mob id: the goblin, mob 0, wears skin 1.
        EXPECT_EQ(m->skin, CSkinManager::getSkinData(static_cast<SkinID>(row.skin)));
        EXPECT_EQ(m->level, row.level);
        EXPECT_EQ(m->exp, row.exp);
        EXPECT_EQ(m->baseStat, row.base);
        EXPECT_EQ(m->perLevelStat, row.perLevel);
        EXPECT_EQ(m->subSkill.effect, row.subSkill.effect);
        EXPECT_EQ(m->subSkill.everyNTurns, row.subSkill.everyNTurns);
        EXPECT_FLOAT_EQ(m->subSkill.probability, row.subSkill.probability);
        EXPECT_FLOAT_EQ(m->subSkill.feverWeight, row.subSkill.feverWeight);
        // The main skill has no column in MobRow because it is empty in every sampled row.
        EXPECT_EQ(m->mainSkill.effect, NoEffect);
        EXPECT_EQ(m->mainSkill.everyNTurns, 0);
        EXPECT_EQ(m->aiType, row.ai);
        EXPECT_FLOAT_EQ(m->viewSize, row.view);
        EXPECT_EQ(m->isBoss, row.boss);
        EXPECT_EQ(m->isOnlyOneAlive, row.onlyOneAlive);
        EXPECT_TRUE(m->isEquipable);
        EXPECT_EQ(m->drops.size(), row.drops);
        EXPECT_EQ(m->middleBossDrops.size(), row.middleBossDrops);
        // Calling front() on an empty vector is undefined, so an empty list has to end the test
        // first.
        ASSERT_FALSE(m->drops.empty());
        EXPECT_EQ(m->drops.front().item, ItemGold); // every list starts with gold
    }
}

TEST_F(CMobDataManagerTest, DropListsKeepTheirOrder)
{
    const TMobData* skeleton = CMobDataManager::getMobData(mob(6));
    struct Drop {
        int item, count;
        float probability;
    };
    // The entries are compared by index, so a swapped pair fails even if the contents are the
    // same. The loop reads three entries from each list, the lengths that the skeleton's row
    // states above.
    const Drop drops[] = {{0, 35, 0.5f}, {11, 1, 0.02f}, {14, 1, 0.05f}};
    const Drop middle[] = {{0, 50, 0.5f}, {15, 1, 0.02f}, {18, 1, 0.05f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(skeleton->drops[i].item, drops[i].item);
        EXPECT_EQ(skeleton->drops[i].count, drops[i].count);
        EXPECT_FLOAT_EQ(skeleton->drops[i].probability, drops[i].probability);
        EXPECT_EQ(skeleton->middleBossDrops[i].item, middle[i].item);
        EXPECT_EQ(skeleton->middleBossDrops[i].count, middle[i].count);
        EXPECT_FLOAT_EQ(skeleton->middleBossDrops[i].probability, middle[i].probability);
    }
    // The dark wizard lists the recover necklace twice; both entries roll.
    const TMobData* wizard = CMobDataManager::getMobData(mob(24));
    // Indexes 3 and 9 hold the same item, so a list must not be stripped of duplicates or turned
    // into a map keyed by item.
    EXPECT_EQ(wizard->drops[3].item, 69);
    EXPECT_EQ(wizard->drops[9].item, 69);
    EXPECT_FLOAT_EQ(CMobDataManager::getMobData(mob(2))->drops[0].probability, 1.f);
    EXPECT_EQ(CMobDataManager::getMobData(mob(29))->drops[0].count, 1100);
}

TEST_F(CMobDataManagerTest, LookupsOutsideTheTable)
{
    for (int bad : {-1, 30, 31}) {
        EXPECT_EQ(CMobDataManager::getMobData(mob(bad)), nullptr) << bad;
        EXPECT_EQ(CMobDataManager::parseIntegerToMobID(bad), NoMob) << bad;
        // An unknown kind gets episode 2, while the sampled kinds are in 0 or 1, so it cannot be
        // mistaken for one of theirs.
        EXPECT_EQ(CMobDataManager::getMobEpisode(mob(bad)), 2) << bad;
    }
    EXPECT_EQ(CMobDataManager::parseIntegerToMobID(0), 0);
    EXPECT_EQ(CMobDataManager::parseIntegerToMobID(29), 29);
    // Mob 14 and mob 15 are the two sides of the border between the episodes.
    EXPECT_EQ(CMobDataManager::getMobEpisode(mob(14)), 0);
    EXPECT_EQ(CMobDataManager::getMobEpisode(mob(15)), 1);
}

TEST_F(CMobDataManagerTest, NamesInBothLanguages)
{
    {
        // The inner block ends the English setting before the Korean one is made, so the two never
        // overlap.
        const ScopedSettings settings(English);
        EXPECT_EQ(CMobDataManager::getMobName(mob(22)), "ice golem");
        EXPECT_EQ(CMobDataManager::getMobName(NoMob), " ");
    }
    const ScopedSettings settings(Korean);
    EXPECT_EQ(CMobDataManager::getMobName(mob(22)), "아이스 골렘");
    EXPECT_EQ(CMobDataManager::getMobName(mob(-1)), " ");
}

TEST_F(CMobDataManagerTest, LevelScalingAndTotemShare)
{
    // Level 10 adds the per-level stat 9 times: 2 + 9 * 1 = 11 for the first two values, while the
    // rest keep their base. The share is a fifth in whole numbers, so 11 / 5 gives 2 and 2 / 5
    // gives 0.
    const TsdMonsterData goblin10(mob(0), 0, 10, 2000);
    EXPECT_EQ(CMobDataManager::getStatWithLevel(&goblin10), TStat(11, 11, 0, 2, 2, 2, 0, 0, 0, 0));
    EXPECT_EQ(CMobDataManager::getStatWithLevelForApplyMainSub(&goblin10),
              TStat(2, 2, 0, 0, 0, 0, 0, 0, 0, 0));

    // At level 1 nothing is added yet, so the result must equal the base stat, negative hpRecover
    // included.
    const TsdMonsterData vampire1(mob(29), 0, 1, 200);
    EXPECT_EQ(CMobDataManager::getStatWithLevel(&vampire1), CMobDataManager::getMobData(mob(29))->baseStat);
    // -50 / 5 = -10, and 100 hpAbsorb / 5 = 20.
    EXPECT_EQ(CMobDataManager::getStatWithLevelForApplyMainSub(&vampire1),
              TStat(20, 20, 0, 4, 4, 4, 0, -10, 20, 0));

    // A level without a known kind has no row to scale, so the result is zero, the same as for a
    // null record.
    const TsdMonsterData unknown(NoMob, 0, 5, 0);
    EXPECT_EQ(CMobDataManager::getStatWithLevel(&unknown), TStat::ZERO);
    EXPECT_EQ(CMobDataManager::getStatWithLevel(nullptr), TStat::ZERO);
}

TEST_F(CMobDataManagerTest, ExperienceToTheNextLevel)
{
    // Both values are level * 200: 1 * 200 = 200 and 29 * 200 = 5800. The two kinds sit at
    // opposite ends of the table.
    EXPECT_EQ(CMobDataManager::getNextExpToLevelUp(mob(0), 1), 200);
    EXPECT_EQ(CMobDataManager::getNextExpToLevelUp(mob(29), 29), 5800);
}

TEST(TsdMonsterDataTest, Validity)
{
    // The default record already has level 1, so it is the kind 30, one past the last row, that
    // makes it invalid.
    EXPECT_FALSE(TsdMonsterData().isValid()); // (30, 0, 1, 0): no kind
    EXPECT_TRUE(TsdMonsterData(static_cast<MobID>(0), 0, 1, 200).isValid());
    // Each of these last three lines has one value out of range: a level of 0, a negative second
    // argument, and a negative kind.
    EXPECT_FALSE(TsdMonsterData(static_cast<MobID>(3), 0, 0, 0).isValid());
    EXPECT_FALSE(TsdMonsterData(static_cast<MobID>(3), -1, 1, 200).isValid());
    EXPECT_FALSE(TsdMonsterData(static_cast<MobID>(-1), 0, 1, 200).isValid());
}

} // namespace
