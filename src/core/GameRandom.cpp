/*
 * Wraps the C library's 48-bit generator, whose single state is shared by all callers, so an extra
 * draw anywhere shifts every later result.
 */
#include "core/GameRandom.h"

#include <cstdlib>
#include <ctime>

namespace {
std::optional<long> g_fixedSeed;
}

void seedGameRandom(long seed) { srand48(seed); }

// lrand48 returns at most 2^31 - 1, so the result stays below 1: a probability of 1 always
// succeeds and 0 never does.
double drawGameRandom() { return static_cast<double>(lrand48()) * (1.0 / 2147483648.0); }

bool rollGameRandom(double probability) { return drawGameRandom() < probability; }

void setFixedGameSeed(std::optional<long> seed) { g_fixedSeed = seed; }

void seedGameRandomForNewScene() { seedGameRandom(g_fixedSeed.value_or(static_cast<long>(std::time(nullptr)))); }
