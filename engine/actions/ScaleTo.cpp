/*
 * Scales a node to given x and y factors, each axis blended linearly on its own from the value
 * read in startWithTarget().
 */
#include "engine/actions/ScaleTo.h"

#include "engine/core/StepTiming.h"
#include "engine/scene/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float seconds, float scale) { return create(seconds, scale, scale); }

ScaleTo* ScaleTo::create(float seconds, float scaleX, float scaleY)
{
    return createRef<ScaleTo>(secondsFromFloat(seconds), scaleX, scaleY);
}

bool ScaleTo::init(double seconds, float scaleX, float scaleY)
{
    setDuration(seconds);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(double t)
{
    Node* target = getTarget();
    if (!target)
        return;
    // Going from scale 1 to 3, progress 0.25 gives 1 + 2 * 0.25 = 1.5.
    const auto progress = static_cast<float>(t);
    target->setScaleX(m_startX + (m_endX - m_startX) * progress);
    target->setScaleY(m_startY + (m_endY - m_startY) * progress);
}

// The copy carries only the duration and end scales; its start is read when it runs.
ScaleTo* ScaleTo::clone() const { return createRef<ScaleTo>(getDuration(), m_endX, m_endY); }

} // namespace eng
