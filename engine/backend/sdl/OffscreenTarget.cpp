/*
 * Pairs a 32-bit surface in memory with a software SDL renderer that draws into it, and reads the
 * result back as pixels or a PNG. Creation makes the surface first and the renderer on top of it,
 * and destruction goes the other way. SDL may queue draw calls, so both ways of reading flush the
 * renderer before they touch the pixels.
 */
#include "engine/backend/sdl/OffscreenTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace eng {

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height, ScaleMode mode)
{
    return create(width, height, mode, SDL_PIXELFORMAT_ARGB8888);
}

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(int width, int height, ScaleMode mode,
                                                         uint32_t pixelFormat)
{
    if (width <= 0 || height <= 0) {
        Log::error("offscreen: invalid size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, pixelFormat);
    if (!surface) {
        Log::error(std::string("offscreen: cannot create a surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::error(std::string("offscreen: cannot create the software renderer: ") + SDL_GetError());
        // No OffscreenTarget exists yet to own the surface, so it is freed here by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The constructor is private, which std::make_unique could not call, hence the plain `new`.
    return std::unique_ptr<OffscreenTarget>(
        new OffscreenTarget(surface, std::make_unique<SdlRenderer>(renderer, mode, SdlRenderer::DESIGN_SIZE, surface)));
}

OffscreenTarget::OffscreenTarget(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer)
    : m_surface(surface), m_renderer(std::move(renderer))
{
}

OffscreenTarget::~OffscreenTarget()
{
    m_renderer.reset(); // the software renderer draws into the surface, so it goes first
    SDL_FreeSurface(m_surface);
}

int OffscreenTarget::getWidth() const { return m_surface->w; }
int OffscreenTarget::getHeight() const { return m_surface->h; }

Color4B OffscreenTarget::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h)
        return Color4B{0, 0, 0, 0};
    SDL_RenderFlush(m_renderer->getSdlRenderer());
    // The pitch is in bytes and may include padding, so the row is found with byte arithmetic
    // before it is viewed as 32-bit pixels.
    const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    Color4B pixel;
    // Decoding through the surface's own format makes this work for whichever pixel format create
    // was given; a format without alpha reads as 255.
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], m_surface->format, &pixel.r, &pixel.g, &pixel.b, &pixel.a);
    return pixel;
}

bool OffscreenTarget::savePng(const std::string& path) const
{
    SDL_RenderFlush(m_renderer->getSdlRenderer());
    if (IMG_SavePNG(m_surface, path.c_str()) != 0) {
        Log::error("offscreen: cannot write '" + path + "': " + IMG_GetError());
        return false;
    }
    return true;
}

} // namespace eng
