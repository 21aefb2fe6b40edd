#pragma once
#include <cstdint>
#include <string>

/// Writes a 16-bit sine of `seconds` at `rate` as a WAV file at `path` (the mixer decodes WAV as
/// it does MP3) and returns the path.
std::string writeToneFile(const std::string& path, double seconds = 0.5, uint32_t rate = 44100,
                          uint16_t channels = 1, double frequency = 440.0);
