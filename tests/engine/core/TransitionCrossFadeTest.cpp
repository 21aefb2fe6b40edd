// The cross-fade from one scene to the next: timing, drawing and input while it runs.
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/core/TransitionCrossFade.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

/// A full-screen solid rectangle whose red channel names it.
class Backdrop : public Node {
public:
    static Backdrop* create(uint8_t id)
    {
        Backdrop* backdrop = createRef<Backdrop>();
        backdrop->m_id = id;
        return backdrop;
    }
    // The id goes into red and the opacity handed down the tree into alpha, so a recorded draw
    // tells which scene it came from and how far that scene had faded.
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override
    {
        renderer.drawSolidRect({640.f, 360.f}, transform, {m_id, 0, 0, opacity});
    }

private:
    uint8_t m_id = 0;
};

class TransitionTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        director().setRenderer(&renderer);
        scene->addChild(Backdrop::create(1));
        incoming = Scene::create();
        incoming->addChild(Backdrop::create(2));
        // Given to a scene that is not yet on stage, so its 0.5 s must not start to run down
        // during the fade.
        incoming->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this] { ++incomingFired; })));
    }
    /// (id, alpha) of each draw of the last frame.
    std::vector<std::pair<int, int>> drawn() const
    {
        // Reads the renderer's last frame, so a step has to run first. The pairs keep the order of
        // drawing, which puts the scene underneath first.
        std::vector<std::pair<int, int>> out;
        for (const auto& d : renderer.getLastFrame().draws)
            out.emplace_back(d.color.r, d.color.a);
        return out;
    }
    // The Director keeps this address from SetUp on. As a member of the fixture it lasts until
    // TearDown is over.
    HeadlessRenderer renderer;
    Scene* incoming = nullptr;
    int incomingFired = 0;
};

TEST_F(TransitionTest, TheIncomingSceneEntersAfterTheFadeAndOnlyThenStartsItsActions)
{
    // The switch drops the Director's hold on the old scene; the RefPtr keeps it alive so it can
    // still be asked whether it runs.
    const RefPtr<Scene> outgoing(scene);
    director().replaceScene(TransitionCrossFade::create(0.5f, incoming));
    steps(1); // the switch to the transition
    EXPECT_FALSE(outgoing->isRunning()) << "the old scene leaves when the fade starts";
    EXPECT_FALSE(incoming->isRunning());
    // A fade of 0.5 s takes 30 steps, not counting the step that switched to the transition.
    const int entered = stepUntil([&] { return director().getRunningScene() == incoming; });
    EXPECT_EQ(entered, 30);
    EXPECT_TRUE(incoming->isRunning());
    EXPECT_EQ(incomingFired, 0);
    EXPECT_EQ(stepUntil([&] { return incomingFired > 0; }), 30) << "its 0.5 s wait starts on entering";
}

TEST_F(TransitionTest, BothScenesAreDrawnCrossFading)
{
    director().replaceScene(TransitionCrossFade::create(0.5f, incoming));
    steps(1);
    // At the start of the fade the incoming scene has alpha 0 and is not drawn at all.
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{1, 255}}));
    steps(15);
    // Halfway, 127.5 is split into 127 and 128, so the two alphas still add up to 255.
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{1, 127}, {2, 128}}));
    steps(15);
    // In the last step the incoming scene is opaque and the old one is no longer drawn.
    EXPECT_EQ(drawn(), (std::vector<std::pair<int, int>>{{2, 255}}));
}

TEST_F(TransitionTest, InputDuringTheFadeReachesNeitherScene)
{
    int heard = 0;
    // Both scenes get the same pair of listeners on their backdrops, so the count alone shows how
    // many of the four heard something.
    for (Scene* s : {scene, incoming}) {
        auto* touch = EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [&](const Touch&) { ++heard; return true; };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, s->getChildren().front());
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [&](KeyCode) { ++heard; };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, s->getChildren().front());
    }
    // Keeps the old scene alive, so its silence at the end comes from its listeners being removed
    // and not from its being destroyed.
    const RefPtr<Scene> outgoing(scene);
    director().replaceScene(TransitionCrossFade::create(0.5f, incoming));
    // One step for the switch and nine of fading, so the input below arrives while the transition
    // is the running scene.
    steps(10);
    director().getEventDispatcher()->dispatchTouchBegan(Touch(1, {320.f, 180.f}));
    director().getEventDispatcher()->dispatchKeyPressed(KeyCode::A);
    EXPECT_EQ(heard, 0);
    steps(21); // the switch and 30 steps of fading
    // A new touch id, because touch 1 began during the fade and was never ended.
    director().getEventDispatcher()->dispatchTouchBegan(Touch(2, {320.f, 180.f}));
    director().getEventDispatcher()->dispatchKeyPressed(KeyCode::A);
    EXPECT_EQ(heard, 1 + 1) << "the incoming scene hears once it runs; the old one was cleaned up";
}

} // namespace
