/*
 * Turns a Score's text lines into notes and drum hits whose start times are counted in units from
 * the beginning of the form. Each section is read chords first, because they fix its length and
 * tell the bass, pad and arpeggio which chord sounds at a given moment; the other parts are then
 * checked against that length or against one bar. Chords, melodies, bass and pad share one
 * tokeniser, while arpeggio and drum lines are read character by character. The first mistake is
 * stored as a message, and a false or empty result carries it upwards to stop the reading.
 */
#include "ScoreReader.h"

#include <array>
#include <cctype>
#include <cmath>
#include <optional>
#include <sstream>

namespace {

// The symbol is kept as written; the part that asked for the tokens decides whether it is a valid
// chord, note or degree.
struct Token {
    std::string symbol;
    double units = 0;
};

struct Chord {
    int root = 0; ///< pitch class, C = 0
    // Semitones above the root, ascending from 0. Every quality in the table has at least three,
    // so indexes 1 and 2 exist for any chord.
    std::vector<int> intervals;
    // Counted from the start of the section, not of the piece.
    double startUnits = 0;
};

/// The pitch class of a letter with its accidentals ("F#", "Bb"); `used` tells how many
/// characters it took, 0 when `text` does not start with a note name.
std::optional<int> pitchClass(const std::string& text, size_t& used)
{
    // Semitones above C for the letters A to G in alphabetical order, so the letter's distance
    // from 'A' is the index.
    static constexpr std::array<int, 7> kFromA = {9, 11, 0, 2, 4, 5, 7};
    if (text.empty() || text[0] < 'A' || text[0] > 'G')
        return std::nullopt;
    int pc = kFromA[static_cast<size_t>(text[0] - 'A')];
    used = 1;
    if (text.size() > 1 && (text[1] == '#' || text[1] == 'b')) {
        pc += text[1] == '#' ? 1 : -1;
        used = 2;
    }
    // Adding 12 before the remainder keeps the result in 0 to 11: Cb goes from -1 to 11, and B#
    // from 12 to 0.
    return (pc + 12) % 12;
}

// Octaves start at C, and C4 is 60: "C4" gives 12 * 5 + 0, and "Bb3" gives 12 * 4 + 10 = 58.
// Exactly one digit must follow the note name, otherwise the result is empty.
std::optional<int> midiOf(const std::string& name)
{
    size_t used = 0;
    const std::optional<int> pc = pitchClass(name, used);
    if (!pc || used >= name.size())
        return std::nullopt;
    const std::string octave = name.substr(used);
    if (octave.size() != 1 || !std::isdigit(static_cast<unsigned char>(octave[0])))
        return std::nullopt;
    return 12 * (octave[0] - '0' + 1) + *pc;
}

// The whole remainder of the chord name must match, so "m" and "maj7" cannot be confused and the
// table's order does not matter. An empty quality is a major triad.
std::optional<std::vector<int>> qualityIntervals(const std::string& quality)
{
    static const std::vector<std::pair<std::string, std::vector<int>>> kQualities = {
        {"", {0, 4, 7}},         {"m", {0, 3, 7}},    {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}}, {"sus2", {0, 2, 7}}, {"sus4", {0, 5, 7}},  {"dim", {0, 3, 6}},
    };
    for (const auto& [name, intervals] : kQualities)
        if (name == quality)
            return intervals;
    return std::nullopt;
}

class Reader {
  public:
    explicit Reader(const Score& score) : score_(score)
    {
        unitsPerBar_ = score.beatsPerBar * score.unitsPerBeat;
        // With 100 beats per minute and 2 units to the beat, a unit lasts 60 / 100 / 2 = 0.3
        // seconds.
        arrangement_.secondsPerUnit = 60.0 / score.beatsPerMinute / score.unitsPerBeat;
    }

    // A section that occurs twice in the form is read twice, each time at a later start. After a
    // failure the notes read so far are still returned, so a caller has to look at `error` before
    // using them.
    Arrangement read()
    {
        for (const int index : score_.form) {
            if (index < 0 || index >= static_cast<int>(score_.sections.size())) {
                fail("form", "section " + std::to_string(index) + " does not exist");
                break;
            }
            if (!readSection(score_.sections[static_cast<size_t>(index)]))
                break;
        }
        return arrangement_;
    }

