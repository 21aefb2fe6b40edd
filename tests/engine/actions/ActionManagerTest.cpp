// Running, finding, stopping and pausing actions, and what happens to them when nodes come and go.
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Scheduler.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// GoogleTest builds a new fixture for each test, so the count starts at zero. The callbacks
// capture the fixture itself, which outlives the steps that run them.
class ActionManagerTest : public EngineFixture {
protected:
    /// A 0.5 s wait and a callback that counts into `fired`.
    Action* tickAfterHalfSecond(int tag)
    {
        // At 1/60 s a step the wait ends in its 30th step and the callback runs in that same step,
        // which is where the 29, 30 and 60 in the tests come from.
        Action* action = Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { ++fired; }));
        action->setTag(tag);
        return action;
    }
    int fired = 0;
};

TEST_F(ActionManagerTest, ActionsAreFoundAndStoppedByTag)
{
    Node* node = addNode();
    Action* hold = node->runAction(tickAfterHalfSecond(1));
    Action* move = node->runAction(tickAfterHalfSecond(2));
    EXPECT_EQ(node->getActionByTag(1), hold);
    EXPECT_EQ(node->getActionByTag(2), move);
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    node->stopActionByTag(1);
    EXPECT_EQ(node->getActionByTag(1), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Long enough for both actions, so a stopped one that kept running would make the count 2.
    steps(30);
    EXPECT_EQ(fired, 1) << "only the action still running fires";
    EXPECT_EQ(node->getActionByTag(2), nullptr) << "a finished action is gone";
}

TEST_F(ActionManagerTest, StoppingFromInsideACallbackIsSafe)
{
    // A tick callback stops the unit's tick actions (its own sequence among them) and starts
    // the next one.
    Node* node = addNode();
    Action* next = nullptr;
    Action* first = Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                         // The stop must come first: the new action carries the
                                         // same tag, so in the other order the lookup could hit
                                         // either one.
                                         node->stopActionByTag(1);
                                         next = node->runAction(tickAfterHalfSecond(1));
                                     }),
                                     CallFunc::create([&] { fired += 100; }));
    first->setTag(1);
    node->runAction(first);
    // 0.1 s is 6 steps, so this ends in the step whose callback swaps the actions.
    steps(6);
    EXPECT_EQ(node->getActionByTag(1), next);
    // Zero rules out both the trailing callback, which would add 100, and a head start for the new
    // action, which still needs 30 steps of its own.
    EXPECT_EQ(fired, 0) << "the rest of a stopped sequence does not run";
    steps(30);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionManagerTest, RemovalWithCleanupStopsActionsAndSchedulesForGood)
{
    Node* parent = addNode();
    Node* child = Node::create();
    parent->addChild(child);
    child->runAction(tickAfterHalfSecond(7));
    child->schedule([this](float) { ++fired; }, 0.5f, "tick");
    // The scene's hold on the parent ends with the removal, so without this reference the parent
    // and its child would be gone before the checks.
    const RefPtr<Node> keep(parent);
    parent->removeFromParent(true);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u) << "cleanup reaches the descendants";
    EXPECT_FALSE(child->isScheduled("tick"));
    // Back on stage for twice the 0.5 s, anything merely paused would resume and count. The action
    // and the schedule share the counter, so zero covers both.
    scene->addChild(parent);
    steps(60);
    EXPECT_EQ(fired, 0);
}

TEST_F(ActionManagerTest, RemovalWithoutCleanupOnlyPauses)
{
    Node* node = addNode();
    node->runAction(tickAfterHalfSecond(7));
    const RefPtr<Node> keep(node);
    steps(20);
    node->removeFromParent(false);
    // With the 20 steps before, this would make 50, well past the 30 needed, if time still ran for
    // the node off stage.
    steps(30);
    EXPECT_EQ(fired, 0) << "off stage: held still";
    scene->addChild(node);
    steps(9);
    EXPECT_EQ(fired, 0);
    steps(1);
    EXPECT_EQ(fired, 1) << "resumes where it stopped: 20 + 10 steps";
}

