/*
 * Runs actions in parallel from a common start. update() converts t to elapsed seconds so that
 * each action progresses by its own length, and m_finished marks those already completed and
 * stopped, which update() and stop() then pass over.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/core/StepTiming.h"

namespace eng {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createRef<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    double longest = 0.0;
    for (FiniteTimeAction* action : actions) {
        if (!action)
            continue;
        longest = std::max(longest, action->getDuration());
        m_actions.emplace_back(action);
    }
    setDuration(longest);
    return true;
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_finished.assign(m_actions.size(), false);
    for (const auto& action : m_actions)
        action->startWithTarget(target);
}

void Spawn::stop()
{
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (!m_finished[i])
            m_actions[i]->stop();
    }
    m_finished.assign(m_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(double t)
{
    const double elapsed = t * getDuration();
    for (size_t i = 0; i < m_actions.size(); ++i) {
        if (m_finished[i])
            continue;
        FiniteTimeAction* action = m_actions[i].get();
        const double length = action->getDuration();
        // With lengths 1 and 4 and t = 0.5, elapsed is 2: the first action completes and the
        // second gets 0.5.
        if (t < 1.0 && !hasReached(elapsed, length)) {
            action->update(std::clamp(elapsed / length, 0.0, 1.0));
            continue;
        }
        action->update(1.0);
        if (!getTarget())
            return; // what the action did stopped this spawn
        action->stop();
        // Set only after update(1.0), so if the action's own effect stops the spawn, stop() still
        // reaches this action too.
        m_finished[i] = true;
    }
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : m_actions)
        copies.push_back(action->clone());
    return create(copies);
}

} // namespace eng
