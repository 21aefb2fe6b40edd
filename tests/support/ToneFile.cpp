/*
 * Synthesises the samples in memory, then writes a 44-byte PCM WAV header and the data in host
 * byte order, which has to be little-endian for a valid WAV.
 */
#include "support/ToneFile.h"

#include <cmath>
#include <fstream>
#include <vector>

std::string writeToneFile(const std::string& path, double seconds, uint32_t rate, uint16_t channels,
                          double frequency)
{
    const size_t frames = size_t(seconds * rate);
    std::vector<int16_t> samples(frames * channels);
    // i / channels is the frame number, so all channels of a frame get the same sample.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(8000 * std::sin(double(i / channels) * frequency * 6.283185 / rate));
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    const auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // 36 is the header after its first eight bytes: the defaults give 22050 frames, 44100 data
    // bytes and a RIFF size of 44136.
    out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVEfmt ", 8);
    u32(16), u16(1), u16(channels), u32(rate), u32(rate * 2 * channels), u16(uint16_t(2 * channels)), u16(16);
    out.write("data", 4), u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return path;
}
