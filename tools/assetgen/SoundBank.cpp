/*
 * Builds a fixed table of named sounds, each a list of synth voices, then renders, encodes and
 * writes them one by one as MP3 files. Small helpers fill in the voice settings for noise sweeps,
 * tones, thuds and clicks, and a further one layers them into impacts. A sound's place in the
 * table decides the seed it is rendered with, so the order of the entries is part of the output.
 */
#include "SoundBank.h"

#include "Mp3Encoder.h"
#include "Synth.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using W = Wave;

// The attack takes 35% of the length, so the noise swells in rather than starting hard: a length
// of 0.2 gives an attack of 0.07.
Voice swish(double start, double length, double from, double to, double gain = 0.8) {
    return {W::Noise, start, length, from, to, gain, length * 0.35, 2.0, 0};
}
Voice tone(W wave, double start, double length, double from, double to, double gain = 0.5, double attack = 0.004,
           double vibrato = 0) {
    return {wave, start, length, from, to, gain, attack, 1.5, vibrato};
}
// The pitch runs from 1.8 times freq down to 0.6 times it, so 110 goes from 198 to 66. freq is
// thus a value passed on the way, not the starting pitch.
Voice thud(double start, double freq, double gain = 0.9, double length = 0.14) {
    return {W::Sine, start, length, freq * 1.8, freq * 0.6, gain, 0.002, 1.5, 0};
}
// Start and end frequency are equal, so there is no sweep; the tiny attack and short length make
// it a tick.
Voice click(double start, double freq, double gain = 0.5, double length = 0.025) {
    return {W::Noise, start, length, freq, freq, gain, 0.001, 4.0, 0};
}

/// A hit: a body thud, a slap of noise and, by kind, a voice, a clank or a squelch.
std::vector<Voice> hit(double body, double voiceFrom, double voiceTo, W voiceWave, double metal = 0, double wet = 0) {
    std::vector<Voice> v{thud(0, body), click(0, 2500, 0.6, 0.04)};
    if (voiceFrom > 0) v.push_back(tone(voiceWave, 0.01, 0.16, voiceFrom, voiceTo, 0.35, 0.01, 0.02));
    if (metal > 0) {
        v.push_back(tone(W::Sine, 0, 0.22, metal, metal * 0.98, 0.35));
        // A second partial at 2.76 times the first isn't a whole multiple, which makes the ring
        // sound metallic rather than like a musical note. Metal 700 gives partials starting at 700
        // and 1932.
        v.push_back(tone(W::Sine, 0, 0.18, metal * 2.76, metal * 2.7, 0.18));
    }
    if (wet > 0) v.push_back(tone(W::Sine, 0.02, 0.18, wet, wet * 0.4, 0.45, 0.01, 0.08));
    return v;
}

// The name becomes the file name without folder or extension. It is a bare pointer, so it must
// outlive the table, as the string literals used here do.
struct Sound {
    const char* name;
    std::vector<Voice> voices;
};

