/*
 * Records a short session of key presses and touches, saves it as an input script and reads it
 * back through the script parser to compare frames and kinds. A second test checks which paths the
 * recorder agrees to write to. The director is global, so it is reset before and after the
 * recorded session.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "dev/script/InputRecorder.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace {

TEST(InputRecorder, WritesWhatThePlayerDidAsAScriptThatReadsBackFrameForFrame)
{
    eng::Director::reset();
    eng::Director* director = eng::Director::getInstance();
    director->runWithScene(eng::Scene::create());
    eng::EventDispatcher* input = director->getEventDispatcher();
    const auto path = std::filesystem::temp_directory_path() / "tb-recording.txt";
    {
        InputRecorder recorder;
        // These steps set the frames expected below: 7 steps put the key press at frame 7, 30 more
        // put its release and the touch at 37, one more puts the move and the cancel at 38, and
        // the last puts the save at 39.
        for (int i = 0; i < 7; ++i)
            director->step();
        input->dispatchKeyPressed(eng::KeyCode::Left);
        input->dispatchKeyPressed(eng::KeyCode::Q); // no script name: not recorded
        for (int i = 0; i < 30; ++i)
            director->step();
        input->dispatchKeyReleased(eng::KeyCode::Left);
        input->dispatchTouchBegan(eng::Touch(0, {100, 50}));
        director->step();
        input->dispatchTouchMoved(eng::Touch(0, {120.5f, 60}));
        // A script has no word for a cancelled touch, so this is expected to come back as a touch
        // up.
        input->dispatchTouchCancelled(eng::Touch(0, {120.5f, 60}));
        director->step();
        ASSERT_TRUE(recorder.save(path.string()));
    }
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // Read without developer commands, so a plain recording has to parse without them.
    const auto events = parseInputScript(text.str(), false, error);
    ASSERT_TRUE(events) << error;

    using Kind = ScriptEvent::Kind;
    // The quit at frame 39 comes from no input above; saving closes the script with it at the
    // current frame.
    const std::vector<std::pair<uint64_t, Kind>> expected = {
        {7, Kind::KeyDown}, {37, Kind::KeyUp}, {37, Kind::TouchDown}, {38, Kind::TouchMove},
        {38, Kind::TouchUp}, {39, Kind::Quit}};
    ASSERT_EQ(events->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ((*events)[i].frame, expected[i].first) << i;
        EXPECT_EQ((*events)[i].kind, expected[i].second) << i;
    }
    EXPECT_EQ((*events)[0].key, eng::KeyCode::Left);
    EXPECT_EQ((*events)[3].position, eng::Vec2(120.5f, 60));

    std::filesystem::remove(path);
    eng::Director::reset();
}

/// Opening a FIFO for writing waits for a reader, so a session would end in a hang.
TEST(InputRecorder, RecordsOnlyToANewOrRegularFile)
{
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tb-record-" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // An existing script may be recorded over, so this path has to be accepted just as a new one
    // is.
    std::ofstream(dir / "old.txt") << "at 0 quit\n";
    std::string reason;
    EXPECT_TRUE(InputRecorder::canRecordTo((dir / "new.txt").string(), reason));
    EXPECT_TRUE(InputRecorder::canRecordTo((dir / "old.txt").string(), reason));
    EXPECT_FALSE(InputRecorder::canRecordTo((dir / "folder").string(), reason));
    EXPECT_EQ(reason, "it is a directory");
    EXPECT_FALSE(InputRecorder::canRecordTo((dir / "fifo").string(), reason));
    EXPECT_EQ(reason, "it is not a regular file");
    fs::remove_all(dir);
}

} // namespace
