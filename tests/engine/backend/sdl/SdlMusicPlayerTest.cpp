/*
 * Plays generated sound files through the audio engine's music player and checks which track
 * sounds, how many are held and what is logged. A request is followed by a wait until the player
 * is idle, since its result is not settled when playMusic returns. Good tracks must replace each
 * other quietly; a bad one must leave silence and one log line.
 */
#include "engine/backend/sdl/SdlMusicPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/backend/sdl/SdlAudioEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/ToneFile.h"

using eng::SdlAudioEngine;

namespace {

class SdlMusicPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_audio = SdlAudioEngine::create();
        if (m_audio->isSilent() || !m_audio->getMusicPlayer())
            GTEST_SKIP() << "no audio device, not even SDL's dummy one";
        m_log.clear(); // what opening the device said is not the player's
    }

    /// Asks for `path` and waits until the player has decoded it or given up.
    void playAndSettle(const std::string& path)
    {
        m_audio->playMusic(path, 0.05f);
        player().waitUntilIdle();
    }
    eng::SdlMusicPlayer& player() { return *m_audio->getMusicPlayer(); }

    // Members are destroyed in reverse order, so the audio engine is gone before the directory
    // holding its files.
    TempDir m_dir;
    std::unique_ptr<SdlAudioEngine> m_audio;
    LogCapture m_log;
};

TEST_F(SdlMusicPlayerTest, CrossFadesFromTrackToTrackHoldingAtMostTwo)
{
    const std::string first = writeToneFile(m_dir.file("first.wav"), 1.0, 44100, 2, 440);
    const std::string second = writeToneFile(m_dir.file("second.wav"), 1.0, 44100, 2, 550);
    const std::string third = writeToneFile(m_dir.file("third.wav"), 1.0, 44100, 2, 660);
    playAndSettle(first);
    EXPECT_EQ(player().getSoundingPath(), first);
    EXPECT_EQ(player().getHeldTrackCount(), 1u);
    // Ends on the first track again, so a path that was already played and replaced must be
    // playable once more.
    for (const std::string& next : {second, third, first}) {
        playAndSettle(next);
        EXPECT_EQ(player().getSoundingPath(), next);
        EXPECT_LE(player().getHeldTrackCount(), 2u);
    }
    m_audio->stopMusic(0.f);
    player().waitUntilIdle();
    EXPECT_EQ(player().getSoundingPath(), "");
    EXPECT_TRUE(m_audio->getMusicPath().empty());
    EXPECT_TRUE(m_log.lines().empty()) << m_log.text();
}

TEST_F(SdlMusicPlayerTest, MusicThatCannotBePlayedIsLoggedByNameAndLeavesSilence)
{
    const std::string good = writeToneFile(m_dir.file("good.wav"), 1.0, 44100, 2);
    std::ofstream(m_dir.file("text.mp3")) << "not a sound at all";
    // Opening a FIFO for reading normally blocks until a writer appears, so the player must refuse
    // it by its type or the wait would hang.
    ASSERT_EQ(mkfifo(m_dir.file("fifo.mp3").c_str(), 0600), 0);
    // Small as a file, four minutes and more as sound.
    writeToneFile(m_dir.file("long.wav"), eng::SdlMusicPlayer::MAX_SECONDS + 10, 8000);
    const struct {
        std::string file;
        std::string reason;
    } cases[] = {
        {"missing.mp3", "file not found"},
        {"text.mp3", "not a sound the mixer can decode"},
        {"fifo.mp3", "is a FIFO"},
        {"long.wav", "longer than the 240 s limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // A good track sounds before each bad one, so the empty path afterwards proves it was
        // stopped, not that nothing ever played.
        playAndSettle(good);
        ASSERT_EQ(player().getSoundingPath(), good);
        m_log.clear();
        playAndSettle(m_dir.file(c.file));
        ASSERT_EQ(m_log.lines().size(), 1u) << m_log.text();
        EXPECT_EQ(m_log.count({c.file, c.reason}), 1u) << m_log.text();
        EXPECT_EQ(player().getSoundingPath(), "") << "the old track does not play on";
    }
}

} // namespace
