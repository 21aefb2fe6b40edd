// Touch and key delivery: order, claims, swallowing, paused and departed listeners.
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

class EventDispatcherTest : public EngineFixture {
protected:
    EventDispatcher& dispatcher() { return *director().getEventDispatcher(); }

    /// A touch listener on `node` that logs "<phase> <name>" and claims when told to.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows)
    {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // The name is captured by copy because the handlers outlive this call. They write to the
        // fixture's log through `this`.
        listener->onTouchBegan = [this, name, claims](const Touch&) {
            log.push_back("began " + name);
            return claims;
        };
        listener->onTouchMoved = [this, name](const Touch&) { log.push_back("moved " + name); };
        listener->onTouchEnded = [this, name](const Touch&) { log.push_back("ended " + name); };
        listener->onTouchCancelled = [this, name](const Touch&) { log.push_back("cancelled " + name); };
        dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    // Plays one whole touch of three events under the same id, which is what ties the move and the
    // end to the claims made at the beginning.
    void touch(int id = 1)
    {
        dispatcher().dispatchTouchBegan(Touch(id, {10.f, 10.f}));
        dispatcher().dispatchTouchMoved(Touch(id, {12.f, 10.f}, {10.f, 10.f}, {10.f, 10.f}));
        dispatcher().dispatchTouchEnded(Touch(id, {12.f, 10.f}, {12.f, 10.f}, {10.f, 10.f}));
    }
    Log log;
};

TEST_F(EventDispatcherTest, TouchesAreOfferedTopmostDrawnFirst)
{
    // Drawn: behind (child of low at z -1), low, inFront (child of low), high (z 1).
    Node* low = addNode();
    Node* high = Node::create();
    scene->addChild(high, 1);
    Node* behind = Node::create();
    low->addChild(behind, -1);
    Node* inFront = Node::create();
    low->addChild(inFront);
    // Registered in an order that matches the expected log neither forwards nor backwards, so only
    // the drawing order can explain the result. Nobody claims or swallows, so the touch passes
    // down through all four.
    listen(low, "low", false, false);
    listen(behind, "behind", false, false);
    listen(high, "high", false, false);
    listen(inFront, "inFront", false, false);
    high->setVisible(false); // hidden nodes are offered too; the listener decides
    dispatcher().dispatchTouchBegan(Touch(1, {0.f, 0.f}));
    EXPECT_EQ(log, (Log{"began high", "began inFront", "began low", "began behind"}));
}

TEST_F(EventDispatcherTest, ClaimersFollowTheTouchAndASwallowerHidesItFromBelow)
{
    // Swallowing counts only together with a claim: in the last case the top listener swallows but
    // does not claim, and the bottom one is still offered the touch.
    struct Case { const char* what; bool topClaims, topSwallows, bottomClaims; Log expected; };
    const Case cases[] = {
        {"nobody claims", false, false, false, {"began top", "began bottom"}},
        {"top claims and swallows", true, true, true, {"began top", "moved top", "ended top"}},
        {"top claims without swallowing", true, false, true,
         {"began top", "began bottom", "moved top", "moved bottom", "ended top", "ended bottom"}},
        {"only the bottom claims", false, true, true, {"began top", "began bottom", "moved bottom", "ended bottom"}},
    };
    for (const Case& c : cases) {
        // Begins each case with a fresh stage, so the nodes and listeners of the case before do
        // not hear this touch.
        SetUp();
        // The log belongs to this fixture, and SetUp does not empty it.
        log.clear();
        listen(addNode(), "bottom", c.bottomClaims, false);
        // Added later with the same z, so it is drawn above "bottom" and hears the touch first.
        listen(addNode(), "top", c.topClaims, c.topSwallows);
        touch();
        // Uses the id of the touch that has just ended. Its claims are gone, so this move must
        // reach nobody.
        dispatcher().dispatchTouchMoved(Touch(1, {0.f, 0.f}));
        EXPECT_EQ(log, c.expected) << c.what << " (and nothing after the end)";
    }
}

TEST_F(EventDispatcherTest, TouchesAreTrackedByIdAndCancelEndsAClaim)
{
    listen(addNode(), "a", true, true);
    dispatcher().dispatchTouchBegan(Touch(1, {0.f, 0.f}));
    // Touch 2 never began, so no listener has claimed it and the move is dropped, although touch 1
    // is held.
    dispatcher().dispatchTouchMoved(Touch(2, {0.f, 0.f}));
    dispatcher().dispatchTouchCancelled(Touch(1, {0.f, 0.f}));
    // The cancel has already ended the claim, so a late end for the same id is not delivered.
    dispatcher().dispatchTouchEnded(Touch(1, {0.f, 0.f}));
    EXPECT_EQ(log, (Log{"began a", "cancelled a"}));
}

TEST_F(EventDispatcherTest, PausedAndOffStageListenersHearNothing)
{
    Node* paused = addNode();
    listen(paused, "paused", true, false);
    // Pausing a node silences both its touch and its key listener, without removing them.
    paused->pause();
    // The node has no parent to keep it alive, so the test holds it.
    const RefPtr<Node> offStage(Node::create());
    listen(offStage.get(), "offStage", true, false);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode) { log.push_back("key"); };
    dispatcher().addEventListenerWithSceneGraphPriority(keys, paused);
    touch();
    dispatcher().dispatchKeyPressed(KeyCode::Left);
    EXPECT_TRUE(log.empty());
    paused->resume();
    // After the resume the same listeners work again without being added anew. The node off stage
    // stays silent, which shows in its name being absent from the log.
    touch();
    dispatcher().dispatchKeyPressed(KeyCode::Left);
    EXPECT_EQ(log, (Log{"began paused", "moved paused", "ended paused", "key"}));
}

