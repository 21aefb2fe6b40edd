// Timing of actions at the fixed 1/60 s step: an action of length d ends in the first step whose
// accumulated time reaches d - 1e-9, and composites run as one timer.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class ActionTiming : public EngineFixture {
protected:
    /// Runs `action` on a node on stage; returns the step at which `fired` became true.
    int stepWhenFired(Action* action, const bool& fired)
    {
        addNode()->runAction(action);
        return stepUntil([&] { return fired; });
    }
    /// A Sequence of `delays` followed by a callback recording the step it ran in.
    Action* delaysThenMark(const std::vector<float>& delays, std::vector<uint64_t>& marks)
    {
        std::vector<FiniteTimeAction*> parts;
        for (float d : delays) {
            parts.push_back(DelayTime::create(d));
            parts.push_back(CallFunc::create([&marks] { marks.push_back(director().getTotalFrames()); }));
        }
        return Sequence::create(parts);
    }
    /// Runs waits of `lengths` one after another on `node`, each from the callback of the one
    /// before with that one's overshoot as its head start, like a unit's chain of ticks; `ends`
    /// gets the step each wait ended in.
    void runChain(Node* node, const std::vector<float>& lengths, std::vector<uint64_t>& ends, size_t next = 0,
                  double headStart = 0.0)
    {
        constexpr int CHAIN_TAG = 7;
        auto* ended = CallFunc::create([=, this, &lengths, &ends] {
            ends.push_back(director().getTotalFrames());
            const auto* finished = static_cast<const ActionInterval*>(node->getActionByTag(CHAIN_TAG));
            if (next + 1 < lengths.size())
                runChain(node, lengths, ends, next + 1, finished->getOvershoot());
        });
        Sequence* wait = Sequence::create(DelayTime::create(lengths[next]), ended);
        wait->setTag(CHAIN_TAG);
        wait->setHeadStart(headStart);
        node->runAction(wait);
    }
};

TEST_F(ActionTiming, DelayThenCallbackFiresAtTheBoundaryStep)
{
    struct Case { float seconds; int step; };
    const Case cases[] = {{0.5f, 30}, {1.0f, 60}, {0.1f, 6}, {0.3f, 18}, {0.25f, 15},
                          {0.51f, 31}, {60.f, 3600}, {0.f, 1}};
    for (const Case& c : cases) {
        SetUp();
        bool fired = false;
        const int step = stepWhenFired(Sequence::create(DelayTime::create(c.seconds), CallFunc::create([&] { fired = true; })), fired);
        EXPECT_EQ(step, c.step) << c.seconds << " s";
    }
}

TEST_F(ActionTiming, SequenceCarriesLeftoverTimeLikeOneTimer)
{
    std::vector<uint64_t> marks;
    // Sums of 1/60 land a hair either side of each 0.1 s; the ends must still fall on every 6th step.
    addNode()->runAction(delaysThenMark(std::vector<float>(10, 0.1f), marks));
    steps(61);
    EXPECT_EQ(marks, (std::vector<uint64_t>{6, 12, 18, 24, 30, 36, 42, 48, 54, 60}));

    SetUp();
    marks.clear();
    addNode()->runAction(delaysThenMark(std::vector<float>(5, 0.025f), marks));
    steps(10);
    // 0.025, 0.05, 0.075, 0.1, 0.125 s reached at steps 2 (0.0333), 3, 5, 6, 8.
    EXPECT_EQ(marks, (std::vector<uint64_t>{2, 3, 5, 6, 8}));
}

TEST_F(ActionTiming, InstantActionsRunOnTheFirstStepAfterRunAction)
{
    int calls = 0;
    Node* node = addNode();
    node->runAction(CallFunc::create([&] { ++calls; }));
    EXPECT_EQ(calls, 0) << "runAction itself runs nothing";
    steps(1);
    EXPECT_EQ(calls, 1);
    steps(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, ActionRunFromACallbackStartsInTheNextStep)
{
    // The tick chain of a unit: each wait of 0.5 s re-arms itself from its own callback, so a
    // new round must not be stepped in the step that started it or rounds would drift.
    std::vector<uint64_t> ticks;
    Node* node = addNode();
    std::function<void()> arm = [&] {
        node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] {
            ticks.push_back(director().getTotalFrames());
            if (ticks.size() < 3)
                arm();
        })));
    };
    arm();
    steps(100);
    EXPECT_EQ(ticks, (std::vector<uint64_t>{30, 60, 90}));
}

TEST_F(ActionTiming, AChainThatPassesOnEachOvershootKeepsItsRate)
{
    // 100 waits end on the step their summed length reaches, each a whole number of steps either
    // side of its own length. One shorter than a step still takes a step, and the debt of those
    // must not cut the half-second wait after them short.
    struct Case { float seconds; uint64_t shortest, longest, hundredthEnd; };
    const Case cases[] = {{0.5f, 30, 30, 3000}, {0.22f, 13, 14, 1320}, {0.17f, 10, 11, 1020},
                          {0.1f, 6, 6, 600},    {0.05f, 3, 3, 300},    {0.01f, 1, 1, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s");
        SetUp();
        std::vector<float> lengths(100, c.seconds);
        lengths.push_back(0.5f);
        std::vector<uint64_t> ends;
        runChain(addNode(), lengths, ends);
        steps(int(c.hundredthEnd) + 31);
        ASSERT_EQ(ends.size(), lengths.size());
        EXPECT_EQ(ends[99], c.hundredthEnd);
        EXPECT_EQ(ends[100] - ends[99], 30u);
        std::vector<uint64_t> spans = {ends[0]};
        for (size_t i = 1; i < 100; ++i)
            spans.push_back(ends[i] - ends[i - 1]);
        EXPECT_EQ(*std::min_element(spans.begin(), spans.end()), c.shortest);
        EXPECT_EQ(*std::max_element(spans.begin(), spans.end()), c.longest);
    }
}

TEST_F(ActionTiming, RepeatAndRepeatForeverKeepTheBeat)
{
    std::vector<uint64_t> marks;
    auto mark = [&] { marks.push_back(director().getTotalFrames()); };
    addNode()->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create(mark)), 3));
    steps(40);
    EXPECT_EQ(marks, (std::vector<uint64_t>{6, 12, 18}));

    SetUp();
    marks.clear();
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create(mark))));
    steps(61);
    EXPECT_EQ(marks, (std::vector<uint64_t>{15, 30, 45, 60}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    SetUp();
    marks.clear();
    addNode()->runAction(RepeatForever::create(CallFunc::create(mark)));
    steps(3);
    EXPECT_EQ(marks, (std::vector<uint64_t>{1, 2, 3})) << "a zero-length round runs once per step";
}

TEST_F(ActionTiming, SpawnEndsWithItsLongestPart)
{
    std::vector<std::string> log;
    Node* node = addNode();
    node->runAction(Spawn::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("short@" + std::to_string(director().getTotalFrames())); })),
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { log.push_back("long@" + std::to_string(director().getTotalFrames())); }))));
    steps(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"short@6", "long@30"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTiming, MoveReachesItsEndExactlyOnTheLastStep)
{
    Node* node = addNode();
    node->runAction(MoveBy::create(0.5f, {60.f, -30.f}));
    steps(15);
    EXPECT_NEAR(node->getPositionX(), 30.f, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -15.f, 1e-3);
    steps(15);
    EXPECT_EQ(node->getPosition(), Vec2(60.f, -30.f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

} // namespace
