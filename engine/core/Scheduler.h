#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

/// Per-frame updates and keyed interval callbacks, grouped by an opaque target (a node).
/// Targets are not owned; a node unschedules everything of its own when destroyed. Anything
/// may be scheduled or unscheduled from inside a callback: what is added during a step first
/// runs in the next one, what is removed never runs again.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr int REPEAT_FOREVER = -1;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// `callback(dt)` every step; lower priorities first, equal ones in order of scheduling.
    /// A target has at most one update; scheduling it again is ignored.
    void scheduleUpdate(const void* target, int priority, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);
    /// `callback` every `interval` seconds (0: every step) after a first wait of `delay`, then
    /// `repeat` more times (REPEAT_FOREVER: until unscheduled). Time left over when a call is
    /// due is kept, so a 60 s interval fires at exactly every 3600th step. The callback gets
    /// the interval (the step's dt when the interval is 0, the delay for the first call after
    /// a delay). The same target and key again replaces the callback and its timing.
    void schedule(const void* target, const std::string& key, Callback callback, float interval, int repeat,
                  float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    [[nodiscard]] bool isScheduled(const void* target, const std::string& key) const;
    /// The update and every keyed callback of the target.
    void unscheduleAllForTarget(const void* target);
    /// Everything, posted functions included.
    void unscheduleAll();
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    /// Thread-safe: queues `function` for the start of the next step, in posting order.
    void performFunctionInMainThread(std::function<void()> function);
    /// Runs what was posted before this call (functions they post wait for the next step).
    void runFunctionsPostedToMainThread();

    /// Runs the updates, then the interval callbacks.
    void update(double dt);

private:
    struct UpdateEntry {
        const void* target = nullptr;
        int priority = 0;
        Callback callback;
        bool paused = false;
        bool removed = false;
    };
    struct Timer {
        const void* target = nullptr;
        std::string key;
        Callback callback;
        double interval = 0.0;
        double delay = 0.0;
        int repeat = 0;
        int calls = 0;
        double elapsed = 0.0;
        bool waitingForDelay = false;
        bool paused = false;
        bool removed = false;
    };

    void insertUpdate(UpdateEntry entry);
    [[nodiscard]] const Timer* findTimer(const void* target, const std::string& key) const;
    [[nodiscard]] Timer* findTimer(const void* target, const std::string& key);
    void runTimer(size_t index, double dt);
    void mergeAdditions();

    std::vector<UpdateEntry> m_updates;
    std::vector<Timer> m_timers;
    /// What was scheduled while a step ran; merged when it ends.
    std::vector<UpdateEntry> m_addedUpdates;
    std::vector<Timer> m_addedTimers;
    bool m_updating = false;

    std::mutex m_postedMutex;
    std::vector<std::function<void()>> m_posted;
};

} // namespace eng
