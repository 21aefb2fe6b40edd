// The Director's step order, scene switching and reset.
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Scheduler.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

using Log = std::vector<std::string>;

/// A scene that writes its life on stage and its updates into a log.
class LoggingScene : public Scene {
public:
    // The log is kept by pointer, so it has to outlive the scene, whose exit still writes to it.
    static LoggingScene* create(Log* log, std::string name)
    {
        LoggingScene* scene = createRef<LoggingScene>();
        scene->m_log = log;
        scene->m_name = std::move(name);
        return scene;
    }
    // The line is written before the base class runs, so whatever the base call sets off is logged
    // after it. The next two overrides do the same.
    void onEnter() override { write("enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { write("entered"); Scene::onEnterTransitionDidFinish(); }
    void onExit() override { write("exit"); Scene::onExit(); }
    void update(float) override { write("update"); }
    void write(const std::string& what) { m_log->push_back(m_name + " " + what); }

private:
    Log* m_log = nullptr;
    std::string m_name;
};

// Only beginFrame leaves a mark, so a frame adds one "render" however much is drawn in it.
class LoggingRenderer : public Renderer {
public:
    explicit LoggingRenderer(Log& log) : m_log(log) {}
    void beginFrame() override { m_log.push_back("render"); }
    void drawTexture(const Texture2D&, const Rect&, const Size&, const AffineTransform&, const Color4B&, bool, bool) override {}
    void drawSolidRect(const Size&, const AffineTransform&, const Color4B&) override {}
    void endFrame() override {}

private:
    Log& m_log;
};

/// Writes into the log when the pool finally releases it.
class Farewell : public Ref {
public:
    explicit Farewell(Log& log) : m_log(log) {}
    ~Farewell() override { m_log.push_back("drained"); }

private:
    Log& m_log;
};

class DirectorTest : public EngineFixture {
protected:
    /// Outlives the scenes, which still write into it when TearDown resets the Director.
    Log log;
};

TEST_F(DirectorTest, OneStepRunsItsPartsInOrder)
{
    LoggingRenderer renderer(log);
    director().setRenderer(&renderer);
    LoggingScene* first = LoggingScene::create(&log, "first");
    director().replaceScene(first);
    // A scene switch waits for a step, so this one puts `first` on stage before the step that is
    // measured.
    steps(1);
    // The update and the timer are registered before the action and the posted function, the
    // reverse of how the two pairs are expected to run. The result therefore cannot come from the
    // order of registration.
    first->scheduleUpdate();
    first->schedule([&](float) { log.push_back("timer"); }, 0.f, "timer");
    first->runAction(CallFunc::create([&] {
        log.push_back("action");
        // Asked for early in the step, yet the old scene still gets its update and timer. The
        // switch comes after them and before rendering, so the new scene is the one drawn in this
        // frame.
        director().replaceScene(LoggingScene::create(&log, "second"));
    }));
    director().getScheduler()->performFunctionInMainThread([&] { log.push_back("posted"); });
    (new Farewell(log))->autorelease();
    // Drops the lines written while `first` was entering.
    log.clear();
    steps(1);
    EXPECT_EQ(log, (Log{"posted", "action", "first update", "timer", "first exit", "second enter", "second entered",
                        "render", "drained"}));
}

TEST_F(DirectorTest, ANewSceneStartsItsActionsWhenItEnters)
{
    // Held by a RefPtr because the scene is still compared and asked for its actions after the
    // Director has let it go.
    const RefPtr<LoggingScene> logo(LoggingScene::create(&log, "logo"));
    director().replaceScene(logo.get());
    int fired = 0;
    logo->runAction(Sequence::create(DelayTime::create(1.f), CallFunc::create([&] {
        auto* game = LoggingScene::create(&log, "game");
        // Built while the logo still runs: held until it enters at the end of this step.
        game->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++fired; })));
        director().replaceScene(game);
    })));
    steps(1); // the logo enters; its actions start with the next step
    // One second at 1/60 s a step is 60 steps. The scene made by the callback is running by the
    // end of that same step.
    EXPECT_EQ(stepUntil([&] { return director().getRunningScene() != logo.get(); }), 60);
    // No "update" lines appear, since neither scene calls scheduleUpdate.
    EXPECT_EQ(log, (Log{"logo enter", "logo entered", "logo exit", "game enter", "game entered"}));
    EXPECT_EQ(logo->getNumberOfRunningActions(), 0u);
    // The 0.5 s delay takes its full 30 steps from the moment the game scene enters.
    EXPECT_EQ(stepUntil([&] { return fired > 0; }), 30);
}

TEST_F(DirectorTest, ResetStartsFromScratch)
{
    // Size, pause and end are all moved off their defaults first, so the checks after the reset
    // can tell a real reset from values that never changed.
    director().setDesignResolutionSize(800.f, 600.f);
    director().pause();
    director().end();
    director().getScheduler()->performFunctionInMainThread([&] { log.push_back("posted"); });
    (new Farewell(log))->autorelease();
    steps(3);
    // Forgets what the steps wrote, so the log shows only what the reset itself causes.
    log.clear();
    (new Farewell(log))->autorelease();
    Director::reset();
    // The reset empties the autorelease pool, and no posted function runs during it.
    EXPECT_EQ(log, (Log{"drained"}));
    EXPECT_EQ(director().getRunningScene(), nullptr);
    EXPECT_EQ(director().getWinSize(), Size(640.f, 360.f));
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(director().isEnded());
    EXPECT_EQ(director().getTotalFrames(), 0u);
}

TEST_F(DirectorTest, BadSettingsAreRefusedAndTheOldOnesKept)
{
    // A zero width is enough to refuse the whole size, although the height is valid.
    director().setDesignResolutionSize(0.f, 360.f);
    director().setAnimationInterval(-1.0);
    EXPECT_EQ(director().getWinSize(), Size(640.f, 360.f));
    EXPECT_DOUBLE_EQ(director().getAnimationInterval(), 1.0 / 60.0);
    // A new scene takes the design size as its content size, so it must show the kept value too.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(640.f, 360.f));
}

} // namespace
