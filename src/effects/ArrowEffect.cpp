/*
 * Flies a damaging effect tile by tile. create gives it heading, team and damage; after that
 * onTick checks for a wall and strikes, and scheduleNextTick glides one tile before tickCallback
 * starts the next round. m_direction steers the glide, the strike rectangle and the rotation
 * together.
 */
#include "effects/ArrowEffect.h"

#include "effects/EffectRules.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Sequence.h"
#include "scene/ICallToScene.h"

ArrowEffect* ArrowEffect::create(const TEffectData* data, int ownerTag, Direction direction, UnitTeam team, int damage)
{
    ArrowEffect* arrow = createWithRow<ArrowEffect>(data, ownerTag);
    if (!arrow)
        return nullptr;
    arrow->setDirection(direction);
    arrow->setTeam(team);
    arrow->setDamage(damage);
    return arrow;
}

void ArrowEffect::setDirection(Direction direction)
{
    m_direction = direction;
    setRotation(rotationTowards(direction));
}

eng::Rect ArrowEffect::getAttackRect(Direction /*ignored*/)
{
    // The position is a tile's centre, and the extra 32 pixels lie behind the arrow: flying west
    // at x 100 it covers 85 to 147, so the tile just left is still struck.
    const eng::Vec2& at = getPosition();
    switch (m_direction) {
    case West: return {at.x - 15.f, at.y - 15.f, 62.f, 30.f};
    case East: return {at.x - 47.f, at.y - 15.f, 62.f, 30.f};
    case South: return {at.x - 15.f, at.y - 15.f, 30.f, 62.f};
    case North: return {at.x - 15.f, at.y - 47.f, 30.f, 62.f};
    default: return squareOfTiles(at, 1);
    }
}

void ArrowEffect::onTick()
{
    ICallToScene* scene = getScene();
    if (!scene)
        return;
    // The wall test comes before the strike, so an arrow that has entered a wall ends without
    // hitting.
    if (!scene->isMovableToPoint_OnlyWallCheck(nullptr, getPosition(), Ground1x1)) {
        endEffect();
        return;
    }
    // Only the first hit of a piercing arrow adds to the combo.
    if (scene->onAttack(this, hitSparkOf(getAttribute()), !m_hasHit) <= 0)
        return;
    m_hasHit = true;
    if (!m_piercing)
        endEffect();
}

void ArrowEffect::scheduleNextTick()
{
    runAction(eng::Sequence::create(
        eng::MoveBy::create(m_data->interval, getNextDeltaPositionByDirection(m_direction)),
        eng::CallFunc::create([this] { tickCallback(); })));
}
