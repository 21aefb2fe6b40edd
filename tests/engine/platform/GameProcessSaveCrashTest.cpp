// The kill-during-save test on the real game: the game runs headless on a data directory and
// saves every frame from a script, and is killed with SIGKILL at a random instant, again and
// again. Every reload must be one complete save: the gold it holds names the save (each adds 1)
// and the class level must be the one that save wrote, and no save may be lost that an earlier
// reload already showed. TB_SAVE_KILLS sets the number of kills (scripts/crash-saves.sh runs
// hundreds).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/GameRandom.h"
#include "engine/platform/SavePaths.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "playerdata/SAVE_KEY.h"
#include "support/SavedSaveSlots.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int DEFAULT_KILLS = 50;
constexpr int SAVES_PER_RUN = 20;
// The scene follows the logo after about 1.5 s of game time.
constexpr double FIRST_SAVE_SECONDS = 1.7;
constexpr int MAX_CLASS_LEVEL = 100;

int killCount()
{
    const char* text = std::getenv("TB_SAVE_KILLS");
    const int kills = text ? std::atoi(text) : DEFAULT_KILLS;
    return kills > 0 ? kills : DEFAULT_KILLS;
}

/// The class level that save `index` (counted over the whole test) writes.
int classLevelOfSave(long index) { return int(index % MAX_CLASS_LEVEL) + 1; }

/// Every frame: the class level of the save, one more gold, a save.
std::string savingScript(long firstSave, int saves = SAVES_PER_RUN)
{
    std::string script;
    for (int i = 0; i < saves; ++i) {
        const std::string at = "at " + std::to_string(FIRST_SAVE_SECONDS + i / 60.0) + " ";
        script += at + "classlv " + std::to_string(classLevelOfSave(firstSave + i)) + "\n";
        script += at + "gold 1\n" + at + "save\n";
    }
    return script + "at " + std::to_string(FIRST_SAVE_SECONDS + saves / 60.0) + " quit\n";
}

struct Loaded {
    int gold = -1;
    int classLv = -1;
};

/// What the game would load: the slot "DATA_PTR" names, read from the file as the game opens it.
Loaded loadSave(const std::string& dataDir)
{
    eng::SqliteKeyValueStore::OpenReport report;
    auto store = eng::SqliteKeyValueStore::openForSaves(eng::SavePaths::storeFile(dataDir), &report);
    EXPECT_TRUE(report.outcome == eng::SqliteKeyValueStore::OpenReport::Outcome::Opened ||
                report.outcome == eng::SqliteKeyValueStore::OpenReport::Outcome::Created)
        << report.outcome << ": " << report.message;
    eng::KeyValueStore::setShared(std::move(store));
    SAVE_KEY::init();
    const Loaded loaded{LOAD(SAVE_KEY::ID_GOLD, -1), LOAD(SAVE_KEY::CD_LV, -1)};
    eng::KeyValueStore::setShared(nullptr);
    return loaded;
}

pid_t startGame(const std::string& game, const std::string& dataDir, const std::string& script)
{
    const pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(game.c_str(), game.c_str(), "--headless", "--dev", "--seed", "1", "--assets", TB_TEST_ASSETS,
              "--data-dir", dataDir.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

TEST(GameProcessSaveCrash, EveryReloadAfterAKillIsOneCompleteSave)
{
    const std::string game = (fs::path(TB_TEST_ASSETS).parent_path() / "totembound").string();
    ASSERT_TRUE(fs::exists(game)) << "the game is built beside its assets: " << game;
    const TempDir dir;
    const std::string dataDir = dir.file("data");
    const std::string script = dir.file("script.txt");
    SavedSaveSlots slots;

    // Runs left to finish, without saves and with, show when the saves start and end, so the
    // kills can land among them.
    auto secondsOfWholeRun = [&](int saves) {
        std::ofstream(script, std::ios::trunc) << savingScript(0, saves);
        const Clock::time_point started = Clock::now();
        int status = 0;
        const pid_t child = startGame(game, dataDir, script);
        EXPECT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "an unkilled run failed: " << status;
        return std::chrono::duration<double>(Clock::now() - started).count();
    };
    const double startSeconds = secondsOfWholeRun(0);
    const double wholeRunSeconds = secondsOfWholeRun(SAVES_PER_RUN);
    ASSERT_FALSE(::testing::Test::HasFailure());
    Loaded before = loadSave(dataDir);
    ASSERT_EQ(before.classLv, classLevelOfSave(SAVES_PER_RUN - 1));
    long nextSave = SAVES_PER_RUN;

    int status = 0;
    seedGameRandom(20261224);
    const int kills = killCount();
    int killsAfterASave = 0;
    for (int kill = 0; kill < kills; ++kill) {
        std::ofstream(script, std::ios::trunc) << savingScript(nextSave);
        const pid_t child = startGame(game, dataDir, script);
        ASSERT_GT(child, 0);
        const double earliest = 0.8 * startSeconds;
        std::this_thread::sleep_for(
            std::chrono::duration<double>(earliest + drawGameRandom() * (wholeRunSeconds - earliest)));
        ::kill(child, SIGKILL);
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const Loaded after = loadSave(dataDir);
        const int savesSeen = after.gold - before.gold;
        ASSERT_GE(savesSeen, 0) << "kill " << kill << ": gold went back from " << before.gold << " to " << after.gold;
        ASSERT_LE(savesSeen, SAVES_PER_RUN) << "kill " << kill;
        if (savesSeen == 0)
            ASSERT_EQ(after.classLv, before.classLv) << "kill " << kill << ": the same gold with another level";
        else
            ASSERT_EQ(after.classLv, classLevelOfSave(nextSave + savesSeen - 1))
                << "kill " << kill << ": gold of save " << savesSeen << " with the level of another";
        killsAfterASave += savesSeen > 0 ? 1 : 0;
        before = after;
        nextSave += SAVES_PER_RUN;
    }
    // The game itself loads what the file says.
    const std::string dump = dir.file("state.json");
    const pid_t reload = fork();
    if (reload == 0) {
        freopen("/dev/null", "w", stderr);
        execl(game.c_str(), game.c_str(), "--headless", "--assets", TB_TEST_ASSETS, "--data-dir", dataDir.c_str(),
              "--dump-state", dump.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_EQ(waitpid(reload, &status, 0), reload);
    std::ifstream in(dump);
    const std::string state((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(state.find("\"classLv\":" + std::to_string(before.classLv) + ",\"classExp\""), std::string::npos);
    EXPECT_NE(state.find("\"gold\":" + std::to_string(before.gold) + ","), std::string::npos) << state.substr(0, 400);
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos)
            << "a store was found damaged: " << entry.path();
        EXPECT_EQ(entry.path().filename().string().find("foreign-journal"), std::string::npos)
            << "the store's own journal was taken for another's: " << entry.path();
    }
    // Kills that all land before the first save would prove nothing.
    EXPECT_GE(killsAfterASave, kills / 4);
    RecordProperty("killsAfterASave", killsAfterASave);
}

} // namespace
