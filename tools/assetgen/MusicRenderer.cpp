/*
 * Synthesises a whole theme offline. renderMusic has the score read into timed notes and drum
 * hits, renders each to a mono buffer with renderTone or renderDrum, and places it into a Mix of
 * dry left and right plus hall and echo sends. The echo and then the hall are added to that mix,
 * the tail is folded onto the start, and the result is scaled to 16 bits. One Noise is shared by
 * all voices, so the order of rendering is part of the output.
 */
#include "MusicRenderer.h"

#include "ScoreReader.h"
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = RenderedMusic::kRate;
/// Long enough for the hall and the echoes to die away before they are folded back.
constexpr double kTailSeconds = 6.0;
constexpr double kPeak = 0.72;

// Equal temperament around note 69 at 440 Hz; twelve notes up doubles it, so 81 gives 880 Hz.
double hz(int midi)
{
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

/// One-pole low-pass; the input minus it is the matching high-pass.
struct OnePole {
    double y = 0;
    double run(double x, double cutoff)
    {
        // The step towards the input grows with the cutoff: at 3200 Hz it is about 0.37 of the
        // remaining difference per sample.
        y += (1 - std::exp(-2 * kPi * cutoff / kRate)) * (x - y);
        return y;
    }
};

/// Chamberlin state-variable filter, kept to cutoffs where it is stable.
struct Svf {
    double low = 0, band = 0, high = 0;
    void run(double in, double cutoff, double q)
    {
        // The cap at 5000 Hz keeps f at or below about 0.70. The three updates below depend on
        // their order: low takes the previous band, high the new low, and band the new high.
        const double f = 2 * std::sin(kPi * std::min(cutoff, 5000.0) / kRate);
        low += f * band;
        high = in - low - band / q;
        band += f * high;
    }
};

/// A saw with its discontinuity smoothed (polyBLEP), so high notes do not alias.
double saw(double phase, double step)
{
    // The correction spans one sample step either side of the jump. At phase 0 it is -1 and just
    // below phase 1 it nears +1, so both sides meet at 0 instead of leaping from 1 to -1.
    double blep = 0;
    if (phase < step) {
        const double t = phase / step;
        blep = t + t - t * t - 1;
    } else if (phase > 1 - step) {
        const double t = (phase - 1) / step;
        blep = t * t + t + t + 1;
    }
    return 2 * phase - 1 - blep;
}

double wrap(double phase)
{
    // Floor rather than truncation, so negative input also lands in 0 to 1: -0.25 becomes 0.75.
    return phase - std::floor(phase);
}

/// Attack, decay to the sustain level while held, then a release that eases out.
double envelope(const Instrument& ins, double t, double held)
{
    // With decay 0.2 and sustain 0.8, halfway through the decay the level is 0.9.
    const auto level = [&ins](double x) {
        if (x < ins.attack)
            return x / ins.attack;
        x -= ins.attack;
        return x < ins.decay ? 1 - (1 - ins.sustain) * x / ins.decay : ins.sustain;
    };
    if (t < held)
        return level(t);
    // The release starts from the level reached at `held`, even if that is still in the attack, so
    // a short note does not jump. Halfway through, a quarter of that level is left.
    const double r = (t - held) / ins.release;
    return r >= 1 ? 0 : level(held) * (1 - r) * (1 - r);
}

/// Vibrato that grows in after the note's start, as a player's does.
double vibratoRatio(const Instrument& ins, double t)
{
    if (ins.vibrato <= 0)
        return 1;
    // `vibrato` is a depth in semitones. Nothing is heard for 0.15 s, half the depth is reached at
    // 0.4 s and all of it at 0.65 s.
    const double depth = ins.vibrato * std::clamp((t - 0.15) / 0.5, 0.0, 1.0);
    return std::pow(2.0, depth * std::sin(2 * kPi * 5.2 * t) / 12);
}

/// The sample of a plucked string `delay` samples back, between samples.
double delayed(const std::vector<double>& out, double at)
{
    // Positions before the string's first samples count as silence. Otherwise neighbours are
    // blended: 10.25 gives 0.75 of sample 10 and 0.25 of sample 11.
    if (at < 1)
        return 0;
    const std::size_t i = static_cast<std::size_t>(at);
    const double frac = at - static_cast<double>(i);
    return out[i] * (1 - frac) + out[i + 1 < out.size() ? i + 1 : i] * frac;
}

// A Karplus-Strong string: a noise burst one period long circulates through a delay of one period,
// losing a little on each trip. It bypasses envelope(), so attack, sustain and vibrato have no
// effect on plucks.
std::vector<double> pluck(const Instrument& ins, double freq, double held, std::size_t count, Noise& noise)
{
    std::vector<double> out(count, 0.0);
    const double period = kRate / freq;
    // The string makes `freq` trips a second, so after `decay` seconds these losses multiply to
    // 10^-3, or -60 dB, before the extra damping of the averaging. The floor of 0.05 keeps the
    // exponent finite for a zero decay.
    const double loss = std::pow(10.0, -3.0 / (freq * std::max(0.05, ins.decay)));
    OnePole soften;
    const std::size_t burst = static_cast<std::size_t>(period);
    for (std::size_t i = 0; i < count; ++i) {
        const double excite = i < burst ? soften.run(noise.next(), 800 + 6000 * ins.brightness) : 0;
        // The averaging of two neighbours is the string's damping and half a sample of its delay.
        const double back = static_cast<double>(i) - (period - 0.5);
        out[i] = excite + loss * 0.5 * (delayed(out, back) + delayed(out, back - 1));
    }
    // Let go, the string is damped over the release.
    for (std::size_t i = static_cast<std::size_t>(held * kRate); i < count; ++i) {
        // The cap holds the gain at zero for a last sample that falls just past the release.
        const double r = std::min(1.0, (i / kRate - held) / ins.release);
        out[i] *= (1 - r) * (1 - r);
    }
    return out;
}

/// One note of `ins` at `freq`, held `held` seconds, with its release.
std::vector<double> renderTone(const Instrument& ins, double freq, double held, Noise& noise)
{
    const std::size_t count = static_cast<std::size_t>((held + ins.release) * kRate) + 1;
    if (ins.timbre == Timbre::Pluck)
        return pluck(ins, freq, held, count, noise);
    std::vector<double> out(count, 0.0);
    const double b = ins.brightness;
    double phase = 0, modPhase = 0;
    // Random start phases keep the three string voices from lining up at each note's start. The
    // draws are made for every timbre that gets here, so moving them would alter the noise that
    // follows.
    std::array<double, 3> phases = {wrap(noise.next()), wrap(noise.next()), wrap(noise.next())};
    Svf svf;
    OnePole tone;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / kRate;
        const double env = envelope(ins, t, held);
        double f = freq * vibratoRatio(ins, t);
        double s = 0;
        switch (ins.timbre) {
        case Timbre::Flute: {
            phase = wrap(phase + f / kRate);
            const double p = 2 * kPi * phase;
            s = std::sin(p) + 0.28 * b * std::sin(2 * p) + 0.1 * b * std::sin(3 * p) +
                0.03 * b * std::sin(4 * p);
            // Breath: noise in a band around twice the note's frequency, three times as strong at
            // the start and settling within a few multiples of 50 ms.
            svf.run(noise.next(), freq * 2, 1.2);
            s += 0.07 * svf.band * (1 + 2 * std::exp(-t / 0.05));
            break;
        }
        case Timbre::Reed: {
            modPhase = wrap(modPhase + f / kRate);
            phase = wrap(phase + f / kRate);
            // The modulation index follows the envelope, from 0.4 to 1.0 times the brightness, so
            // a louder note is also a richer one.
            const double index = b * (0.4 + 0.6 * env);
            s = tone.run(std::sin(2 * kPi * phase + index * std::sin(2 * kPi * modPhase)), 3200);
            break;
        }
        case Timbre::Bell: {
            // A modulator at 3.5 times the carrier gives partials off the harmonic series, the
            // metallic part of the sound. Its index fades faster than most bell tones do, leaving
            // a purer ring.
            modPhase = wrap(modPhase + 3.5 * f / kRate);
            phase = wrap(phase + f / kRate);
            const double index = b * std::exp(-t / 0.35);
            // This decay comes on top of the envelope and reaches about a thousandth at t = decay,
            // since exp(-6.9) is about 0.001.
            s = (std::sin(2 * kPi * phase + index * std::sin(2 * kPi * modPhase)) +
                 0.25 * std::sin(4 * kPi * phase)) *
                std::exp(-t * 6.9 / std::max(0.1, ins.decay));
            break;
        }
        case Timbre::Brass: {
            // The pitch slides up from 3% flat at the attack. This must come before both phases
            // advance, so that carrier and modulator bend together.
            f *= 1 - 0.03 * std::exp(-t / 0.04);
            modPhase = wrap(modPhase + f / kRate);
            phase = wrap(phase + f / kRate);
            const double index = b * 1.6 * std::pow(env, 1.5);
            s = tone.run(std::sin(2 * kPi * phase + index * std::sin(2 * kPi * modPhase)), 2600);
            break;
        }
        case Timbre::Strings: {
            // The outer voices sit about 7 cents either side of the note, and their slow beating
            // gives the ensemble sound.
            static constexpr std::array<double, 3> kDetune = {1.0, 1.0041, 0.9959};
            for (std::size_t k = 0; k < phases.size(); ++k) {
                const double step = f * kDetune[k] / kRate;
                phases[k] = wrap(phases[k] + step);
                s += saw(phases[k], step) / 3;
            }
            // The cutoff rises with the note so high notes keep their overtones: brightness 0.3 at
            // 440 Hz gives 600 + 480 + 880 = 1960 Hz.
            svf.run(s, 600 + 1600 * b + 2 * freq, 0.7);
            s = svf.low;
            break;
        }
        case Timbre::Bass: {
            phase = wrap(phase + f / kRate);
            const double p = 2 * kPi * phase;
            s = std::sin(p) + 0.3 * std::sin(2 * p) + 0.25 * b * tone.run(saw(phase, f / kRate), 4 * freq);
            break;
        }
        // Already returned through pluck() above; the case keeps the switch complete.
        case Timbre::Pluck:
            break;
        }
        out[i] = s * env;
    }
    return out;
}

