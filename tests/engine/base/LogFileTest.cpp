/*
 * Checks the log's file output in temporary directories: one test repeats open, write and close to
 * see which runs survive rotation, the other gives a path that cannot serve as a directory. The
 * log is global state, so each run closes its file before the next one opens, and the text is read
 * back only after the close.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string contents(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogFile, EachRunStartsAFreshFileAndKeepsTheLastFewRuns)
{
    TempDir dir;
    const std::string logs = dir.file("state/totembound");
    for (int run = 1; run <= 7; ++run) {
        ASSERT_EQ(eng::Log::openRotatedFile(logs, "game.log", 5), logs + "/game.log");
        eng::Log::info("run " + std::to_string(run));
        eng::Log::debug("not at this level");
        eng::Log::closeFile();
    }
    // Newest in game.log, then .1 … .4; runs 1 and 2 are gone.
    const char* files[] = {"game.log", "game.log.1", "game.log.2", "game.log.3", "game.log.4"};
    // After seven runs, file i holds run 7 - i: game.log has run 7 and game.log.4 has run 3.
    for (int i = 0; i < 5; ++i) {
        const std::string text = contents(logs + "/" + files[i]);
        EXPECT_NE(text.find("[info] run " + std::to_string(7 - i) + "\n"), std::string::npos) << files[i] << ": " << text;
        EXPECT_EQ(text.find("not at this level"), std::string::npos);
        EXPECT_EQ(text[2], ':') << "each line starts with the time of day: " << text;
    }
    EXPECT_FALSE(std::ifstream(logs + "/game.log.5").good());
    // A closed file hears nothing more.
    eng::Log::info("after closing");
    EXPECT_EQ(contents(logs + "/game.log").find("after closing"), std::string::npos);
}

TEST(LogFile, AnUnwritablePlaceIsReportedAndTheLogGoesOnWithoutAFile)
{
    TempDir dir;
    // The unnamed stream is destroyed at the end of the statement, so the plain file is on disk
    // and closed before the log tries to use its path as a directory.
    std::ofstream(dir.file("plain")) << "a file, not a directory";
    const LogCapture log;
    EXPECT_EQ(eng::Log::openRotatedFile(dir.file("plain"), "game.log", 5), "");
    EXPECT_GT(log.count({dir.file("plain") + "/game.log"}), 0u) << log.text();
}

} // namespace