TEST_F(ActionManagerTest, ActionsOfANodeOffStageWaitUntilItEnters)
{
    // Stepping drains the autorelease pool, so a node that is not on stage needs a holder of its
    // own to live through the steps.
    const RefPtr<Node> node(Node::create());
    node->runAction(tickAfterHalfSecond(1));
    steps(60);
    EXPECT_EQ(fired, 0);
    scene->addChild(node.get());
    // Stopping one step short shows that the wait counts from entering the stage and that the
    // earlier 60 steps added nothing.
    steps(29);
    EXPECT_EQ(fired, 0);
    steps(1);
    EXPECT_EQ(fired, 1);
}

TEST_F(ActionManagerTest, RemoveSelfRemovesAndReleasesTheNode)
{
    Node* node = addNode();
    const RefPtr<Node> watch(node);
    // RemoveSelf takes no time, so the callback after it would be due in the same step 30; only
    // the cleanup keeps it from running.
    node->runAction(Sequence::create(DelayTime::create(0.5f), RemoveSelf::create(), CallFunc::create([this] { ++fired; })));
    steps(29);
    EXPECT_EQ(node->getParent(), scene);
    steps(1);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(watch->getReferenceCount(), 1u) << "only this test still holds it";
    EXPECT_EQ(fired, 0) << "cleanup stopped the rest of the sequence";
}

TEST_F(ActionManagerTest, RemoveSelfOfTheLastHolderDestroysTheNodeSafely)
{
    // Under ASan this catches any use of the node after the action freed it.
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    // The node goes in step 6. The seventh step checks that the manager carries on without it, and
    // from here on the node pointer must not be used.
    steps(7);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ActionManagerTest, DirectorPauseHoldsActionsAndSchedulesButNotPostedFunctions)
{
    Node* node = addNode();
    node->runAction(tickAfterHalfSecond(1));
    int updates = 0;
    // An interval of 0 asks for a call in each step, which makes the counter a direct measure of
    // steps that were not paused.
    node->schedule([&](float) { ++updates; }, 0.f, "every step");
    steps(10);
    director().pause();
    int posted = 0;
    director().getScheduler()->performFunctionInMainThread([&] { ++posted; });
    // Five times the 20 steps the action still needs, so a pause that leaked time would show.
    steps(100);
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(updates, 10);
    director().resume();
    steps(20);
    EXPECT_EQ(fired, 1) << "10 steps before the pause and 20 after";
    EXPECT_EQ(updates, 30);
}

TEST_F(ActionManagerTest, NodePauseAndResumeHoldOnlyThatNode)
{
    Node* paused = addNode();
    Node* running = addNode();
    paused->runAction(tickAfterHalfSecond(1));
    running->runAction(tickAfterHalfSecond(1));
    paused->pause();
    EXPECT_TRUE(director().getActionManager()->isTargetPaused(paused));
    steps(30);
    EXPECT_EQ(fired, 1);
    paused->resume();
    // The paused action made no progress during the first 30 steps, so it needs the full 30 now.
    steps(30);
    EXPECT_EQ(fired, 2);
}

TEST_F(ActionManagerTest, AnActionAlreadyRunningIsCopiedForASecondNode)
{
    Node* first = addNode();
    Node* second = addNode();
    Action* action = first->runAction(tickAfterHalfSecond(4));
    // An action has one target, so a running one cannot be shared. The caller has to keep the
    // returned pointer, since the one passed in still belongs to the first node. The copy brings
    // its callback along, which is why both count.
    Action* copy = second->runAction(action);
    EXPECT_NE(copy, action);
    EXPECT_EQ(copy->getTarget(), second);
    EXPECT_EQ(copy->getTag(), Action::INVALID_TAG) << "a copy starts untagged";
    steps(30);
    EXPECT_EQ(fired, 2);
}

TEST_F(ActionManagerTest, DestroyedNodeLeavesNoActionBehind)
{
    {
        RefPtr<Node> node(Node::create());
        node->runAction(tickAfterHalfSecond(1));
        scene->addChild(node.get());
        // Without cleanup the action is only paused, so it is the node's destruction that has to
        // discard it.
        node->removeFromParent(false);
    }
    // Node::create left a reference in the pool. Draining it drops the last one, so the node
    // really dies before the next is made.
    AutoreleasePool::getInstance().drain();
    Node* fresh = addNode();
    EXPECT_EQ(fresh->getNumberOfRunningActions(), 0u) << "even if the new node reuses the address";
    steps(60);
    EXPECT_EQ(fired, 0);
}

} // namespace
