/*
 * Checks how a monster group is built from its rows and how a regeneration request becomes a list
 * of monsters. Groups come either from the shared catalog, which is loaded once for the suite, or
 * from a local object filled through init. Bosses and ordinary monsters live in separate lists,
 * and only the ordinary ones take part in the weighted draw. Each test starts from the same random
 * seed, so its draws do not depend on which tests ran before it.
 */
#include <gtest/gtest.h>

#include <map>

#include "catalogs/CMobDataManager.h"
#include "core/GameRandom.h"

namespace {

class CMobGroupTest : public testing::Test {
protected:
    static void SetUpTestSuite() { CMobDataManager::init(); }
    void SetUp() override { seedGameRandom(12345); }

    static const CMobGroup& group(int id)
    {
        const CMobGroup* g = CMobDataManager::getMobGroup(static_cast<MobGroupID>(id));
        EXPECT_NE(g, nullptr) << "group " << id;
        return *g;
    }
    static std::vector<MobID> ids(std::initializer_list<int> values)
    {
        std::vector<MobID> out;
        for (int v : values)
            out.push_back(static_cast<MobID>(v));
        return out;
    }
    static TRegenMobData regen(int group, int count, float probability)
    {
        // Members are filled by position, so this order must match the struct's declaration; the
        // last member is left empty.
        return TRegenMobData{group, count, probability, {}};
    }
};

TEST_F(CMobGroupTest, BossesAreSplitOffAndTheRestAccumulateWeight)
{
    const CMobGroup& g = group(9); // 7 (0.3); 8 (1); 9 (boss, 1)
    ASSERT_EQ(g.getNotBossMonsters().size(), 2u);
    EXPECT_EQ(g.getNotBossMonsters()[0].mobID, 7);
    // Each entry stores the running sum up to and including itself: 0.3, then 0.3 + 1 = 1.3. The
    // last sum equals the total weight, and the boss's weight of 1 stays out of it.
    EXPECT_FLOAT_EQ(g.getNotBossMonsters()[0].accumulatedWeight, 0.3f);
    EXPECT_EQ(g.getNotBossMonsters()[1].mobID, 8);
    EXPECT_FLOAT_EQ(g.getNotBossMonsters()[1].accumulatedWeight, 1.3f);
    EXPECT_FLOAT_EQ(g.getTotalWeight(), 1.3f);
    ASSERT_EQ(g.getBossMonsters().size(), 1u);
    EXPECT_EQ(g.getBossMonsters()[0].mobID, 9);

    // Group 5 lists its boss first; group 12 holds two bosses and nothing else.
    EXPECT_EQ(group(5).getBossMonsters().size(), 1u);
    EXPECT_EQ(group(5).getNotBossMonsters().size(), 2u);
    EXPECT_EQ(group(12).getBossMonsters().size(), 2u);
    EXPECT_FLOAT_EQ(group(12).getTotalWeight(), 0.f);
    // The raw entries keep the table's order with bosses included, unlike the two split lists.
    EXPECT_EQ(CMobDataManager::getMobGroupEntries(static_cast<MobGroupID>(5)).front().mobID, 5);
}

TEST_F(CMobGroupTest, UnknownGroups)
{
    EXPECT_EQ(CMobDataManager::getMobGroup(static_cast<MobGroupID>(29)), nullptr);
    EXPECT_EQ(CMobDataManager::getMobGroup(static_cast<MobGroupID>(-1)), nullptr);
    EXPECT_TRUE(CMobDataManager::getMobGroupEntries(static_cast<MobGroupID>(29)).empty());
    EXPECT_TRUE(CMobDataManager::getMobToRegen(regen(29, 5, 1.f)).empty());
    EXPECT_TRUE(CMobDataManager::getMobToRegen(regen(-3, 5, 1.f)).empty());
}

TEST_F(CMobGroupTest, OnlyBossGroupGivesTheBossAndNoMobPerSuccessfulRoll)
{
    // Bosses come once, whatever the count and probability. With no ordinary monster to draw, a
    // successful roll still appends an entry, id 30, so three rolls give 13, 30, 30, 30.
    EXPECT_EQ(CMobDataManager::getMobToRegen(regen(13, 3, 1.f)), ids({13, 30, 30, 30}));
    EXPECT_EQ(CMobDataManager::getMobToRegen(regen(13, 3, 0.f)), ids({13}));
    EXPECT_EQ(CMobDataManager::getMobToRegen(regen(13, 0, 1.f)), ids({13}));
}

TEST_F(CMobGroupTest, RegenListsBossesFirstThenOneDrawPerSuccessfulRoll)
{
    // Six certain rolls plus one boss make seven entries. Index 0 is the boss, so the loop starts
    // at 1 and checks only membership, since the order of draws is random.
    const std::vector<MobID> mobs = CMobDataManager::getMobToRegen(regen(27, 6, 1.f));
    ASSERT_EQ(mobs.size(), 7u);
    EXPECT_EQ(mobs[0], 28);
    for (size_t i = 1; i < mobs.size(); ++i)
        EXPECT_TRUE(mobs[i] == 25 || mobs[i] == 26 || mobs[i] == 27) << mobs[i];

    EXPECT_TRUE(CMobDataManager::getMobToRegen(regen(0, 10, 0.f)).empty());
}

TEST_F(CMobGroupTest, WeightedDrawFollowsTheWeights)
{
    // Group 8: weights 0.3, 0.3 and 1 give the skeleton warrior 1 / 1.6 of the draws.
    const CMobGroup& g = group(8);
    std::map<MobID, int> counts;
    const int draws = 16000;
    for (int i = 0; i < draws; ++i)
        ++counts[g.getRandomMobInNotBoss()];
    // Must come before the lookups below, because operator[] on a map inserts a missing key and
    // would change the size.
    EXPECT_EQ(counts.size(), 3u);
    // The expected share is 0.625. With 16000 draws the standard deviation is about 0.004, so a
    // tolerance of 0.02 leaves room for about five of them.
    EXPECT_NEAR(counts[static_cast<MobID>(8)] / double(draws), 1 / 1.6, 0.02);
    EXPECT_NEAR(counts[static_cast<MobID>(6)] / double(draws), 0.3 / 1.6, 0.02);
    EXPECT_NEAR(counts[static_cast<MobID>(7)] / double(draws), 0.3 / 1.6, 0.02);
}

TEST_F(CMobGroupTest, InitSkipsUnknownMonstersAndClearEmpties)
{
    CMobGroup g;
    // The NoMob row is dropped together with its weight of 5, and monster 2 goes to the boss list,
    // so the ordinary weights sum to 2 + 0.5 = 2.5.
    g.init({{static_cast<MobID>(0), 2.f, 0.f}, {NoMob, 5.f, 0.f}, {static_cast<MobID>(2), 1.f, 0.f},
            {static_cast<MobID>(1), 0.5f, 0.f}});
    ASSERT_EQ(g.getNotBossMonsters().size(), 2u);
    EXPECT_FLOAT_EQ(g.getNotBossMonsters()[1].accumulatedWeight, 2.5f);
    EXPECT_FLOAT_EQ(g.getTotalWeight(), 2.5f);
    EXPECT_EQ(g.getBossMonsters().size(), 1u);

    g.init({{static_cast<MobID>(3), 1.f, 0.f}}); // init starts over
    EXPECT_EQ(g.getNotBossMonsters().size(), 1u);
    EXPECT_TRUE(g.getBossMonsters().empty());
    EXPECT_FLOAT_EQ(g.getTotalWeight(), 1.f);

    g.clear();
    EXPECT_TRUE(g.getNotBossMonsters().empty());
    // A draw from an empty group yields NoMob instead of indexing an empty list.
    EXPECT_EQ(g.getRandomMobInNotBoss(), NoMob);
}

} // namespace
