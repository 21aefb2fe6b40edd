#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dev/bots/PlaythroughCombat.h"

class UnitSprite;

/// The bot's memory of its boss fights: how each went against what its forecast said, so that
/// the next forecast against that kind is corrected the way a player learns a boss, and the
/// summary can tell how every kind was fought.
class PlaythroughFights {
public:
    /// Follows the fight with `boss` (null when the hero is fighting none) at `seconds` of game
    /// time, among the wild `units`; `forecast` is what the bot expects of it, taken when the
    /// fight begins.
    void observe(UnitSprite& hero, UnitSprite* boss, const std::vector<UnitSprite*>& units, double seconds,
                 const PlaythroughCombat::Forecast& forecast);
    /// Puts what the fights with `kind` have taught into `support`.
    void correct(int kind, PlaythroughCombat::Support& support) const;
    /// One line per kind fought: fights, wins, losses and the numbers of the last one.
    [[nodiscard]] std::string describe() const;

private:
    struct Running {
        int tag;
        int kind;
        double start;
        double lastEngaged;
        int bossHpStart, bossHp, bossRecovery;
        int heroHpStart, heroHp, heroMaxHp, heroRecovery, blow;
        PlaythroughCombat::Forecast forecast;
    };
    struct Learned {
        float dealtFactor = 1.f;
        float takenFactor = 1.f;
        int fights = 0;
        int wins = 0;
        int losses = 0;
        std::string last; ///< the numbers of the latest fight
    };
    enum class End { Won, Lost, BrokeOff };

    void finish(End end);

    std::optional<Running> m_running;
    std::map<int, Learned> m_byKind;
};
