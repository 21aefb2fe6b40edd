/*
 * Carries named calls from the game to functions the host registered, and pause and resume
 * notifications from the host back to the game. One mutex guards the method map, the call record
 * and both entry points. It is held only while they are read or changed: a function is copied out
 * under the lock and run after its release, so it may use the bridge again without deadlocking on
 * the non-recursive mutex.
 */
#include "engine/platform/HostBridge.h"

#include "engine/base/Log.h"

namespace eng {

HostBridge& HostBridge::getInstance()
{
    static HostBridge bridge;
    return bridge;
}

// Removing or replacing a function does not stop a call that has already copied it; that copy may
// still run after this returns.
void HostBridge::registerStaticMethod(const std::string& className, const std::string& methodName,
                                      std::function<void()> method)
{
    std::lock_guard lock(m_mutex);
    if (method)
        m_methods.insert_or_assign({className, methodName}, std::move(method));
    else
        m_methods.erase({className, methodName});
}

bool HostBridge::callStaticVoidMethod(const std::string& className, const std::string& methodName)
{
    std::function<void()> method;
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_methods.find({className, methodName}); it != m_methods.end())
            method = it->second;
        // Recorded before the function runs, so calls it makes in turn come later in the record.
        m_calls.push_back({className, methodName, static_cast<bool>(method)});
    }
    if (!method) {
        Log::debug("host bridge: the host has no " + className + "." + methodName + "; ignored");
        return false;
    }
    method();
    return true;
}

std::vector<HostBridge::Call> HostBridge::getCalls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void HostBridge::clearCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void HostBridge::setNativeEntryPoints(std::function<void()> onPause,
                                      std::function<void()> onResume)
{
    std::lock_guard lock(m_mutex);
    m_onPause = std::move(onPause);
    m_onResume = std::move(onResume);
}

void HostBridge::notifyPause() { callEntryPoint(&HostBridge::m_onPause); }
void HostBridge::notifyResume() { callEntryPoint(&HostBridge::m_onResume); }

// A copy is called so that the entry point may itself use the bridge.
void HostBridge::callEntryPoint(const std::function<void()> HostBridge::*entryPoint)
{
    std::function<void()> function;
    {
        std::lock_guard lock(m_mutex);
        function = this->*entryPoint;
    }
    if (function)
        function();
}

std::ostream& operator<<(std::ostream& out, const HostBridge::Call& call)
{
    return out << call.className << "." << call.methodName
               << (call.handled ? " (handled)" : " (not provided)");
}

} // namespace eng
