/*
 * Plays generated tone files through the audio engine and checks what can be observed without
 * listening: the id of each effect, the volume it plays at, and the log. An id of 0 means that
 * nothing was played. Tests that need a device skip themselves when the engine comes up silent.
 * Where a file is bad, it is played twice with the log captured from before the first attempt,
 * since the complaint must appear once and not again.
 */
#include "engine/backend/sdl/SdlAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/BadFiles.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "support/ToneFile.h"

using eng::SdlAudioEngine;

namespace {

TEST(SdlAudioEngine, PlaysAtGainTimesEffectVolumeAndFollowsVolumeChanges)
{
    auto audio = SdlAudioEngine::create();
    if (audio->isSilent())
        GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    const TempDir dir;
    const std::string tone = writeToneFile(dir.file("tone.wav"));
    audio->setEffectsVolume(0.5f);
    const unsigned loud = audio->playEffect(tone, true, 1.f, 0.f, 1.f);
    const unsigned quiet = audio->playEffect(tone, true, 1.5f, -1.f, 0.25f); // pitch has no effect
    ASSERT_NE(loud, 0u);
    ASSERT_NE(quiet, 0u);
    EXPECT_NE(loud, quiet);
    // Full volume is 128 here, so loud is 128 × 0.5 × 1 = 64 and quiet is 128 × 0.5 × 0.25 = 16.
    EXPECT_EQ(audio->getPlayingVolume(loud), 64);
    EXPECT_EQ(audio->getPlayingVolume(quiet), 16);
    // Applies to what is playing at once.
    audio->setEffectsVolume(1.f);
    EXPECT_EQ(audio->getPlayingVolume(loud), 128);
    EXPECT_EQ(audio->getPlayingVolume(quiet), 32);
    audio->setEffectsVolume(0.f);
    EXPECT_EQ(audio->getPlayingVolume(loud), 0);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.f);
}

TEST(SdlAudioEngine, MutedSilencesPlayingAndNewEffectsAndUnmutingRestoresThem)
{
    auto audio = SdlAudioEngine::create();
    if (audio->isSilent())
        GTEST_SKIP() << "no audio device";
    const TempDir dir;
    const std::string tone = writeToneFile(dir.file("mute.wav"));
    audio->setEffectsVolume(0.5f);
    const unsigned before = audio->playEffect(tone, true);
    audio->setMuted(true);
    const unsigned during = audio->playEffect(tone, true, 1.f, 0.f, 0.5f);
    EXPECT_EQ(audio->getPlayingVolume(before), 0);
    EXPECT_EQ(audio->getPlayingVolume(during), 0);
    // The player's volume is not touched, and a change made while muted applies afterwards.
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.5f);
    audio->setEffectsVolume(1.f);
    EXPECT_EQ(audio->getPlayingVolume(before), 0);
    audio->setMuted(false);
    EXPECT_EQ(audio->getPlayingVolume(before), 128);
    // An effect started while muted keeps its own gain, so after unmuting it is at 128 × 1 × 0.5 =
    // 64.
    EXPECT_EQ(audio->getPlayingVolume(during), 64);
}

TEST(SdlAudioEngine, RunsOutOfChannelsWithoutFailing)
{
    auto audio = SdlAudioEngine::create();
    if (audio->isSilent())
        GTEST_SKIP() << "no audio device";
    const TempDir dir;
    const std::string tone = writeToneFile(dir.file("many.wav"));
    int played = 0;
    // Asks for five effects more than there are channels; the plays that find no free channel
    // return 0 and are not counted.
    for (int i = 0; i < SdlAudioEngine::CHANNELS + 5; ++i)
        played += audio->playEffect(tone, true) != 0 ? 1 : 0;
    EXPECT_EQ(played, SdlAudioEngine::CHANNELS);
}

TEST(SdlAudioEngine, AMissingOrBrokenFileIsReportedOnceAndPlaysNothing)
{
    auto audio = SdlAudioEngine::create();
    if (audio->isSilent())
        GTEST_SKIP() << "no audio device";
    const TempDir dir;
    const std::string broken = dir.file("audio_engine_broken.mp3");
    std::ofstream(broken) << "not a sound";
    const LogCapture log;
    EXPECT_EQ(audio->playEffect("Sounds/none.mp3"), 0u);
    EXPECT_EQ(audio->playEffect("Sounds/none.mp3"), 0u);
    EXPECT_EQ(log.count({"Sounds/none.mp3"}), 1u) << log.text();
    EXPECT_EQ(audio->playEffect(broken), 0u);
    EXPECT_EQ(audio->playEffect(broken), 0u);
    EXPECT_EQ(log.count({"audio_engine_broken.mp3"}), 1u) << log.text();
}

// Runs once for each BadFileCase, which carries a test name, a function that creates the bad file
// at a given path, and the reason that the log line has to give.
class BadSoundTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadSoundTest, IsRefusedOnceWithItsReasonAndPlaysNothingWhetherPreloadedOrNot)
{
    const BadFileCase& c = GetParam();
    for (const bool preloaded : {false, true}) {
        SCOPED_TRACE(preloaded ? "preloaded" : "first read when played");
        // A new engine, directory and log for each round keep the first round's refusal out of the
        // second round's count.
        auto audio = SdlAudioEngine::create();
        if (audio->isSilent())
            GTEST_SKIP() << "no audio device";
        TempDir directory;
        const std::string path = directory.file("hit.wav");
        c.make(path);
        LogCapture log;
        if (preloaded)
            audio->preloadEffects({path});
        EXPECT_EQ(audio->playEffect(path), 0u);
        EXPECT_EQ(audio->playEffect(path), 0u);
        expectOneLineNaming(log, path, c.reason);
    }
}

