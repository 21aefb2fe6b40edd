/*
 * Checks the headless engine as a recorder: effects and music changes go in through the play and
 * stop calls, and the getters must return them as plain lists. Music changes and effects are kept
 * in separate lists. Clearing empties those lists but leaves volumes, pause and the current music
 * alone. One test swaps the engine shared by the whole process, then hands that slot back to a new
 * headless engine.
 */
#include "engine/audio/HeadlessAudioEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using eng::AudioEngine;
using eng::HeadlessAudioEngine;

namespace {

TEST(HeadlessAudioEngineTest, RecordsEveryPlayInOrderWithItsParameters)
{
    HeadlessAudioEngine audio;
    // The first and last entries are equal on purpose: both must stay in the record, and each must
    // still get an id of its own.
    const std::vector<AudioEngine::PlayedEffect> plays = {
        {"Sounds/button_4.mp3", 1.f, 0.f, 1.f, false},
        {"Sounds/hit.mp3", 1.5f, -0.5f, 0.25f, false},
        {"Sounds/fire.mp3", 0.75f, 1.f, 0.5f, true},
        {"Sounds/button_4.mp3", 1.f, 0.f, 1.f, false},
    };
    std::set<unsigned> ids;
    // The loop flag goes second in the call but last in the record, and the middle rows use
    // differing numbers, so mixed-up arguments would break the comparison below.
    for (const auto& play : plays)
        ids.insert(audio.playEffect(play.path, play.loop, play.pitch, play.pan, play.gain));

    EXPECT_EQ(audio.getPlayed(), plays);
    EXPECT_EQ(ids.size(), plays.size());
    EXPECT_FALSE(ids.count(0));
}

TEST(HeadlessAudioEngineTest, ClearForgetsThePlaysButKeepsTheVolume)
{
    HeadlessAudioEngine audio;
    audio.setEffectsVolume(0.25f);
    audio.playEffect("Sounds/hit.mp3");
    audio.clear();
    EXPECT_TRUE(audio.getPlayed().empty());
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
}

TEST(HeadlessAudioEngineTest, VolumeStaysBetweenSilentAndFull)
{
    const struct {
        // A fresh engine serves each pair, so no result leans on the volume set before it. NaN
        // compares false with everything, so it needs a settled outcome of its own, here full
        // volume.
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {0.f, 0.f}, {-1.f, 0.f}, {3.f, 1.f}, {NAN, 1.f}};
    for (const auto& c : cases) {
        HeadlessAudioEngine audio;
        audio.setEffectsVolume(c.set);
        EXPECT_FLOAT_EQ(audio.getEffectsVolume(), c.expected) << "set " << c.set;
    }
}

TEST(HeadlessAudioEngineTest, SharedEngineIsHeadlessUntilTheBackendInstallsOne)
{
    EXPECT_NE(dynamic_cast<HeadlessAudioEngine*>(AudioEngine::getShared()), nullptr);
    auto installed = std::make_unique<HeadlessAudioEngine>();
    // The raw pointer is taken before the move, since the unique_ptr is null afterwards.
    AudioEngine* expected = installed.get();
    AudioEngine::setShared(std::move(installed));
    EXPECT_EQ(AudioEngine::getShared(), expected);
    AudioEngine::getShared()->playEffect("Sounds/hit.mp3");

    AudioEngine::setShared(nullptr); // back to a fresh headless engine
    auto* fallback = dynamic_cast<HeadlessAudioEngine*>(AudioEngine::getShared());
    ASSERT_NE(fallback, nullptr);
    // An empty record shows this is a new engine, as the one installed above had already recorded
    // a play.
    EXPECT_TRUE(fallback->getPlayed().empty());
}

} // namespace

namespace {

TEST(HeadlessAudioEngineTest, RecordsEachChangeOfMusicAndKeepsItApartFromTheEffects)
{
    HeadlessAudioEngine audio;
    audio.playMusic("Sounds/music/a.mp3", 2.f);
    audio.playMusic("Sounds/music/a.mp3", 1.f); // already playing: goes on
    audio.playMusic("Sounds/music/b.mp3", 2.5f);
    audio.stopMusic(0.f);
    audio.stopMusic(1.f); // nothing to stop
    // Five calls leave three entries: repeating the current track and stopping when nothing plays
    // add none. A stop is recorded as an empty path with its fade time.
    const std::vector<AudioEngine::MusicChange> expected = {
        {"Sounds/music/a.mp3", 2.f}, {"Sounds/music/b.mp3", 2.5f}, {"", 0.f}};
    EXPECT_EQ(audio.getMusicChanges(), expected);
    EXPECT_TRUE(audio.getMusicPath().empty());
    EXPECT_TRUE(audio.getPlayed().empty());
}

TEST(HeadlessAudioEngineTest, MusicVolumeAndPauseAreStateThatClearKeeps)
{
    HeadlessAudioEngine audio;
    audio.setEffectsVolume(0.5f);
    audio.setMusicVolume(2.f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 1.f);
    audio.setMusicVolume(NAN);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 1.f);
    audio.setMusicVolume(-1.f);
    EXPECT_FLOAT_EQ(audio.getMusicVolume(), 0.f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.5f);

    audio.playMusic("Sounds/music/a.mp3", 0.f);
    audio.pauseMusic();
    // Clearing drops the history only, so the track is still current and still paused, and
    // resuming works without playing it again.
    audio.clear();
    EXPECT_TRUE(audio.getMusicChanges().empty());
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(audio.getMusicPath(), "Sounds/music/a.mp3");
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPaused());
}

} // namespace
