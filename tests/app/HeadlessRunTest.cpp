/*
 * Plays the whole game from script files in a scratch folder and checks the exit code, the JSON
 * state dump and the log. The fixture writes the script, builds the options and calls
 * prepareGameHost, which has to succeed before runHeadless or runWindowed is called. Script times
 * are seconds of game time at 60 frames each, so a quit at 5 ends the run on frame 300. Runs leave
 * process-wide state behind, such as the director and the fixed seed, which the fixture clears
 * after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "app/GameHost.h"
#include "core/GameEnums.h"
#include "core/GameRandom.h"
#include "support/LogCapture.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/core/Director.h"
#include "engine/platform/DataDirectoryLock.h"
#include "engine/platform/SavePaths.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "playerdata/CSettings.h"
#include "support/MiniJson.h"

namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be read gives an empty string, the same as an empty file. That
// is why the replay test checks that its first dump is not empty before comparing two of them.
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
    // The folder name is the same for every test of this process, so it is removed here to give
    // the next one an empty folder. The seed is cleared so that it does not carry over into other
    // tests.
    void TearDown() override
    {
        fs::remove_all(m_dir);
        setFixedGameSeed(std::nullopt);
        eng::Director::reset();
    }

    int run(const std::string& script, const std::string& dumpName, long seed = 99, double seconds = 0)
    {
        const fs::path scriptPath = m_dir / "script.txt";
        // The temporary stream is closed at the end of this statement, so the script is on disk
        // before the run reads it. A second call in one test overwrites the file; only the dump
        // names keep the results apart.
        std::ofstream(scriptPath) << script;
        return runScriptFile(scriptPath, dumpName, seed, seconds);
    }

    int runScriptFile(const fs::path& scriptPath, const std::string& dumpName, long seed = 99, double seconds = 0)
    {
        const CommandLineOptions options = scriptOptions(scriptPath, dumpName, seed, seconds);
        std::string error;
        // This is an EXPECT because the ASSERT macros work only in functions that return void, and
        // this one returns the exit code.
        EXPECT_TRUE(prepareGameHost(options, "", error)) << error;
        return runHeadless(options);
    }

    // With seconds left at 0, a script that is meant to run needs its own quit line to end it. No
    // data directory is set, so a test about saves fills that in itself.
    CommandLineOptions scriptOptions(const fs::path& scriptPath, const std::string& dumpName, long seed = 99,
                                     double seconds = 0) const
    {
        CommandLineOptions options;
        options.headless = true;
        options.dev = true;
        options.seed = seed;
        options.seconds = seconds;
        options.assetsDir = TB_TEST_ASSETS;
        options.scriptFile = scriptPath.string();
        options.dumpStateFile = (m_dir / dumpName).string();
        return options;
    }

    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path m_dir = fs::temp_directory_path() / ("tb-headless-" + std::to_string(::getpid()));
};

// The last line ends in a newline too, so a test can append further commands directly. Each key is
// released before the next one goes down, and the last release at 4.4 comes before the dump at
// 4.5.
const char* const WALK_AND_FIGHT = "at 2 key down right\n"
                                   "at 2.6 key up right\n"
                                   "at 2.7 key down a\n"
                                   "at 3.5 key up a\n"
                                   "at 3.6 key down up\n"
                                   "at 4.4 key up up\n";

TEST_F(HeadlessRun, TheSameScriptAndSeedGiveTheSameRunByteForByte)
{
    // The mid-run dump goes beside the others, not into whatever folder the tests run in.
    const std::string script =
        std::string(WALK_AND_FIGHT) + "at 4.5 dump " + (m_dir / "mid.json").string() + "\nat 5 quit\n";
    ASSERT_EQ(run(script, "first.json"), 0);
    // Both runs happen in one process, so this also shows that the first leaves nothing behind
    // that changes the second. The mid-run dump is written again, and the one read below comes
    // from this run.
    ASSERT_EQ(run(script, "second.json"), 0);
    const std::string first = readAll(m_dir / "first.json");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readAll(m_dir / "second.json"));
    // The quit at 5 seconds falls on frame 5 * 60 = 300. The comma in the pattern keeps a longer
    // number such as 3000 from matching.
    EXPECT_NE(first.find("\"frame\":300,"), std::string::npos) << "the run ends at its quit";
    const std::string mid = readAll(m_dir / "mid.json");
    EXPECT_NE(mid.find("\"frame\":270,"), std::string::npos) << "the mid-run dump is taken at its line";
    EXPECT_NE(first, mid);
}

TEST_F(HeadlessRun, ADamagedSaveFileIsKeptAsideAndThePlayerIsToldWhenTheGameStarts)
{
    const fs::path data = m_dir / "data";
    fs::create_directories(data);
    // A SQLite database starts with a fixed header text, so a file of nothing but 'x' cannot be
    // opened as one.
    std::ofstream(data / "save.db") << std::string(4096, 'x');
    CommandLineOptions options;
    options.headless = true;
    options.seed = 5;
    // There is no script here, so this limit ends the run. Three seconds are 180 frames, enough to
    // get past the logo to the game, where the notice appears.
    options.seconds = 3;
    options.language = "en";
    options.assetsDir = TB_TEST_ASSETS;
    options.dataDir = data.string();
    options.dumpStateFile = (m_dir / "state.json").string();
    std::string error;
    ASSERT_TRUE(prepareGameHost(options, "", error)) << error;
    ASSERT_EQ(runHeadless(options), 0);

    std::string keptAside;
    // The end of the name is not known beforehand, so the file is found by its prefix. The full
    // name is then looked for in the notice.
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().rfind("save.db.corrupt-", 0) == 0)
            keptAside = entry.path().filename().string();
    ASSERT_FALSE(keptAside.empty()) << "the damaged file is kept";
    const std::string state = readAll(m_dir / "state.json");
    EXPECT_NE(state.find("\"title\":\"The save file was damaged.\""), std::string::npos) << state;
    EXPECT_NE(state.find(keptAside), std::string::npos) << "the notice names where the file went";
}

TEST_F(HeadlessRun, ASecondGameOnADataDirectoryInUseSaysSoAndSavesNothing)
{
    const fs::path data = m_dir / "data";
    fs::create_directories(data);
    const std::string storeFile = eng::SavePaths::storeFile(data.string());
    // The first game: it holds the directory and has saved.
    eng::DataDirectoryLock::Outcome outcome{};
    std::string error;
    // The lock stays in this local until the test ends, so both runs below find the directory in
    // use. It is taken in the same process, so it has to keep out a second taker there too, not
    // only another process.
    const auto firstGame = eng::DataDirectoryLock::acquire(data.string(), outcome, error);
    ASSERT_TRUE(firstGame) << error;
    auto firstStore = eng::SqliteKeyValueStore::open(storeFile, nullptr);
    ASSERT_TRUE(firstStore);
    firstStore->setInteger("1CD_LV", 12);
    // The flush puts the value on disk before the bytes are read for the later comparison.
    ASSERT_TRUE(firstStore->flush());
    const std::string before = readAll(storeFile);

    const std::pair<const char*, const char*> titles[] = {
        {"en", "Another game is using this save folder."},
        {"ko", "다른 게임이 이 저장 폴더를 사용 중입니다."}};
    for (const auto& [language, title] : titles) {
        SCOPED_TRACE(language);
        const fs::path script = m_dir / "script.txt";
        // The script asks for a save, so an unchanged store file at the end shows that the save
        // was held back and not merely never tried.
        std::ofstream(script, std::ios::trunc) << "at 2.5 save\nat 3 quit\n";
        CommandLineOptions options = scriptOptions(script, "state.json");
        options.dataDir = data.string();
        options.language = language;
        // A new capture for each language makes each run log the error itself. It starts before
        // prepareGameHost so that lines logged during the preparation are caught as well.
        LogCapture log;
        ASSERT_TRUE(prepareGameHost(options, "", error)) << error;
        EXPECT_EQ(runHeadless(options), 1) << "a run that could not save says so in its exit code";
        // The log is searched for the English text in both rounds; only the title shown in the
        // game follows the language.
        const auto told = std::find_if(log.lines().begin(), log.lines().end(), [](const auto& line) {
            return line.first == eng::LogLevel::Error &&
                   line.second.find("another game is using") != std::string::npos;
        });
        EXPECT_NE(told, log.lines().end()) << "the message goes to stderr, as every error does";
        const std::string state = readAll(m_dir / "state.json");
        EXPECT_NE(state.find(std::string("\"title\":\"") + title + "\""), std::string::npos) << state;
    }
    EXPECT_EQ(readAll(storeFile), before) << "the second game wrote nothing";
    firstStore->setInteger("0CD_LV", 13);
    EXPECT_TRUE(firstStore->flush()) << "the first game saves as before";
    // The shared store is process-wide and the fixture does not reset it, so this test clears it.
    eng::KeyValueStore::setShared(nullptr);
}

TEST_F(HeadlessRun, LangWinsOverTheStoredLanguageForTheRunAndIsNotStored)
{
    const fs::path data = m_dir / "data";
    fs::create_directories(data);
    {
        // The store lives in a block of its own so that it is gone before the run opens the same
        // file.
        auto store = eng::SqliteKeyValueStore::open(eng::SavePaths::storeFile(data.string()), nullptr);
        ASSERT_TRUE(store);
        store->setInteger("ST_LANGUAGE", English);
        ASSERT_TRUE(store->flush());
    }
    const fs::path script = m_dir / "script.txt";
    std::ofstream(script) << "at 2.5 quit\n";
    CommandLineOptions options = scriptOptions(script, "state.json");
    options.dataDir = data.string();
    options.language = "ko";
    std::string error;
    ASSERT_TRUE(prepareGameHost(options, "", error)) << error;
    ASSERT_EQ(runHeadless(options), 0);

    const auto state = minijson::parse(readAll(m_dir / "state.json"));
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["settings"]["language"].asInt(), Korean);
    // The dump above shows the language of the run, while the key must still hold the value
    // written before it. Storing the override would turn this into Korean.
    EXPECT_EQ(eng::KeyValueStore::getShared()->getInteger("ST_LANGUAGE", -1), English)
        << "the setting the player chose is kept";
}

TEST_F(HeadlessRun, AScriptReplayedInAWindowEndsInTheStateOfItsHeadlessReplay)
{
    // The window is only a probe and is destroyed again within this condition, before either run
    // starts.
    if (!eng::SdlWindow::create(eng::WindowOptions{}))
        GTEST_SKIP() << "no video driver can open a window";
    // A windowed run keeps a log file in the state directory; this one keeps it in the scratch.
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    // The value is copied because a later setenv may invalidate the text getenv returned. After
    // that the pointer serves only to tell an unset variable from an empty one.
    const std::string savedStateHome = stateHome ? stateHome : "";
    setenv("XDG_STATE_HOME", (m_dir / "state").c_str(), 1);

    const fs::path script = m_dir / "script.txt";
    std::ofstream(script) << "at 2 key down right\nat 2.4 key up right\nat 2.5 quit\n";
    ASSERT_EQ(runScriptFile(script, "headless.json", 7), 0);
    // The windowed run must start from a fresh director, as the headless one did, or the two dumps
    // could not be compared.
    eng::Director::reset();
    CommandLineOptions options = scriptOptions(script, "windowed.json", 7);
    options.headless = false;
    std::string error;
    ASSERT_TRUE(prepareGameHost(options, "", error)) << error;
    // The exit code is checked only after the environment is restored, since a failing ASSERT
    // leaves the test at once.
    const int exitCode = runWindowed(options);
    if (stateHome)
        setenv("XDG_STATE_HOME", savedStateHome.c_str(), 1);
    else
        unsetenv("XDG_STATE_HOME");

    ASSERT_EQ(exitCode, 0);
    const std::string headless = readAll(m_dir / "headless.json");
    EXPECT_NE(headless.find("\"frame\":150,"), std::string::npos) << "the run ends at its quit";
    EXPECT_EQ(readAll(m_dir / "windowed.json"), headless);
}

TEST_F(HeadlessRun, DeveloperCommandsMoveTheHeroSpawnAndDumpTheState)
{
    // The spawn line gives kind, x, y, rank and ratio, which are read back below as mob, x, y,
    // middleBoss and ratio. Teleport and face share one time and take effect in the order of their
    // lines.
    ASSERT_EQ(run("at 2 teleport 3 528 528\n"
                  "at 2 face north\n"
                  "at 2.1 spawn 16 560 528 middle 1.5\n"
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
    // The temple's own monsters are in the same list, so the new one is found by its position. It
    // must still stand on its spawn point at the quit, 0.4 seconds later.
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

TEST_F(HeadlessRun, DeveloperCommandsDueDuringTheLogoWaitForTheGameAndRunInOrder)
{
    // All five lines fall due within the logo's first second, before there is a hero to move.
    ASSERT_EQ(run("at 0 teleport 1 100 100\n"
                  "at 0.2 key down right\n"
                  "at 0.3 teleport 3 528 528\n"
                  "at 0.3 face north\n"
                  "at 0.4 quit\n",
                  "state.json"),
              0);
    const auto state = minijson::parse(readAll(m_dir / "state.json"));
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["world"].asInt(), 3) << "the later teleport ran last";
    EXPECT_EQ((*state)["hero"]["x"].asInt(), 528);
    EXPECT_EQ((*state)["hero"]["dir"].asInt(), int(North));
    // A quit obeyed on time would have ended the run at frame 0.4 * 60 = 24. More than 60 frames
    // means the logo's second had passed.
    EXPECT_GT((*state)["frame"].asInt(), 60) << "the quit behind them waited for the game scene too";
}

TEST_F(HeadlessRun, DeveloperCommandsThatCannotRunAreRefusedNamingTheirLine)
{
    LogCapture log;
    ASSERT_EQ(run("at 2 spawn 16 560 528\n"
                  "at 2.1 teleport 3 5000 528\n"
                  "at 2.2 kill 100\n"
                  "at 2.3 kill 100\n"
                  "at 2.5 quit\n",
                  "state.json"),
              0);
    std::vector<std::string> warnings;
    for (const auto& [level, line] : log.lines())
        if (level == eng::LogLevel::Warning)
            warnings.push_back(line);
    const std::string script = (m_dir / "script.txt").string();
    // Comparing the whole list also proves that the accepted lines gave no warning.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  script + ": line 2: 'teleport 3 5000 528' refused: point (5000, 528) is outside world 3, "
                           "which spans x 0 to 1024 and y 0 to 1024",
                  script + ": line 4: 'kill 100' refused: unit 100 is already dead"}));
    const auto state = minijson::parse(readAll(m_dir / "state.json"));
    ASSERT_TRUE(state);
    EXPECT_EQ((*state)["world"].asInt(), 0) << "the refused teleport left the hero in the Prairie";
    ASSERT_FALSE((*state)["units"].array.empty());
    // The unit killed at 2.2 is still listed at the quit 0.3 seconds later, marked as not alive.
    EXPECT_FALSE((*state)["units"][0]["alive"].boolean);
}

TEST_F(HeadlessRun, ARunThatEndsDuringTheLogoSaysWhichCommandsNeverRan)
{
    LogCapture log;
    EXPECT_EQ(
        run("at 0 key down left\nat 0.1 teleport 3 528 528\nat 0.2 face north\n", "never.json", 99, 0.5), 1)
        << "there is no game state to dump yet";
    const std::string script = (m_dir / "script.txt").string();
    bool warned = false;
    for (const auto& [level, line] : log.lines())
        warned =
            warned || line.rfind(script + ": line 2 and the developer commands after it never ran", 0) == 0;
    EXPECT_TRUE(warned);
}

TEST_F(HeadlessRun, ABadScriptLineStopsTheRunBeforeItStarts)
{
    // The first line is good, yet nothing is played: the script is checked as a whole beforehand.
    // Exit code 2 keeps this apart from the 1 of a run that could not save or dump.
    EXPECT_EQ(run("at 1 key down left\nat 2 key down q\n", "never.json"), 2);
    EXPECT_FALSE(fs::exists(m_dir / "never.json"));
}

/// A directory used to run nothing and exit 0; a FIFO hung and a device filled the memory.
TEST_F(HeadlessRun, AScriptThatIsNoRegularFileStopsTheRunNamingWhy)
{
    fs::create_directory(m_dir / "folder");
    ASSERT_EQ(::mkfifo((m_dir / "fifo").c_str(), 0600), 0);
    // The link must be judged by what it points to, so the expected reason speaks of a device and
    // not of a link.
    fs::create_symlink("/dev/zero", m_dir / "zero");
    std::ofstream(m_dir / "huge") << "";
    // The limit is 4 << 20 = 4194304 bytes, so one more is the smallest size refused. The file is
    // created first because resize_file needs an existing one.
    fs::resize_file(m_dir / "huge", (4 << 20) + 1);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"folder", "is a directory, not a regular script file"},
        {"fifo", "is a FIFO, not a regular script file"},
        {"zero", "is a device, not a regular script file"},
        {"huge", "is larger than the 4 MiB limit for script files (4194305 bytes)"},
    };
    for (const auto& [name, reason] : cases) {
        const LogCapture log;
        EXPECT_EQ(runScriptFile(m_dir / name, "never.json"), 2) << name;
        ASSERT_FALSE(log.lines().empty()) << name;
        // The reason has to be the last line logged, so nothing may be reported after the refusal.
        EXPECT_EQ(log.lines().back().second, "script '" + (m_dir / name).string() + "': " + reason);
        EXPECT_FALSE(fs::exists(m_dir / "never.json"));
    }
}

} // namespace
