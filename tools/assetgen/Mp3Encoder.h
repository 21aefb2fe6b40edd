#pragma once

#include <cstdint>
#include <vector>

/// Encodes mono 16-bit samples as a constant-bit-rate MP3 with LAME: no ID3 or VBR tag, so the
/// bytes depend on the samples alone. Returns an empty vector on failure (logged).
std::vector<std::uint8_t> encodeMp3(const std::vector<std::int16_t>& samples, int sampleRate);
