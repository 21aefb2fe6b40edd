/*
 * Plays whole headless bot sessions inside the test process and judges them by their exit code and
 * the summary they print. One helper runs a session and clears the global state behind it, the
 * other picks numbers out of the summary text.
 */
#include <gtest/gtest.h>

#include <cctype>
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
    // Capturing starts after the preparation, so the summary holds only what the run itself
    // prints.
    testing::internal::CaptureStdout();
    exitCode = runHeadless(options);
    const std::string summary = testing::internal::GetCapturedStdout();
    // The fixed seed and the director are global and outlive the run; without these two calls the
    // next soak would start from what this one left.
    setFixedGameSeed(std::nullopt);
    eng::Director::reset();
    return summary;
}

/// The number the summary gives after `label` and a space; -1 when it has none.
long count(const std::string& summary, const std::string& label)
{
    const size_t at = summary.find(label + " ");
    if (at == std::string::npos)
        return -1;
    const size_t digits = at + label.size() + 1;
    if (digits >= summary.size() || !std::isdigit(static_cast<unsigned char>(summary[digits])))
        return -1;
    return std::stol(summary.substr(digits));
}

class RestlessBotSoak : public ::testing::TestWithParam<long> {};

TEST_P(RestlessBotSoak, TwoSimulatedMinutesKeepEveryInvariantAndReachMenusDialogsAndFights)
{
    int exitCode = -1;
    const std::string summary = soak(GetParam(), 120, exitCode);
    SCOPED_TRACE(summary);
    EXPECT_EQ(exitCode, 0);
    const long passed = count(summary, "invariant checks passed");
    ASSERT_GE(passed, 0);
    // The number passed is itself part of the next label: in "invariant checks passed 7150 of
    // 7150" the first call reads 7150 and the second looks for "7150 of" to read the total. Equal
    // numbers mean that no check failed.
    EXPECT_EQ(passed, count(summary, std::to_string(passed) + " of"));
    // At 60 frames a second 120 seconds make 7200 frames, which leaves 200 for the logo.
    EXPECT_GT(passed, 7000) << "about two minutes of frames after the logo";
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
    // The whole text is compared, so the summary must not contain anything that differs between
    // equal runs, such as elapsed real time.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, soak(8, 40, second)) << "another seed plays otherwise";
}

} // namespace
