/*
 * Answers the calls that units make on their scene, using a real unit registry and a list of wall
 * points, and keeps a record of what was reported or asked. A step is free only if the walls and
 * then the registry both let the whole footprint through. Recording calls store tags and values
 * instead of unit pointers, so a test can still read them after a unit is gone.
 */
#include "FakeScene.h"

#include <algorithm>

#include "effects/IAttackable.h"
#include "units/UnitSprite.h"

FakeScene* FakeScene::create() { return eng::createRef<FakeScene>(); }

bool FakeScene::init()
{
    if (!initWithColor(eng::Color4B{255, 255, 255, 255}))
        return false;
    m_world = eng::Node::create();
    addChild(m_world);
    // The world node already exists here, so getWorldNode() gives a real node as soon as the
    // registry holds this scene.
    units.init(this);
    return true;
}

bool FakeScene::isMovableToPoint(UnitSprite* unit, const eng::Vec2& point, GroundType ground)
{
    ++movableTests;
    // The walls come first, and a blocked footprint ends the test before the registry is asked.
    return isMovableToPoint_OnlyWallCheck(unit, point, ground) &&
           units.isMovableToPoint(unit, UnitSprite::makeGroundVector(point, ground));
}

bool FakeScene::isMovableToPoint_OnlyWallCheck(UnitSprite* /*unit*/, const eng::Vec2& point, GroundType ground)
{
    for (const eng::Vec2& tile : UnitSprite::makeGroundVector(point, ground)) {
        // Walls match by equal points, not by area, so an entry must be the exact tile point that
        // makeGroundVector yields.
        if (std::find(walls.begin(), walls.end(), tile) != walls.end())
            return false;
    }
    return true;
}

UnitSprite* FakeScene::getEnemyUnitInGroundRect(UnitTeam team, const eng::Rect& rect, UnitSprite* only)
{
    return units.getEnemyUnitInGroundRect(team, rect, only);
}

UnitSprite* FakeScene::getUnitByTag(int tag) { return units.getUnitByTag(tag); }

void FakeScene::dieUnit(UnitSprite* unit)
{
    deadTags.push_back(unit->getTag());
    // Calling an empty std::function throws, so this test is what makes the hook optional.
    if (onDeath)
        onDeath(unit);
}

bool FakeScene::RepointPositionToEmpty(eng::Vec2& point, GroundType ground)
{
    return units.RepointPositionToEmpty(point, ground);
}

void FakeScene::displayDamage(UnitSprite* unit, int damage) { displayedDamages.emplace_back(unit->getTag(), damage); }

void FakeScene::setUnitPositionAtEmpty(UnitSprite* unit, eng::Vec2& point)
{
    if (!unit)
        return;
    RepointPositionToEmpty(point, unit->getGroundType());
    unit->placeAt(point);
}

void FakeScene::commandToUnit(UnitSprite* unit, TCommandData data, bool runAi)
{
    commandsToUnits.push_back({unit ? unit->getTag() : 0, data, runAi});
}

bool FakeScene::isSummonableCount(int capacity, int summonerTag)
{
    summonQueries.emplace_back(capacity, summonerTag);
    return summonable;
}

int FakeScene::onAttack(IAttackable* attacker, EffectID hitEffect, bool countCombo)
{
    const int hits = units.onAttack(attacker, hitEffect);
    attacks.push_back({hitEffect, countCombo, hits});
    // The combo grows by one per attack, not per hit: a counted user attack with three hits adds
    // 1.
    if (hits > 0 && countCombo && attacker->isUserTag())
        ++combo;
    return hits;
}

void FakeScene::onHeal(UnitTeam team, eng::Rect& rect, int amount, EffectID /*effect*/)
{
    heals.push_back({team, rect, amount});
}

bool FakeScene::summonMonster(UnitSprite* summoner, EffectID effect)
{
    summons.emplace_back(summoner->getTag(), effect);
    return false;
}
