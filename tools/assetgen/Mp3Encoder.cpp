/*
 * Turns 16-bit samples into a complete MP3 in memory through LAME. Both public functions only pick
 * a Settings and share encode(), which sets up the encoder, encodes all samples in one call,
 * flushes, and closes the handle on every path after lame_init succeeds. An empty vector is the
 * sole sign of failure to the caller.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>

namespace {

// The defaults are what encodeMp3 passes as `{}`, so changing one changes its output.
struct Settings {
    int channels = 1;
    int kilobitsPerSecond = 64;
    bool infoTag = false;
};

std::vector<std::uint8_t> encode(const std::vector<std::int16_t>& samples, int sampleRate, const Settings& settings) {
    lame_global_flags* lame = lame_init();
    if (!lame) {
        std::fprintf(stderr, "cannot start the MP3 encoder\n");
        return {};
    }
    const bool stereo = settings.channels == 2;
    lame_set_num_channels(lame, settings.channels);
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_mode(lame, stereo ? JOINT_STEREO : MONO);
    lame_set_brate(lame, settings.kilobitsPerSecond);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, settings.infoTag ? 1 : 0);
    lame_set_write_id3tag_automatic(lame, 0);
    std::vector<std::uint8_t> out;
    if (lame_init_params(lame) < 0) {
        std::fprintf(stderr, "the MP3 encoder refused its settings\n");
        lame_close(lame);
        return out;
    }
    // A frame here is one sample per channel: 88200 interleaved stereo values make 44100 frames.
    const int frames = static_cast<int>(samples.size()) / settings.channels;
    // LAME's worst case is 1.25 bytes per sample plus 7200, and the flush needs 7200 on its own.
    // The same buffer is reused for audio, tail and tag, so each result must be copied out before
    // the next call.
    std::vector<std::uint8_t> buffer(samples.size() * 5 / 4 + 7200 * 2);
    short* pcm = const_cast<short*>(samples.data());
    const int n = stereo ? lame_encode_buffer_interleaved(lame, pcm, frames, buffer.data(), static_cast<int>(buffer.size()))
                         : lame_encode_buffer(lame, pcm, nullptr, frames, buffer.data(), static_cast<int>(buffer.size()));
    if (n >= 0) {
        out.assign(buffer.begin(), buffer.begin() + n);
        const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
        if (tail > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
        // The tag is known only now; LAME left its first frame free for it.
        if (settings.infoTag) {
            // Overwrites the start of the stream in place, so the length stays the same. It must
            // follow the flush, when the totals are final, and precede lame_close.
            const std::size_t tagBytes = lame_get_lametag_frame(lame, buffer.data(), buffer.size());
            if (tagBytes > 0 && tagBytes <= out.size()) std::copy_n(buffer.begin(), tagBytes, out.begin());
        }
    } else {
        std::fprintf(stderr, "MP3 encoding failed (%d)\n", n);
    }
    lame_close(lame);
    return out;
}

} // namespace

std::vector<std::uint8_t> encodeMp3(const std::vector<std::int16_t>& samples, int sampleRate) {
    return encode(samples, sampleRate, {});
}

std::vector<std::uint8_t> encodeLoopingStereoMp3(const std::vector<std::int16_t>& interleaved, int sampleRate,
                                                 int kilobitsPerSecond) {
    return encode(interleaved, sampleRate, {.channels = 2, .kilobitsPerSecond = kilobitsPerSecond, .infoTag = true});
}
