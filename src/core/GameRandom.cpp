#include "core/GameRandom.h"

#include <cstdlib>

void seedGameRandom(long seed) { srand48(seed); }

double drawGameRandom() { return static_cast<double>(lrand48()) * (1.0 / 2147483648.0); }

bool rollGameRandom(double probability) { return drawGameRandom() < probability; }
