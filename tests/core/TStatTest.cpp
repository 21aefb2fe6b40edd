/*
 * Checks the stat record of ten integers: its defaults, field by field arithmetic, the choice of
 * the strongest element, the values derived from it and its text form. Cases with ties, limits and
 * rounding run as parameterized suites, each fed by a small struct that holds the input and the
 * expected result. Most tests build records by position, so they depend on the order of the
 * constructor's arguments.
 */
#include <gtest/gtest.h>

#include "core/TStat.h"
#include "support/ScopedSettings.h"

namespace {

// Leaves the other seven fields at 0, so the three elements are the only input that varies.
TStat withElements(int fire, int water, int wind)
{
    return TStat(0, 0, 0, fire, water, wind, 0, 0, 0, 0);
}

TEST(TStatTest, DefaultAndZeroRecords)
{
    // A default record is not an empty one: its first six fields are 5. Code that needs a neutral
    // start for a sum has to take ZERO.
    EXPECT_EQ(TStat(), TStat(5, 5, 5, 5, 5, 5, 0, 0, 0, 0));
    EXPECT_EQ(TStat::ZERO.toArray(), (std::array<int, 10>{}));
}

struct AttributeCase {
    int fire, water, wind;
    Attribute expected;
    // GoogleTest finds this by argument lookup and uses it to print the parameter; without it the
    // case would show up as raw bytes.
    friend void PrintTo(const AttributeCase& c, std::ostream* os)
    {
        *os << "fire " << c.fire << " water " << c.water << " wind " << c.wind;
    }
};

class TStatAttributeTest : public testing::TestWithParam<AttributeCase> {};

// Three equal elements give no attribute. When two share the top, the winner is the one whose weak
// attribute is the other: Water over Fire, Fire over Wind, Wind over Water.
TEST_P(TStatAttributeTest, StrongestElementWinsWithFixedTieRules)
{
    const AttributeCase& c = GetParam();
    EXPECT_EQ(withElements(c.fire, c.water, c.wind).getAttribute(), c.expected)
        << "fire " << c.fire << " water " << c.water << " wind " << c.wind;
}

// A tie below the top has no effect, as 5, 5, 9 shows, and negative values follow the same rules:
// -3, -3, -5 is a Fire and Water tie, so Water wins.
INSTANTIATE_TEST_SUITE_P(TieRules, TStatAttributeTest,
                         testing::Values(AttributeCase{7, 7, 7, NoAttribute},
                                         AttributeCase{10, 10, 3, Water},
                                         AttributeCase{10, 3, 10, Fire},
                                         AttributeCase{3, 10, 10, Wind},
                                         AttributeCase{0, 0, 0, NoAttribute},
                                         AttributeCase{5, 5, 9, Wind},
                                         AttributeCase{9, 1, 1, Fire},
                                         AttributeCase{1, 9, 1, Water},
                                         AttributeCase{1, 1, 9, Wind},
                                         AttributeCase{4, 9, 2, Water},
                                         AttributeCase{9, 4, 10, Wind},
                                         AttributeCase{-3, -3, -5, Water}));

TEST(TStatTest, FieldByFieldArithmetic)
{
    // The fields of each record are all different, so a swapped or skipped field would show in the
    // difference. The sum is 11 everywhere and could not reveal a swap.
    const TStat a(1, 2, 3, 4, 5, 6, 7, 8, 9, 10);
    const TStat b(10, 9, 8, 7, 6, 5, 4, 3, 2, 1);
    EXPECT_EQ(a + b, TStat(11, 11, 11, 11, 11, 11, 11, 11, 11, 11));
    EXPECT_EQ(a - b, TStat(-9, -7, -5, -3, -1, 1, 3, 5, 7, 9));
    EXPECT_EQ(a * b, TStat(10, 18, 24, 28, 30, 30, 28, 24, 18, 10));
    EXPECT_EQ(a + 1, TStat(2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
    EXPECT_EQ(a * 2, TStat(2, 4, 6, 8, 10, 12, 14, 16, 18, 20));

    // Runs the in-place operators against the binary ones: a + b - a must come back to b, and the
    // products must agree.
    TStat c = a;
    c += b;
    c -= a;
    EXPECT_EQ(c, b);
    c *= a;
    EXPECT_EQ(c, a * b);
    c *= -1;
    EXPECT_EQ(c, (a * b) * -1);
}

TEST(TStatTest, DivisionTruncatesTowardZero)
{
    // -7 / 5 gives -1 where rounding down would give -2, and -4 / 5 gives 0.
    const TStat s(-7, 7, -5, 5, -4, 4, 0, 9, -9, 14);
    EXPECT_EQ(s / 5, TStat(-1, 1, -1, 1, 0, 0, 0, 1, -1, 2));
}

TEST(TStatTest, FloatScaleTruncatesEachField)
{
    // Small values can vanish: 1 × 0.8 = 0.8 becomes 0. No field is rounded up, so 7 × 0.8 = 5.6
    // becomes 5.
    TStat s(9, 10, 1, -9, 3, 0, 100, 7, 5, 2);
    s *= 0.8f;
    // 9 × 0.8 = 7.2 → 7; -9 × 0.8 = -7.2 → -7 (toward zero, not floor).
    EXPECT_EQ(s, TStat(7, 8, 0, -7, 2, 0, 80, 5, 4, 1));

    TStat tenth(3, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    tenth *= 0.1f;   // 0.3 in single precision is 0.300000012
    EXPECT_EQ(tenth.strength, 0);
    TStat exact(10, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    exact *= 0.1f;   // 10 × 0.1f rounds to exactly 1 in float
    EXPECT_EQ(exact.strength, 1);
}

TEST(TStatTest, MaxHpMpAndSumOfShownStats)
{
    // Vitality 4 × 30 = 120 and mana 7 × 10 = 70. The last three fields are set to 100 so that the
    // sum, 28, would be far off if it took them in.
    const TStat s(1, 4, 7, 2, 3, 5, 6, 100, 100, 100);
    EXPECT_EQ(s.getMaxHP(), 120);
    EXPECT_EQ(s.getMaxMP(), 70);
    EXPECT_EQ(s.getSumStat(), 1 + 4 + 7 + 2 + 3 + 5 + 6);
}

// One base value serves as both vitality and mana, and one bonus as both recovery fields; hp and
// mp are the expected results.
struct RecoverCase {
    int base, bonus, hp, mp;
    friend void PrintTo(const RecoverCase& c, std::ostream* os)
    {
        *os << "base " << c.base << " bonus " << c.bonus;
    }
};

class TStatRecoverTest : public testing::TestWithParam<RecoverCase> {};

// HP recovery is a fifth of vitality plus the bonus, MP recovery a tenth of mana plus the bonus.
// The fraction is cut after adding, and the result is then raised to at least 1.
TEST_P(TStatRecoverTest, TruncatedAndNeverBelowOne)
{
    const RecoverCase& c = GetParam();
    const TStat s(0, c.base, c.base, 0, 0, 0, 0, c.bonus, 0, c.bonus);
    EXPECT_EQ(s.getRecoverHP(), c.hp) << "vitality " << c.base << " hpRecover " << c.bonus;
    EXPECT_EQ(s.getRecoverMP(), c.mp) << "mana " << c.base << " mpRecover " << c.bonus;
}

INSTANTIATE_TEST_SUITE_P(Clamps, TStatRecoverTest,
                         testing::Values(RecoverCase{4, 0, 1, 1},     // trunc(0.8) = 0 → 1
                                         RecoverCase{5, -3, 1, 1},    // trunc(1 - 3) = -2 → 1
                                         RecoverCase{5, 0, 1, 1},     // exactly 1; mana 0.5 → 1
                                         RecoverCase{100, 0, 20, 10},
                                         RecoverCase{24, 3, 7, 5},    // 4.8 + 3, 2.4 + 3
                                         RecoverCase{29, -5, 1, 1},    // 5.8 - 5 = 0.8 → 1
                                         RecoverCase{30, -50, 1, 1},
                                         RecoverCase{0, 2, 2, 2}));

// The field holds whole percent, while the getter returns a fraction, so 10 is expected as 0.1.
struct AbsorbCase {
    int hpAbsorb;
    float fraction;
    friend void PrintTo(const AbsorbCase& c, std::ostream* os) { *os << "hpAbsorb " << c.hpAbsorb; }
};

class TStatAbsorbTest : public testing::TestWithParam<AbsorbCase> {};

TEST_P(TStatAbsorbTest, ClampedToZeroAndHundredPercent)
{
    // Starts from ZERO and sets the one field by name, so the position in the constructor does not
    // matter here.
    TStat s = TStat::ZERO;
    s.hpAbsorb = GetParam().hpAbsorb;
    EXPECT_FLOAT_EQ(s.getAbsorpHP(), GetParam().fraction) << "hpAbsorb " << s.hpAbsorb;
}

// Takes values on, just inside and beyond both limits: -5 stays at 0 and 150 stops at 1.
INSTANTIATE_TEST_SUITE_P(Clamps, TStatAbsorbTest,
                         testing::Values(AbsorbCase{-5, 0.f}, AbsorbCase{0, 0.f},
                                         AbsorbCase{1, 0.01f}, AbsorbCase{10, 0.1f},
                                         AbsorbCase{99, 0.99f}, AbsorbCase{100, 1.f},
                                         AbsorbCase{150, 1.f}));

TEST(TStatTextTest, ExtraStatsInBothLanguages)
{
    // The text depends on a global language setting, so the test sets it up before the first
    // string is built.
    const ScopedSettings settings(English);
    TStat s = TStat::ZERO;
    // Fields that are 0 are left out, so a record of zeros gives an empty string.
    EXPECT_EQ(s.getAndStatString(), "");

    s.hpRecover = 3;
    s.hpAbsorb = 10;
    EXPECT_EQ(s.getAndStatString(), "HP recov. 3, HP Absob. 10%");

    // Set last but printed in the middle: the order of the text is the same whatever the order of
    // assignment. A negative value is shown too, as only 0 hides a field.
    s.mpRecover = -2;
    EXPECT_EQ(s.getAndStatString(), "HP recov. 3, MP recov. -2, HP Absob. 10%");

    // With the first part gone, the text must not start with a comma. The language is read on each
    // call, so the same record now comes out in Korean.
    s.hpRecover = 0;
    CSettings::setLanguage(Korean);
    EXPECT_EQ(s.getAndStatString(), "MP 회복 -2, HP 흡수 10%");
}

} // namespace
