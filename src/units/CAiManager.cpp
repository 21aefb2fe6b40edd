/*
 * Picks one action for a unit from its AI type and leaves it as the unit's next command. The
 * attack, skill and chase steps return true once they have queued something, so the first success
 * ends the decision and a failure falls through to wandering or following. What a unit remembers
 * between decisions, its attacker's tag and the wander and skill counters, is kept in its TAiData,
 * so one manager can serve many units. The scene must be set by init first, as target, wall and
 * path queries depend on it.
 */
#include "units/CAiManager.h"

#include <array>
#include <string>

#include "core/GameRandom.h"
#include "effects/CEffectDataManager.h"
#include "engine/base/Log.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
constexpr float TILE = 32.f;
/// The order in which a unit looks around for an enemy in reach.
constexpr std::array<Direction, 4> ATTACK_SEARCH_ORDER = {West, East, South, North};

// The command itself carries 0, so the direction is passed on only through the unit's facing.
void face(UnitSprite* unit, Direction direction, Command command)
{
    unit->setDirection(direction);
    unit->setNextCommandData(TCommandData(command, 0));
}

/// The way straight away from `enemy`, along x when they stand in different columns.
Direction awayFrom(const eng::Vec2& own, const eng::Vec2& enemy)
{
    // With the unit at x 64 and the enemy at x 128 this gives West; y is compared only when the x
    // values are equal.
    if (own.x != enemy.x)
        return enemy.x > own.x ? West : East;
    return enemy.y > own.y ? South : North;
}
} // namespace

void CAiManager::init(ICallToScene* scene)
{
    m_scene = scene;
    m_aStar.init(scene);
}

void CAiManager::run(UnitSprite* unit)
{
    if (!unit || !unit->isAlive())
        return;
    if (!m_scene) {
        eng::Log::error("CAiManager: run before init; unit " + std::to_string(unit->getTag()) +
                        " left as it is");
        return;
    }
    TAiData* ai = unit->getAiData();
    switch (unit->getAiType()) {
    case AiAggressive:
        if (!goAttack(unit, ai, true))
            wander(unit, ai);
        break;
    case AiFollow:
        if (checkDistance(unit))
            goFollow(unit);
        break;
    case AiPet:
        // The leash is tested first, so a pet that was just pulled back neither attacks nor
        // follows in the same decision.
        if (checkDistance(unit) && !goAttack(unit, ai, true))
            goFollow(unit);
        break;
    case AiDefensive:
        if (!goAttack(unit, ai, false))
            wander(unit, ai);
        break;
    case AiWander: wander(unit, ai); break;
    case AiNone:
    case AiByMobData: break;
    }
}

void CAiManager::wander(UnitSprite* unit, TAiData* ai)
{
    // Calls 1 to 19 hold and the 20th resets the counter and steps. Decisions spent fighting don't
    // reach this line, so they don't advance the count.
    if (++ai->wanderCounter <= WANDER_HOLD_DECISIONS) {
        unit->setNextCommandData(TCommandData(Hold, 0));
        return;
    }
    ai->wanderCounter = 0;
    // Scaling by 3.99 keeps the index at 3 or below even for a draw of 1.0.
    face(unit, static_cast<Direction>(static_cast<int>(drawGameRandom() * 3.99)), Move);
}

bool CAiManager::checkDistance(UnitSprite* unit)
{
    UnitSprite* hero = m_scene->getUserUnit();
    // Without a hero there is nothing to stray from, so this counts as near and the caller carries
    // on.
    if (!hero || unit->getCoordPosition().distance(hero->getCoordPosition()) <= LEASH_DISTANCE)
        return true;
    unit->clearAtkedUnitTag();
    // A fresh hold tick, without a decision; a step under way ends where the unit lands.
    m_scene->commandToUnit(unit, TCommandData(Hold, 0), false);
    eng::Vec2 behindHero = hero->getCoordPosition() - getNextDeltaPositionByDirection(hero->getDirection());
    m_scene->setUnitPositionAtEmpty(unit, behindHero);
    CEffectDataManager::addEffect(unit, Teleport, nullptr);
    return false;
}

void CAiManager::goFollow(UnitSprite* unit)
{
    UnitSprite* hero = m_scene->getUserUnit();
    if (!hero)
        return;
    if (unit->getCoordPosition().distance(hero->getCoordPosition()) <= FOLLOW_DISTANCE) {
        unit->setNextCommandData(TCommandData(Hold, 0));
        return;
    }
    const Direction step = m_aStar.getNextDir(unit, hero);
    // When no step is found nothing is queued, and the unit's next command stays as it was.
    if (step != NoDirection)
        face(unit, step, Move);
}

bool CAiManager::goAttack(UnitSprite* unit, TAiData* ai, bool aggressive)
{
    UnitSprite* target = validateAttacker(unit, ai);
    // Leaving here, before the skills, means an unprovoked defensive unit doesn't advance its
    // skill counters.
    if (!aggressive && !target)
        return false;
    // The sub skill's counter moves only when the main skill was not queued, because the second
    // call is then skipped.
    if (useMainSkill(unit, ai) || useSubSkill(unit, ai))
        return true;
    if (attackInReach(unit))
        return true;
    return chase(unit, ai, target);
}

