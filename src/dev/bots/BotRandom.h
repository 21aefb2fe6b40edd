#pragma once
#include <cstdint>
#include <random>
#include <vector>

/// The bot's own dice, apart from the game's generator: the bot's choices never take a draw
/// from the game's stream, so the game sees a seeded bot only through its inputs. Draws are
/// made from the engine's raw output, which the standard fixes, rather than through the standard
/// distributions, which each C++ library implements its own way: a seeded bot plays the same on
/// every build, the browser's included.
class BotRandom {
public:
    explicit BotRandom(uint64_t seed) : m_engine(seed) {}

    /// A whole number in [low, high].
    [[nodiscard]] int between(int low, int high);
    /// A number in [low, high).
    [[nodiscard]] float between(float low, float high);
    [[nodiscard]] bool chance(double probability);
    /// An index into `weights`, each picked in proportion to its weight; 0 when all are 0.
    [[nodiscard]] size_t pickWeighted(const std::vector<int>& weights);

private:
    /// A number in [0, 1) from the top 53 bits of one output.
    [[nodiscard]] double unit();

    std::mt19937_64 m_engine;
};
