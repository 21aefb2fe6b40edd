/*
 * Checks the manager that keeps stat records under integer tags and exposes their sum as the final
 * stat. Tag 0 is the basic layer and can be read back alone. Attribute, damage, maximum and
 * recovery values follow the current sum, so they have to change with every add and remove.
 */
#include <gtest/gtest.h>

#include "core/CStatManager.h"

namespace {

TEST(CStatManagerTest, EmptyManager)
{
    const CStatManager m;
    // An empty sum is all zeros, whereas the default record returned for a missing basic layer has
    // 5 in its first six fields.
    EXPECT_EQ(m.getFinalStat(), TStat::ZERO);
    EXPECT_EQ(m.getMaxHP(), 0);
    EXPECT_EQ(m.getAttribute(), NoAttribute);
    EXPECT_EQ(m.getNormalDamage(), 0);
    EXPECT_EQ(m.getBasicStat(), TStat()); // no basic layer reads as the default record
}

TEST(CStatManagerTest, LayersSumAndReplacingATagNeverCountsTheOldRecordTwice)
{
    CStatManager m;
    m.addStat(0, TStat(10, 10, 10, 1, 1, 1, 0, 0, 0, 0));
    m.addStat(3, TStat(5, 0, 0, 0, 0, 0, 2, 0, 0, 0));
    EXPECT_EQ(m.getFinalStat(), TStat(15, 10, 10, 1, 1, 1, 2, 0, 0, 0));

    // Tag 3 is already in use, so the old record has to leave the sum first: strength becomes 10 +
    // 7 = 17, and the 2 in the seventh field goes back to 0.
    m.addStat(3, TStat(7, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(m.getFinalStat(), TStat(17, 10, 10, 1, 1, 1, 0, 0, 0, 0));
    EXPECT_EQ(m.getBasicStat(), TStat(10, 10, 10, 1, 1, 1, 0, 0, 0, 0));

    m.removeStat(42); // not present: nothing happens
    EXPECT_EQ(m.getFinalStat(), TStat(17, 10, 10, 1, 1, 1, 0, 0, 0, 0));

    m.removeStat(0);
    EXPECT_EQ(m.getFinalStat(), TStat(7, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    m.removeStat(0); // removing twice does not subtract twice
    EXPECT_EQ(m.getFinalStat(), TStat(7, 0, 0, 0, 0, 0, 0, 0, 0, 0));
}

TEST(CStatManagerTest, AttributeFollowsEveryChange)
{
    CStatManager m;
    m.addStat(0, TStat(10, 0, 0, 5, 5, 5, 0, 0, 0, 0));
    EXPECT_EQ(m.getAttribute(), NoAttribute);
    EXPECT_EQ(m.getNormalDamage(), 20); // strength × 2 without an attribute

    // Water rises to 5 + 3 = 8 and leads. With an attribute the damage is strength plus that
    // element, no longer twice the strength.
    m.addStat(1000, TStat(0, 0, 0, 0, 3, 0, 0, 0, 0, 0));
    EXPECT_EQ(m.getAttribute(), Water);
    EXPECT_EQ(m.getNormalDamage(), 10 + 8);

    m.addStat(1001, TStat(0, 0, 0, 0, 0, 4, 0, 0, 0, 0));
    EXPECT_EQ(m.getAttribute(), Wind);
    EXPECT_EQ(m.getNormalDamage(), 10 + 9);

    m.addStat(1002, TStat(0, 0, 0, 9, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(m.getAttribute(), Fire);
    EXPECT_EQ(m.getNormalDamage(), 10 + 14);

    // Without these two layers fire and wind drop back to 5, and water leads again with 8.
    m.removeStat(1002);
    m.removeStat(1001);
    EXPECT_EQ(m.getAttribute(), Water);
}

TEST(CStatManagerTest, DerivedValuesComeFromTheFinalStat)
{
    CStatManager m;
    m.addStat(0, TStat(1, 4, 3, 0, 0, 0, 0, 0, 60, 0));
    m.addStat(5, TStat(0, 6, 7, 0, 0, 0, 0, 2, 50, 1));
    // Vitality 4 + 6 = 10 at 30 HP each gives 300; mana 3 + 7 = 10 at 10 MP each gives 100.
    EXPECT_EQ(m.getMaxHP(), 300);
    EXPECT_EQ(m.getMaxMP(), 100);
    EXPECT_EQ(m.getRecoverHP(), 4);  // 10 × 0.2 + 2
    EXPECT_EQ(m.getRecoverMP(), 2);  // 10 × 0.1 + 1
    EXPECT_FLOAT_EQ(m.getAbsorptionHpPercent(), 1.f); // 110 % clamps to all of it
}

} // namespace
