/*
 * Keeps a list of units and an index of the cells they stand on in step: a unit enters both when
 * it is added and leaves both before it is told to remove itself. Movement tests read the index,
 * while tag lookups and blows walk the list in order of arrival. The scene must be set before a
 * unit can be added, because its world node becomes the unit's parent.
 */
#include "units/UnitSet.h"

#include <algorithm>

#include "effects/CEffectDataManager.h"
#include "engine/base/Log.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
/// `unit` stands in the way of `mover` (null: a spawn test) stepping on `point`.
bool blocksAt(UnitSprite* unit, UnitSprite* mover, const eng::Vec2& point)
{
    if (unit == mover || !unit->isAlive())
        return false;
    const eng::Rect tile = unit->getGroundRect();
    if (!tile.containsPoint(point))
        return false;
    if (!mover)
        return true;
    // Pets are let through by their tag, whatever team they carry; other units let the hero
    // through only when their team equals his.
    const bool heroPassesHisSide =
        mover->getTag() == USER_TAG && (isPetTag(unit->getTag()) || unit->getTeam() == mover->getTeam());
    // A mover already inside this tile may step on within it, so overlapping units can part
    // instead of holding each other in place. A unit at (64, 64) has a tile from 48 to 80 on both
    // axes.
    return !heroPassesHisSide && !tile.containsPoint(mover->getCoordPosition());
}
} // namespace

UnitSprite* UnitSet::add(int tag, int familyTag, const eng::Vec2& point, UnitTeam team)
{
    eng::Node* world = m_scene ? m_scene->getWorldNode() : nullptr;
    if (!world) {
        eng::Log::error("UnitSet::add: no world node for unit " + std::to_string(tag));
        return nullptr;
    }
    UnitSprite* unit = UnitSprite::create(m_scene);
    if (!unit)
        return nullptr;
    // The position comes first: it sets the depth that addChild reads and the ground rectangle
    // under which the index files the unit.
    unit->placeAt(point);
    unit->setTeam(team);
    unit->setTag(tag);
    unit->setFamilyTag(familyTag);
    world->addChild(unit, unit->getLocalZOrder(), tag);
    m_units.push_back(unit);
    m_occupancy.add(unit);
    return unit;
}

bool UnitSet::remove(int tag, bool animated)
{
    const auto it = std::find_if(m_units.begin(), m_units.end(),
                                 [tag](const UnitSprite* unit) { return unit->getTag() == tag; });
    if (it == m_units.end())
        return false;
    UnitSprite* unit = *it;
    m_units.erase(it);
    // With the dying fade the sprite stays on screen for a while, yet from here on it no longer
    // blocks, is hit or is found by tag.
    m_occupancy.remove(unit);
    unit->removeSelf(animated);
    return true;
}

void UnitSet::removeAll()
{
    // The list is emptied before the first removal, so code reached from removeSelf finds none of
    // the units about to go.
    const std::vector<UnitSprite*> units = std::exchange(m_units, {});
    for (UnitSprite* unit : units) {
        m_occupancy.remove(unit);
        unit->removeSelf(false);
    }
}

UnitSprite* UnitSet::getUnitByTag(int tag) const
{
    const auto it = std::find_if(m_units.begin(), m_units.end(),
                                 [tag](const UnitSprite* unit) { return unit->getTag() == tag; });
    return it == m_units.end() ? nullptr : *it;
}

bool UnitSet::contains(const UnitSprite* unit) const
{
    return std::find(m_units.begin(), m_units.end(), unit) != m_units.end();
}

bool UnitSet::isMovableToPoint(UnitSprite* mover, const std::vector<eng::Vec2>& points) const
{
    for (const eng::Vec2& point : points) {
        for (UnitSprite* unit : m_occupancy.getUnitsNear(point)) {
            if (blocksAt(unit, mover, point))
                return false;
        }
    }
    return true;
}

int UnitSet::onAttack(IAttackable* attacker, const eng::Rect& rect, int& lastHitTag, int& totalDamage,
                      EffectID hitEffect)
{
    int hits = 0;
    // A hit may kill, and the scene may take the dead out of the set at once; walking a copy
    // keeps the next unit in turn, and units gone from the set are skipped unread.
    const std::vector<UnitSprite*> units = m_units;
    for (UnitSprite* unit : units) {
        if (!contains(unit))
            continue;
        bool firstHit = false;
        const int damage = unit->onAttacked(attacker, rect, firstHit);
        if (damage <= 0)
            continue;
        totalDamage += damage;
        lastHitTag = unit->getTag();
        // The flag is raised only when the unit had no attacker noted, so later blows do not alert
        // the family again.
        if (firstHit) {
            for (UnitSprite* kin : m_units) {
                if (kin != unit && kin->getFamilyTag() == unit->getFamilyTag())
                    kin->setAttackedTargetUnitTag(attacker->getUnitTag());
            }
        }
        if (hitEffect != NoEffect) {
            // The effect receives the attacker's own damage, before this unit's weakness and
            // defence change it.
            int attackerDamage = attacker->getDamage();
            CEffectDataManager::addEffect(unit, hitEffect, &attackerDamage);
        }
        ++hits;
    }
    return hits;
}
