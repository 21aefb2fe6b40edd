/*
 * Renders a list of voices by adding each one, sample by sample, into a shared floating-point
 * buffer. A voice's pitch drives either a phase counter or a band-pass filter fed with noise, and
 * its envelope shapes the result. The finished mix is scaled once to a fixed peak and converted to
 * 16-bit samples.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

double envelope(double t, const Voice& v) {
    if (t < 0 || t > v.length) return 0;
    if (t < v.attack) return t / v.attack;
    // The lower bound avoids dividing by zero when the attack fills the whole length.
    const double d = (t - v.attack) / std::max(1e-6, v.length - v.attack);
    return std::pow(1 - d, 2.2);
}

} // namespace

std::vector<std::int16_t> Synth::render(const std::vector<Voice>& voices, unsigned seed) {
    double end = 0;
    for (const Voice& v : voices) end = std::max(end, v.start + v.length);
    const std::size_t n = static_cast<std::size_t>(end * kRate) + kRate / 50;   // a short tail of silence
    std::vector<double> mix(n, 0.0);
    unsigned voiceIndex = 0;
    for (const Voice& v : voices) {
        // The index advances for tones too, so inserting any voice changes the noise of those
        // after it.
        Noise noise{seed * 2654435761u + (++voiceIndex) * 97u + 1u};
        double phase = 0, low = 0, band = 0;
        const std::size_t first = static_cast<std::size_t>(v.start * kRate);
        const std::size_t count = static_cast<std::size_t>(v.length * kRate);
        for (std::size_t i = 0; i < count && first + i < n; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double k = t / v.length;
            // The sweep is geometric, equal musical intervals in equal times: 220 to 880 Hz passes
            // 440 halfway. Both ends must be above zero.
            double f = v.from * std::pow(v.to / v.from, k);
            if (v.vibrato > 0) f *= 1 + v.vibrato * std::sin(2 * kPi * 7 * t);
            double s = 0;
            if (v.wave == Wave::Noise) {
                // State-variable band-pass around f.
                const double g = 2 * std::sin(kPi * std::min(f, kRate * 0.45) / kRate);
                const double damp = 1.0 / v.resonance;
                const double in = noise.next();
                low += g * band;
                const double high = in - low - damp * band;
                band += g * high;
                s = band * 1.5;
            } else {
                // Accumulating phase keeps the wave continuous while the pitch moves; dropping
                // whole cycles keeps it in the 0 to 1 range the shapes below expect.
                phase += f / kRate;
                phase -= std::floor(phase);
                switch (v.wave) {
                case Wave::Sine: s = std::sin(2 * kPi * phase); break;
                case Wave::Square: s = phase < 0.5 ? 0.6 : -0.6; break;
                case Wave::Saw: s = (2 * phase - 1) * 0.7; break;
                case Wave::Triangle: s = 1 - 4 * std::abs(phase - 0.5); break;
                case Wave::Noise: break;
                }
            }
            mix[first + i] += s * v.gain * envelope(t, v);
        }
    }
    // The tiny floor keeps the division defined for a silent mix. Since the loudest sample always
    // scales to 0.85, gains set the balance between voices, not the overall loudness.
    double peak = 1e-9;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    const double scale = 0.85 / peak;
    std::vector<std::int16_t> pcm(n);
    for (std::size_t i = 0; i < n; ++i) pcm[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale * 32767));
    return pcm;
}
