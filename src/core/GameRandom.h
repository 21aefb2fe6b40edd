#pragma once

// The game's one random generator: the C library's 48-bit generator, so that a seed
// reproduces a run exactly.

/// Seeds the generator (the scene seeds it once with the time, or with --seed).
void seedGameRandom(long seed);
/// A uniform draw in [0, 1): a random integer in [0, 2^31) times 2^-31.
[[nodiscard]] double drawGameRandom();
/// A roll with probability p: succeeds when the draw is below p.
[[nodiscard]] bool rollGameRandom(double probability);

#include <optional>

/// A seed fixed for the whole run (--seed): the scene then seeds with it instead of the time.
void setFixedGameSeed(std::optional<long> seed);
/// Seeds with the fixed seed when one was set, else with the current time in seconds.
void seedGameRandomForNewScene();
