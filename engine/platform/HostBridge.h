#pragma once
#include <functional>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace eng {

/// The game's line to its host: named static calls going out (the host registers the ones it
/// provides) and the host's pause/resume notifications coming in. Safe to use from any thread;
/// registered functions run on the calling thread, outside the bridge's lock.
class HostBridge {
public:
    /// One `callStaticVoidMethod` as it was made.
    struct Call {
        std::string className;
        std::string methodName;
        bool handled = false; ///< a registered function ran

        bool operator==(const Call&) const = default;
    };

    /// The bridge the game and the host share.
    static HostBridge& getInstance();

    /// Provides `className`.`methodName`, replacing an earlier registration; an empty function
    /// removes it.
    void registerStaticMethod(const std::string& className, const std::string& methodName,
                              std::function<void()> method);
    /// Runs the registered function and returns true; without one it does nothing and returns
    /// false, as on a host that lacks the method. Every call is recorded either way.
    [[nodiscard]] bool callStaticVoidMethod(const std::string& className,
                                            const std::string& methodName);
    /// The calls made so far, oldest first.
    [[nodiscard]] std::vector<Call> getCalls() const;
    void clearCalls();

    /// The game's entry points for the host's notifications. They run on the host's thread,
    /// so they must not touch game state: the resume entry point posts to the main thread.
    void setNativeEntryPoints(std::function<void()> onPause, std::function<void()> onResume);
    /// Called by the host from any thread; nothing happens while no entry point is set.
    void notifyPause();
    void notifyResume();

private:
    void callEntryPoint(const std::function<void()> HostBridge::*entryPoint);

    mutable std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, std::function<void()>> m_methods;
    std::vector<Call> m_calls;
    std::function<void()> m_onPause;
    std::function<void()> m_onResume;
};

std::ostream& operator<<(std::ostream& out, const HostBridge::Call& call);

} // namespace eng
