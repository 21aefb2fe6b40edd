/*
 * Checks the paging arithmetic of list pages through plain functions, with no page object built:
 * one table for the index of the last page, one for a step and the clamp it must agree with.
 */
#include <gtest/gtest.h>

#include "menus/pages/InventoryListPage.h"

namespace {

struct TLastPageCase {
    int count;
    int perPage;
    int lastPage;
};

TEST(ListPaging, TheLastPageIsTheOneThatHoldsTheLastEntry)
{
    // Pages count from 0: 15 entries at 15 a page end on page 0, and the 16th opens page 1. A
    // negative count or a page size of 0 gives 0.
    const TLastPageCase cases[] = {
        {0, 15, 0},  {1, 15, 0},   {14, 15, 0}, {15, 15, 0}, {16, 15, 1}, {30, 15, 1},
        {31, 15, 2}, {100, 15, 6}, {6, 6, 0},   {7, 6, 1},   {-3, 15, 0}, {10, 0, 0},
    };
    for (const TLastPageCase& c : cases)
        EXPECT_EQ(getPageByIdx(c.count, c.perPage), c.lastPage)
            << c.count << " entries, " << c.perPage << " a page";
}

struct TStepCase {
    int page;
    int lastPage;
    int step;
    int after;
    bool moved;
};

TEST(ListPaging, AStepStaysWithinTheFirstAndTheLastPage)
{
    const TStepCase cases[] = {
        {0, 3, 1, 1, true},
        {2, 3, 1, 3, true},
        {3, 3, 1, 3, false},
        {1, 3, -1, 0, true},
        {0, 3, -1, 0, false},
        {0, 0, 1, 0, false},
        {0, 0, -1, 0, false},
        // A page left past the end of a list that shrank comes back to its last page.
        {5, 2, 1, 2, true},
        {5, 2, -1, 2, true},
    };
    for (const TStepCase& c : cases) {
        // stepPage changes its argument, so a copy is stepped and c.page stays whole for the clamp
        // check.
        int page = c.page;
        EXPECT_EQ(stepPage(page, c.lastPage, c.step), c.moved) << "from " << c.page << " by " << c.step;
        EXPECT_EQ(page, c.after) << "from " << c.page << " by " << c.step << " with last page " << c.lastPage;
        EXPECT_EQ(clampPage(c.page + c.step, c.lastPage), c.after);
    }
}

} // namespace
