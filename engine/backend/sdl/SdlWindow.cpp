/*
 * Opens the window and settles, once, which of two drawing paths it will use: an SDL renderer on
 * the window, or a presenter that sends software-drawn frames to the window's surface. Exactly one
 * of the two pointers is set afterwards, so the later calls that depend on the path branch on
 * whether there is a presenter. The start of the video subsystem is matched by one stop, made
 * either where opening fails or in the destructor.
 */
#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstring>

#include "engine/backend/sdl/RendererChoice.h"
#include "engine/base/Log.h"
#include "engine/scene/Texture2D.h"

namespace eng {
std::unique_ptr<SdlWindow> SdlWindow::create(const WindowOptions& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("window: SDL video cannot start: ") + SDL_GetError());
        return nullptr;
    }
    const Size design = SdlRenderer::DESIGN_SIZE;
    int scale = options.scale;
    // A scale of zero or less means choosing one from the desktop size; if that size can't be
    // read, the window opens at scale 1. With the 640 by 360 design area, scale 2 asks for a 1280
    // by 720 window.
    if (scale <= 0) {
        SDL_DisplayMode desktop;
        scale = SDL_GetDesktopDisplayMode(0, &desktop) == 0
                    ? defaultWindowScale(desktop.w, desktop.h, design.width, design.height)
                    : 1;
    }
    // High-density displays get their real pixels; the viewport works in output pixels.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          int(design.width) * scale, int(design.height) * scale, flags);
    if (!window) {
        Log::error(std::string("window: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Drawn in software, an X11 window's surface goes to the screen directly rather than through
    // OpenGL, which without a GPU costs several times the drawing. SDL decides on the first use
    // of the surface, which the attempt at a renderer below may make; a hardware renderer never
    // uses it. A user's SDL_FRAMEBUFFER_ACCELERATION still wins.
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A null result is no failure yet, as the software path is tried next on the same window. The
    // constructor is private, so make_unique can't be used for the window object.
    if (SDL_Renderer* hardware = createHardwareRenderer(window))
        return std::unique_ptr<SdlWindow>(new SdlWindow(
            window, std::make_unique<SdlRenderer>(hardware, options.scaleMode, design), nullptr));
    if (std::unique_ptr<SurfacePresenter> presenter =
            SurfacePresenter::create(window, options.scaleMode, design))
        return std::unique_ptr<SdlWindow>(new SdlWindow(window, nullptr, std::move(presenter)));
    // No SdlWindow exists yet whose destructor could clean up, so the window and the video
    // subsystem are released by hand.
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
}

// Exactly one of `renderer` and `presenter` must be non-null: the methods use the renderer
// unchecked whenever there is no presenter.
SdlWindow::SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer,
                     std::unique_ptr<SurfacePresenter> presenter)
    : m_window(window), m_renderer(std::move(renderer)), m_presenter(std::move(presenter))
{
}

SdlWindow::~SdlWindow()
{
    // Before the window they draw into.
    m_renderer.reset();
    m_presenter.reset();
    SDL_DestroyWindow(m_window);
    // SDL counts subsystem starts, so this gives back only the one made in create().
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::isFullscreen() const
{
    // The desktop fullscreen flag consists of several bits and includes the plain fullscreen bit,
    // so the whole mask is compared; a non-zero test would also accept exclusive fullscreen.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::toggleFullscreen()
{
    const bool fullscreen = !isFullscreen();
    // The state is read from SDL at each toggle and not stored, so a failed switch leaves nothing
    // out of step.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::warning(std::string("window: cannot switch fullscreen: ") + SDL_GetError());
}

bool SdlWindow::setIconFromFirst(const std::vector<std::string>& candidates)
{
    std::string tried;
    for (const std::string& path : candidates) {
        std::string error;
        if (SDL_Surface* icon = Texture2D::decodeFile(path, error)) {
            SDL_SetWindowIcon(m_window, icon);
            // SDL keeps its own copy of the icon, so the decoded surface is freed here.
            SDL_FreeSurface(icon);
            return true;
        }
        tried += (tried.empty() ? "" : ", ") + path + ": " + error;
    }
    Log::warning("window: no icon could be loaded (tried " + tried + ")");
    return false;
}

void SdlWindow::setScaleMode(ScaleMode mode)
{
    if (m_presenter)
        m_presenter->setScaleMode(mode);
    else
        m_renderer->setScaleMode(mode);
}

ScaleMode SdlWindow::getScaleMode() const
{
    return m_presenter ? m_presenter->getScaleMode() : m_renderer->getScaleMode();
}

bool SdlWindow::present()
{
    if (m_presenter)
        return m_presenter->present();
    SDL_RenderPresent(m_renderer->getSdlRenderer());
    return true;
}

void SdlWindow::invalidate()
{
    // A hardware renderer presents every frame whole.
    if (m_presenter)
        m_presenter->invalidate();
}

Size SdlWindow::getWindowSize() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return Size(float(width), float(height));
}

Size SdlWindow::getOutputSize() const
{
    int width = 0;
    int height = 0;
    // The presenter's renderer draws the design frame, not the window, so its output size would be
    // the wrong answer; the window itself is asked.
    if (m_presenter)
        SDL_GetWindowSizeInPixels(m_window, &width, &height);
    else
        SDL_GetRendererOutputSize(m_renderer->getSdlRenderer(), &width, &height);
    return Size(float(width), float(height));
}

} // namespace eng
