#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "dev/bots/RoutePlanner.h"

class UnitSprite;

/// How the bot sizes up a fight, from what the screen shows: where a blow lands, and whether a
/// monster falls before the hero does.
namespace PlaythroughCombat {

/// What the hero brings to a fight besides his blow.
struct Support {
    std::vector<UnitSprite*> pets; ///< the live pets at his side
    float feverSeconds = 0.f; ///< fever he will fight in: the time left, or a whole fever he means to start
    /// The monster fights the pets first: it turns on whoever struck it first, and the bot lets
    /// a pet strike first. It turns on the hero when the pets have fallen.
    bool petsTakeTheBlows = false;
    /// What fights with this kind have shown against what the numbers said: factors on the
    /// hero's side's damage and on the monster's (kiting, pets drawing blows, skills).
    float dealtFactor = 1.f;
    float takenFactor = 1.f;
    /// Monsters of the same family beside it: they join the fight, and the hero fells them
    /// first.
    std::vector<UnitSprite*> escort;
};

/// How a fight to the death with one monster would go, second by second, from both sides' numbers:
/// blows and their pace, weakness and defence, fever skills as far as MP pays for them, the
/// chill and burning they leave, pets, recovery and absorption.
struct Forecast {
    bool heroWins = false;
    float seconds = 0.f;             ///< until the first side falls (the cap when neither does)
    float heroHpLeft = 0.f;          ///< the hero's share of HP at that moment
    float heroDamagePerSecond = 0.f; ///< the hero's side against the monster, on average
    float monsterDamagePerSecond = 0.f;
};

/// Whether the hero, facing `facing`, hits a unit `offset` tiles away with its normal blow: the
/// square in front for melee looks, the line ahead for archers.
[[nodiscard]] bool canHit(UnitSprite& hero, Direction facing, const RouteTile& offset);
[[nodiscard]] Forecast forecast(UnitSprite& hero, UnitSprite& monster, const Support& support);
/// Whether the hero outlasts `monster` face to face with HP to spare (a third of his maximum
/// for bosses, whose fights cannot be left on foot).
[[nodiscard]] bool isBeatable(UnitSprite& hero, UnitSprite& monster, const Support& support);

} // namespace PlaythroughCombat