// Add new sounds at the end: inserting or removing one earlier shifts the seed of each sound after
// it. The numbers in the names have gaps and are not derived from the position.
std::vector<Sound> buildSounds() {
    std::vector<Sound> s;
    // Attacks.
    s.push_back({"attack_1", {swish(0, 0.16, 2200, 700)}});
    s.push_back({"attack_2", {tone(W::Sine, 0, 0.2, 320, 110, 0.6, 0.01, 0.12), swish(0.02, 0.15, 700, 300, 0.5)}});
    s.push_back({"attack_3", {swish(0, 0.22, 1100, 320), thud(0.18, 110, 0.5)}});
    // The thud starts at 0.24, before the swish ends at 0.3, so the swing runs into the impact
    // without a gap.
    s.push_back({"attack_4", {swish(0, 0.3, 800, 220), thud(0.24, 80, 0.9, 0.2)}});
    s.push_back({"attack_5", {swish(0, 0.1, 3000, 1000), swish(0.08, 0.1, 2800, 900)}});
    s.push_back({"attack_6", {swish(0, 0.24, 1400, 420), tone(W::Sine, 0.2, 0.15, 1250, 1230, 0.25)}});
    s.push_back({"attack_7", {click(0, 3000, 0.5), tone(W::Triangle, 0.005, 0.28, 240, 225, 0.6, 0.002, 0.01),
                              swish(0.02, 0.16, 3400, 1800, 0.4)}});
    // Four clicks 0.04 apart, each quieter than the one before, rattle inside the single swish.
    s.push_back({"attack_9", {swish(0, 0.2, 1800, 600, 0.6), click(0.03, 1800, 0.5), click(0.07, 1600, 0.45),
                              click(0.11, 1900, 0.4), click(0.15, 1700, 0.35)}});
    s.push_back({"attack_10", {swish(0, 0.36, 600, 160, 0.9), thud(0.3, 70, 1.0, 0.25)}});
    s.push_back({"attack_11", {tone(W::Sine, 0, 0.26, 420, 1700, 0.5, 0.02), tone(W::Triangle, 0.1, 0.16, 2200, 2600, 0.2),
                               tone(W::Triangle, 0.16, 0.14, 3000, 2800, 0.18), swish(0, 0.26, 4000, 2500, 0.25)}});
    s.push_back({"attack_12", {tone(W::Saw, 0, 0.32, 95, 75, 0.5, 0.03, 0.05), swish(0.05, 0.22, 900, 300, 0.6)}});
    // Hits, by the creature that takes them.
    s.push_back({"hitted_1", hit(150, 900, 520, W::Square)});
    s.push_back({"hitted_2", hit(120, 700, 380, W::Square)});
    s.push_back({"hitted_4", hit(100, 160, 110, W::Saw)});
    // The zero before 420 skips the metal layer to reach wet, whose tone drops from 420 to 168.
    s.push_back({"hitted_5", hit(140, 0, 0, W::Sine, 0, 420)});
    s.push_back({"hitted_6", hit(150, 0, 0, W::Sine, 0, 520)});
    { auto v = hit(130, 0, 0, W::Sine, 0, 360); v.push_back(swish(0, 0.3, 6000, 4000, 0.35)); s.push_back({"hitted_7", v}); }
    s.push_back({"hitted_8", hit(110, 185, 120, W::Saw)});
    s.push_back({"hitted_9", hit(80, 125, 80, W::Saw)});
    s.push_back({"hitted_11", hit(170, 230, 170, W::Triangle)});
    s.push_back({"hitted_12", hit(130, 0, 0, W::Sine, 700)});
    s.push_back({"hitted_13", hit(140, 0, 0, W::Sine, 930)});
    { auto v = hit(160, 0, 0, W::Sine); v.push_back(click(0.04, 1900, 0.6)); s.push_back({"hitted_14", v}); }
    s.push_back({"hitted_15", hit(160, 1050, 620, W::Square)});
    { auto v = hit(150, 0, 0, W::Sine); v.push_back(click(0.03, 1700, 0.6)); v.push_back(click(0.07, 1500, 0.5));
      s.push_back({"hitted_16", v}); }
    { auto v = hit(70, 0, 0, W::Sine); v.push_back(swish(0, 0.25, 500, 200, 0.7)); s.push_back({"hitted_19", v}); }
    s.push_back({"hitted_21", hit(100, 0, 0, W::Sine, 0, 260)});
    { auto v = hit(55, 0, 0, W::Sine); v.push_back(swish(0, 0.3, 400, 150, 0.8)); s.push_back({"hitted_22", v}); }
    s.push_back({"hitted_23", hit(120, 0, 0, W::Sine, 1500)});
    { auto v = hit(140, 300, 200, W::Triangle); v.push_back(tone(W::Sine, 0.02, 0.2, 1800, 2400, 0.15));
      s.push_back({"hitted_24", v}); }
    s.push_back({"hitted_26", hit(120, 720, 420, W::Square)});
    { auto v = hit(120, 0, 0, W::Sine); v.push_back(tone(W::Sine, 0, 0.12, 260, 120, 0.6)); s.push_back({"hitted_28", v}); }
    // Deaths.
    s.push_back({"dead_1", {tone(W::Square, 0, 0.6, 620, 150, 0.4, 0.01, 0.03), thud(0.5, 90, 0.9, 0.2)}});
    s.push_back({"dead_2", {tone(W::Saw, 0, 0.8, 300, 70, 0.5, 0.02, 0.04), thud(0.65, 60, 1.0, 0.3)}});
    // Effects.
    s.push_back({"effect_2", {swish(0, 0.6, 1200, 180, 1.0), thud(0, 50, 0.9, 0.45)}});
    // The four tones are the notes of an A major chord, 440 up to 880, entering 0.08 apart. Each
    // lasts at least 0.45, so they overlap and build into the full chord.
    s.push_back({"effect_3", {tone(W::Sine, 0, 0.45, 440, 440, 0.3, 0.01), tone(W::Sine, 0.08, 0.45, 554, 554, 0.3, 0.01),
                              tone(W::Sine, 0.16, 0.45, 659, 659, 0.3, 0.01), tone(W::Sine, 0.24, 0.5, 880, 880, 0.35, 0.01),
                              swish(0, 0.7, 5000, 7000, 0.2)}});
    s.push_back({"effect_6", {swish(0, 0.35, 1600, 500, 0.8), click(0.05, 3000, 0.4), click(0.12, 2600, 0.35),
                              click(0.2, 3200, 0.3), click(0.27, 2800, 0.25)}});
    // Interface.
    s.push_back({"button_4", {tone(W::Sine, 0, 0.05, 1250, 900, 0.6, 0.001), click(0, 4000, 0.3, 0.01)}});
    // Two notes in sequence: the higher one starts at 0.07, just as the first ends.
    s.push_back({"pickupItem", {tone(W::Square, 0, 0.07, 988, 988, 0.4, 0.002), tone(W::Square, 0.07, 0.16, 1319, 1319, 0.4, 0.002)}});
    return s;
}

} // namespace

void writeSounds(AssetWriter& out) {
    unsigned seed = 1;
    for (const Sound& sound : buildSounds()) {
        // Rendering and encoding share Synth::kRate; a different rate in the encoder would change
        // pitch and speed. The seed advances even if encoding fails, so one failure leaves the
        // seeds of later sounds unchanged.
        const std::vector<std::uint8_t> mp3 = encodeMp3(Synth::render(sound.voices, seed++), Synth::kRate);
        // An empty result means the encoder failed. That sound is logged and gets no file, and the
        // loop goes on with the rest.
        if (mp3.empty()) {
            std::fprintf(stderr, "no MP3 for %s\n", sound.name);
            continue;
        }
        out.bytes(mp3, std::string("Sounds/") + sound.name + ".mp3");
    }
}
