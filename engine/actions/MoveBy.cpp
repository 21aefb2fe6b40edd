/*
 * Shifts a node by an offset: startWithTarget() records its position, and update() places it at
 * that start plus the fraction t of the offset.
 */
#include "engine/actions/MoveBy.h"

#include "engine/core/StepTiming.h"
#include "engine/scene/Node.h"

namespace eng {

MoveBy* MoveBy::create(float seconds, const Vec2& delta) { return createRef<MoveBy>(secondsFromFloat(seconds), delta); }

bool MoveBy::init(double seconds, const Vec2& delta)
{
    setDuration(seconds);
    m_delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveBy::update(double t)
{
    // Sets an absolute position, so changes made to it elsewhere during the move are overwritten.
    if (Node* target = getTarget())
        target->setPosition(m_start + m_delta * static_cast<float>(t));
}

MoveBy* MoveBy::clone() const { return createRef<MoveBy>(getDuration(), m_delta); }

} // namespace eng
