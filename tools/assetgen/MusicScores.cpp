// The themes, composed here. Each is four sections of eight bars, A A' B C, and C ends on the
// dominant so the loop falls back into A.
#include "MusicScores.h"

// The tables keep their own layout, a row or two per part.
// clang-format off
namespace {

// A G major theme in four beats. In these tables a bar's lengths add up to 8, and a drum row has
// 16 characters, four to a beat.
Score fields()
{
    Score s;
    s.file = "fields";
    s.beatsPerMinute = 112;
    s.beatsPerBar = 4;
    // The vibrato swings a quarter of a semitone each way, but only on notes long enough to pass
    // its 0.15 s delay. This part has the largest echo send of the theme.
    s.lead = {.timbre = Timbre::Flute, .gain = 0.32, .pan = 0.1, .attack = 0.04, .decay = 0.2,
              .sustain = 0.8, .release = 0.25, .brightness = 1.0, .vibrato = 0.25, .reverb = 0.35,
              .echo = 0.18};
    // Panned left against the lead on the right, so the two lines stay apart when they sound
    // together.
    s.counter = {.timbre = Timbre::Reed, .gain = 0.22, .pan = -0.3, .attack = 0.06, .decay = 0.3,
                 .sustain = 0.8, .release = 0.3, .brightness = 1.1, .vibrato = 0.1, .reverb = 0.35};
    s.bass = {.timbre = Timbre::Bass, .gain = 0.34, .attack = 0.005, .decay = 0.3, .sustain = 0.5,
              .release = 0.12, .brightness = 0.6, .reverb = 0.05};
    // The slow attack and long release let one chord fade under the next, hiding the change
    // between them.
    s.pad = {.timbre = Timbre::Strings, .gain = 0.1, .attack = 0.5, .decay = 0.5, .sustain = 0.9,
             .release = 0.8, .brightness = 0.3, .reverb = 0.5};
    // No sustain is given because a pluck does not use it: the decay sets how long the string
    // rings. Brightness 0.5 puts the burst's filter at 3800 Hz.
    s.arpeggio = {.timbre = Timbre::Pluck, .gain = 0.6, .pan = -0.35, .attack = 0.001, .decay = 1.6,
                  .release = 0.4, .brightness = 0.5, .reverb = 0.35, .echo = 0.05};
    // The order matters: the sections' drum rows follow it. The tom comes last so that a section
    // can leave its row out and bring it in for the fill.
    s.kit = {{.drum = Drum::Kick, .gain = 0.34},
             {.drum = Drum::Rim, .gain = 0.9, .pan = 0.2, .reverb = 0.2},
             {.drum = Drum::Shaker, .gain = 0.3, .pan = 0.4},
             {.drum = Drum::Tom, .gain = 0.3, .pan = -0.2, .reverb = 0.2}};
    // Three units do not divide the bar of eight evenly, so the repeats fall between the beats:
    // left after 3 units, right after 6.
    s.echoUnits = 3;
    // Gives the combs a feedback of 0.7 + 0.28 × 0.75 = 0.91, the shortest hall of the three
    // themes.
    s.hallSize = 0.75;
    // The eight bars shared by A and A', so an edit here changes both. The seventh bar splits into
    // two chords of 4.
    const std::string verse = "G:8 | Em:8 | C:8 | D:8 | G:8 | Em:8 | Am:4 D:4 | G:8";
    // The first four bars of both verses. The closing bar sign is needed, because each section
    // appends its own four bars directly.
    const std::string tune = "B4:2 D5:2 G5:3 F#5:1 | E5:2 G5:2 B5:4 | A5:2 G5:1 E5:1 C5:2 E5:2 | D5:6 r:2 | ";
    // Each lead or counter row must fill the same eight bars as its chords. B has no lead, so the
    // counter carries the melody there and the flute's return in C stands out.
    s.sections = {
        {.name = "A",
         .chords = verse,
         .lead = tune + "B4:2 D5:2 G5:3 A5:1 | B5:2 C6:1 B5:1 A5:2 G5:2 | E5:2 A5:2 F#5:2 A5:2 | G5:6 r:2",
         .bass = "R:3 5:1 8:2 5:2",
         .pad = "c:8",
         .arpeggio = "02343234",
         .drums = {"X.......x.......", "....x.......x...", "x.o.x.o.x.o.x.o."},
         .fill = {"X.......x.......", "....x.......x...", "x.o.x.o.x.o.x.o.", "........x...x.x."}},
        {.name = "A'",
         .chords = verse,
         .lead =
             tune + "B4:2 D5:2 G5:2 B5:2 | B5:3 A5:1 G5:2 B5:2 | C6:2 B5:1 A5:1 A5:2 F#5:2 | G5:4 D5:2 B4:2",
         .counter = "B4:8 | B4:4 G4:4 | E4:4 G4:4 | F#4:8 | G4:4 B4:4 | G4:8 | A4:4 F#4:4 | G4:8",
         .bass = "R:2 5:2 8:2 5:1 3:1",
         .pad = "c:8",
         .arpeggio = "02343234",
         .drums = {"X.....x.x.......", "....x.......x...", "xoxoxoxoxoxoxoxo"},
         .fill = {"X.....x.x.......", "....x.......x...", "xoxoxoxoxoxoxoxo", "........x.x.x.xx"}},
        {.name = "B",
         .chords = "C:8 | D:8 | Bm:8 | Em:8 | Am:8 | D:8 | C:8 | D:8",
         .counter = "E5:3 D5:1 C5:2 D5:2 | F#5:4 A5:2 F#5:2 | F#5:3 E5:1 D5:2 B4:2 | E5:6 r:2 | "
                    "C5:2 E5:2 A5:3 G5:1 | F#5:2 E5:2 D5:2 F#5:2 | G5:2 E5:2 C5:2 E5:2 | D5:4 F#5:2 A5:2",
         .bass = "R:6 5:2",
         .pad = "c:8",
         .arpeggio = "0.2.4.2.",
         .drums = {"X...............", "........x.......", "x...x...x...x..."},
         .fill = {"X.......x.......", "........x.......", "x...x...x...x...", "..........x.x.x."}},
        {.name = "C",
         .chords = "Em:8 | C:8 | G:8 | D:8 | Em:8 | C:8 | Am:8 | D:8",
         .lead = "G5:2 B5:2 E6:4 | D6:2 C6:2 B5:2 G5:2 | B5:4 A5:2 G5:2 | A5:6 r:2 | "
                 "G5:2 B5:2 E6:3 D6:1 | C6:2 B5:2 A5:2 G5:2 | A5:2 C6:2 E5:2 G5:2 | F#5:4 D5:2 E5:1 F#5:1",
         .counter = "E5:8 | E5:8 | D5:8 | F#5:8 | E5:8 | E5:8 | C5:8 | A4:8",
         .bass = "R:3 5:1 8:2 5:1 3:1",
         .pad = "c:8",
         .arpeggio = "02343234",
         .drums = {"X.....x.x.......", "....x.......x...", "xoxoxoxoxoxoxoxo"},
         .fill = {"X.......X.......", "....x.......x...", "xoxoxoxoxoxoxoxo", "........x.x.x.xx"}},
    };
    // One entry per section above, by position, so inserting a section means renumbering these.
    s.form = {0, 1, 2, 3};
    return s;
}

// A D minor theme in three beats: a bar's lengths add up to 6 and a drum row has 12 characters.
Score wilds()
{
    Score s;
    s.file = "wilds";
    s.beatsPerMinute = 92;
    s.beatsPerBar = 3;
    // Brightness 1.4 takes the modulation index up to 1.4 at the envelope's peak, a reedier tone
    // than the counter part in "fields".
    s.lead = {.timbre = Timbre::Reed, .gain = 0.28, .pan = 0.15, .attack = 0.05, .decay = 0.3,
              .sustain = 0.85, .release = 0.3, .brightness = 1.4, .vibrato = 0.2, .reverb = 0.4,
              .echo = 0.12};
    // Sustain 1.0 keeps the envelope flat while the note is held, leaving the fade to the bell's
    // own decay: with 2.0 s, about 3% is left after one second. A lower sustain would damp it
    // twice.
    s.counter = {.timbre = Timbre::Bell, .gain = 0.29, .pan = -0.3, .attack = 0.002, .decay = 2.0,
                 .sustain = 1.0, .release = 0.6, .brightness = 1.2, .reverb = 0.5, .echo = 0.25};
    s.bass = {.timbre = Timbre::Bass, .gain = 0.19, .attack = 0.01, .decay = 0.4, .sustain = 0.6,
              .release = 0.2, .brightness = 0.4, .reverb = 0.08};
    s.pad = {.timbre = Timbre::Strings, .gain = 0.1, .attack = 0.7, .decay = 0.5, .sustain = 0.9,
             .release = 1.0, .brightness = 0.25, .reverb = 0.6};
    // A gain above 1 does not clip, since renderMusic scales the finished mix to a fixed peak.
    // Gains only set the balance between parts.
    s.arpeggio = {.timbre = Timbre::Pluck, .gain = 1.2, .pan = 0.35, .attack = 0.001, .decay = 1.2,
                  .release = 0.3, .brightness = 0.3, .reverb = 0.4};
    // The taiko's pitch of 1.6 settles near 99 Hz instead of 62, and its decay of 0.6 cuts it to
    // 0.54 s, so it acts as a light, short drum here.
    s.kit = {{.drum = Drum::Taiko, .gain = 0.25, .pitch = 1.6, .decay = 0.6, .reverb = 0.3},
             {.drum = Drum::Shaker, .gain = 0.5, .pan = 0.3},
             {.drum = Drum::Rim, .gain = 0.8, .pan = -0.25, .pitch = 0.7, .reverb = 0.3},
             {.drum = Drum::Tom, .gain = 0.28, .pan = 0.2, .pitch = 0.8, .reverb = 0.3}};
    // Two units into a bar of six keeps the repeats on the beat: left after 2 at full send, right
    // after 4 at 0.35, left again a bar later at 0.1225.
    s.echoUnits = 2;
    s.echoFeedback = 0.35;
    // Comb feedback becomes 0.938, a longer ring than in "fields".
    s.hallSize = 0.85;
    s.hallMix = 0.3;
    const std::string verse = "Dm:6 | Bb:6 | Gm:6 | A:6 | Dm:6 | Bb:6 | Gm:3 A:3 | Dm:6";
    // Opens both A and A', over the first four bars of `verse`, and ends in a bar sign for the
    // rest to follow.
    const std::string tune = "A4:3 D5:2 E5:1 | F5:4 E5:1 D5:1 | G5:2 F5:2 E5:1 D5:1 | C#5:4 A4:2 | ";
    // In C the bell plays the first four bars and the reed the last four, each resting with
    // whole-bar rests so the rows stay in step. The blank drum rows do the same job: they hold a
    // voice's place so later rows still meet their own drum.
    s.sections = {
        {.name = "A",
         .chords = verse,
         .lead = tune + "A4:3 D5:2 E5:1 | F5:3 G5:1 A5:2 | Bb5:2 A5:1 E5:2 C#5:1 | D5:6",
         .bass = "R:4 5:2",
         .pad = "c:6",
         .arpeggio = "..2.4.",
         .drums = {"X...........", "....x...x..."},
         .fill = {"X.......x.x.", "....x...x..."}},
        {.name = "A'",
         .chords = verse,
         .lead = tune + "A5:3 F5:2 E5:1 | D5:2 F5:2 Bb5:2 | A5:3 G5:1 E5:1 C#5:1 | D5:4 r:2",
         .counter = "D6:2 A5:2 F5:2 | D6:2 Bb5:2 F5:2 | D6:2 Bb5:2 G5:2 | E6:2 C#6:2 A5:2 | "
                    "D6:2 A5:2 F5:2 | D6:2 Bb5:2 F5:2 | Bb5:3 C#6:3 | D6:6",
         .bass = "R:4 5:2",
         .pad = "c:6",
         .drums = {"X.....x.....", "....x...x...", "..o...o...o."},
         .fill = {"X.....x.....", "....x...x...", "..o...o...o.", "......x.x.x."}},
        {.name = "B",
         .chords = "F:6 | C:6 | Dm:6 | Bb:6 | F:6 | C7:6 | Bb:6 | A:6",
         .lead = "C5:2 F5:2 A5:2 | G5:4 E5:2 | F5:2 E5:2 D5:2 | F5:4 D5:2 | "
                 "C5:2 F5:2 A5:2 | C6:3 Bb5:1 G5:2 | F5:2 D5:2 Bb4:2 | C#5:4 E5:2",
         .counter = "A5:6 | G5:6 | F5:6 | F5:6 | A5:6 | Bb5:6 | D6:6 | C#6:6",
         .bass = "R:2 5:2 8:2",
         .pad = "c:6",
         .arpeggio = "..2.4.",
         .drums = {"X.....x.....", "..x...x...x."},
         .fill = {"X.....x.....", "..x...x...x.", "............", "......x.xxx."}},
        {.name = "C",
         .chords = "Dm:6 | Eb:6 | Dm:6 | Eb:6 | Gm:6 | A:6 | Bb:6 | A:6",
         .lead = "r:6 | r:6 | r:6 | r:6 | Bb4:2 D5:2 G5:2 | E5:2 C#5:2 A4:2 | D5:2 F5:2 Bb5:2 | A5:3 G5:1 "
                 "E5:1 C#5:1",
         .counter = "D6:2 A5:2 F5:2 | G5:2 Bb5:2 Eb5:2 | D5:3 F5:1 A5:2 | G5:4 Bb4:2 | r:6 | r:6 | r:6 | r:6",
         .bass = "R:6",
         .pad = "c:6",
         .drums = {"X..x........", "............", "....o......."},
         .fill = {"X..x..x.x.x.", "............", "....o.......", "........x.xx"}},
    };
    s.form = {0, 1, 2, 3};
    return s;
}

// A D minor theme in four beats, the fastest of the three. Its weight comes from low drums and a
// repeated bass rather than from the melody, which is absent from A.
Score depths()
{
    Score s;
    s.file = "depths";
    s.beatsPerMinute = 126;
    s.beatsPerBar = 4;
    // At the sustain level of 0.8 the modulation index is 1.3 × 1.6 × 0.8^1.5, about 1.49, against
    // 2.08 at the peak, so the brass flares at the attack and then mellows.
    s.lead = {.timbre = Timbre::Brass, .gain = 0.52, .pan = 0.1, .attack = 0.06, .decay = 0.3,
              .sustain = 0.8, .release = 0.25, .brightness = 1.3, .vibrato = 0.12, .reverb = 0.45,
              .echo = 0.1};
    s.counter = {.timbre = Timbre::Reed, .gain = 0.19, .pan = -0.25, .attack = 0.08, .decay = 0.3,
                 .sustain = 0.85, .release = 0.3, .brightness = 1.8, .reverb = 0.4, .octave = -1};
    // The 0.06 s release is short so that the rests in `chug` stay audible; a longer one would
    // blur the rhythm into a drone.
    s.bass = {.timbre = Timbre::Bass, .gain = 0.36, .attack = 0.003, .decay = 0.15, .sustain = 0.4,
              .release = 0.06, .brightness = 1.0, .reverb = 0.05};
    // At 126 beats a minute a bar lasts about 1.9 s, so the pad spends more than half of it
    // swelling in.
    s.pad = {.timbre = Timbre::Strings, .gain = 0.09, .attack = 1.0, .decay = 0.5, .sustain = 0.9,
             .release = 1.2, .brightness = 0.2, .reverb = 0.6};
    // Short decay and release keep the plucked figure dry and separate at this speed.
    s.arpeggio = {.timbre = Timbre::Pluck, .gain = 0.8, .pan = -0.2, .attack = 0.001, .decay = 0.5,
                  .release = 0.08, .brightness = 0.6, .reverb = 0.3, .echo = 0.1};
    s.kit = {{.drum = Drum::Taiko, .gain = 0.25, .reverb = 0.35},
             {.drum = Drum::Tom, .gain = 0.21, .pan = -0.3, .pitch = 1.2, .reverb = 0.3},
             {.drum = Drum::Hat, .gain = 0.64, .pan = 0.3},
             {.drum = Drum::Snare, .gain = 0.5, .pan = 0.1, .reverb = 0.25}};
    // The same off-beat delay of three units as in "fields"; with the feedback below, the repeats
    // go 1, 0.3, 0.09.
    s.echoUnits = 3;
    s.echoFeedback = 0.3;
    // The largest hall of the three, with a comb feedback of 0.952.
    s.hallSize = 0.9;
    s.hallMix = 0.3;
    const std::string verse = "Dm:8 | Dm:8 | Bb:8 | A:8 | Dm:8 | Dm:8 | Eb:8 | A:8";
    // One note a bar, each taken from that bar's chord in `verse`: D under Dm and Bb, C# under A,
    // Eb under Eb. Changing the chords means checking these too.
    const std::string drone = "D4:8 | D4:8 | D4:8 | C#4:8 | D4:8 | D4:8 | Eb4:8 | C#4:8";
    // Eight slots of one unit with hits on 1, 3, 4, 6 and 7. It is a single bar, used for both
    // verses.
    const std::string chug = "R:1 r:1 R:1 R:1 r:1 R:1 R:1 r:1";
    // The sections build up: A has only drone, bass and arpeggio, A' adds the lead, and C holds
    // the lead back for four bars. A's blank second row keeps the hat in third place, and C's
    // crowded fill drives the loop back to the bare opening.
    s.sections = {
        {.name = "A",
         .chords = verse,
         .counter = drone,
         .bass = chug,
         .pad = "c:8",
         .arpeggio = "03020301",
         .drums = {"X.......x.......", "................", "..x...x...x...x."},
         .fill = {"X.......x...x.x.", "........x.x.x.x.", "..x...x...x...x."}},
        {.name = "A'",
         .chords = verse,
         .lead = "D5:4 E5:2 F5:2 | A5:6 G5:1 F5:1 | F5:4 D5:4 | E5:6 r:2 | "
                 "D5:4 E5:2 F5:2 | A5:4 C6:2 A5:2 | Bb5:4 G5:4 | A5:6 r:2",
         .counter = drone,
         .bass = chug,
         .pad = "c:8",
         .arpeggio = "03020301",
         .drums = {"X.....x.x.......", "............x.x.", "..x...x...x...x.", "....o.......x..."},
         .fill = {"X.....x.x.......", "........x.x.xxxx", "..x...x...x...x.", "....o.......x.xx"}},
        {.name = "B",
         .chords = "Gm:8 | Gm:8 | Dm:8 | Dm:8 | Eb:8 | Eb:8 | A:8 | A:8",
         .lead = "G5:3 A5:1 Bb5:2 A5:2 | G5:2 D5:2 G5:4 | F5:3 G5:1 A5:2 F5:2 | D5:6 r:2 | "
                 "Eb5:3 F5:1 G5:2 Bb5:2 | C6:2 Bb5:2 G5:4 | A5:3 Bb5:1 A5:2 E5:2 | C#5:6 r:2",
         .counter = "G4:8 | Bb4:8 | A4:8 | F4:8 | G4:8 | Bb4:8 | A4:8 | C#4:8",
         .bass = "R:1 R:1 r:1 R:1 R:1 r:1 5:1 R:1",
         .pad = "c:8",
         .arpeggio = "03020302",
         .drums = {"X.......X.......", "......x.......x.", "x.x.x.x.x.x.x.x.", "....x.......x..."},
         .fill = {"X.......X.......", "........x.x.x.x.", "x.x.x.x.x.x.x.x.", "....x.......xxxx"}},
        {.name = "C",
         .chords = "Dm:8 | Dm:8 | Bb:8 | Bb:8 | Eb:8 | Eb:8 | A:8 | A:8",
         .lead = "r:8 | r:8 | r:8 | r:8 | Bb4:4 C5:4 | D5:4 Eb5:4 | E5:8 | r:8",
         .counter = "F4:8 | A4:8 | F4:8 | D4:8 | G4:8 | Bb4:8 | A4:8 | C#4:8",
         .bass = "R:8",
         .pad = "c:8",
         .arpeggio = "0.3.0.3.",
         .drums = {"X...............", "................", "....x.......x..."},
         .fill = {"X.x.x.x.XxXxXxXx", "........x.x.x.x.", "x.x.x.x.x.x.x.x.", "........xxxxXXXX"}},
    };
    // Plays A, A', B and C once each; the repeat comes from looping the rendered file.
    s.form = {0, 1, 2, 3};
    return s;
}

} // namespace
// clang-format on

const std::vector<Score>& musicScores()
{
    // Built on the first call and kept until the program ends, so callers may hold references to
    // the scores. A new theme needs its function added here.
    static const std::vector<Score> scores = {fields(), wilds(), depths()};
    return scores;
}
