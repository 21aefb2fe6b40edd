#pragma once

// The game's one random generator: the C library's 48-bit generator, so that a seed
// reproduces a run exactly.

/// Seeds the generator (the scene seeds it once with the time, or with --seed).
void seedGameRandom(long seed);
/// A uniform draw in [0, 1): a random integer in [0, 2^31) times 2^-31.
[[nodiscard]] double drawGameRandom();
/// A roll with probability p: succeeds when the draw is below p.
[[nodiscard]] bool rollGameRandom(double probability);
