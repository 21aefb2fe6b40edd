#pragma once
#include "app/RoutePlanner.h"
#include "core/GameEnums.h"

class UnitSprite;

/// How the bot sizes up a fight, from what the screen shows: where a blow lands, and whether a
/// monster falls before the hero does.
namespace PlaythroughCombat {

/// Whether the hero, facing `facing`, hits a unit `offset` tiles away with its normal blow: the
/// square in front for melee looks, the line ahead for archers.
[[nodiscard]] bool canHit(UnitSprite& hero, Direction facing, const RouteTile& offset);
/// Whether the hero, with the HP it has now, outlasts `monster` face to face (with a margin).
[[nodiscard]] bool isBeatable(UnitSprite& hero, UnitSprite& monster);

} // namespace PlaythroughCombat
