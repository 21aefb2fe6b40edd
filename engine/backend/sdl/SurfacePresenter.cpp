/*
 * Shows a software-drawn frame on the window's own surface, sending only what changed. Each
 * present flushes the renderer, fetches the surface, refits the scaler if the size or mode
 * changed, asks m_shown which rows differ, then scales those rows and updates that part of the
 * window. The stale flag ties the steps together: a refit or an invalidate sets it, and it forces
 * a full repaint, which stays due until SDL reports the update as done.
 */
#include "engine/backend/sdl/SurfacePresenter.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace eng {

std::unique_ptr<SurfacePresenter> SurfacePresenter::create(SDL_Window* window, ScaleMode mode,
                                                           Size designSize)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        Log::error(std::string("window: no surface to draw on: ") + SDL_GetError());
        return nullptr;
    }
    // Taking the surface's own pixel format lets scaleOnto use the scaler row by row instead of
    // SDL's converting blit.
    std::unique_ptr<OffscreenTarget> frame = OffscreenTarget::create(
        int(designSize.width), int(designSize.height), ScaleMode::Exact, surface->format->format);
    if (!frame)
        return nullptr;
    // Copied onto the window, never blended.
    SDL_SetSurfaceBlendMode(frame->getSurface(), SDL_BLENDMODE_NONE);
    Log::info(std::string("window: renderer 'software' at ") + std::to_string(frame->getWidth()) + "x" +
              std::to_string(frame->getHeight()) + " in " + SDL_GetPixelFormatName(surface->format->format) +
              ", scaled onto the window surface");
    return std::unique_ptr<SurfacePresenter>(new SurfacePresenter(window, std::move(frame), mode));
}

SurfacePresenter::SurfacePresenter(SDL_Window* window, std::unique_ptr<OffscreenTarget> frame, ScaleMode mode)
    : m_window(window), m_frame(std::move(frame)), m_scaleMode(mode)
{
}

void SurfacePresenter::fitTo(SDL_Surface& surface)
{
    const Viewport fit = computeViewport(surface.w, surface.h, float(m_frame->getWidth()),
                                         float(m_frame->getHeight()), m_scaleMode);
    // The fit is compared as well as the size, because a new scale mode can move the frame within
    // a surface that kept its size.
    if (surface.w == m_fittedWidth && surface.h == m_fittedHeight && fit == m_fit)
        return;
    m_fittedWidth = surface.w;
    m_fittedHeight = surface.h;
    m_fit = fit;
    m_scaler = FrameScaler(m_frame->getWidth(), m_frame->getHeight(), surface.format->BytesPerPixel,
                           SDL_Rect{fit.x, fit.y, fit.width, fit.height});
    // The bars may now lie where the picture was, so redrawing changed rows alone would leave old
    // pixels behind.
    m_windowStale = true;
}

SDL_Rect SurfacePresenter::scaleOnto(SDL_Surface& surface, int first, int last) const
{
    SDL_Surface* frame = m_frame->getSurface();
    if (surface.format->format == frame->format->format)
        return m_scaler.scaleRows(*frame, surface, first, last);
    // The window's surface changed format since the frame was made (never seen so far): SDL
    // converts, the whole frame at a time.
    SDL_Rect to{m_fit.x, m_fit.y, m_fit.width, m_fit.height};
    SDL_BlitScaled(frame, nullptr, &surface, &to);
    return to;
}

bool SurfacePresenter::present()
{
    // The pad's pointer is drawn after the frame ends.
    SDL_RenderFlush(m_frame->getRenderer().getSdlRenderer());
    // Fetched anew for every present, since SDL invalidates a window's surface when the window is
    // resized.
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        return false;
    fitTo(*surface);
    if (m_windowStale)
        m_shown.forget();
    const std::optional<ShownFrame::Rows> changed = m_shown.take(*m_frame->getSurface());
    if (m_windowStale) {
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        // Row numbers are inclusive, so a 360-row frame is drawn as rows 0 to 359.
        scaleOnto(*surface, 0, m_frame->getHeight() - 1);
        // SDL returns 0 on success; after a failure the flag stays set and the next present
        // repaints everything.
        m_windowStale = SDL_UpdateWindowSurface(m_window) != 0;
        return true;
    }
    if (!changed)
        return false;
    const SDL_Rect updated = scaleOnto(*surface, changed->first, changed->last);
    SDL_UpdateWindowSurfaceRects(m_window, &updated, 1);
    return true;
}

} // namespace eng
