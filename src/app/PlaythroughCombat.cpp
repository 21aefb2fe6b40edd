#include "app/PlaythroughCombat.h"

#include <algorithm>
#include <cstdlib>

#include "units/UnitSprite.h"

namespace {

/// An attack is four ticks of the attack delay.
constexpr float TICKS_PER_BLOW = 4.f;
/// The farthest an arrow is trusted to fly, tiles.
constexpr int ARROW_REACH_TILES = 5;
/// The share of its HP the hero is willing to spend on one fight.
constexpr float HP_TO_SPEND = 0.7f;
constexpr int DEFENCE = 6; ///< the defence field of a stat block

/// One step in `direction`, in tiles.
RouteTile stepOf(Direction direction)
{
    const eng::Vec2 delta = getNextDeltaPositionByDirection(direction);
    return RouteTile::of(delta + eng::Vec2(16.f, 16.f));
}

/// Damage per second that `attacker` deals to `target`, by its blow and its pace.
float damagePerSecond(UnitSprite& attacker, UnitSprite& target)
{
    const int defence = target.getStatManager().getFinalStat().toArray()[DEFENCE];
    const int blow = std::max(0, attacker.getDamage() - defence);
    return float(blow) / (TICKS_PER_BLOW * std::max(0.05f, attacker.getAttackDelay()));
}

} // namespace

namespace PlaythroughCombat {

bool canHit(UnitSprite& hero, Direction facing, const RouteTile& offset)
{
    const RouteTile ahead = stepOf(facing);
    if (hero.isAttackTypeLong()) {
        const int along = ahead.x ? offset.x * ahead.x : offset.y * ahead.y;
        const int across = ahead.x ? offset.y : offset.x;
        return across == 0 && along >= 1 && along <= ARROW_REACH_TILES;
    }
    const int half = hero.getShortAttackRange() / 2;
    return std::abs(offset.x - ahead.x) <= half && std::abs(offset.y - ahead.y) <= half;
}

bool isBeatable(UnitSprite& hero, UnitSprite& monster)
{
    const float dealt = damagePerSecond(hero, monster);
    if (dealt <= 0.f)
        return false;
    const float secondsToWin = float(monster.getHp()) / dealt;
    return damagePerSecond(monster, hero) * secondsToWin < float(hero.getHp()) * HP_TO_SPEND;
}

} // namespace PlaythroughCombat
