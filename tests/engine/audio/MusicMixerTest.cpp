/*
 * Feeds short runs of samples to the mixer and compares the mixed output with values worked out by
 * hand. A track enters through crossFadeTo, each mix moves it and its fade forward by the frames
 * asked for, and takeFinished then hands back the sample pointers of tracks that have gone silent.
 * Those pointers are the caller's own, so the vectors here outlive their use by the mixer.
 */
#include "engine/audio/MusicMixer.h"

#include <gtest/gtest.h>

#include <vector>

using eng::MusicMixer;

namespace {

/// `frames` mono frames mixed into silence.
std::vector<int16_t> mix(MusicMixer& mixer, size_t frames)
{
    std::vector<int16_t> out(frames, 0);
    mixer.mixInto(out.data(), frames);
    return out;
}

TEST(MusicMixer, ATrackLoopsSampleExactlyAndStereoChannelsStayApart)
{
    const std::vector<int16_t> mono = {1000, 2000, 3000};
    MusicMixer mixer(1);
    mixer.crossFadeTo({mono.data(), mono.size()}, 0);
    // Seven frames of a three-frame track make two full loops and one frame more, so a gap or
    // repeated sample at the seam would show.
    EXPECT_EQ(mix(mixer, 7), (std::vector<int16_t>{1000, 2000, 3000, 1000, 2000, 3000, 1000}));

    const std::vector<int16_t> stereo = {100, -100, 200, -200};
    MusicMixer both(2);
    // Length counts frames, not samples: four samples in two channels are 2 frames, and the
    // six-sample buffer below holds 3.
    both.crossFadeTo({stereo.data(), 2}, 0);
    std::vector<int16_t> out(6, 0);
    both.mixInto(out.data(), 3);
    EXPECT_EQ(out, (std::vector<int16_t>{100, -100, 200, -200, 100, -100}));
}

TEST(MusicMixer, ACrossFadeSoundsBothTracksWithGainsThatAddUpThenLetsTheOldOneGo)
{
    const std::vector<int16_t> low(8, 10000), high(8, 20000);
    MusicMixer mixer(1);
    mixer.crossFadeTo({low.data(), low.size()}, 0);
    mixer.crossFadeTo({high.data(), high.size()}, 4);
    EXPECT_TRUE(mixer.isFadingOut());
    // Frame k: the old track at 1 − k/4, the new at k/4.
    EXPECT_EQ(mix(mixer, 6), (std::vector<int16_t>{10000, 12500, 15000, 17500, 20000, 20000}));
    EXPECT_FALSE(mixer.isFadingOut());
    EXPECT_EQ(mixer.takeFinished(), std::vector<const int16_t*>{low.data()});
    // Taking the list empties it, so a track is handed back once.
    EXPECT_TRUE(mixer.takeFinished().empty());
}

TEST(MusicMixer, ANewTrackDuringACrossFadeLetsTheOneFadingOutGoAtOnce)
{
    const std::vector<int16_t> a(4, 1000), b(4, 2000), c(4, 3000);
    MusicMixer mixer(1);
    mixer.crossFadeTo({a.data(), a.size()}, 0);
    mixer.crossFadeTo({b.data(), b.size()}, 100);
    mix(mixer, 10);
    mixer.crossFadeTo({c.data(), c.size()}, 100);
    // The first track was only 10 frames into its 100-frame fade, yet it is released at once. The
    // second now becomes the one fading out, so no more than two tracks sound together.
    EXPECT_EQ(mixer.takeFinished(), std::vector<const int16_t*>{a.data()});
    EXPECT_TRUE(mixer.isFadingOut() && mixer.isPlaying());
    // Cuts the rest of the fade to two frames; at its original length of 100 the track would still
    // be sounding after the next mix.
    mixer.hurryFadingOut(2);
    mix(mixer, 2);
    EXPECT_EQ(mixer.takeFinished(), std::vector<const int16_t*>{b.data()});
}

TEST(MusicMixer, PausedItAddsNothingAndGoesOnFromWhereItStopped)
{
    const std::vector<int16_t> ramp = {1, 2, 3, 4, 5};
    MusicMixer mixer(1);
    mixer.crossFadeTo({ramp.data(), ramp.size()}, 0);
    mix(mixer, 2);
    mixer.setPaused(true);
    EXPECT_EQ(mix(mixer, 3), (std::vector<int16_t>{0, 0, 0}));
    mixer.setPaused(false);
    EXPECT_EQ(mix(mixer, 3), (std::vector<int16_t>{3, 4, 5}));
}

TEST(MusicMixer, VolumeGlidesToSilenceAndBackWithoutAJump)
{
    const std::vector<int16_t> loud(64, 20000);
    MusicMixer mixer(1);
    mixer.crossFadeTo({loud.data(), loud.size()}, 0);
    mixer.setVolume(0.f);
    // Falling 20000 by at most 100 a frame takes at least 200 frames, so 400 leave room to reach
    // silence. The constant track keeps its loop seam from adding a step.
    const std::vector<int16_t> falling = mix(mixer, 400);
    EXPECT_GT(falling.front(), 19000);
    EXPECT_EQ(falling.back(), 0);
    for (size_t i = 1; i < falling.size(); ++i)
        EXPECT_LE(falling[i - 1] - falling[i], 100) << "frame " << i;
    mixer.setVolume(1.f);
    EXPECT_EQ(mix(mixer, 400).back(), 20000);
}

TEST(MusicMixer, StoppingFadesOutAndAnEmptyTrackIsRefused)
{
    const std::vector<int16_t> tone(4, 8000);
    MusicMixer mixer(1);
    mixer.crossFadeTo({nullptr, 0}, 0);
    EXPECT_FALSE(mixer.isPlaying());
    mixer.crossFadeTo({tone.data(), tone.size()}, 0);
    mixer.fadeOut(2);
    // A two-frame fade has gains 1, 1/2 and 0, hence 8000, 4000 and 0.
    EXPECT_EQ(mix(mixer, 3), (std::vector<int16_t>{8000, 4000, 0}));
    EXPECT_FALSE(mixer.isPlaying() || mixer.isFadingOut());
    EXPECT_EQ(mixer.takeFinished(), std::vector<const int16_t*>{tone.data()});
}

} // namespace
