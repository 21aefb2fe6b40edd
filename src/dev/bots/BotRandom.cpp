#include "dev/bots/BotRandom.h"

#include <algorithm>
#include <cmath>
#include <numeric>

double BotRandom::unit()
{
    return double(m_engine() >> 11) * 0x1p-53;
}

int BotRandom::between(int low, int high)
{
    if (high <= low)
        return low;
    // Outputs past the last whole multiple of the span are drawn again, so every value is as likely.
    const uint64_t span = uint64_t(int64_t(high) - low) + 1;
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = m_engine();
    while (draw >= limit)
        draw = m_engine();
    return int(int64_t(low) + int64_t(draw % span));
}

float BotRandom::between(float low, float high)
{
    if (high <= low)
        return low;
    // Rounding to float may reach `high` itself, which the range leaves out.
    return std::min(low + float((double(high) - low) * unit()), std::nextafter(high, low));
}

bool BotRandom::chance(double probability)
{
    return unit() < probability;
}

size_t BotRandom::pickWeighted(const std::vector<int>& weights)
{
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    if (total <= 0)
        return 0;
    int roll = between(0, total - 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (roll < weights[i])
            return i;
        roll -= weights[i];
    }
    return weights.size() - 1;
}
