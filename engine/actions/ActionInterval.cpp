/*
 * Adds up step time and hands it to update() as progress from 0 to 1.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/core/StepTiming.h"

namespace eng {

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0.0;
    m_firstStep = true;
}

void ActionInterval::step(double dt)
{
    m_elapsed += dt;
    m_firstStep = false;
    // A finished action gets exactly 1, which also keeps a zero duration out of the division.
    update(isDone() ? 1.0 : std::clamp(m_elapsed / getDuration(), 0.0, 1.0));
}

bool ActionInterval::isDone() const
{
    return !m_firstStep && hasReached(m_elapsed, getDuration());
}

} // namespace eng
