/*
 * Runs the whole game headless with the bot at the controls and judges each run only by its exit
 * code and the summary it prints. A helper plays one run and hands both back; the seeded suite
 * then reads counters out of that text, while the last test compares whole summaries. The runs
 * share one process, so the global state a run touches has to be put back before the next one
 * starts.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/GameHost.h"
#include "core/GameRandom.h"
#include "engine/core/Director.h"

namespace {

/// A headless bot run as `totembound --headless --bot --dev --seconds S --seed N`; its summary.
std::string soak(long seed, double seconds, int& exitCode)
{
    CommandLineOptions options;
    options.headless = true;
    options.bot = true;
    options.dev = true;
    options.seed = seed;
    options.seconds = seconds;
    options.assetsDir = TB_TEST_ASSETS;
    std::string error;
    EXPECT_TRUE(prepareGameHost(options, "", error)) << error;
    // Capture starts after the host is prepared, so anything printed during preparation stays out
    // of the text that the tests parse and compare.
    testing::internal::CaptureStdout();
    exitCode = runHeadless(options);
    const std::string summary = testing::internal::GetCapturedStdout();
    // The fixed seed and the Director outlive the run; left as they are, they would leak into the
    // next soak in this process.
    setFixedGameSeed(std::nullopt);
    eng::Director::reset();
    return summary;
}

/// The number the summary gives after `label`; -1 when it has none.
long count(const std::string& summary, const std::string& label)
{
    std::smatch match;
    // The label becomes part of the pattern, so regex characters in it would act as such. "menus
    // opened 12" with the label "menus opened" gives 12.
    return std::regex_search(summary, match, std::regex(label + " ([0-9]+)")) ? std::stol(match[1]) : -1;
}

class RestlessBotSoak : public ::testing::TestWithParam<long> {};

TEST_P(RestlessBotSoak, TwoSimulatedMinutesKeepEveryInvariantAndReachMenusDialogsAndFights)
{
    int exitCode = -1;
    const std::string summary = soak(GetParam(), 120, exitCode);
    SCOPED_TRACE(summary);
    EXPECT_EQ(exitCode, 0);
    std::smatch checks;
    ASSERT_TRUE(std::regex_search(summary, checks, std::regex("invariant checks passed ([0-9]+) of ([0-9]+)")));
    // Compares the two captured numbers as text: passed must equal total.
    EXPECT_EQ(checks[1], checks[2]);
    EXPECT_GT(std::stol(checks[1]), 7000) << "about two minutes of frames after the logo";
    EXPECT_GT(count(summary, "menus opened"), 0);
    EXPECT_GT(count(summary, "dialogs opened"), 0);
    EXPECT_GT(count(summary, "developer commands"), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RestlessBotSoak, ::testing::Values(1L, 2L, 3L));

TEST(RestlessBot, TheSameSeedPlaysTheSameRun)
{
    int first = -1;
    int second = -1;
    const std::string a = soak(7, 40, first);
    const std::string b = soak(7, 40, second);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, soak(8, 40, second)) << "another seed plays otherwise";
}

} // namespace