std::vector<double> renderDrum(const DrumVoice& voice, Noise& noise)
{
    // `decay` stretches both the buffer and the falls made by fall(), so a drum keeps its shape:
    // 0.6 gives 0.54 s.
    const double length = 0.9 * voice.decay;
    std::vector<double> out(static_cast<std::size_t>(length * kRate), 0.0);
    double phase = 0;
    OnePole low, low2;
    Svf band;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / kRate;
        // Drawn for every sample whatever the drum, so the amount of noise used depends only on
        // the hit's length.
        const double n = noise.next();
        const auto fall = [&](double seconds) { return std::exp(-t / (seconds * voice.decay)); };
        double s = 0;
        switch (voice.drum) {
        case Drum::Kick:
            // The pitch drops from 158 Hz towards 48 Hz, both times voice.pitch. Advancing a
            // phase, rather than taking the sine of frequency times t, keeps the wave continuous
            // during the sweep.
            phase = wrap(phase + voice.pitch * (48 + 110 * std::exp(-t / 0.035)) / kRate);
            s = std::sin(2 * kPi * phase) * fall(0.22) + 0.3 * n * std::exp(-t / 0.003);
            break;
        case Drum::Snare:
            band.run(n, 3000 * voice.pitch, 0.8);
            phase = wrap(phase + 185 * voice.pitch / kRate);
            s = 0.9 * band.band * fall(0.11) + 0.5 * std::sin(2 * kPi * phase) * fall(0.05);
            break;
        case Drum::Rim:
            band.run(n, 3200 * voice.pitch, 2.0);
            phase = wrap(phase + 1700 * voice.pitch / kRate);
            s = 0.6 * std::sin(2 * kPi * phase) * fall(0.008) + 0.6 * band.band * fall(0.015);
            break;
        case Drum::Hat: {
            // Two high-passes in a row cut the low noise more steeply than one, hence the second
            // filter state.
            const double high = n - low.run(n, 6500 * voice.pitch);
            s = (high - low2.run(high, 6500 * voice.pitch)) * fall(0.035);
            break;
        }
        case Drum::Shaker: {
            const double high = n - low.run(n, 4500 * voice.pitch);
            // The 12 ms ramp softens the onset, which sets it apart from the hat.
            s = high * std::min(1.0, t / 0.012) * fall(0.045);
            break;
        }
        case Drum::Tom:
            phase = wrap(phase + voice.pitch * 120 * (1 + 0.5 * std::exp(-t / 0.05)) / kRate);
            s = std::sin(2 * kPi * phase) * fall(0.3) + 0.1 * low.run(n, 1500) * fall(0.04);
            break;
        case Drum::Taiko:
            phase = wrap(phase + voice.pitch * 62 * (1 + 0.6 * std::exp(-t / 0.03)) / kRate);
            s = (std::sin(2 * kPi * phase) + 0.3 * std::sin(2 * kPi * 1.6 * phase)) * fall(0.55) +
                0.8 * low.run(n, 900) * fall(0.05);
            break;
        }
        out[i] = s;
    }
    return out;
}

