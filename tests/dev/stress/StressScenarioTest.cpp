#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/HostEntryPoints.h"
#include "catalogs/CMobDataManager.h"
#include "core/GameRandom.h"
#include "dev/StepDrivers.h"
#include "dev/dump/StateDump.h"
#include "dev/stress/StressRun.h"
#include "dev/stress/StressScenario.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "menus/CPopupManager.h"
#include "playerdata/CSettings.h"

namespace {

/// Long enough for a fever, a few summons, a chunk edge on the prairie and the dungeon phase.
constexpr uint64_t SHORT_RUN_FRAMES = 36 * 60;

struct StressOutcome {
    bool ran = false;
    std::string dump;
    StressScenario::Coverage coverage;
    size_t timedFrames = 0;
};

/// A fresh game, seeded and launched, played by `run`; the state it ends in, as a dump.
template <typename Run> std::string onFreshGame(long seed, Run run)
{
    eng::Director::reset();
    eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
    eng::KeyValueStore::setShared(std::make_unique<eng::MemoryKeyValueStore>());
    CSettings::forgetLoadedValues();
    CPopupManager::forgetShownTips();
    setFixedGameSeed(seed);
    connectToHost();
    AppDelegate application;
    std::string dump;
    if (application.applicationDidFinishLaunching())
        run();
    if (HelloWorld* game = getRunningLayer())
        dump = dumpGameState(*game);
    eng::Director::reset();
    setFixedGameSeed(std::nullopt);
    return dump;
}

/// A fresh game, seeded, run through the scenario to its end as --headless --stress runs it.
StressOutcome runShortStress(long seed, uint64_t frames = SHORT_RUN_FRAMES)
{
    StressOutcome outcome;
    StressScenario scenario(frames);
    StressTimings timings;
    outcome.dump = onFreshGame(seed, [&] {
        outcome.ran = stepUntilGameRuns() && runStressFrames(scenario, nullptr, timings);
        outcome.coverage = scenario.getCoverage();
        outcome.timedFrames = timings.step.getCount();
    });
    return outcome;
}

TEST(StressScenario, ASeededRunIsReproducibleAndHoldsWhatItPromises)
{
    const StressOutcome first = runShortStress(5);
    const StressOutcome second = runShortStress(5);
    ASSERT_TRUE(first.ran);
    ASSERT_TRUE(second.ran);
    EXPECT_EQ(first.timedFrames, SHORT_RUN_FRAMES);
    EXPECT_FALSE(first.dump.empty());
    EXPECT_EQ(first.dump, second.dump) << "the same seed must give the same run";

    const StressScenario::Coverage& c = first.coverage;
    EXPECT_EQ(c.wildUnits, 80u) << "the registry is full";
    EXPECT_TRUE(c.twoPets);
    EXPECT_GT(c.heroSummons, 0u);
    EXPECT_GT(c.wildSummons, 0u);
    EXPECT_TRUE(c.fever);
    EXPECT_GT(c.feverFires, 0u);
    EXPECT_GT(c.effects, 0u);
    EXPECT_GT(c.damageNumbers, 0u);
    EXPECT_GE(c.chunkEdgesCrossed, 1);
    EXPECT_EQ(c.worlds, (std::set<int>{0, 2}));
    EXPECT_GT(c.middleBosses, 0u) << "every spawn of the second dungeon floor is a middle boss";
    // Every kind of the first act's spawn groups was on the map at some point.
    for (const int group : StressScenario::getFirstActGroups())
        for (const TMobGroupData& entry : CMobDataManager::getMobGroupEntries(MobGroupID(group)))
            EXPECT_TRUE(c.kinds.count(entry.mobID)) << "kind " << int(entry.mobID) << " of group " << group;
}

// The recorded run is the before/after check of every speed-up: faster code must play the same
// game. When a rule change alters it on purpose, record it again with
//   totembound --headless --stress 30 --seed 7 --dump-state tests/fixtures/stress/seed7-30s.json
TEST(StressScenario, TheRecordedRunEndsInTheRecordedState)
{
    std::ifstream file(std::string(TB_TEST_FIXTURES) + "/stress/seed7-30s.json");
    ASSERT_TRUE(file) << "the recorded dump is missing";
    std::ostringstream recorded;
    recorded << file.rdbuf();
    const StressOutcome outcome = runShortStress(7, 30 * 60);
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.dump + "\n", recorded.str()); // the file ends its line
}

TEST(StressScenario, AWindowPlaysTheSameRunAsHeadless)
{
    StressScenario headless(SHORT_RUN_FRAMES);
    StressTimings timings;
    const std::string headlessDump = onFreshGame(5, [&] {
        ASSERT_TRUE(stepUntilGameRuns() && runStressFrames(headless, nullptr, timings));
    });
    // The window's run goes through the host's drivers, which step from the logo on.
    std::ostringstream summary;
    const std::string windowDump = onFreshGame(5, [&] {
        StepDrivers drivers(UINT64_MAX);
        drivers.add(makeWindowedStress(double(SHORT_RUN_FRAMES) / 60.0, 5));
        eng::Director* director = eng::Director::getInstance();
        while (drivers.beforeStep(director->getTotalFrames()))
            director->step();
        EXPECT_TRUE(drivers.finish(director->getTotalFrames(), summary));
    });
    ASSERT_FALSE(headlessDump.empty());
    EXPECT_EQ(windowDump, headlessDump);
    EXPECT_EQ(summary.str(), "stress: done\n" + headless.describeCoverage());
}

TEST(StressScenario, FirstActGroupsAreThoseOfItsWorlds)
{
    // Groups 0 … 14 hold the first act's kinds; 15 on belong to the second act.
    std::vector<int> expected;
    for (int group = 0; group <= 14; ++group)
        expected.push_back(group);
    EXPECT_EQ(StressScenario::getFirstActGroups(), expected);
}

TEST(StressScenario, DrawOptionBelongsToStress)
{
    std::string error;
    const auto drawn = parseCommandLine({"--headless", "--stress", "3", "--draw"}, error);
    ASSERT_TRUE(drawn) << error;
    EXPECT_TRUE(drawn->draw);
    EXPECT_DOUBLE_EQ(drawn->stressSeconds, 3.0);
    EXPECT_FALSE(parseCommandLine({"--headless", "--draw"}, error));
    EXPECT_NE(error.find("--draw"), std::string::npos) << error;
    EXPECT_NE(commandLineHelp().find("--draw"), std::string::npos);
}

} // namespace