  private:
    // Returns false so that a bool reader can record the message and give up in one statement.
    bool fail(const std::string& part, const std::string& what)
    {
        arrangement_.error = score_.file + ", section " + section_ + ", " + part + ": " + what;
        return false;
    }

    /// Splits `line` into `SYMBOL:UNITS` tokens, checking that every '|' falls on a bar line.
    std::optional<std::vector<Token>> tokens(const std::string& part, const std::string& line)
    {
        std::vector<Token> out;
        std::istringstream words(line);
        double at = 0;
        for (std::string word; words >> word;) {
            if (word == "|") {
                // The remainder is the position inside the current bar: with 8-unit bars, a '|'
                // after 12 units is reported as 4 units into bar 2. The comparison is exact, so
                // fractional lengths should add up without rounding, as halves and quarters do.
                if (std::fmod(at, unitsPerBar_) != 0) {
                    fail(part, "a bar line falls " + std::to_string(std::fmod(at, unitsPerBar_)) +
                                   " units into bar " +
                                   std::to_string(static_cast<int>(at / unitsPerBar_) + 1));
                    return std::nullopt;
                }
                continue;
            }
            const size_t colon = word.find(':');
            char* end = nullptr;
            const double units = colon == std::string::npos ? 0 : std::strtod(word.c_str() + colon + 1, &end);
            // The colon test has to come first, since `end` is still null without one. A missing
            // number parses as 0 and is refused by the sign test; trailing text as in "C4:2x"
            // leaves `end` short of the terminator.
            if (colon == std::string::npos || units <= 0 || *end != '\0') {
                fail(part, "'" + word + "' is not SYMBOL:UNITS");
                return std::nullopt;
            }
            out.push_back({word.substr(0, colon), units});
            at += units;
        }
        return out;
    }

    static double total(const std::vector<Token>& tokens)
    {
        double sum = 0;
        for (const Token& t : tokens)
            sum += t.units;
        return sum;
    }

    // Sets `length_` and `chords_` before any other part is read, because all of them depend on
    // one or both.
    bool readSection(const Section& section)
    {
        section_ = section.name;
        const std::optional<std::vector<Token>> chordTokens = tokens("chords", section.chords);
        if (!chordTokens)
            return false;
        length_ = total(*chordTokens);
        // A section without chords has length 0 and is refused here, so `chords_` is never empty
        // when the other parts look a chord up.
        if (length_ <= 0 || std::fmod(length_, unitsPerBar_) != 0)
            return fail("chords",
                        "they last " + std::to_string(length_) + " units, not a whole number of bars");
        chords_.clear();
        double at = 0;
        for (const Token& t : *chordTokens) {
            size_t used = 0;
            const std::optional<int> root = pitchClass(t.symbol, used);
            const std::optional<std::vector<int>> intervals =
                root ? qualityIntervals(t.symbol.substr(used)) : std::nullopt;
            if (!intervals)
                return fail("chords", "'" + t.symbol + "' is not a chord");
            // Tokens last longer than 0 units, so the start times are strictly increasing; chordAt
            // and the pad's cut rely on that order.
            chords_.push_back({*root, *intervals, at});
            at += t.units;
        }
        // The && chain stops at the first part that fails, so a later part cannot overwrite its
        // message.
        const bool ok = readMelody("lead", section.lead, score_.lead) &&
                        readMelody("counter", section.counter, score_.counter) && readBass(section.bass) &&
                        readPad(section.pad) && readArpeggio(section.arpeggio) && readDrums(section);
        // Advanced after the parts are read, because notes and hits add `start_` to their own
        // times. After a 32-unit section, the next one begins at 32.
        start_ += length_;
        arrangement_.lengthUnits = start_;
        return ok;
    }

    // The last chord starting at or before `units` wins. With chords at 0 and 4, position 3 gives
    // the first and position 4 already the second.
    const Chord& chordAt(double units) const
    {
        const Chord* chord = &chords_.front();
        for (const Chord& c : chords_)
            if (c.startUnits <= units)
                chord = &c;
        return *chord;
    }

    // `at` is relative to the section. The note keeps a pointer to the instrument inside the
    // score, and the instrument's octave shift is already included in the pitch.
    void addNote(const Instrument& instrument, double at, double units, int midi, double velocity)
    {
        arrangement_.notes.push_back(
            {&instrument, start_ + at, units, midi + 12 * instrument.octave, velocity});
    }

