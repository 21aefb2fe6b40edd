/*
 * Runs actions in order on one timeline. init() stores each action with its cumulative end time,
 * and update() walks on from m_current, starting, finishing and stopping actions until it meets
 * one still in progress.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/StepTiming.h"

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Sequence>(actions); }

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    double end = 0.0;
    for (size_t i = 0; i < actions.size(); ++i) {
        if (!actions[i]) {
            if (i + 1 < actions.size())
                Log::warning("Sequence: a null action in the middle was skipped");
            continue;
        }
        end += actions[i]->getDuration();
        m_actions.emplace_back(actions[i]);
        m_ends.push_back(end);
    }
    setDuration(end);
    return true;
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_current = 0;
    m_currentStarted = false;
}

void Sequence::stop()
{
    // The flag is set only while m_current is a valid index, so this lookup stays in range even
    // after the last action has finished.
    if (m_currentStarted)
        m_actions[m_current]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(double t)
{
    const double elapsed = t * getDuration();
    while (m_current < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_current].get();
        // Started only when its turn comes, so it sees the target as the earlier actions left it.
        if (!m_currentStarted) {
            action->startWithTarget(getTarget());
            m_currentStarted = true;
        }
        const double end = m_ends[m_current];
        const double length = action->getDuration();
        if (t < 1.0 && !hasReached(elapsed, end)) {
            // With lengths 1 and 2 and elapsed 2, the second action gets (2 - (3 - 2)) / 2 = 0.5.
            action->update(length > 0.0 ? std::clamp((elapsed - (end - length)) / length, 0.0, 1.0) : 1.0);
            return;
        }
        action->update(1.0);
        if (!getTarget())
            return; // what the action did stopped this sequence
        action->stop();
        m_currentStarted = false;
        ++m_current;
    }
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : m_actions)
        copies.push_back(action->clone());
    return create(copies);
}

} // namespace eng
