/*
 * Restarts an inner action whenever its length has elapsed. step() adds the time to
 * m_roundElapsed, closes the rounds that fit and passes the remainder to the inner action as a
 * fraction.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/StepTiming.h"

namespace eng {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return createRef<RepeatForever>(action); }

bool RepeatForever::init(FiniteTimeAction* action)
{
    if (!action) {
        Log::error("RepeatForever: no action to repeat");
        return false;
    }
    m_inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    m_roundElapsed = 0.0;
    m_inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (getTarget())
        m_inner->stop();
    Action::stop();
}

bool RepeatForever::startNextRound()
{
    m_inner->update(1.0);
    if (!getTarget())
        return false;
    m_inner->stop();
    m_inner->startWithTarget(getTarget());
    return true;
}

void RepeatForever::step(double dt)
{
    const double length = m_inner->getDuration();
    // A zero length must leave here: subtracting it in the loop below would never use up the
    // elapsed time.
    if (length <= 0.0) {
        startNextRound();
        return;
    }
    m_roundElapsed += dt;
    while (hasReached(m_roundElapsed, length)) {
        if (!startNextRound())
            return;
        // Subtracting instead of resetting keeps the excess: 2.5 s into a 1 s action leaves 0.5
        // after two restarts.
        m_roundElapsed -= length;
    }
    m_inner->update(std::clamp(m_roundElapsed / length, 0.0, 1.0));
}

RepeatForever* RepeatForever::clone() const { return createRef<RepeatForever>(m_inner->clone()); }

} // namespace eng