UnitSprite* CAiManager::validateAttacker(UnitSprite* unit, TAiData* ai)
{
    if (ai->attackerTag == 0)
        return nullptr;
    // The attacker is looked up by tag at each decision, so no pointer to a unit that may since be
    // gone is kept.
    UnitSprite* attacker = m_scene->getUnitByTag(ai->attackerTag);
    if (attacker && attacker->isAlive() && attacker->isEnemy(unit->getTeam()))
        return attacker;
    ai->attackerTag = 0;
    return nullptr;
}

bool CAiManager::attackInReach(UnitSprite* unit)
{
    const bool ranged = unit->isAttackTypeLong();
    for (const Direction direction : ATTACK_SEARCH_ORDER) {
        const eng::Rect reach = unit->getAttackRect(direction);
        UnitSprite* enemy = m_scene->getEnemyUnitInGroundRect(unit->getTeam(), reach, nullptr);
        // A ranged unit whose line is blocked goes on to the next direction instead of giving up.
        if (!enemy || (ranged && !isLineClear(unit, enemy)))
            continue;
        if (ranged && rollGameRandom(BACK_OFF_PROBABILITY))
            face(unit, awayFrom(unit->getCoordPosition(), enemy->getCoordPosition()), Move);
        else
            face(unit, direction, Attack);
        return true;
    }
    return false;
}

bool CAiManager::isLineClear(UnitSprite* unit, UnitSprite* enemy)
{
    const eng::Vec2& from = unit->getCoordPosition();
    const eng::Vec2 away = from - enemy->getCoordPosition();
    const float distance = away.length();
    if (distance <= TILE)
        return true;
    const int tiles = static_cast<int>(distance / TILE);
    const eng::Vec2 step = away.x != 0.f ? eng::Vec2(away.x > 0.f ? -TILE : TILE, 0.f)
                                         : eng::Vec2(0.f, away.y > 0.f ? -TILE : TILE);
    // An enemy 128 pixels away gives 4 tiles, so offsets 32, 64 and 96 are tested and the enemy's
    // own tile is not.
    for (int i = 1; i < tiles; ++i) {
        const eng::Vec2 tile = from + step * static_cast<float>(i);
        if (!m_scene->isMovableToPoint_OnlyWallCheck(unit, tile, unit->getGroundType()))
            return false;
    }
    return true;
}

bool CAiManager::chase(UnitSprite* unit, TAiData* ai, UnitSprite* target)
{
    eng::Rect view = unit->getViewRect();
    if (target) {
        // A unit that was hit keeps after its attacker well beyond its usual view.
        const eng::Size size = view.size;
        view = eng::Rect(view.origin.x - size.width, view.origin.y - size.height, size.width * 4.f,
                         size.height * 4.f);
    }
    UnitSprite* enemy = m_scene->getEnemyUnitInGroundRect(unit->getTeam(), view, target);
    if (!enemy) {
        // Forgetting an attacker that is out of view lets a defensive unit return to wandering.
        ai->attackerTag = 0;
        return false;
    }
    const Direction step = m_aStar.getNextDir(unit, enemy);
    // The attacker stays remembered here, so the chase is tried again at the next decision.
    if (step == NoDirection)
        return false;
    face(unit, step, Move);
    return true;
}

bool CAiManager::useMainSkill(UnitSprite* unit, TAiData* ai)
{
    return useSkill(unit, unit->getMobMainSkillData(), ai->mainSkillCounter);
}

bool CAiManager::useSubSkill(UnitSprite* unit, TAiData* ai)
{
    return useSkill(unit, unit->getMobSubSkillData(), ai->subSkillCounter);
}

bool CAiManager::useSkill(UnitSprite* unit, const TMobSkillData& skill, int& counter)
{
    if (skill.effect == NoEffect || skill.everyNTurns <= 0)
        return false;
    // With everyNTurns at 3, two calls only count and the third goes on to the roll.
    if (++counter < skill.everyNTurns)
        return false;
    // The reset comes before the roll and the later checks, so a failed attempt also uses up the
    // turn and the full count starts again.
    counter = 0;
    if (!rollGameRandom(skill.probability))
        return false;
    const TEffectData* effect = CEffectDataManager::getEffectData(skill.effect);
    if (!effect || effect->effectType != EffectTypeNormal)
        return false;
    if (skill.effect == Summon) {
        const TMobData* mob = unit->getMobData();
        if (!mob || !m_scene->isSummonableCount(mob->level, unit->getTag()))
            return false;
    }
    Direction turnTo = NoDirection;
    // The effect's area decides whether an enemy can be hit, and turnTo receives the direction to
    // face for it.
    if (!CEffectDataManager::existEnemyInEffectRect(skill.effect, unit, turnTo))
        return false;
    unit->setDirection(turnTo);
    unit->setNextCommandData(TCommandData(Skill, skill.effect));
    return true;
}
