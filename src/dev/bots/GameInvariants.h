#pragma once
#include <cstdint>
#include <string>
#include <vector>

class HelloWorld;

/// The rules the game's state keeps after every step, checked in bot runs: vitals within their
/// maxima, gold not negative, the item and wild-unit limits, unique tags, registered units in
/// the scene graph, worn items owned, totem levels, loaded chunks inside the world. A broken
/// rule is logged with the frame and the values, and the run counts as failed.
class GameInvariants {
public:
    /// The rules broken in `game` now, each as a line naming what and where; empty when all hold.
    [[nodiscard]] static std::vector<std::string> findViolations(HelloWorld& game);

    /// Checks `game` after step `frame`; false (and logged) when a rule is broken.
    bool check(HelloWorld& game, uint64_t frame);
    [[nodiscard]] uint64_t getChecksPassed() const { return m_checksPassed; }
    [[nodiscard]] uint64_t getChecksFailed() const { return m_checksFailed; }

private:
    uint64_t m_checksPassed = 0;
    uint64_t m_checksFailed = 0;
    uint64_t m_violationsLogged = 0;
};