/// The dry stereo mix and the two effect sends, a tail longer than the loop.
struct Mix {
    explicit Mix(std::size_t frames) : left(frames), right(frames), hall(frames), echo(frames) {}

    void place(const std::vector<double>& tone, std::size_t at, double gain, double pan, double toHall,
               double toEcho)
    {
        // Equal-power panning: -1 gives angle 0 and left only, 0 gives about 0.707 on each side,
        // and the squares of the two gains always add up to 1. The sends below ignore pan.
        const double angle = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
        const double l = gain * std::cos(angle), r = gain * std::sin(angle);
        for (std::size_t i = 0; i < tone.size() && at + i < left.size(); ++i) {
            left[at + i] += tone[i] * l;
            right[at + i] += tone[i] * r;
            hall[at + i] += tone[i] * gain * toHall;
            echo[at + i] += tone[i] * gain * toEcho;
        }
    }

    std::vector<double> left, right, hall, echo;
};

/// Echoes that bounce left, right, left … each `delay` frames later and `feedback` softer; a
/// little of them goes on into the hall.
void addPingPongEcho(Mix& mix, std::size_t delay, double feedback)
{
    const std::size_t n = mix.echo.size();
    std::vector<double> l(n, 0.0), r(n, 0.0);
    // Only the left line takes the input; the right is fed by the left. With feedback 0.35 one hit
    // returns at 1 on the left, 0.35 on the right, then 0.1225 on the left.
    for (std::size_t i = delay; i < n; ++i) {
        l[i] = mix.echo[i - delay] + feedback * r[i - delay];
        r[i] = feedback * l[i - delay];
    }
    for (std::size_t i = 0; i < n; ++i) {
        mix.left[i] += 0.6 * l[i];
        mix.right[i] += 0.6 * r[i];
        mix.hall[i] += 0.2 * (l[i] + r[i]);
    }
}

