#pragma once

#include <string>
#include <vector>

/// A piece of looping music written as data for the music renderer (MusicRenderer.h).
///
/// Time is counted in units (an eighth note in the scores here): `unitsPerBeat` to the beat.
/// Every text below is a line of tokens separated by spaces; a '|' marks a bar line and must fall
/// on one, so a miscounted bar is caught when the score is read.
/// - Melody: `NOTE:UNITS`, the note a name with an optional '#' or 'b' and an octave ("F#5",
///   "Bb3", middle C is "C4"), or `r:UNITS` for a rest.
/// - Chords: `NAME:UNITS`, a root with an optional '#' or 'b' and a quality: "" major, "m",
///   "7", "m7", "maj7", "sus2", "sus4", "dim" ("G:8", "F#m:4", "Bbmaj7:8").
/// - Bass and pad rhythms, one bar long and repeated: `DEGREE:UNITS`, the degree of the chord
///   sounding at the note's start: "R" root, "3", "5", "7" (the chord's seventh, else the
///   root an octave up), "8" the root an octave up; "c" (pad only) the whole chord; "r" a rest.
/// - Arpeggio, one bar long and repeated: one character per unit, a digit the chord's tone
///   counted upwards from the root (0 root, 1 third, 2 fifth, 3 the next root or seventh ...),
///   '.' nothing new.
/// - Drums, one bar long and repeated, per kit voice: one character per step
///   (`stepsPerUnit` to the unit): 'X' accented, 'x' normal, 'o' ghost, '.' silent.

/// How a voice makes its sound; the renderer has one synthesis per timbre, shaped by the numbers
/// of its Instrument.
enum class Timbre {
    Flute,   ///< additive: a round fundamental, a few harmonics, breath noise
    Reed,    ///< two-operator FM at a harmonic ratio, the index following the envelope
    Bell,    ///< FM at an inharmonic ratio, the index dying away: celesta, glass
    Brass,   ///< FM whose index swells with the attack, with a small pitch scoop
    Pluck,   ///< a plucked string (Karplus–Strong): harp, guitar
    Strings, ///< detuned saws through a low-pass: a pad
    Bass,    ///< sine and octave with a low-passed saw: a round plucked bass
};

struct Instrument {
    Timbre timbre = Timbre::Flute;
    double gain = 0.3;
    double pan = 0.0;        ///< −1 left … 1 right
    double attack = 0.01;    ///< seconds
    double decay = 0.2;      ///< seconds from the peak down to the sustain level
    double sustain = 0.7;    ///< level held while the note is down
    double release = 0.2;    ///< seconds after the note ends
    double brightness = 1.0; ///< FM index, or the filter's opening
    double vibrato = 0.0;    ///< depth in semitones, rising during a long note
    double reverb = 0.2;     ///< send to the hall
    double echo = 0.0;       ///< send to the ping-pong echo
    int octave = 0;          ///< octaves added to every note it plays
};

enum class Drum { Kick, Snare, Rim, Hat, Shaker, Tom, Taiko };

struct DrumVoice {
    Drum drum = Drum::Kick;
    double gain = 0.5;
    double pan = 0.0;
    double pitch = 1.0; ///< times the drum's own tuning
    double decay = 1.0; ///< times the drum's own length
    double reverb = 0.1;
};

/// Each part may be left empty ("") when it rests through the section.
struct Section {
    std::string name{};
    std::string chords{};
    std::string lead{};
    std::string counter{};
    std::string bass{};
    std::string pad{};
    std::string arpeggio{};
    std::vector<std::string> drums{}; ///< by the score's kit; fewer lines leave the rest silent
    std::vector<std::string> fill{};  ///< replaces `drums` in the section's last bar when given
};

struct Score {
    std::string file; ///< under Sounds/music/, without ".mp3"
    double beatsPerMinute = 100;
    int beatsPerBar = 4;
    int unitsPerBeat = 2;
    int stepsPerUnit = 2;
    Instrument lead, counter, bass, pad, arpeggio;
    std::vector<DrumVoice> kit;
    double echoUnits = 3; ///< the echo's delay
    double echoFeedback = 0.3;
    double hallSize = 0.8; ///< 0 … 1: how long the hall rings
    double hallMix = 0.25;
    std::vector<Section> sections;
    std::vector<int> form; ///< the sections' order, by index; then it loops to the first
};
