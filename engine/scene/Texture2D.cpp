#include "engine/scene/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

Texture2D* Texture2D::createWithFile(const std::string& path)
{
    const std::string fullPath = FileUtils::fullPathFor(path);
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        Log::error("texture: cannot load '" + path + "' (tried " + fullPath + "): " + IMG_GetError());
        return nullptr;
    }
    return createWithSurface(surface, path);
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
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!converted) {
            Log::error("texture: cannot convert '" + path + "' to RGBA: " + SDL_GetError());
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

Texture2D::~Texture2D()
{
    m_backendData.reset();
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

} // namespace eng
