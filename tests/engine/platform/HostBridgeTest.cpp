/*
 * Exercises a table of host functions looked up by class and method name, and the pause and resume
 * hooks that run the other way. Apart from the shared-instance check, the tests hand a fresh
 * bridge lambdas that write to locals, then look at those locals, the returned flag or the
 * bridge's record of calls. A call is recorded whether or not a function was found for it, so the
 * record's handled flag has to agree with what really ran.
 */
#include "engine/platform/HostBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "support/LogCapture.h"

using eng::HostBridge;

namespace {

constexpr const char* HOST = "org/totembound/HostActivity";

TEST(HostBridgeTest, RegisteredMethodRunsAndTheLatestRegistrationWins)
{
    HostBridge bridge;
    int first = 0;
    int second = 0;
    bridge.registerStaticMethod(HOST, "ShowAdmobCalledByNative", [&] { ++first; });
    EXPECT_TRUE(bridge.callStaticVoidMethod(HOST, "ShowAdmobCalledByNative"));
    bridge.registerStaticMethod(HOST, "ShowAdmobCalledByNative", [&] { ++second; });
    EXPECT_TRUE(bridge.callStaticVoidMethod(HOST, "ShowAdmobCalledByNative"));

    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    const HostBridge::Call call{HOST, "ShowAdmobCalledByNative", true};
    // The record tells the two calls apart in nothing; only the counters show that the second
    // registration replaced the first.
    EXPECT_EQ(bridge.getCalls(), (std::vector<HostBridge::Call>{call, call}));
    bridge.clearCalls();
    EXPECT_TRUE(bridge.getCalls().empty());
}

TEST(HostBridgeTest, MethodTheHostLacksDoesNothingAndReturnsFalse)
{
    HostBridge bridge;
    int shown = 0;
    bridge.registerStaticMethod(HOST, "ShowAdmobCalledByNative", [&] { ++shown; });
    bridge.registerStaticMethod(HOST, "Removed", [&] { ++shown; });
    // Registering an empty function over a real one withdraws the name: the call returns false and
    // `shown` stays 0.
    bridge.registerStaticMethod(HOST, "Removed", {});
    const LogCapture loud(eng::LogLevel::Info);

    const std::pair<const char*, const char*> missing[] = {
        {HOST, "HideAdmobCalledByNative"},
        {"org/other/Activity", "ShowAdmobCalledByNative"},
        {HOST, "Removed"},
    };
    for (const auto& [className, methodName] : missing)
        EXPECT_FALSE(bridge.callStaticVoidMethod(className, methodName)) << methodName;

    EXPECT_EQ(shown, 0);
    EXPECT_EQ(loud.text(), "");
    ASSERT_EQ(bridge.getCalls().size(), std::size(missing));
    // The method name is registered, but under another class, so both names must match.
    EXPECT_EQ(bridge.getCalls()[1],
              (HostBridge::Call{"org/other/Activity", "ShowAdmobCalledByNative", false}));
}

TEST(HostBridgeTest, NotificationsRunTheEntryPointsOnTheHostsThread)
{
    HostBridge bridge;
    bridge.notifyResume(); // before the game has set its entry points: nothing to call

    std::thread::id pausedOn;
    std::thread::id resumedOn;
    bridge.setNativeEntryPoints([&] { pausedOn = std::this_thread::get_id(); },
                                [&] { resumedOn = std::this_thread::get_id(); });
    std::thread::id hostThread;
    std::thread host([&] {
        hostThread = std::this_thread::get_id();
        bridge.notifyPause();
        bridge.notifyResume();
    });
    // Joining first makes the ids safe to read here. An entry point that never ran would leave its
    // id at the default, which matches no running thread.
    host.join();

    EXPECT_EQ(pausedOn, hostThread);
    EXPECT_EQ(resumedOn, hostThread);
}

TEST(HostBridgeTest, EntryPointMayCallBackIntoTheBridge)
{
    HostBridge bridge;
    bool shown = false;
    bridge.registerStaticMethod(HOST, "ShowAdmobCalledByNative", [&] { shown = true; });
    // The pause entry point is empty and must be tolerated. The resume one re-enters the bridge,
    // which would hang if a non-recursive lock were held while it runs.
    bridge.setNativeEntryPoints({}, [&] {
        EXPECT_TRUE(bridge.callStaticVoidMethod(HOST, "ShowAdmobCalledByNative"));
    });
    bridge.notifyResume();
    bridge.notifyPause();
    EXPECT_TRUE(shown);
}

TEST(HostBridgeTest, CallsFromSeveralThreadsAreAllRecorded)
{
    HostBridge bridge;
    std::atomic<int> handled = 0;
    constexpr int THREADS = 4;
    constexpr int CALLS = 200;
    std::vector<std::thread> threads;
    // Even rounds install a handler and odd ones withdraw it, while the other threads keep calling
    // the same name.
    threads.emplace_back([&] {
        for (int i = 0; i < CALLS; ++i)
            bridge.registerStaticMethod(HOST, "Flip", i % 2 ? std::function<void()>{}
                                                            : [&] { ++handled; });
    });
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < CALLS; ++i)
                (void)bridge.callStaticVoidMethod(HOST, "Flip");
        });
    for (auto& thread : threads)
        thread.join();

    const auto calls = bridge.getCalls();
    // 4 threads of 200 calls give 800 entries. How many were handled depends on timing, so that
    // number is compared with the handler's own atomic count.
    ASSERT_EQ(calls.size(), std::size_t{THREADS * CALLS});
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const auto& c) { return c.handled; }),
              handled.load());
}

TEST(HostBridgeTest, SharedInstanceIsOneBridge)
{
    EXPECT_EQ(&HostBridge::getInstance(), &HostBridge::getInstance());
}

} // namespace
