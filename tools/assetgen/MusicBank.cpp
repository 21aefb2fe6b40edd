/*
 * Turns a score into an MP3 asset: it renders the samples, picks a bit rate from their duration,
 * encodes them and hands the bytes to the AssetWriter. A failure in either stage is reported
 * through out.fail and nothing is written.
 */
#include "MusicBank.h"

#include "Mp3Encoder.h"
#include "MusicRenderer.h"

#include <array>
#include <cstdio>

namespace {

/// Each theme must stay under a megabyte, with room for the tag and a frame's rounding.
constexpr double kBudgetBytes = 0.95e6;
// Must stay in descending order, since bitRateFor takes the first that fits. For 60 s, 128 kbps
// gives 960000 bytes, over budget, while 112 gives 840000 and is chosen.
constexpr std::array<int, 5> kBitRates = {128, 112, 96, 80, 64};

int bitRateFor(double seconds)
{
    for (const int kbps : kBitRates)
        if (seconds * kbps * 1000 / 8 < kBudgetBytes)
            return kbps;
    return kBitRates.back();
}

} // namespace

std::string musicPathOf(const Score& score)
{
    return "Sounds/music/" + score.file + ".mp3";
}

void writeMusic(AssetWriter& out, const Score& score)
{
    const RenderedMusic music = renderMusic(score);
    if (!music.error.empty()) {
        out.fail("music " + music.error);
        return;
    }
    const double seconds = static_cast<double>(music.frames) / RenderedMusic::kRate;
    const std::vector<std::uint8_t> mp3 =
        encodeLoopingStereoMp3(music.samples, RenderedMusic::kRate, bitRateFor(seconds));
    if (mp3.empty()) {
        out.fail("no MP3 for the music " + score.file);
        return;
    }
    out.bytes(mp3, musicPathOf(score));
}
