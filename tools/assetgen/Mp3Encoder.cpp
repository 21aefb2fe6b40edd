/*
 * Pushes the whole sample vector through one LAME encoder as 64 kbit/s mono, then flushes it and
 * returns the joined bytes.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <cstdio>

std::vector<std::uint8_t> encodeMp3(const std::vector<std::int16_t>& samples, int sampleRate) {
    lame_global_flags* lame = lame_init();
    if (!lame) {
        std::fprintf(stderr, "cannot start the MP3 encoder\n");
        return {};
    }
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, sampleRate);
    lame_set_out_samplerate(lame, sampleRate);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 5);
    lame_set_bWriteVbrTag(lame, 0);
    lame_set_write_id3tag_automatic(lame, 0);
    std::vector<std::uint8_t> out;
    if (lame_init_params(lame) < 0) {
        std::fprintf(stderr, "the MP3 encoder refused its settings\n");
        lame_close(lame);
        return out;
    }
    // LAME's worst case is 1.25 bytes per sample plus 7200; this doubles the fixed part, so 1000
    // samples get 15650 bytes.
    std::vector<std::uint8_t> buffer(samples.size() * 5 / 4 + 7200 * 2);
    const int n = lame_encode_buffer(lame, const_cast<short*>(samples.data()), nullptr, static_cast<int>(samples.size()),
                                     buffer.data(), static_cast<int>(buffer.size()));
    // Zero is still success, since LAME may hold frames back until the flush. The first bytes are
    // copied out before the flush reuses the buffer.
    if (n >= 0) {
        out.assign(buffer.begin(), buffer.begin() + n);
        const int tail = lame_encode_flush(lame, buffer.data(), static_cast<int>(buffer.size()));
        if (tail > 0) out.insert(out.end(), buffer.begin(), buffer.begin() + tail);
    } else {
        std::fprintf(stderr, "MP3 encoding failed (%d)\n", n);
    }
    lame_close(lame);
    return out;
}
