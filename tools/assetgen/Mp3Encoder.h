#pragma once

#include <cstdint>
#include <vector>

/// Encodes mono 16-bit samples as a constant-bit-rate MP3 with LAME: no ID3 or VBR tag, so the
/// bytes depend on the samples alone. Returns an empty vector on failure (logged).
std::vector<std::uint8_t> encodeMp3(const std::vector<std::int16_t>& samples, int sampleRate);

/// Encodes interleaved stereo 16-bit samples as a joint-stereo constant-bit-rate MP3 for looping:
/// its first frame is LAME's info tag, which tells the decoder the encoder's delay and padding,
/// so a decoder that honours it gives back exactly the frames given and the loop stays seamless.
/// The bytes depend on the samples and the encoder's version. Empty on failure (logged).
std::vector<std::uint8_t> encodeLoopingStereoMp3(const std::vector<std::int16_t>& interleaved, int sampleRate,
                                                 int kilobitsPerSecond);