/// A hall: eight damped combs in parallel, then four all-passes, per side (the right side's
/// delays a little longer, for width).
class Hall {
  public:
    Hall(double size, int spread)
    {
        static constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> kPasses = {556, 441, 341, 225};
        for (int c : kCombs)
            combs_.push_back({std::vector<double>(static_cast<std::size_t>(c + spread), 0.0)});
        for (int p : kPasses)
            passes_.push_back({std::vector<double>(static_cast<std::size_t>(p + spread), 0.0)});
        // Stays between 0.7 and 0.98, below 1, so the combs die away for any size; 0.85 gives
        // 0.938.
        feedback_ = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    }

    double run(double in)
    {
        double out = 0;
        for (Line& c : combs_) {
            const double y = c.buffer[c.at];
            // Averaging with the previous value takes some treble out on each trip, so the hall
            // darkens as it fades.
            c.store = y * 0.8 + c.store * 0.2;
            c.buffer[c.at] = in + c.store * feedback_;
            c.at = (c.at + 1) % c.buffer.size();
            out += y;
        }
        for (Line& p : passes_) {
            // Each all-pass spreads the echoes in time without favouring a pitch, and feeds the
            // next through `out`.
            const double y = p.buffer[p.at];
            p.buffer[p.at] = out + y * 0.5;
            p.at = (p.at + 1) % p.buffer.size();
            out = y - out;
        }
        return out;
    }