    /// Stronger on the bar's first beat, softer off the beat.
    double accentAt(double at) const
    {
        // With 8 units to the bar and 2 to the beat, unit 0 gets 1.0, units 2, 4 and 6 get 0.9,
        // and the odd units 0.8.
        if (std::fmod(at, unitsPerBar_) == 0)
            return 1.0;
        return std::fmod(at, score_.unitsPerBeat) == 0 ? 0.9 : 0.8;
    }

    bool readMelody(const std::string& part, const std::string& line, const Instrument& instrument)
    {
        if (line.empty())
            return true;
        const std::optional<std::vector<Token>> notes = tokens(part, line);
        if (!notes)
            return false;
        // A melody has to fill the section exactly, so trailing silence must be written out as
        // rests.
        if (total(*notes) != length_)
            return fail(part, "it lasts " + std::to_string(total(*notes)) + " units, the chords " +
                                  std::to_string(length_));
        double at = 0;
        for (const Token& t : *notes) {
            if (t.symbol != "r") {
                const std::optional<int> midi = midiOf(t.symbol);
                if (!midi)
                    return fail(part, "'" + t.symbol + "' is not a note");
                addNote(instrument, at, t.units, *midi, accentAt(at));
            }
            at += t.units;
        }
        return true;
    }

    /// The tokens of a one-bar pattern, checked to fill the bar exactly.
    std::optional<std::vector<Token>> barPattern(const std::string& part, const std::string& line)
    {
        std::optional<std::vector<Token>> pattern = tokens(part, line);
        if (pattern && total(*pattern) != unitsPerBar_) {
            fail(part, "the pattern lasts " + std::to_string(total(*pattern)) + " units, not one bar");
            return std::nullopt;
        }
        return pattern;
    }

    /// The interval above the root of a degree symbol, or nothing.
    static std::optional<int> degreeInterval(const std::string& degree, const Chord& chord)
    {
        if (degree == "R")
            return 0;
        // This is the chord's second tone, whatever the quality makes it: 4 semitones for major, 5
        // for sus4, 2 for sus2.
        if (degree == "3")
            return chord.intervals[1];
        if (degree == "5")
            return chord.intervals[2];
        if (degree == "7")
            return chord.intervals.size() > 3 ? chord.intervals[3] : 12;
        if (degree == "8")
            return 12;
        return std::nullopt;
    }

    /// The root of `chord` in the octave starting at the C `octaveC`: C to G there, G# to B below it.
    static int rootNear(const Chord& chord, int octaveC)
    {
        // From octave C 36, G lands on 43 but A on 33, which keeps roots within 33 to 43 instead
        // of climbing to 47.
        return octaveC + chord.root - (chord.root >= 8 ? 12 : 0);
    }

    /// Runs `play(token, start)` for every token of the one-bar pattern `line` in every bar of the
    /// section; stops at the first token it refuses.
    template <typename Play> bool repeatBar(const std::string& part, const std::string& line, Play play)
    {
        if (line.empty())
            return true;
        const std::optional<std::vector<Token>> pattern = barPattern(part, line);
        if (!pattern)
            return false;
        // The section is a whole number of bars long and the pattern exactly one, so the last
        // repetition ends on the section's end.
        for (double bar = 0; bar < length_; bar += unitsPerBar_) {
            double at = bar;
            for (const Token& t : *pattern) {
                // `play` has to record the error itself before it returns false.
                if (!play(t, at))
                    return false;
                at += t.units;
            }
        }
        return true;
    }

    bool readBass(const std::string& line)
    {
        return repeatBar("bass", line, [this](const Token& t, double at) {
            if (t.symbol == "r")
                return true;
            const Chord& chord = chordAt(at);
            const std::optional<int> interval = degreeInterval(t.symbol, chord);
            if (!interval)
                return fail("bass", "'" + t.symbol + "' is not a degree");
            // Am7 with degree "3" gives 33 + 3 = 36. Pitch follows the chord at the note's start,
            // so a note held across a change keeps it.
            addNote(score_.bass, at, t.units, rootNear(chord, 36) + *interval, accentAt(at));
            return true;
        });
    }

