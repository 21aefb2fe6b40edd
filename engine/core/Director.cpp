/*
 * Drives the frame and the life cycle of scenes. step() runs the managers, switches scenes if one
 * is waiting, draws and then drains the pool. runWithScene enters the first scene at once, while
 * later ones wait in m_nextScene. Both scenes are held by RefPtr, so they outlive the drain.
 */
#include "engine/core/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/backend/Renderer.h"
#include "engine/base/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/StepTiming.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {
constexpr Size kDefaultWinSize{640.f, 360.f};
constexpr uint8_t kOpaque = 255;
} // namespace

Director* Director::getInstance()
{
    // Never destroyed: nodes that outlive main still reach the managers from their destructors.
    static Director* const instance = new Director();
    return instance;
}

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_eventDispatcher(std::make_unique<EventDispatcher>())
{
    restoreDefaults();
}

// Defined here, where the manager types are complete, as unique_ptr needs in order to delete them.
Director::~Director() = default;

void Director::restoreDefaults()
{
    m_renderer = nullptr;
    m_winSize = kDefaultWinSize;
    m_animationInterval = kStepSeconds;
    m_displayStats = false;
    m_animating = true;
    m_paused = false;
    m_ended = false;
    m_totalFrames = 0;
}

void Director::reset()
{
    Director& d = *getInstance();
    d.m_nextScene.reset();
    if (d.m_runningScene) {
        // Taken out first, so getRunningScene() is null during onExit; the local reference keeps
        // the scene alive through cleanup.
        const RefPtr<Scene> scene = std::move(d.m_runningScene);
        scene->onExit();
        scene->cleanup();
    }
    d.m_actionManager->removeAllActions();
    d.m_scheduler->unscheduleAll();
    d.m_eventDispatcher->removeAllEventListeners();
    d.m_eventDispatcher->setInputObserver({});
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    // A destructor run by drain() may autorelease more objects, which only the next round
    // releases.
    while (pool.size() > 0)
        pool.drain();
    d.restoreDefaults();
}

void Director::setDesignResolutionSize(float width, float height)
{
    // Written as a negation so that NaN, which is not greater than 0, is refused too.
    if (!(width > 0.f && height > 0.f)) {
        Log::error("Director: design resolution must be positive; keeping " +
                   std::to_string(m_winSize.width) + "x" + std::to_string(m_winSize.height));
        return;
    }
    m_winSize = {width, height};
}

void Director::setAnimationInterval(double seconds)
{
    if (!(seconds > 0.0)) {
        Log::error("Director: animation interval must be positive");
        return;
    }
    m_animationInterval = seconds;
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        Log::error("Director::runWithScene: no scene");
        return;
    }
    if (m_runningScene) {
        replaceScene(scene);
        return;
    }
    // Set before onEnter, so a scene change asked for there is queued instead of nested.
    m_runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        Log::error("Director::replaceScene: no scene");
        return;
    }
    m_nextScene = scene;
}

void Director::switchToNextScene()
{
    // Both members move before any callback: m_nextScene is then empty, so a replaceScene() made
    // in a callback is kept for the next step. The old scene stays referenced until this function
    // returns.
    const RefPtr<Scene> outgoing = std::move(m_runningScene);
    m_runningScene = std::move(m_nextScene);
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
    }
    m_runningScene->onEnter();
    m_runningScene->onEnterTransitionDidFinish();
}

void Director::step()
{
    ++m_totalFrames;
    m_scheduler->runFunctionsPostedToMainThread();
    if (!m_paused) {
        m_actionManager->update(kStepSeconds);
        m_scheduler->update(kStepSeconds);
    }
    // Runs outside the update loops, and before drawing so that the new scene shows in this frame.
    if (m_nextScene)
        switchToNextScene();
    render();
    // Last, so that objects autoreleased during the step live through drawing.
    AutoreleasePool::getInstance().drain();
}

void Director::render()
{
    if (!m_renderer)
        return;
    m_renderer->beginFrame();
    if (m_runningScene)
        m_runningScene->visit(*m_renderer, AffineTransform::identity(), kOpaque);
    m_renderer->endFrame();
}

} // namespace eng