  private:
    // A ring buffer: `at` is the oldest sample, read and then overwritten, so the buffer's size is
    // the delay. Only the combs use `store`.
    struct Line {
        std::vector<double> buffer;
        std::size_t at = 0;
        double store = 0;
    };
    std::vector<Line> combs_, passes_;
    double feedback_;
};

void addHall(Mix& mix, double size, double wet)
{
    // Both sides hear the same mono send; only the 23 extra samples per line set them apart.
    Hall left(size, 0), right(size, 23);
    for (std::size_t i = 0; i < mix.hall.size(); ++i) {
        const double in = mix.hall[i] * 0.015;
        mix.left[i] += wet * left.run(in);
        mix.right[i] += wet * right.run(in);
    }
}

} // namespace

RenderedMusic renderMusic(const Score& score)
{
    RenderedMusic music;
    const Arrangement arrangement = readScore(score);
    if (!arrangement.error.empty()) {
        music.error = arrangement.error;
        return music;
    }
    const double framesPerUnit = arrangement.secondsPerUnit * kRate;
    // Rounds each position from the start of the score, so errors do not add up: at 100.4 frames a
    // unit, unit 10 falls on frame 1004, not 1000.
    const auto frameAt = [framesPerUnit](double units) {
        return static_cast<std::size_t>(std::lround(units * framesPerUnit));
    };
    music.frames = frameAt(arrangement.lengthUnits);
    Mix mix(music.frames + static_cast<std::size_t>(kTailSeconds * kRate));

    // A fixed seed makes each run give the same samples. Only the length of the name varies it.
    Noise noise{0x5eed1234u + static_cast<std::uint32_t>(score.file.size())};
    for (const ScoreNote& note : arrangement.notes) {
        const Instrument& ins = *note.instrument;
        const double held = note.lengthUnits * arrangement.secondsPerUnit;
        mix.place(renderTone(ins, hz(note.midi), held, noise), frameAt(note.startUnits),
                  ins.gain * note.velocity, ins.pan, ins.reverb, ins.echo);
    }
    for (const DrumHit& hit : arrangement.hits) {
        const DrumVoice& v = *hit.voice;
        mix.place(renderDrum(v, noise), frameAt(hit.startUnits), v.gain * hit.velocity, v.pan, v.reverb, 0);
    }
    // The echo must come before the hall, because it adds part of itself to the hall send.
    addPingPongEcho(mix, frameAt(score.echoUnits), score.echoFeedback);
    addHall(mix, score.hallSize, score.hallMix);

    // Folded back, the tail sounds over the start as it does when the music goes round.
    for (std::size_t i = music.frames; i < mix.left.size(); ++i) {
        // The remainder also covers a tail longer than the loop: with 100 frames, frame 250 lands
        // on 50. It needs a loop of at least one frame.
        mix.left[i % music.frames] += mix.left[i];
        mix.right[i % music.frames] += mix.right[i];
    }
    // Measured after the fold, which can raise the level. The tiny start value avoids dividing by
    // zero for a silent score.
    double peak = 1e-9;
    for (std::size_t i = 0; i < music.frames; ++i)
        peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    // One scale for both channels keeps the panning intact; the loudest sample ends up near 23592.
    const double scale = kPeak * 32767 / peak;
    music.samples.resize(music.frames * 2);
    for (std::size_t i = 0; i < music.frames; ++i) {
        music.samples[2 * i] = static_cast<std::int16_t>(std::lround(mix.left[i] * scale));
        music.samples[2 * i + 1] = static_cast<std::int16_t>(std::lround(mix.right[i] * scale));
    }
    return music;
}
