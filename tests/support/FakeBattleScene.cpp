/*
 * Answers units and effects in place of the game scene. Questions about tiles, targets and blows
 * go to a real unit registry and a list of walls, while deaths, damage, commands, heals and
 * summons are only written down. Tests set `walls`, `summonable` and `onDeath` beforehand and read
 * the records afterwards.
 */
#include "support/FakeBattleScene.h"

#include <algorithm>

#include "effects/IAttackable.h"
#include "units/UnitSprite.h"

FakeBattleScene* FakeBattleScene::create() { return eng::createRef<FakeBattleScene>(); }

bool FakeBattleScene::init()
{
    if (!initWithColor(eng::Color4B{255, 255, 255, 255}))
        return false;
    m_world = eng::Node::create();
    addChild(m_world);
    units.init(this);
    return true;
}

bool FakeBattleScene::isMovableToPoint(UnitSprite* unit, const eng::Vec2& point, GroundType ground)
{
    // Counted before the test, so refused points count as well. Walls come first, and a walled
    // point never reaches the registry.
    ++movableTests;
    return isMovableToPoint_OnlyWallCheck(unit, point, ground) &&
           units.isMovableToPoint(unit, UnitSprite::makeGroundVector(point, ground));
}

// One wall under any tile of the unit's ground blocks the whole point. A wall has to equal a tile
// point from `makeGroundVector`; a spot elsewhere in the tile matches nothing.
bool FakeBattleScene::isMovableToPoint_OnlyWallCheck(UnitSprite* /*unit*/, const eng::Vec2& point, GroundType ground)
{
    for (const eng::Vec2& tile : UnitSprite::makeGroundVector(point, ground)) {
        if (std::find(walls.begin(), walls.end(), tile) != walls.end())
            return false;
    }
    return true;
}

UnitSprite* FakeBattleScene::getEnemyUnitInGroundRect(UnitTeam team, const eng::Rect& rect, UnitSprite* only)
{
    return units.getEnemyUnitInGroundRect(team, rect, only);
}

UnitSprite* FakeBattleScene::getUnitByTag(int tag) { return units.getUnitByTag(tag); }

void FakeBattleScene::dieUnit(UnitSprite* unit)
{
    deadTags.push_back(unit->getTag());
    // Calling an empty std::function throws, and tests may leave `onDeath` unset.
    if (onDeath)
        onDeath(unit);
}

bool FakeBattleScene::RepointPositionToEmpty(eng::Vec2& point, GroundType ground)
{
    return units.RepointPositionToEmpty(point, ground);
}

void FakeBattleScene::displayDamage(UnitSprite* unit, int damage) { displayedDamages.emplace_back(unit->getTag(), damage); }

void FakeBattleScene::setUnitPositionAtEmpty(UnitSprite* unit, eng::Vec2& point)
{
    if (!unit)
        return;
    // `point` is changed in place, so the caller also learns where the unit ended up.
    RepointPositionToEmpty(point, unit->getGroundType());
    unit->placeAt(point);
}

void FakeBattleScene::commandToUnit(UnitSprite* unit, TCommandData data, bool runAi)
{
    // A command to no unit is recorded under tag 0.
    commandsToUnits.push_back({unit ? unit->getTag() : 0, data, runAi});
}

bool FakeBattleScene::isSummonableCount(int capacity, int summonerTag)
{
    summonQueries.emplace_back(capacity, summonerTag);
    return summonable;
}

int FakeBattleScene::onAttack(IAttackable* attacker, EffectID hitEffect, bool countCombo)
{
    // The blow lands before it is recorded, since the record needs the hit count; an `onDeath` it
    // triggers does not see it in `attacks` yet. A counted blow of the hero that hits three units
    // adds 1 to the combo, not 3.
    const int hits = units.onAttack(attacker, hitEffect);
    attacks.push_back({hitEffect, countCombo, hits});
    if (hits > 0 && countCombo && attacker->isUserTag())
        ++combo;
    return hits;
}

void FakeBattleScene::onHeal(UnitTeam team, eng::Rect& rect, int amount, EffectID /*effect*/)
{
    heals.push_back({team, rect, amount});
}

bool FakeBattleScene::summonMonster(UnitSprite* summoner, EffectID effect)
{
    summons.emplace_back(summoner->getTag(), effect);
    return false;
}
