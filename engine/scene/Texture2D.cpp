/*
 * Turns image files or SDL surfaces into textures that hold ARGB8888 pixels. createWithFile
 * resolves the path, decodes it with decodeFile and passes the surface to createWithSurface, which
 * owns it from then on. initWithSurface checks the format again, because a surface can also come
 * straight from a caller.
 */
#include "engine/scene/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

Texture2D* Texture2D::createWithFile(const std::string& path)
{
    const std::string fullPath = FileUtils::fullPathFor(path);
    std::string error;
    SDL_Surface* surface = decodeFile(fullPath, error);
    if (!surface) {
        Log::error("texture: cannot load '" + path + "' (tried " + fullPath + "): " + error);
        return nullptr;
    }
    return createWithSurface(surface, path);
}

SDL_Surface* Texture2D::decodeFile(const std::string& fullPath, std::string& error)
{
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // Conversion makes a new surface and leaves the source alone, so the source is freed whether
    // or not it worked.
    SDL_FreeSurface(surface);
    if (!converted)
        error = std::string("cannot convert to ARGB: ") + SDL_GetError();
    return converted;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, const std::string& debugName)
{
    if (!surface)
        return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithSurface(surface, debugName)) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithSurface(SDL_Surface* surface, const std::string& path)
{
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The surface is consumed even on failure. m_surface is still null then, so the destructor
        // does not free it a second time.
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::error("texture: cannot convert '" + path + "' to ARGB: " + SDL_GetError());
            return false;
        }
        surface = converted;
    }
    m_surface = surface;
    m_width = surface->w;
    m_height = surface->h;
    m_path = path;
    return true;
}

Color4B Texture2D::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color4B{0, 0, 0, 0};
    // The pitch is a row's length in bytes and may include padding, so rows are stepped in bytes
    // and texels in 32-bit units: with pitch 16, texel (2, 1) starts at byte 16 + 8 = 24.
    const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    Color4B texel;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], m_surface->format, &texel.r, &texel.g, &texel.b, &texel.a);
    return texel;
}

Texture2D::~Texture2D()
{
    // Reset by hand because members are destroyed only after this body, when the surface is
    // already freed.
    m_backendData.reset();
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

} // namespace eng
