#pragma once

#include <cstdint>
#include <vector>

/// A tiny deterministic synthesiser: a sound is a sum of voices, each a tone or a filtered noise
/// with a pitch sweep and an attack/decay envelope.
enum class Wave { Sine, Square, Saw, Triangle, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    double start = 0;        ///< seconds
    double length = 0.1;     ///< seconds
    double from = 440;       ///< Hz at the start (noise: band centre)
    double to = 440;         ///< Hz at the end
    double gain = 0.5;
    double attack = 0.005;   ///< seconds to full level; then an exponential-ish decay to silence
    double resonance = 1.5;  ///< noise band width: higher is narrower
    double vibrato = 0;      ///< depth as a fraction of the pitch, at 7 Hz
};

/// xorshift32: the same noise on every machine and every run.
struct Noise {
    std::uint32_t state;
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state / 4294967296.0) * 2 - 1;
    }
};

class Synth {
public:
    static constexpr int kRate = 22050;

    /// Renders the voices into 16-bit mono samples, peak-normalised; `seed` fixes the noise.
    [[nodiscard]] static std::vector<std::int16_t> render(const std::vector<Voice>& voices, unsigned seed);
};
