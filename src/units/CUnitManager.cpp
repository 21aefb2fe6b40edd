/*
 * Splits the units over two sets and answers questions about the whole map by asking both. New
 * units pass through RepointPositionToEmpty before a set creates them, and the tag decides later
 * which set a removal goes to. Attacks run through both sets with a shared last-hit tag and damage
 * total, which then feed the pets' targets and the attacker's HP absorption. init must run first,
 * since placing a unit asks the scene for free ground.
 */
#include "units/CUnitManager.h"

#include "core/GameRandom.h"
#include "effects/IAttackable.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

void CUnitManager::init(ICallToScene* scene)
{
    m_scene = scene;
    m_autoUnits.init(scene);
    m_fixedUnits.init(scene);
    // The eight neighbours clockwise from north, then the ring two tiles out.
    m_relocationOffsets = {
        {0, 32},    {32, 32},   {32, 0},    {32, -32},  {0, -32},   {-32, -32}, {-32, 0},  {-32, 32},
        {-32, 64},  {0, 64},    {32, 64},   {64, 64},   {64, 32},   {64, 0},    {64, -32}, {64, -64},
        {32, -64},  {0, -64},   {-32, -64}, {-64, -64}, {-64, -32}, {-64, 0},   {-64, 32}, {-64, 64},
    };
}

UnitSprite* CUnitManager::addUnit_fixed(int tag, int familyTag, eng::Vec2 point, UnitTeam team, GroundType ground)
{
    // `point` is a local copy that is moved in place. The result is not needed: if every candidate
    // is taken, the unit still goes on the original point.
    RepointPositionToEmpty(point, ground);
    return m_fixedUnits.add(tag, familyTag, point, team);
}

UnitSprite* CUnitManager::addUnit_autoRemovable(eng::Vec2 point, UnitTeam team, GroundType ground)
{
    // The set appends new units, so the front one is the oldest.
    if (m_autoUnits.getUnitCount() >= MAX_AUTO_REMOVABLE_UNITS)
        m_autoUnits.remove(m_autoUnits.getAllUnits().front()->getTag(), true);
    RepointPositionToEmpty(point, ground);
    return m_autoUnits.add(m_nextAutoTag++, m_familyCounter, point, team);
}

void CUnitManager::removeUnit(int tag)
{
    UnitSet& set = tag < FIRST_AUTO_REMOVABLE_TAG ? m_fixedUnits : m_autoUnits;
    set.remove(tag, true);
}

void CUnitManager::removeByTagAllAtFixedUnits(int tag)
{
    // Each call removes one unit, so the empty loop runs until none with the tag is left.
    while (m_fixedUnits.remove(tag, false)) {
    }
}

UnitSprite* CUnitManager::getUnitByTag(int tag) const
{
    if (UnitSprite* unit = m_fixedUnits.getUnitByTag(tag))
        return unit;
    return m_autoUnits.getUnitByTag(tag);
}

std::vector<UnitSprite*> CUnitManager::getAllUnits() const
{
    std::vector<UnitSprite*> units = m_autoUnits.getAllUnits();
    const std::vector<UnitSprite*>& fixed = m_fixedUnits.getAllUnits();
    units.insert(units.end(), fixed.begin(), fixed.end());
    return units;
}

bool CUnitManager::isMovableToPoint(UnitSprite* mover, const std::vector<eng::Vec2>& points) const
{
    return m_autoUnits.isMovableToPoint(mover, points) && m_fixedUnits.isMovableToPoint(mover, points);
}

bool CUnitManager::RepointPositionToEmpty(eng::Vec2& point, GroundType ground)
{
    // A null mover makes this a spawn test, in which no unit is exempt from blocking.
    if (m_scene->isMovableToPoint(nullptr, point, ground))
        return true;
    // A random start among the first five spreads a crowd around the point; the list is not
    // wrapped, so the later offsets are tried by every start.
    const double r = drawGameRandom();
    // A draw of 0.5 starts at offset 3 and tries 3 to 23, never 0 to 2. Draws from 0.8 up start at
    // 0 and try all 24.
    const size_t start = r < 0.2 ? 1 : r < 0.4 ? 2 : r < 0.6 ? 3 : r < 0.8 ? 4 : 0;
    for (size_t i = start; i < m_relocationOffsets.size(); ++i) {
        const eng::Vec2 candidate = point + m_relocationOffsets[i];
        if (m_scene->isMovableToPoint(nullptr, candidate, ground)) {
            point = candidate;
            return true;
        }
    }
    return false;
}

UnitSprite* CUnitManager::getEnemyUnitInGroundRect(UnitTeam team, const eng::Rect& rect, UnitSprite* only) const
{
    for (const UnitSet* set : {&m_autoUnits, &m_fixedUnits}) {
        const std::vector<UnitSprite*>& units = set->getAllUnits();
        // Walks backwards because the newest unit is at the end of the list.
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            UnitSprite* unit = *it;
            if (unit->isAlive() && unit->isEnemy(team) && unit->getGroundRect().intersectsRect(rect) &&
                (!only || unit == only))
                return unit;
        }
    }
    return nullptr;
}

int CUnitManager::onAttack(IAttackable* attacker, EffectID hitEffect)
{
    if (!attacker)
        return 0;
    // Read once, so both sets are tested against the same rectangle.
    const eng::Rect rect = attacker->getAttackRect(NoDirection);
    int lastHitTag = NO_UNIT_TAG;
    int totalDamage = 0;
    const int hits = m_autoUnits.onAttack(attacker, rect, lastHitTag, totalDamage, hitEffect) +
                     m_fixedUnits.onAttack(attacker, rect, lastHitTag, totalDamage, hitEffect);

    if (hits > 0 && lastHitTag != NO_UNIT_TAG && ::isUserTag(attacker->getUnitTag())) {
        for (const int petTag : {PET1_TAG, PET2_TAG}) {
            UnitSprite* pet = m_fixedUnits.getUnitByTag(petTag);
            // A pet that already has a target keeps it.
            if (pet && pet->getAttackedTargetUnitTag() == NO_UNIT_TAG)
                pet->setAttackedTargetUnitTag(lastHitTag);
        }
    }
    if (attacker->isHpAbsorbable() && totalDamage > 0) {
        // The attacker is looked up again by tag, because absorbing needs the unit itself and it
        // may no longer be in either set.
        if (UnitSprite* self = getUnitByTag(attacker->getUnitTag()))
            self->onAbsorbHp(totalDamage);
    }
    return hits;
}

bool CUnitManager::isExistMobInRemovableMobs(MobID mob) const
{
    for (const UnitSprite* unit : m_autoUnits.getAllUnits()) {
        // Units without monster data are passed over.
        if (unit->isAlive() && unit->getMobData() && unit->getMobData()->mobID == mob)
            return true;
    }
    return false;
}
