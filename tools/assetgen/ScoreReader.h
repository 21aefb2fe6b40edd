#pragma once

#include "Score.h"

#include <string>
#include <vector>

/// One note of a score, placed in time: what the music renderer plays.
struct ScoreNote {
    const Instrument* instrument = nullptr;
    double startUnits = 0;
    double lengthUnits = 0;
    int midi = 60;
    double velocity = 1.0;
};

struct DrumHit {
    const DrumVoice* voice = nullptr;
    double startUnits = 0;
    double velocity = 1.0;
};

/// A score read into notes and drum hits over one pass of its form.
struct Arrangement {
    std::vector<ScoreNote> notes;
    std::vector<DrumHit> hits;
    double lengthUnits = 0;
    double secondsPerUnit = 0;
    std::string error; ///< empty when the score read well; else which section, part and token
};

/// Reads every section of the form in order. A token that is not what its part expects, or a
/// bar line that falls inside a bar, stops the reading with `error` set.
[[nodiscard]] Arrangement readScore(const Score& score);
