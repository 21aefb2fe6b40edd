/*
 * Runs per-frame callbacks by priority, then keyed timers, and keeps a queue of functions posted
 * for the main thread. While update() walks m_updates and m_timers, neither list changes size: new
 * entries go to the added lists and unscheduled ones are only flagged. mergeAdditions() then drops
 * the flagged ones and moves the new ones in, so these first run in the next step. Only the posted
 * queue is behind the mutex.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/StepTiming.h"

namespace eng {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// --- per-frame updates -----------------------------------------------------------------------

void Scheduler::scheduleUpdate(const void* target, int priority, Callback callback, bool paused)
{
    // A removed entry does not count, so a target can unschedule and schedule again within one
    // step. If a live one exists, the new priority and callback are ignored.
    const auto scheduled = [target](const UpdateEntry& e) { return e.target == target && !e.removed; };
    if (std::any_of(m_updates.begin(), m_updates.end(), scheduled) ||
        std::any_of(m_addedUpdates.begin(), m_addedUpdates.end(), scheduled))
        return;
    UpdateEntry entry{target, priority, std::move(callback), paused, false};
    if (m_updating)
        m_addedUpdates.push_back(std::move(entry));
    else
        insertUpdate(std::move(entry));
}

void Scheduler::insertUpdate(UpdateEntry entry)
{
    // upper_bound places the entry after those of equal priority, so they run in the order added:
    // a 5 put into 0, 5, 9 lands before the 9.
    const auto at = std::upper_bound(m_updates.begin(), m_updates.end(), entry.priority,
                                     [](int priority, const UpdateEntry& e) { return priority < e.priority; });
    m_updates.insert(at, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target)
{
    for (auto* list : {&m_updates, &m_addedUpdates}) {
        for (UpdateEntry& entry : *list) {
            // The flag works even mid-step: update() skips an entry it has not reached yet.
            if (entry.target == target)
                entry.removed = true;
        }
    }
    if (!m_updating)
        mergeAdditions();
}

// --- keyed interval callbacks ----------------------------------------------------------------

const Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key) const
{
    for (const auto* list : {&m_timers, &m_addedTimers}) {
        for (const Timer& timer : *list) {
            if (timer.target == target && !timer.removed && timer.key == key)
                return &timer;
        }
    }
    return nullptr;
}

// The pointer leads into a vector, so it holds only until a list grows or is merged.
Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key)
{
    return const_cast<Timer*>(std::as_const(*this).findTimer(target, key));
}

void Scheduler::schedule(const void* target, const std::string& key, Callback callback, float interval,
                         int repeat, float delay, bool paused)
{
    // Returns before the lookup, so a timer already under this key stays as it was.
    if (!callback) {
        Log::warning("Scheduler::schedule: empty callback for key '" + key + "' ignored");
        return;
    }
    Timer fresh;
    fresh.target = target;
    fresh.key = key;
    fresh.callback = std::move(callback);
    fresh.interval = std::max(0.0, secondsFromFloat(interval));
    fresh.delay = std::max(0.0, secondsFromFloat(delay));
    fresh.repeat = repeat < 0 ? REPEAT_FOREVER : repeat;
    fresh.waitingForDelay = delay > 0.f;
    fresh.paused = paused;
    // Replaced in place: the timer keeps its turn in the list but starts its delay, interval and
    // count afresh, and no list grows, so this works mid-step too.
    if (Timer* existing = findTimer(target, key)) {
        *existing = std::move(fresh);
    } else if (m_updating) {
        m_addedTimers.push_back(std::move(fresh));
    } else {
        m_timers.push_back(std::move(fresh));
    }
}

void Scheduler::unschedule(const void* target, const std::string& key)
{
    if (Timer* timer = findTimer(target, key))
        timer->removed = true;
    if (!m_updating)
        mergeAdditions();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const
{
    return findTimer(target, key) != nullptr;
}

// Adds dt and makes every call that has come due, so one step can give several: dt = 0.1 with an
// interval of 0.04 calls twice and carries 0.02 over.
void Scheduler::runTimer(size_t index, double dt)
{
    if (m_timers[index].removed || m_timers[index].paused)
        return;
    bool calledThisStep = false;
    m_timers[index].elapsed += dt;
    for (;;) {
        // Re-read each round: the callback may replace or remove the timer.
        Timer& timer = m_timers[index];
        if (timer.removed || timer.paused)
            return;
        const double due = timer.waitingForDelay ? timer.delay : timer.interval;
        // A due time of zero means one call per step; calledThisStep is what ends the loop then.
        if (due > 0.0 ? !hasReached(timer.elapsed, due) : calledThisStep)
            return;
        // Subtracting keeps the surplus, so late calls do not add up to a drift.
        timer.elapsed = due > 0.0 ? timer.elapsed - due : 0.0;
        timer.waitingForDelay = false;
        calledThisStep = true;
        // repeat counts the calls after the first: with repeat = 2, calls goes 0, 1, 2 and the
        // third call is the last.
        const bool last = timer.repeat != REPEAT_FOREVER && timer.calls >= timer.repeat;
        ++timer.calls;
        // Flagged before the call, so the callback can schedule the same key again and get a new
        // timer.
        if (last)
            timer.removed = true;
        // A copy, because the callback may replace this timer and with it the function being run.
        const Callback callback = timer.callback;
        callback(static_cast<float>(due > 0.0 ? due : dt));
    }
}

// --- all of a target -------------------------------------------------------------------------

void Scheduler::unscheduleAllForTarget(const void* target)
{
    unscheduleUpdate(target);
    for (auto* list : {&m_timers, &m_addedTimers}) {
        for (Timer& timer : *list) {
            if (timer.target == target)
                timer.removed = true;
        }
    }
    if (!m_updating)
        mergeAdditions();
}

void Scheduler::unscheduleAll()
{
    for (auto* list : {&m_updates, &m_addedUpdates})
        for (UpdateEntry& entry : *list)
            entry.removed = true;
    for (auto* list : {&m_timers, &m_addedTimers})
        for (Timer& timer : *list)
            timer.removed = true;
    if (!m_updating)
        mergeAdditions();
    // Functions that runFunctionsPostedToMainThread has already taken out of the queue still run.
    const std::lock_guard lock(m_postedMutex);
    m_posted.clear();
}

void Scheduler::pauseTarget(const void* target)
{
    // Marks only entries that exist now; what is scheduled later goes by its own paused argument.
    for (auto* list : {&m_updates, &m_addedUpdates})
        for (UpdateEntry& entry : *list)
            entry.paused = entry.paused || entry.target == target;
    for (auto* list : {&m_timers, &m_addedTimers})
        for (Timer& timer : *list)
            timer.paused = timer.paused || timer.target == target;
}

void Scheduler::resumeTarget(const void* target)
{
    for (auto* list : {&m_updates, &m_addedUpdates})
        for (UpdateEntry& entry : *list)
            entry.paused = entry.paused && entry.target != target;
    for (auto* list : {&m_timers, &m_addedTimers})
        for (Timer& timer : *list)
            timer.paused = timer.paused && timer.target != target;
}

// --- main-thread queue -----------------------------------------------------------------------

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    const std::lock_guard lock(m_postedMutex);
    m_posted.push_back(std::move(function));
}

void Scheduler::runFunctionsPostedToMainThread()
{
    std::vector<std::function<void()>> due;
    {
        const std::lock_guard lock(m_postedMutex);
        // Swapped out under the lock and run without it, so a function may post more without
        // deadlock; those wait for the next call.
        due.swap(m_posted);
    }
    for (const auto& function : due) {
        if (function)
            function();
    }
}

// --- the step --------------------------------------------------------------------------------

void Scheduler::update(double dt)
{
    m_updating = true;
    for (size_t i = 0; i < m_updates.size(); ++i) {
        if (m_updates[i].removed || m_updates[i].paused)
            continue;
        const Callback callback = m_updates[i].callback;
        callback(static_cast<float>(dt));
    }
    // Timers come after the updates, so an update callback can still stop or replace a timer for
    // this step.
    for (size_t i = 0; i < m_timers.size(); ++i)
        runTimer(i, dt);
    m_updating = false;
    mergeAdditions();
}

void Scheduler::mergeAdditions()
{
    std::erase_if(m_updates, [](const UpdateEntry& e) { return e.removed; });
    std::erase_if(m_timers, [](const Timer& t) { return t.removed; });
    for (UpdateEntry& entry : m_addedUpdates) {
        // An entry scheduled and unscheduled within one step is dropped here without having run.
        if (!entry.removed)
            insertUpdate(std::move(entry));
    }
    m_addedUpdates.clear();
    for (Timer& timer : m_addedTimers) {
        if (!timer.removed)
            m_timers.push_back(std::move(timer));
    }
    m_addedTimers.clear();
}

} // namespace eng
