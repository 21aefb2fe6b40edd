/*
 * Checks at compile time that rowsFollowIds accepts a table only when each row's id equals its
 * position, and at run time that each StatRow field reaches its own place in TStat.
 */
#include <gtest/gtest.h>

#include <array>
#include <iterator>

#include "core/TableRows.h"

namespace {

struct Row {
    int id;
};

constexpr Row IN_ORDER[] = {{0}, {1}, {2}};
constexpr Row SWAPPED[] = {{0}, {2}, {1}};
constexpr Row GAP[] = {{0}, {2}, {3}};
constexpr Row FROM_ONE[] = {{1}, {2}, {3}};
// If one of these fails, the test file doesn't compile. SWAPPED and GAP go wrong at index 1,
// FROM_ONE already at index 0.
static_assert(rowsFollowIds(IN_ORDER, &Row::id));
static_assert(!rowsFollowIds(SWAPPED, &Row::id));
static_assert(!rowsFollowIds(GAP, &Row::id));
static_assert(!rowsFollowIds(FROM_ONE, &Row::id));

// Every other field stays 0, not a fresh unit's default.
TEST(StatRowTest, EachNamedFieldLandsInItsStatField)
{
    // In the order of TStat::toArray.
    constexpr int StatRow::*FIELDS[] = {&StatRow::strength, &StatRow::vitality,  &StatRow::mana,
                                        &StatRow::fire,     &StatRow::water,     &StatRow::wind,
                                        &StatRow::defence,  &StatRow::hpRecover, &StatRow::hpAbsorb,
                                        &StatRow::mpRecover};
    // A stat added to TStat without a line in the list above stops the build here.
    static_assert(std::size(FIELDS) == TStat::FIELD_COUNT);
    for (size_t i = 0; i < std::size(FIELDS); ++i) {
        StatRow row;
        // Only one field is set per round, so two swapped fields can't hide each other.
        row.*FIELDS[i] = 7;
        std::array<int, TStat::FIELD_COUNT> expected{};
        expected[i] = 7;
        EXPECT_EQ(TStat(row).toArray(), expected) << "field " << i;
    }
}

} // namespace
