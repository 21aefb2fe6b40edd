#include "engine/scene/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PngHeader.h"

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
    // Made absolute here, since FileUtils would resolve a relative path against the asset root
    // a second time.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(fullPath, ec);
    const std::optional<std::string> bytes =
        FileUtils::readFile(ec ? fullPath : absolute.string(), FileUtils::FileKind::Image, error);
    return bytes ? decodePng(*bytes, error) : nullptr;
}

SDL_Surface* Texture2D::decodePng(std::string_view bytes, std::string& error)
{
    PngHeader header;
    if (!checkPngForDecoding(bytes, header, error))
        return nullptr;
    SDL_Surface* surface = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, "PNG");
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (!converted)
        error = std::string("cannot convert to ARGB: ") + SDL_GetError();
    return converted;
}

Texture2D* Texture2D::createChecker(int width, int height, int cell, const std::string& debugName)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::error("texture: cannot make the " + debugName + ": " + SDL_GetError());
        return nullptr;
    }
    const Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
    const int side = std::max(1, cell);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = (x / side + y / side) % 2 == 0 ? magenta : black;
    }
    return createWithSurface(surface, debugName);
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
    const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
    Color4B texel;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], m_surface->format, &texel.r, &texel.g, &texel.b, &texel.a);
    return texel;
}

Texture2D::~Texture2D()
{
    m_backendData.reset();
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

} // namespace eng
