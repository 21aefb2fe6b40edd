// What the timed actions do to their node along the way and at the end.
#include <functional>
#include <optional>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Blink.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

/// Keeps the texture rectangles an animation sets, like a sprite would.
class Framed : public Node {
public:
    // Keeps the latest rectangle for reading back and also the whole series, so a test can count
    // how often the frame was set.
    void setTextureRectForAnimation(const Rect& rect) override
    {
        current = rect;
        shown.push_back(rect);
    }
    [[nodiscard]] std::optional<Rect> getTextureRectForAnimation() const override { return current; }
    // Differs from the frames played in the tests, so a restored rectangle can be told from a
    // shown one.
    Rect current{0, 0, 1, 1};
    std::vector<Rect> shown;
};

using IntervalActionTest = EngineFixture;

TEST_F(IntervalActionTest, EaseOutMovesFastFirst)
{
    Node* node = addNode();
    node->runAction(EaseOut::create(MoveTo::create(1.f, {100.f, 0.f}), 2.f));
    // With rate 2 the eased time is the square root: 0.25 gives 0.5, so x is 50 where an even move
    // would be at 25.
    steps(15); // t = 0.25, eased to 0.5
    EXPECT_NEAR(node->getPositionX(), 50.f, 1e-3);
    steps(45);
    EXPECT_EQ(node->getPosition(), Vec2(100.f, 0.f));
}

TEST_F(IntervalActionTest, FadesAndScalesPassThroughTheMiddleToTheirEnd)
{
    // Factories: a step drains the pool, so actions are made when their case runs.
    struct Case { const char* what; std::function<Action*()> make; uint8_t midOpacity, endOpacity; float midScale, endScale; };
    // Midpoints lie halfway from the node's current value: 55 to 0 gives 27.5, rounded to 28, 55
    // to 255 gives 155, 55 to 155 gives 105, and scale 1 to 2 gives 1.5. Fades therefore start
    // from the opacity found, not from 0 or 255.
    const Case cases[] = {
        {"fade out from 55", [] { return FadeOut::create(0.5f); }, 28, 0, 1.f, 1.f},
        {"fade in from 55", [] { return FadeIn::create(0.5f); }, 155, 255, 1.f, 1.f},
        {"fade to 155", [] { return FadeTo::create(0.5f, 155); }, 105, 155, 1.f, 1.f},
        {"scale to 2", [] { return ScaleTo::create(0.5f, 2.f); }, 55, 55, 1.5f, 2.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Node* node = addNode();
        node->setOpacity(55);
        node->runAction(c.make());
        // 15 steps are half of the 0.5 s, the next 15 the rest.
        steps(15);
        EXPECT_EQ(node->getOpacity(), c.midOpacity);
        // Y is read here and X at the end, so between them both axes are covered.
        EXPECT_FLOAT_EQ(node->getScaleY(), c.midScale);
        steps(15);
        EXPECT_EQ(node->getOpacity(), c.endOpacity);
        EXPECT_FLOAT_EQ(node->getScaleX(), c.endScale);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(IntervalActionTest, BlinkHidesForTheFirstHalfOfEachBlinkAndRestoresVisibility)
{
    Node* node = addNode();
    node->runAction(Blink::create(1.f, 2));
    std::vector<bool> visible;
    for (int step : {6, 18, 36, 48}) {
        // Runs up to one step past the listed number, to frames 7, 19, 37 and 49. A blink lasts 30
        // steps, hidden for the first 15, so these fall in the hidden and the shown half of each
        // blink in turn, clear of the edges.
        steps(step - static_cast<int>(director().getTotalFrames()) + 1);
        visible.push_back(node->isVisible());
    }
    EXPECT_EQ(visible, (std::vector<bool>{false, true, false, true}));
    // Reaches frame 61, just past the end at 60.
    steps(12);
    EXPECT_TRUE(node->isVisible());

    node->runAction(Blink::create(1.f, 2))->setTag(9);
    steps(6);
    // Makes sure the stop below really happens in a hidden half; otherwise the last check would
    // prove nothing.
    ASSERT_FALSE(node->isVisible());
    node->stopActionByTag(9);
    EXPECT_TRUE(node->isVisible()) << "stopping mid-blink shows the node again";
}

TEST_F(IntervalActionTest, AnimateShowsEachFrameForItsDelayAndCanRestore)
{
    const std::vector<Rect> frames{{0, 0, 32, 32}, {32, 0, 32, 32}, {64, 0, 32, 32}};
    struct Case { bool restore; Rect last; };
    for (const Case& c : {Case{false, frames[2]}, Case{true, Rect(0, 0, 1, 1)}}) {
        // GoogleTest calls SetUp once per test, so the second case has to ask for its own fresh
        // stage.
        SetUp();
        Framed* node = createRef<Framed>();
        // The scene has to take hold of the node before the first step, which drains the pool.
        scene->addChild(node);
        node->runAction(Animate::create(Animation::create(frames, 0.1f, c.restore)));
        std::vector<size_t> shownAfter;
        for (int i = 0; i < 18; ++i) {
            steps(1);
            shownAfter.push_back(node->shown.size());
        }
        // Frame 0 on the first step, frame 1 at 0.1 s (step 6), frame 2 at 0.2 s (step 12).
        EXPECT_EQ(shownAfter[0], 1u);
        // Index i holds the count after step i + 1, so index 4 is step 5, the last with frame 0,
        // and index 5 is step 6.
        EXPECT_EQ(shownAfter[4], 1u);
        EXPECT_EQ(shownAfter[5], 2u);
        EXPECT_EQ(shownAfter[11], 3u);
        // All 18 steps, 0.3 s, are over by now: without restore the last frame stays, with it the
        // rectangle from before the animation returns.
        EXPECT_EQ(node->current, c.last);
    }
}

TEST_F(IntervalActionTest, AnimateLoopsForeverWithoutDrift)
{
    Framed* node = createRef<Framed>();
    scene->addChild(node);
    const std::vector<Rect> frames{{0, 0, 8, 8}, {8, 0, 8, 8}};
    node->runAction(RepeatForever::create(Animate::create(Animation::create(frames, 0.25f))));
    // If each round started one step late, 600 steps would hold just 19 rounds of 31 and the count
    // would be 39.
    steps(60 * 10);
    // Two frames a round, a round every 30 steps, plus the first frame of the round starting at step 600.
    EXPECT_EQ(node->shown.size(), 41u);
    EXPECT_EQ(node->current, frames[0]);
}

TEST_F(IntervalActionTest, ShowAndHideInASequence)
{
    Node* node = addNode();
    node->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create()));
    // Hide takes no time, so the wait already uses this first step and ends after five more, at
    // step 6.
    steps(1);
    EXPECT_FALSE(node->isVisible());
    steps(5);
    EXPECT_TRUE(node->isVisible());
}

// Each line breaks one argument: no frames, no delay, no blinks, no inner action, no rate. The
// result is null, so callers must check it before use.
TEST_F(IntervalActionTest, BadArgumentsFailCreation)
{
    EXPECT_EQ(Animation::create({}, 0.1f), nullptr);
    EXPECT_EQ(Animation::create({Rect(0, 0, 1, 1)}, 0.f), nullptr);
    EXPECT_EQ(Blink::create(1.f, 0), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2.f), nullptr);
    EXPECT_EQ(EaseOut::create(MoveTo::create(1.f, {}), 0.f), nullptr);
}

} // namespace
