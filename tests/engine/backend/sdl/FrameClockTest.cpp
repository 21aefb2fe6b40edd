#include "engine/backend/sdl/FrameClock.h"

#include <gtest/gtest.h>

using eng::FrameClock;

namespace {

constexpr double STEP = 1.0 / 60.0;

TEST(FrameClock, OneStepPerSixtiethKeepingTheRemainder)
{
    FrameClock clock(STEP);
    EXPECT_EQ(clock.advance(STEP), 1);
    EXPECT_EQ(clock.advance(STEP * 0.6), 0);
    EXPECT_NEAR(clock.getTimeToNextStep(), STEP * 0.4, 1e-9);
    EXPECT_EQ(clock.advance(STEP * 0.6), 1);
    EXPECT_EQ(clock.advance(STEP * 0.8), 1); // 0.2 + 0.8 of a step
    // A 120 Hz display: a step every other turn, 60 in a second.
    int steps = 0;
    for (int i = 0; i < 120; ++i)
        steps += clock.advance(1.0 / 120.0);
    EXPECT_EQ(steps, 60);
}

TEST(FrameClock, AStallRunsAFewStepsAndDropsTheRest)
{
    FrameClock clock(STEP, 4);
    EXPECT_EQ(clock.advance(1.0), 4);
    // The rest of the second is forgotten, not paid back over the next turns.
    EXPECT_EQ(clock.advance(STEP), 1);
    EXPECT_EQ(clock.advance(0.0), 0);
}

TEST(FrameClock, TimeGoingBackwardsCountsAsNone)
{
    FrameClock clock(STEP);
    EXPECT_EQ(clock.advance(-5.0), 0);
    EXPECT_EQ(clock.advance(STEP), 1);
}

} // namespace
