// The worlds' music as the game scene plays it, heard through the headless audio engine.
#include <gtest/gtest.h>

#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "support/GameHarness.h"
#include "world/TWarpObject.h"
#include "world/WorldMusic.h"

namespace {

using Change = eng::AudioEngine::MusicChange;

// Listens to a game that starts on an audio engine of its own, so the recorded music changes begin
// with the opening theme of that very game.
class MusicScene : public GameHarness {
  public:
    void SetUp() override
    {
        eng::AudioEngine::setShared(nullptr); // a fresh headless engine, nothing heard yet
        GameHarness::SetUp();
    }
    void TearDown() override
    {
        // The game is taken down before its engine is dropped, the reverse of the order in SetUp.
        GameHarness::TearDown();
        eng::AudioEngine::setShared(nullptr);
    }

    static eng::HeadlessAudioEngine& audio()
    {
        return *dynamic_cast<eng::HeadlessAudioEngine*>(eng::AudioEngine::getShared());
    }
    void warpTo(int world)
    {
        TWarpObject warp;
        warp.worldIdToGo = static_cast<WorldID>(world);
        warp.posToGo = eng::Vec2(1008, 1008);
        warp.isEnterable = true;
        m_game->onGoWarp(warp);
        // A failed ASSERT leaves only this helper, not the calling test, which goes on in the old
        // world.
        ASSERT_EQ(m_game->getNowWorldID(), world);
    }
};

TEST_F(MusicScene, TheGameStartsWithItsWorldsThemeAtTheSettingsVolume)
{
    EXPECT_EQ(audio().getMusicChanges(),
              (std::vector<Change>{{"Sounds/music/fields.mp3", WorldMusic::START_FADE_SECONDS}}));
    EXPECT_FLOAT_EQ(audio().getMusicVolume(), 1.f);
    EXPECT_FALSE(audio().isMusicPaused());
}

TEST_F(MusicScene, AChangeOfWorldCrossFadesOnlyWhenTheThemeChanges)
{
    // Drops the opening theme from the record, leaving only the changes the travels below cause.
    audio().clear();
    warpTo(1);            // the dungeon
    warpTo(2);            // its second floor: the same theme goes on
    warpTo(3);            // the temple, still the depths
    m_game->changeAct(1); // the forest
    warpTo(7);            // the cemetery: the same wilds
    warpTo(6);            // the old temple's halls
    const float fade = WorldMusic::WORLD_FADE_SECONDS;
    // Six moves give three changes. Worlds 1, 2 and 3 share the depths, the forest and cemetery
    // share the wilds, and the halls return to the depths. A theme restarted between two worlds
    // that share it would add an entry.
    EXPECT_EQ(audio().getMusicChanges(), (std::vector<Change>{{"Sounds/music/depths.mp3", fade},
                                                              {"Sounds/music/wilds.mp3", fade},
                                                              {"Sounds/music/depths.mp3", fade}}));
    for (const eng::AudioEngine::PlayedEffect& effect : audio().getPlayed())
        EXPECT_EQ(effect.path.find("Sounds/music/"), std::string::npos) << "music is no effect";
}

TEST_F(MusicScene, TheMusicFollowsTheVolumeSettingSilentAtZeroAndBackAtThree)
{
    // The volume is the setting divided by 3, so setting 1 gives 1/3. The sequence falls to 0 and
    // rises to 3 twice, checking that silence can be left again.
    const struct {
        int setting;
        float volume;
    } cases[] = {{0, 0.f}, {3, 1.f}, {1, 1.f / 3}, {2, 2.f / 3}, {0, 0.f}, {3, 1.f}};
    for (const auto& c : cases) {
        m_game->onChangeVolumeOfSettings(c.setting);
        EXPECT_FLOAT_EQ(audio().getMusicVolume(), c.volume) << "setting " << c.setting;
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.volume) << "as the effects";
    }
    EXPECT_EQ(audio().getMusicPath(), "Sounds/music/fields.mp3") << "silent, the theme runs on";
}

TEST_F(MusicScene, TheHostsPauseHoldsTheMusicAndItsResumeLetsItGoOn)
{
    eng::HostBridge::getInstance().notifyPause();
    EXPECT_TRUE(audio().isMusicPaused());
    // Frames go on running here without a resume, and none of them may set the music going by
    // itself.
    step(30);
    EXPECT_TRUE(audio().isMusicPaused());
    eng::HostBridge::getInstance().notifyResume();
    step();
    EXPECT_FALSE(audio().isMusicPaused());
    // The record was not cleared in this test, so the single entry is the opening theme.
    EXPECT_EQ(audio().getMusicChanges().size(), 1u) << "resuming does not restart the theme";
}

} // namespace
