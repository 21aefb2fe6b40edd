/*
 * Moves a node to a fixed point by blending from the position captured in startWithTarget() to the
 * end given to init().
 */
#include "engine/actions/MoveTo.h"

#include "engine/core/StepTiming.h"
#include "engine/scene/Node.h"

namespace eng {

MoveTo* MoveTo::create(float seconds, const Vec2& position) { return createRef<MoveTo>(secondsFromFloat(seconds), position); }

bool MoveTo::init(double seconds, const Vec2& position)
{
    setDuration(seconds);
    m_end = position;
    return true;
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Taken here and not in init(), so the path begins wherever the target is when the action
    // starts.
    m_start = target->getPosition();
}

void MoveTo::update(double t)
{
    if (Node* target = getTarget())
        target->setPosition(m_start + (m_end - m_start) * static_cast<float>(t));
}

MoveTo* MoveTo::clone() const { return createRef<MoveTo>(getDuration(), m_end); }

} // namespace eng