TEST_F(EventDispatcherTest, DirectorPauseDoesNotStopInput)
{
    listen(addNode(), "a", true, true);
    director().pause();
    touch();
    // Began, moved and ended all arrive, although the Director is paused.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(EventDispatcherTest, ListenersGoWithTheirNode)
{
    Node* cleaned = addNode();
    Node* child = Node::create();
    cleaned->addChild(child);
    EventListener* onChild = listen(child, "child", true, false);
    // Keeps the listener object alive after its node is gone, so it can still be asked whether it
    // is registered.
    const RefPtr<EventListener> watch(onChild);
    cleaned->removeFromParent(true);
    EXPECT_FALSE(watch->isRegistered()) << "cleanup reaches the descendants' listeners";

    // A handler that destroys the node of the next listener in line: that one is skipped.
    Node* victim = addNode();
    listen(victim, "victim", true, false);
    // Added after the victim and therefore drawn above it, so its handler runs while the victim is
    // still waiting for its turn.
    Node* killer = addNode();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](const Touch&) {
        log.push_back("began killer");
        scene->removeChild(victim);
        // Without a claim, the touch would go on to the victim if its listener were still there.
        return false;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, killer);
    log.clear();
    touch();
    EXPECT_EQ(log, (Log{"began killer"}));
}

TEST_F(EventDispatcherTest, KeysReachEveryListenerInOrderOfRegistration)
{
    // The captured `name` points to a string literal, so it stays valid after the loop.
    for (const char* name : {"first", "second"}) {
        auto* keys = EventListenerKeyboard::create();
        // Key handlers return nothing, so there is no claim and no swallowing: both listeners hear
        // the key. The one registered first goes first, unlike touches, where the later sibling
        // does.
        keys->onKeyPressed = [this, name](KeyCode key) { log.push_back(std::string(name) + (key == KeyCode::Back ? " back" : " ?")); };
        keys->onKeyReleased = [this, name](KeyCode) { log.push_back(std::string(name) + " up"); };
        dispatcher().addEventListenerWithSceneGraphPriority(keys, addNode());
    }
    // Also shows that a touch listener takes no part in key events, as its name is missing from
    // the first log.
    listen(addNode(), "touch", true, false);
    dispatcher().dispatchKeyPressed(KeyCode::Back);
    dispatcher().dispatchKeyReleased(KeyCode::Back);
    EXPECT_EQ(log, (Log{"first back", "second back", "first up", "second up"}));
    dispatcher().removeEventListenersForType(EventListener::Type::Keyboard);
    log.clear();
    dispatcher().dispatchKeyPressed(KeyCode::Back);
    touch();
    EXPECT_EQ(log, (Log{"began touch", "moved touch", "ended touch"})) << "touch listeners stay";
}

TEST_F(EventDispatcherTest, AListenerRemovedMidTouchGetsNoMore)
{
    EventListener* a = listen(addNode(), "a", true, false);
    listen(addNode(), "b", true, false);
    dispatcher().dispatchTouchBegan(Touch(1, {0.f, 0.f}));
    // Both listeners hold a claim on the touch by now. Removing one must take it out of the claims
    // as well, or the end would still be sent to it.
    dispatcher().removeEventListener(a);
    dispatcher().dispatchTouchEnded(Touch(1, {0.f, 0.f}));
    // "b" comes first because its node was added later and is drawn on top.
    EXPECT_EQ(log, (Log{"began b", "began a", "ended b"}));
}

} // namespace
