#pragma once

#include "Score.h"

#include <cstdint>
#include <string>
#include <vector>

/// Renders a score into interleaved stereo 16-bit samples at `kRate`, exactly one loop long:
/// whatever rings past the end (notes, echoes, the hall) is folded back onto the start, so the
/// last sample runs on into the first as the music would if it went round for ever. The peak
/// sits a little under full scale, leaving the effects room above it. Deterministic.
struct RenderedMusic {
    static constexpr int kRate = 44100;

    std::vector<std::int16_t> samples; ///< L R L R …
    std::size_t frames = 0;
    std::string error; ///< why nothing was rendered (a score that does not read)
};

[[nodiscard]] RenderedMusic renderMusic(const Score& score);
