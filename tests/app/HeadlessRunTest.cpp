#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameHost.h"
#include "core/GameEnums.h"
#include "core/GameRandom.h"
#include "engine/core/Director.h"
#include "support/MiniJson.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_dir); }
    void TearDown() override
    {
        fs::remove_all(m_dir);
        setFixedGameSeed(std::nullopt);
        eng::Director::reset();
    }

    int run(const std::string& script, const std::string& dumpName, long seed = 99)
    {
        const fs::path scriptPath = m_dir / "script.txt";
        std::ofstream(scriptPath) << script;
        CommandLineOptions options;
        options.headless = true;
        options.dev = true;
        options.seed = seed;
        options.assetsDir = TB_TEST_ASSETS;
        options.scriptFile = scriptPath.string();
        options.dumpStateFile = (m_dir / dumpName).string();
        std::string error;
        EXPECT_TRUE(prepareGameHost(options, "", error)) << error;
        return runHeadless(options);
    }

    fs::path m_dir = fs::temp_directory_path() / ("tb-headless-" + std::to_string(::getpid()));
};

const char* const WALK_AND_FIGHT = "at 2 key down right\n"
                                   "at 2.6 key up right\n"
                                   "at 2.7 key down a\n"
                                   "at 3.5 key up a\n"
                                   "at 3.6 key down up\n"
                                   "at 4.4 key up up\n"
                                   "at 4.5 dump mid.json\n"
                                   "at 5 quit\n";

TEST_F(HeadlessRun, TheSameScriptAndSeedGiveTheSameRunByteForByte)
{
    ASSERT_EQ(run(WALK_AND_FIGHT, "first.json"), 0);
    ASSERT_EQ(run(WALK_AND_FIGHT, "second.json"), 0);
    const std::string first = readAll(m_dir / "first.json");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readAll(m_dir / "second.json"));
    EXPECT_NE(first.find("\"frame\":300,"), std::string::npos) << "the run ends at its quit";
    EXPECT_NE(first, readAll(m_dir / "mid.json")) << "the mid-run dump is taken earlier";
}

TEST_F(HeadlessRun, DeveloperCommandsMoveTheHeroSpawnAndDumpTheState)
{
    ASSERT_EQ(run("at 2 teleport 3 528 528\n"
                  "at 2 face north\n"
                  "at 2.1 spawn 16 560 528 middle 1.5\n"
                  "at 2.2 gold 100\n"
                  "at 2.5 quit\n",
                  "state.json"),
              0);
    const auto state = minijson::parse(readAll(m_dir / "state.json"));
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["world"].asInt(), 3);
    EXPECT_EQ((*state)["hero"]["x"].asInt(), 528);
    EXPECT_EQ((*state)["hero"]["dir"].asInt(), int(North));
    ASSERT_EQ((*state)["chunks"].array.size(), 1u) << "the temple is one chunk";
    // The temple's own spawn points fill it too; wild monsters come first, numbered from 100.
    const auto& units = (*state)["units"].array;
    EXPECT_GE(units.front()["tag"].asInt(), 100);
    const auto spawned = std::find_if(units.begin(), units.end(), [](const minijson::Value& unit) {
        return unit["x"].asInt() == 560 && unit["y"].asInt() == 528;
    });
    ASSERT_NE(spawned, units.end());
    const minijson::Value& monster = *spawned;
    EXPECT_EQ(monster["mob"].asInt(), 16);
    EXPECT_TRUE(monster["middleBoss"].boolean);
    EXPECT_DOUBLE_EQ(monster["ratio"].number, 1.5);
    EXPECT_EQ(monster["x"].asInt(), 560);
}

TEST_F(HeadlessRun, ABadScriptLineStopsTheRunBeforeItStarts)
{
    EXPECT_EQ(run("at 1 key down left\nat 2 key down q\n", "never.json"), 2);
    EXPECT_FALSE(fs::exists(m_dir / "never.json"));
}

} // namespace
