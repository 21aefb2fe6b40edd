#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "dev/bots/BotRandom.h"

namespace {

// A seeded bot must play the same on every build (native and the browser's, each on its own C++
// library), so its draws are pinned: these come from mt19937_64's output, which the standard fixes.
TEST(BotRandomTest, SeededDrawsAreTheSameOnEveryBuild)
{
    BotRandom random(42);
    std::vector<int> whole;
    for (int i = 0; i < 6; ++i)
        whole.push_back(random.between(0, 9));
    EXPECT_EQ(whole, (std::vector<int>{6, 4, 0, 2, 1, 8}));
    EXPECT_FLOAT_EQ(random.between(-1.5f, 2.5f), 0.798281193f);
    EXPECT_FLOAT_EQ(random.between(0.0f, 1.0f), 0.372887701f);
    EXPECT_TRUE(random.chance(0.5));
}

TEST(BotRandomTest, DrawsStayInTheirRangesAndReachEveryWholeValue)
{
    BotRandom random(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = random.between(-3, 3);
        ASSERT_GE(value, -3);
        ASSERT_LE(value, 3);
        seen.insert(value);
        const float real = random.between(0.25f, 0.5f);
        ASSERT_GE(real, 0.25f);
        ASSERT_LT(real, 0.5f);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(random.between(5, 5), 5);
    EXPECT_TRUE(random.chance(1.0));
    EXPECT_FALSE(random.chance(0.0));
}

} // namespace
