#include "engine/backend/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/StepTiming.h"

namespace eng {

SdlHost::SdlHost(SdlWindow& window, Director& director)
    : m_window(window), m_director(director), m_input(*director.getEventDispatcher()), m_clock(kStepSeconds)
{
}

SdlInput::Geometry SdlHost::geometry() const
{
    SdlRenderer& renderer = m_window.getRenderer();
    const Size output = m_window.getOutputSize();
    // The viewport of the last frame may be stale right after a resize; compute it afresh.
    return {computeViewport(int(output.width), int(output.height), renderer.getDesignSize().width,
                            renderer.getDesignSize().height, renderer.getScaleMode()),
            m_window.getWindowSize(), output};
}

namespace {
constexpr int PAUSED_WAKE_MS = 250;
} // namespace

int SdlHost::run()
{
    m_director.setRenderer(&m_window.getRenderer());
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!m_director.isEnded()) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(event);
        if (m_director.isEnded())
            break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = double(now - last) / ticksPerSecond;
        last = now;
        if (!m_director.isAnimating()) {
            // In the background nothing steps; wake for events only.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        if (m_director.isPaused()) {
            // A paused world shows the same picture until an input changes it: draw one frame,
            // then sleep until the next event (or a quarter of a second for posted work) rather
            // than drawing sixty identical frames a second.
            stepDirector();
            m_window.present();
            SDL_WaitEventTimeout(nullptr, PAUSED_WAKE_MS);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const int steps = m_clock.advance(elapsed);
        for (int i = 0; i < steps && !m_director.isEnded(); ++i)
            stepDirector();
        if (steps > 0) {
            m_window.present();
        } else {
            // Without vsync (software renderer) sleep until the next step instead of spinning.
            SDL_Delay(Uint32(std::clamp(m_clock.getTimeToNextStep() * 1000.0, 1.0, 16.0)));
        }
    }
    m_director.setRenderer(nullptr);
    return 0;
}

void SdlHost::stepDirector()
{
    if (onBeforeStep)
        onBeforeStep();
    if (!m_director.isEnded())
        m_director.step();
}

void SdlHost::handleEvent(const SDL_Event& event)
{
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
    if (fullscreenKey && key.type == SDL_KEYDOWN && !key.repeat)
        m_window.toggleFullscreen();
    return fullscreenKey;
}

void SdlHost::onWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        setHostPaused(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        setHostPaused(false);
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
