#pragma once
#include <cstdint>
#include <memory>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

/// Runs the scenes and the clock. One instance for the process; it owns the scheduler, the
/// action manager and the event dispatcher, and holds the running scene (retained).
///
/// A step is one fixed frame of 1/60 s whatever the animation interval says (that only paces
/// the host's main loop): posted main-thread functions, then (unless paused) the action
/// manager, the per-frame updates and the interval callbacks, then a pending scene switch,
/// then drawing through the renderer, then the autorelease pool drains.
class Director {
public:
    static Director* getInstance();
    /// Back to the state of a fresh process: scenes torn down, every action, schedule,
    /// listener and posted function dropped, the pool drained, settings at their defaults,
    /// no renderer. Tests call it between cases.
    static void reset();

    void setDesignResolutionSize(float width, float height);
    /// The design resolution (640 × 360 unless set).
    [[nodiscard]] Size getWinSize() const { return m_winSize; }
    void setAnimationInterval(double seconds);
    [[nodiscard]] double getAnimationInterval() const { return m_animationInterval; }
    void setDisplayStats(bool display) { m_displayStats = display; }
    [[nodiscard]] bool isDisplayStats() const { return m_displayStats; }
    /// The host's main loop stops or resumes calling `step`; `step` itself always runs.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    [[nodiscard]] bool isAnimating() const { return m_animating; }

    /// Makes `scene` the running scene at once (onEnter, onEnterTransitionDidFinish). With a
    /// scene already running it behaves like replaceScene.
    void runWithScene(Scene* scene);
    /// Switches to `scene` at the end of the current (or next) step's updates, before
    /// drawing: the old scene gets onExit and cleanup and is released, the new one gets
    /// onEnter and onEnterTransitionDidFinish. A later call before the switch wins.
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const { return m_runningScene.get(); }

    /// Stops actions, updates and interval callbacks everywhere; posted functions, input and
    /// drawing go on.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    /// Asks the main loop to finish.
    void end() { m_ended = true; }
    [[nodiscard]] bool isEnded() const { return m_ended; }

    /// Not owned; null draws nothing.
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    [[nodiscard]] Renderer* getRenderer() const { return m_renderer; }

    void step();
    /// Steps run so far.
    [[nodiscard]] uint64_t getTotalFrames() const { return m_totalFrames; }

    [[nodiscard]] Scheduler* getScheduler() const { return m_scheduler.get(); }
    [[nodiscard]] ActionManager* getActionManager() const { return m_actionManager.get(); }
    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return m_eventDispatcher.get(); }

private:
    Director();
    ~Director();
    void switchToNextScene();
    void render();
    void restoreDefaults();

    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_eventDispatcher;
    RefPtr<Scene> m_runningScene;
    RefPtr<Scene> m_nextScene;
    Renderer* m_renderer = nullptr;

    Size m_winSize;
    double m_animationInterval = 0.0;
    bool m_displayStats = false;
    bool m_animating = true;
    bool m_paused = false;
    bool m_ended = false;
    uint64_t m_totalFrames = 0;
};

} // namespace eng
