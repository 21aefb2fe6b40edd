#pragma once

#include "Score.h"

#include <vector>

/// The three looping themes: "fields" (act 1's prairie: bright, pastoral), "wilds" (act 2's
/// forest, ruins and graves: a dark waltz) and "depths" (the dungeons and temples: tense).
const std::vector<Score>& musicScores();
