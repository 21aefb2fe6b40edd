#include "engine/actions/ActionInterval.h"

#include <algorithm>

#include "engine/core/StepTiming.h"

namespace eng {

namespace {
/// Short of a step by more than the margin, so an action of whole steps still takes all of them.
constexpr double kMaxHeadStart = kStepSeconds - 2.0 * kTimeEpsilon;
} // namespace

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = m_headStart;
    m_headStart = 0.0;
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

double ActionInterval::getOvershoot() const
{
    return isDone() ? std::max(m_elapsed - getDuration(), 0.0) : 0.0;
}

void ActionInterval::setHeadStart(double seconds) { m_headStart = std::clamp(seconds, 0.0, kMaxHeadStart); }

} // namespace eng