    bool readPad(const std::string& line)
    {
        return repeatBar("pad", line, [this](const Token& t, double at) {
            if (t.symbol == "r")
                return true;
            if (t.symbol != "c")
                return fail("pad", "'" + t.symbol + "' is neither c nor r");
            const Chord& chord = chordAt(at);
            // A chord held past a change of chord is cut there, so no two clash.
            double units = t.units;
            // Each match shortens `units`, so the earliest change inside the note decides: 8 units
            // over a change 4 units in become 4. The new chord sounds from the pattern's next "c".
            for (const Chord& next : chords_)
                if (next.startUnits > at && next.startUnits < at + units)
                    units = next.startUnits - at;
            const int root = rootNear(chord, 48);
            for (const int interval : chord.intervals)
                addNote(score_.pad, at, units, root + interval, 0.8);
            // A triad gets its root doubled an octave up, more softly, so it has four notes like a
            // seventh chord.
            if (chord.intervals.size() == 3)
                addNote(score_.pad, at, units, root + 12, 0.6);
            return true;
        });
    }

    bool readArpeggio(const std::string& line)
    {
        if (line.empty())
            return true;
        // Each character is a unit, so spaces and '|' would count as steps and are not accepted
        // here.
        if (static_cast<int>(line.size()) != unitsPerBar_)
            return fail("arpeggio", "the pattern has " + std::to_string(line.size()) +
                                        " steps, not one bar's " + std::to_string(unitsPerBar_));
        for (double bar = 0; bar < length_; bar += unitsPerBar_)
            for (int step = 0; step < unitsPerBar_; ++step) {
                const char c = line[static_cast<size_t>(step)];
                if (c == '.')
                    continue;
                if (!std::isdigit(static_cast<unsigned char>(c)))
                    return fail("arpeggio", std::string("'") + c + "' is neither a digit nor '.'");
                const double at = bar + step;
                const Chord& chord = chordAt(at);
                const size_t tone = static_cast<size_t>(c - '0');
                const size_t count = chord.intervals.size();
                // Digits beyond the chord's tones wrap into the next octave. On a C major triad, 4
                // is tone 1 one octave up: 60 + 4 + 12 = 76; on a seventh chord, 4 is the root an
                // octave up.
                const int midi =
                    rootNear(chord, 60) + chord.intervals[tone % count] + 12 * static_cast<int>(tone / count);
                // Each note lasts 2 units, so it overlaps a tone on the following step.
                addNote(score_.arpeggio, at, 2, midi, accentAt(at));
            }
        return true;
    }

    bool readDrums(const Section& section)
    {
        if (section.drums.size() > score_.kit.size() || section.fill.size() > score_.kit.size())
            return fail("drums", "more lines than the kit has voices");
        const int steps = unitsPerBar_ * score_.stepsPerUnit;
        for (double bar = 0; bar < length_; bar += unitsPerBar_) {
            // A one-bar section with a fill plays the fill alone. Voices the fill has no line for
            // are silent in that bar; they do not fall back to `drums`.
            const bool last = bar + unitsPerBar_ >= length_ && !section.fill.empty();
            const std::vector<std::string>& lines = last ? section.fill : section.drums;
            for (size_t voice = 0; voice < lines.size(); ++voice) {
                const std::string& line = lines[voice];
                if (static_cast<int>(line.size()) != steps)
                    return fail("drums", "line " + std::to_string(voice + 1) + " has " +
                                             std::to_string(line.size()) + " steps, not one bar's " +
                                             std::to_string(steps));
                for (int step = 0; step < steps; ++step) {
                    const char c = line[static_cast<size_t>(step)];
                    const double velocity = c == 'X' ? 1.0 : c == 'x' ? 0.7 : c == 'o' ? 0.35 : 0.0;
                    // Velocity 0 stands for both '.' and an unknown character, so the character is
                    // checked again to tell them apart.
                    if (velocity == 0.0 && c != '.')
                        return fail("drums", std::string("'") + c + "' is none of X x o .");
                    if (velocity > 0.0)
                        arrangement_.hits.push_back(
                            {&score_.kit[voice],
                             start_ + bar + static_cast<double>(step) / score_.stepsPerUnit, velocity});
                }
            }
        }
        return true;
    }

    // Notes and hits point into this score, so it must outlive the returned arrangement, not just
    // the reader.
    const Score& score_;
    int unitsPerBar_ = 8;
    Arrangement arrangement_;
    std::string section_;
    std::vector<Chord> chords_;
    double length_ = 0;
    // Units taken up by the sections already read.
    double start_ = 0;
};

} // namespace

Arrangement readScore(const Score& score)
{
    return Reader(score).read();
}
