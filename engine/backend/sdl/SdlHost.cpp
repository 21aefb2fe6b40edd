#include "engine/backend/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/backend/sdl/Screenshot.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/StepTiming.h"

namespace eng {

SdlHost::SdlHost(SdlWindow& window, Director& director)
    : m_window(window),
      m_director(director),
      m_input(*director.getEventDispatcher()),
      m_gamepads(m_input, window.getRenderer().getDesignSize()),
      m_clock(kStepSeconds)
{
    m_gamepads.start();
}

SdlInput::Geometry SdlHost::geometry() const
{
    const Size& design = m_window.getRenderer().getDesignSize();
    const Size output = m_window.getOutputSize();
    // The viewport of the last frame may be stale right after a resize; compute it afresh.
    return {computeViewport(int(output.width), int(output.height), design.width, design.height,
                            m_window.getScaleMode()),
            m_window.getWindowSize(), output};
}

namespace {
constexpr int PAUSED_WAKE_MS = 250;
constexpr int BACKGROUND_WAKE_MS = 100;
/// A frame's time: how often pads are read while the world is paused.
constexpr int PAD_POLL_MS = 16;
constexpr double MAX_POINTER_SECONDS = 1.0 / 30.0;

ScaleMode nextScaleMode(ScaleMode mode)
{
    switch (mode) {
    case ScaleMode::Exact: return ScaleMode::Integer;
    case ScaleMode::Integer: return ScaleMode::Letterbox;
    case ScaleMode::Letterbox: return ScaleMode::Exact;
    }
    return ScaleMode::Letterbox;
}

const char* scaleModeName(ScaleMode mode)
{
    switch (mode) {
    case ScaleMode::Exact: return "exact";
    case ScaleMode::Integer: return "integer";
    case ScaleMode::Letterbox: return "letterbox";
    }
    return "?";
}
} // namespace

void SdlHost::waitForEvents(int timeoutMs, int padPollMs)
{
    if (m_gamepads.getPadCount() > 0)
        SDL_Delay(Uint32(std::min(timeoutMs, padPollMs)));
    else
        SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void SdlHost::presentFrame()
{
    if (m_screenshotPending) {
        m_screenshotPending = false;
        saveScreenshot();
    }
    m_gamepads.drawPointer(m_window.getRenderer().getSdlRenderer(), m_window.getRenderer().getViewport());
    m_window.present();
    if (onFrameShown)
        onFrameShown(double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()));
}

void SdlHost::saveScreenshot()
{
    if (screenshotDirectory.empty()) {
        Log::warning("screenshot: no data directory to write it to");
        return;
    }
    const std::string path = Screenshot::pathFor(screenshotDirectory, std::time(nullptr));
    if (Screenshot::save(m_window.getRenderer().getSdlRenderer(), path)) {
        Log::info("screenshot: wrote " + path);
    }
}

int SdlHost::run()
{
    m_director.setRenderer(&m_window.getRenderer());
    m_lastCounter = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
    // The browser must get its thread back after every frame; the page calls one turn per
    // animation frame and does the resting itself.
    emscripten_set_main_loop_arg(
        [](void* host) {
            auto* self = static_cast<SdlHost*>(host);
            self->runOnce();
            if (self->m_director.isEnded()) {
                self->m_director.setRenderer(nullptr);
                emscripten_cancel_main_loop();
            }
        },
        this, 0, true);
#else
    while (!m_director.isEnded())
        rest(runOnce());
#endif
    m_director.setRenderer(nullptr);
    return 0;
}

SdlHost::Rest SdlHost::runOnce()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    if (m_director.isEnded())
        return {};

    const Uint64 now = SDL_GetPerformanceCounter();
    const double elapsed = double(now - m_lastCounter) / double(SDL_GetPerformanceFrequency());
    m_lastCounter = now;
    if (!m_director.isAnimating()) {
        // In the background nothing steps or draws; wake for events only.
        return {Rest::Kind::Events, BACKGROUND_WAKE_MS, BACKGROUND_WAKE_MS};
    }
    // A stick pushed just now has not been pushed through the whole wait before.
    m_gamepads.update(std::min(elapsed, MAX_POINTER_SECONDS));
    if (m_director.isPaused() && !keepsSteppingWhilePaused) {
        // A paused world shows the same picture until an input changes it: draw one frame,
        // then sleep until the next event (or a quarter of a second for posted work) rather
        // than drawing sixty identical frames a second. A pointer on the move needs every frame.
        stepDirector();
        presentFrame();
        m_waitedPaused = true;
        return {Rest::Kind::Events, m_gamepads.isPointerMoving() ? PAD_POLL_MS : PAUSED_WAKE_MS, PAD_POLL_MS};
    }
    const int steps = m_clock.advance(m_waitedPaused ? 0.0 : elapsed);
    m_waitedPaused = false;
    for (int i = 0; i < steps && !m_director.isEnded(); ++i)
        stepDirector();
    if (steps > 0) {
        presentFrame();
        return {};
    }
    // Without vsync (software renderer) sleep until the next step instead of spinning.
    return {Rest::Kind::Sleep, int(std::clamp(m_clock.getTimeToNextStep() * 1000.0, 1.0, 16.0)), 0};
}

void SdlHost::rest(const Rest& rest)
{
    if (rest.kind == Rest::Kind::Events)
        waitForEvents(rest.ms, rest.padPollMs);
    else if (rest.kind == Rest::Kind::Sleep)
        SDL_Delay(Uint32(rest.ms));
}

void SdlHost::stepDirector()
{
    if (onBeforeStep)
        onBeforeStep();
    if (m_director.isEnded())
        return;
    m_director.step();
    m_input.update();
}

void SdlHost::handleEvent(const SDL_Event& event)
{
    if (m_gamepads.handleEvent(event))
        return;
    switch (event.type) {
    case SDL_QUIT:
        if (onQuitRequested)
            onQuitRequested();
        else
            m_director.end();
        return;
    case SDL_WINDOWEVENT:
        onWindowEvent(event.window);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (handleWindowKey(event.key))
            return;
        break;
    default:
        break;
    }
    m_input.handleEvent(event, geometry());
}

bool SdlHost::handleWindowKey(const SDL_KeyboardEvent& key)
{
    const SDL_Keycode sym = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    const bool fullscreenKey = sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER));
    if (!fullscreenKey && sym != SDLK_F10 && sym != SDLK_F12)
        return false;
    if (key.type != SDL_KEYDOWN || key.repeat)
        return true;
    if (fullscreenKey) {
        m_window.toggleFullscreen();
    } else if (sym == SDLK_F10) {
        m_window.setScaleMode(nextScaleMode(m_window.getScaleMode()));
        Log::info(std::string("window: scale mode ") + scaleModeName(m_window.getScaleMode()));
    } else {
        // Taken when the next frame is drawn, so it shows that frame whole.
        m_screenshotPending = true;
    }
    return true;
}

void SdlHost::onWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: // a browser tab put in the background
        setHostPaused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        setHostPaused(false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Uncovered or given a new surface: a frame that did not change since would otherwise
        // never be shown again.
        m_window.invalidate();
        break;
    default:
        break;
    }
}

void SdlHost::setHostPaused(bool paused)
{
    if (paused == m_hostPaused)
        return;
    m_hostPaused = paused;
    if (paused) {
        // Nothing stays held while the player is elsewhere.
        m_gamepads.releaseAll();
        m_input.cancelAll();
        Log::debug("host: pause");
        if (onHostPause)
            onHostPause();
    } else {
        Log::debug("host: resume");
        if (onHostResume)
            onHostResume();
    }
}

} // namespace eng
