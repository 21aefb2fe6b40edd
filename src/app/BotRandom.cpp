/*
 * Draws from one seeded engine, so the same calls in the same order repeat the same choices. When
 * high is not above low, between gives low without a draw.
 */
#include "app/BotRandom.h"

#include <numeric>

int BotRandom::between(int low, int high)
{
    return high <= low ? low : std::uniform_int_distribution<int>(low, high)(m_engine);
}

float BotRandom::between(float low, float high)
{
    return high <= low ? low : std::uniform_real_distribution<float>(low, high)(m_engine);
}

bool BotRandom::chance(double probability)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine) < probability;
}

size_t BotRandom::pickWeighted(const std::vector<int>& weights)
{
    const int total = std::accumulate(weights.begin(), weights.end(), 0);
    if (total <= 0)
        return 0;
    // With weights 2, 0, 3 a roll of 3 passes the 2 (1 left), passes the 0 and picks index 2.
    int roll = between(0, total - 1);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (roll < weights[i])
            return i;
        roll -= weights[i];
    }
    return weights.size() - 1;
}
