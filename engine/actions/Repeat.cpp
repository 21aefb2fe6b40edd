/*
 * Plays one inner action several times under a single timer. update() turns t into elapsed
 * seconds, finishes the rounds that time has passed and feeds the rest to the current round, with
 * m_completed counting the finished ones.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/StepTiming.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return createRef<Repeat>(action, times); }

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        Log::error("Repeat: no action to repeat");
        return false;
    }
    m_inner = action;
    m_times = times;
    setDuration(action->getDuration() * times);
    return true;
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    if (m_times > 0)
        m_inner->startWithTarget(target);
}

void Repeat::stop()
{
    if (m_completed < m_times)
        m_inner->stop();
    // Marks all rounds finished, so a second stop() leaves the inner action alone.
    m_completed = m_times;
    ActionInterval::stop();
}

void Repeat::update(double t)
{
    const double elapsed = t * getDuration();
    const double length = m_inner->getDuration();
    while (m_completed < m_times) {
        // At t = 1 the remaining rounds finish without a time check, so rounding cannot drop one.
        // With length 2, three rounds and t = 0.5, elapsed is 3: round one completes and round two
        // gets 0.5.
        if (t < 1.0 && !hasReached(elapsed, length * (m_completed + 1))) {
            m_inner->update(std::clamp((elapsed - length * m_completed) / length, 0.0, 1.0));
            return;
        }
        m_inner->update(1.0);
        if (!getTarget())
            return; // what the action did stopped this repeat
        m_inner->stop();
        if (++m_completed < m_times)
            m_inner->startWithTarget(getTarget());
    }
}

Repeat* Repeat::clone() const { return createRef<Repeat>(m_inner->clone(), m_times); }

} // namespace eng
