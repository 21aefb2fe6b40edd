// Per-frame updates, interval callbacks and the main-thread queue at the 1/60 s step.
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Scheduler.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class SchedulerTest : public EngineFixture {
protected:
    Scheduler& scheduler() { return *director().getScheduler(); }
    /// Records the step number of each call.
    Scheduler::Callback mark(std::vector<uint64_t>& calls)
    {
        return [&calls](float) { calls.push_back(director().getTotalFrames()); };
    }
};

TEST_F(SchedulerTest, IntervalCallbacksKeepTheirRemainder)
{
    // `repeat` counts the calls after the first, so 2 gives three calls. A delay takes the place
    // of the first interval: 0.5 s with a delay of 1 s fires at steps 60 and 90.
    struct Case { float interval; int repeat; float delay; int stepsRun; std::vector<uint64_t> expected; };
    // A call happens in the first step that reaches its due time. At 0.025 s, or 1.5 steps, the
    // due times 1.5, 3, 4.5, 6 and 7.5 give steps 2, 3, 5, 6 and 8. At 0.01 s, step 2 ends at
    // 0.033 s and so covers both 0.02 and 0.03.
    const Case cases[] = {
        {60.f, Scheduler::REPEAT_FOREVER, 0.f, 10800, {3600, 7200, 10800}},
        // 0.1 s is six steps; 0.025 s alternates two and one so that no time is lost.
        {0.025f, Scheduler::REPEAT_FOREVER, 0.f, 8, {2, 3, 5, 6, 8}},
        {0.5f, 2, 0.f, 200, {30, 60, 90}},
        {0.5f, 1, 1.f, 200, {60, 90}},
        {0.f, 2, 0.f, 10, {1, 2, 3}},
        // Shorter than a step: it catches up, several calls in one step.
        {0.01f, 3, 0.f, 10, {1, 2, 2, 3}},
    };
    for (const Case& c : cases) {
        // Starts each case from frame 0 again; otherwise the recorded step numbers would carry on
        // from the case before.
        SetUp();
        std::vector<uint64_t> calls;
        addNode()->schedule(mark(calls), c.interval, c.repeat, c.delay, "timer");
        steps(c.stepsRun);
        EXPECT_EQ(calls, c.expected) << "interval " << c.interval << " repeat " << c.repeat << " delay " << c.delay;
    }
}

TEST_F(SchedulerTest, ScheduleOnceAndReschedulingTheSameKey)
{
    Node* node = addNode();
    std::vector<uint64_t> once;
    node->scheduleOnce(mark(once), 0.5f, "once");
    EXPECT_TRUE(node->isScheduled("once"));
    steps(100);
    EXPECT_EQ(once, (std::vector<uint64_t>{30}));
    // The key is free again once the single call has been made.
    EXPECT_FALSE(node->isScheduled("once"));

    std::vector<uint64_t> calls;
    node->schedule(mark(calls), 1.f, "beat");
    steps(10);
    // This is frame 110. The old timer would have fired at 160; the new one counts its 30 steps
    // from here, giving 140 and 170.
    node->schedule(mark(calls), 0.5f, "beat"); // replaces, timing restarts
    steps(60);
    EXPECT_EQ(calls, (std::vector<uint64_t>{140, 170}));
}

TEST_F(SchedulerTest, UnschedulingFromInsideACallbackIsSafe)
{
    Node* node = addNode();
    std::vector<std::string> log;
    // The callback goes on using its captures after unscheduling itself, so the scheduler has to
    // keep it alive until it returns.
    node->schedule([&](float) {
        log.push_back("a");
        node->unschedule("a");
        node->unschedule("b");
        node->schedule([&](float) { log.push_back("c"); }, 0.f, "c");
    }, 0.f, "a");
    node->schedule([&](float) { log.push_back("b"); }, 0.f, "b");
    steps(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "c"})) << "b removed before its turn; c starts next step";
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenRegistration)
{
    std::vector<int> order;
    // Only the addresses are used, as keys that tell the updates apart; the values are never read.
    int targets[4];
    scheduler().scheduleUpdate(&targets[0], 0, [&](float) { order.push_back(0); }, false);
    scheduler().scheduleUpdate(&targets[1], -1, [&](float) { order.push_back(1); }, false);
    // Changes the list while it is being run. Target 0 has already had its turn, so its removal
    // shows only in the next step. Target 3 also waits for that step, where its priority of -5,
    // the lowest number, puts it first.
    scheduler().scheduleUpdate(&targets[2], 0, [&](float) {
        order.push_back(2);
        scheduler().unscheduleUpdate(&targets[0]);
        scheduler().scheduleUpdate(&targets[3], -5, [&](float) { order.push_back(3); }, false);
    }, false);
    steps(1);
    EXPECT_EQ(order, (std::vector<int>{1, 0, 2}));
    order.clear();
    steps(1);
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST_F(SchedulerTest, NodeUpdateRunsOnlyWhileOnStage)
{
    struct Counter : Node {
        int updates = 0;
        void update(float dt) override
        {
            EXPECT_FLOAT_EQ(dt, 1.f / 60.f);
            ++updates;
        }
    };
    const RefPtr<Counter> node(createRef<Counter>());
    node->scheduleUpdate();
    steps(5);
    // Scheduling off stage is accepted but stays silent until the node is added to the scene.
    EXPECT_EQ(node->updates, 0);
    scene->addChild(node.get());
    steps(5);
    // Passing false leaves out the cleanup. The count stays at 5 because the node is off stage,
    // and later because it is unscheduled.
    node->removeFromParent(false);
    steps(5);
    EXPECT_EQ(node->updates, 5);
    scene->addChild(node.get());
    node->unscheduleUpdate();
    steps(5);
    EXPECT_EQ(node->updates, 5);
}

TEST_F(SchedulerTest, FunctionsPostedFromAnotherThreadRunAtTheNextStepInOrder)
{
    std::vector<int> ran;
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i)
            scheduler().performFunctionInMainThread([&ran, i] { ran.push_back(i); });
    });
    // Joining first means all three functions are queued, in order, before the test posts its own.
    // They touch `ran` only on this thread, so it needs no lock.
    poster.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs until the step";
    // A function posted while the queue is being run waits for the next step, so one that posts
    // itself again cannot hold up a frame forever.
    scheduler().performFunctionInMainThread([&] {
        ran.push_back(3);
        scheduler().performFunctionInMainThread([&] { ran.push_back(4); });
    });
    steps(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
    steps(1);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
}

} // namespace