// The last argument names each instance after its case. gtest builds the test name from it, so the
// names have to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSoundTest,
    ::testing::Values(BadFileCase{"Fifo", makeFifo, "is a FIFO, not a regular sound file"},
                      BadFileCase{"Directory", makeDirectory, "is a directory, not a regular sound file"},
                      BadFileCase{"OverTheByteLimit",
                                  [](const std::string& path) {
                                      // One byte over the limit is the smallest size that has to
                                      // be refused.
                                      makeSparse(path, "RIFF", eng::FileUtils::MaxSoundBytes + 1);
                                  },
                                  "is larger than the 1 MiB limit for sound files"},
                      // Eleven seconds at 8 kHz is well within the byte limit.
                      BadFileCase{"LongerThanAnEffect",
                                  [](const std::string& path) { writeToneFile(path, 11.0, 8000); },
                                  "lasts 11.0 s, longer than the 10 s limit for sound effects"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SdlAudioEngine, PreloadedEffectsAreDecodedBeforeTheirFirstPlay)
{
    auto audio = SdlAudioEngine::create();
    if (audio->isSilent())
        GTEST_SKIP() << "no audio device";
    TempDir directory;
    // The longest an effect may be, give or take a frame of samples.
    const std::string longest = writeToneFile(directory.file("longest.wav"), 9.99, 8000);
    const std::string shortest = writeToneFile(directory.file("short.wav"));
    LogCapture log;
    // The log already exists at this point, so a complaint made while decoding would also fail the
    // final check for an empty log.
    audio->preloadEffects({longest, shortest});
    // Played from what was decoded: the files are gone by now.
    std::filesystem::remove(longest);
    std::filesystem::remove(shortest);
    EXPECT_NE(audio->playEffect(longest), 0u);
    EXPECT_NE(audio->playEffect(shortest), 0u);
    EXPECT_TRUE(log.lines().empty());
}

TEST(SdlAudioEngine, WithoutADeviceIsSilentAfterOneLogLine)
{
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string saved = previous ? previous : "";
    // SDL looks at this variable when audio is initialised, so it has to be set before create and
    // can be put back straight afterwards.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const LogCapture log;
    auto audio = SdlAudioEngine::create();
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(audio->isSilent());
    EXPECT_EQ(log.count({"audio: no sound"}), 1u) << log.text();
    const TempDir dir;
    EXPECT_EQ(audio->playEffect(writeToneFile(dir.file("silent.wav"))), 0u);
    // The volume is kept even without a device, so a setting made now reads back unchanged.
    audio->setEffectsVolume(0.3f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.3f);
}

/// Everything written to the process's stderr while alive, the C libraries' lines included.
class StderrCapture {
public:
    // Keeps a duplicate of the real stderr before descriptor 2 is pointed at the temporary file.
    // Redirecting the descriptor rather than the stream is what catches output that does not go
    // through this program's own logging.
    StderrCapture() : m_file(std::tmpfile()), m_saved(dup(STDERR_FILENO))
    {
        // Text buffered before the capture began still goes to the real stderr, not into the file.
        std::fflush(stderr);
        dup2(fileno(m_file), STDERR_FILENO);
    }
    // Puts stderr back when a test leaves without calling finish; after finish, restore does
    // nothing and only the file is closed.
    ~StderrCapture()
    {
        restore();
        std::fclose(m_file);
    }
    // A copy would close the same file and descriptor a second time.
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Puts stderr back and returns what was written to it.
    std::string finish()
    {
        // Restoring comes first because it flushes what is still buffered into the file; only then
        // is the text complete and ready to be read from the start.
        restore();
        std::rewind(m_file);
        std::ostringstream text;
        for (int c; (c = std::fgetc(m_file)) != EOF;)
            text.put(char(c));
        return text.str();
    }

private:
    void restore()
    {
        // Minus one marks that stderr is already back, which lets both finish and the destructor
        // call this.
        if (m_saved < 0)
            return;
        // Has to come before dup2, while descriptor 2 still leads to the temporary file, or the
        // last captured text would land on the real stderr.
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }

    // Owned by this object and open until the destructor, so finish can read from it.
    std::FILE* m_file;
    int m_saved;
};

TEST(SdlAudioEngine, ASoundCardThatIsMissingLeavesOnlyTheEnginesWarning)
{
    ScopedEnvironment environment;
    environment.set("SDL_AUDIODRIVER", "alsa");
    environment.set("ALSA_CARD", "99"); // no such card, wherever the test runs
    const LogCapture log;
    StderrCapture capture;
    auto audio = SdlAudioEngine::create();
    // Ends the capture before the checks, so that anything they write to stderr is seen and not
    // swallowed.
    const std::string printed = capture.finish();
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    // Whether the engine ends up silent depends on the machine, so the warning is expected once if
    // it does and not at all otherwise.
    EXPECT_EQ(log.count({"audio: no sound"}), audio->isSilent() ? 1u : 0u) << log.text();
}

} // namespace
