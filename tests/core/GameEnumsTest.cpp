/*
 * Checks small rules that keep no state: which attribute is weak to which, how far one step moves,
 * which teams fight each other, how commands compare and which unit tags mean hero or pet. Several
 * of them take plain integers, so values outside the known range are tested too and must give a
 * neutral answer.
 */
#include <gtest/gtest.h>

#include "core/GameEnums.h"
#include "core/TCommandData.h"
#include "core/UnitTags.h"

namespace {

TEST(GameEnumsTest, WeakAttributeCycleAndNoneAboveTwo)
{
    // The three attributes form a closed cycle, Fire to Wind to Water and back to Fire, so each is
    // the answer for exactly one other.
    EXPECT_EQ(getWeakAttribute(Fire), Wind);
    EXPECT_EQ(getWeakAttribute(Water), Fire);
    EXPECT_EQ(getWeakAttribute(Wind), Water);
    for (int unknown : {3, 4, 17, -1})
        EXPECT_EQ(getWeakAttribute(unknown), NoAttribute) << unknown;
}

TEST(GameEnumsTest, StepDeltaPerDirection)
{
    // One step is 32 units along a single axis, and y grows towards North. Anything that is not
    // one of the four directions gives no movement.
    EXPECT_EQ(getNextDeltaPositionByDirection(West), eng::Vec2(-32, 0));
    EXPECT_EQ(getNextDeltaPositionByDirection(East), eng::Vec2(32, 0));
    EXPECT_EQ(getNextDeltaPositionByDirection(South), eng::Vec2(0, -32));
    EXPECT_EQ(getNextDeltaPositionByDirection(North), eng::Vec2(0, 32));
    EXPECT_EQ(getNextDeltaPositionByDirection(NoDirection), eng::Vec2(0, 0));
    EXPECT_EQ(getNextDeltaPositionByDirection(9), eng::Vec2(0, 0));
}

TEST(GameEnumsTest, NeutralIsNobodysEnemy)
{
    struct Case {
        UnitTeam own, other;
        bool enemy;
    };
    // Covers all nine ordered pairs of the three teams. Comparing for inequality would not be
    // enough: Neutral differs from both other teams and is still no enemy.
    for (const Case& c : {Case{Neutral, Neutral, false}, Case{Neutral, UserTeam, false},
                          Case{Neutral, MonsterTeam, false}, Case{UserTeam, Neutral, false},
                          Case{MonsterTeam, Neutral, false}, Case{UserTeam, UserTeam, false},
                          Case{MonsterTeam, MonsterTeam, false}, Case{UserTeam, MonsterTeam, true},
                          Case{MonsterTeam, UserTeam, true}})
        EXPECT_EQ(isEnemyTeam(c.own, c.other), c.enemy) << c.own << " vs " << c.other;
}

TEST(TCommandDataTest, DefaultIsHold)
{
    const TCommandData d;
    EXPECT_EQ(d, TCommandData(Hold, 0));
}

TEST(TCommandDataTest, CommandComparisonIgnoresValueRecordComparisonDoesNot)
{
    // Comparing with a bare command looks at the command only, while comparing with another record
    // needs the value to match as well. Both operators are checked in each form so that they
    // cannot disagree.
    const TCommandData skill7(Skill, 7);
    EXPECT_TRUE(skill7 == Skill);
    EXPECT_FALSE(skill7 != Skill);
    EXPECT_TRUE(skill7 != Attack);
    EXPECT_FALSE(skill7 == TCommandData(Skill, 8));
    EXPECT_TRUE(skill7 != TCommandData(Skill, 8));
    EXPECT_TRUE(skill7 == TCommandData(Skill, 7));
    // Same value 7 but another command, so the records differ.
    EXPECT_TRUE(TCommandData(Move, 7) != skill7);
}

TEST(UnitTagsTest, HeroAndPetTags)
{
    struct Case {
        int tag;
        bool user, pet1, pet2;
    };
    // Tag 3 is the hero, 4 the first pet and 5 the second. Tag 6 is the neighbour just above and
    // must match none of them.
    for (const Case& c : {Case{0, false, false, false}, Case{3, true, false, false},
                          Case{4, false, true, false}, Case{5, false, false, true},
                          Case{6, false, false, false}, Case{99, false, false, false},
                          Case{100, false, false, false}}) {
        EXPECT_EQ(isUserTag(c.tag), c.user) << c.tag;
        EXPECT_EQ(isPet1Tag(c.tag), c.pet1) << c.tag;
        EXPECT_EQ(isPet2Tag(c.tag), c.pet2) << c.tag;
        EXPECT_EQ(isPetTag(c.tag), c.pet1 || c.pet2) << c.tag;
    }
}

} // namespace
