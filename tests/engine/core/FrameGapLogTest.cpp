#include "engine/core/FrameGapLog.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(FrameGapLog, LogsOnlyLateFramesNamingWhatWasGoingOnAroundThem)
{
    std::string activity = "logo";
    eng::FrameGapLog log(0.025, [&activity] { return activity; });
    LogCapture capture;
    log.onFrameShown(10.0);   // the first frame only starts the count
    log.onFrameShown(10.016); // on time
    activity = "cross-fade";
    log.onFrameShown(10.110); // late, and the activity changed on the way
    log.onFrameShown(10.130); // on time
    log.onFrameShown(10.170); // late, same activity
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].second, "frame gap: 94.0 ms at logo -> cross-fade");
    EXPECT_EQ(capture.lines()[1].second, "frame gap: 40.0 ms at cross-fade");
}

} // namespace
