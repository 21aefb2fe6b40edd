/*
 * Builds textures by two routes. One takes a finished surface, straight from a caller or from a
 * PNG that passes the header check and is decoded at once. The other keeps only a size and a
 * decoder, and getSurface runs that decoder on first use. Const methods fill or swap the mutable
 * surface without a lock, so one texture must not be used from two threads at once. A renderer can
 * lend its own pixel memory for a while through sharePixels and ownPixelsAgain.
 */
#include "engine/scene/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PngHeader.h"

namespace eng {

// Decodes right away, unlike createDecodedOnDemand. The texture keeps the path as the caller gave
// it, not the resolved one.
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
    PngHeader header;
    // The header read here goes no further: decodePng parses it again, because it can also be
    // called alone with bytes that have not been checked.
    const std::optional<std::string> bytes = readCheckedPng(fullPath, header, error);
    return bytes ? decodePng(*bytes, error) : nullptr;
}

std::optional<std::string> Texture2D::readCheckedPng(const std::string& fullPath, PngHeader& header,
                                                     std::string& error)
{
    // Made absolute here, since FileUtils would resolve a relative path against the asset root
    // a second time.
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(fullPath, ec);
    std::optional<std::string> bytes =
        FileUtils::readFile(ec ? fullPath : absolute.string(), FileUtils::FileKind::Image, error);
    // Bytes with a refused header are dropped, so an empty result is the single sign of failure,
    // for reading and checking alike.
    if (bytes && !checkPngForDecoding(*bytes, header, error))
        bytes.reset();
    return bytes;
}

SDL_Surface* Texture2D::decodePng(std::string_view bytes, std::string& error)
{
    PngHeader header;
    if (!checkPngForDecoding(bytes, header, error))
        return nullptr;
    // The 1 makes SDL_image close the stream even when decoding fails. The bytes are read in
    // place, so they need to live only until this call returns.
    SDL_Surface* surface = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, "PNG");
    if (!surface) {
        error = IMG_GetError();
        return nullptr;
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888)
        return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // The conversion made a separate surface, so the source is freed whether or not it worked.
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
    // A cell of 0 or less would make the divisions below divide by zero or go negative.
    const int side = std::max(1, cell);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        // Squares alternate by the parity of column plus row. With side 4, pixel (5, 2) gives 1 +
        // 0 = 1 and is black, while (5, 6) gives 1 + 1 = 2 and is magenta.
        for (int x = 0; x < width; ++x)
            row[x] = (x / side + y / side) % 2 == 0 ? magenta : black;
    }
    return createWithSurface(surface, debugName);
}

// Leaves m_surface null, which is what hasPixels reports and what makes getSurface run the
// decoder.
Texture2D* Texture2D::createDecodedOnDemand(int width, int height, Decoder decode, const std::string& path)
{
    auto* texture = new Texture2D();
    texture->m_width = width;
    texture->m_height = height;
    texture->m_path = path;
    texture->m_decoder = std::move(decode);
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithSurface(SDL_Surface* surface, const std::string& debugName)
{
    if (!surface)
        return nullptr;
    auto* texture = new Texture2D();
    if (!texture->initWithSurface(surface, debugName)) {
        // Deleted directly because it has not been autoreleased yet. Its m_surface is still null,
        // so the surface that initWithSurface already freed is not freed twice.
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

// Owns the surface from the first line on: when conversion fails it has already been freed, and
// the caller must not touch it.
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

SDL_Surface* Texture2D::getSurface() const
{
    if (!m_surface)
        decodePutOffPixels();
    return m_surface;
}

SDL_Surface* Texture2D::getSurfaceToRewrite()
{
    // The renderer is told before the surface is handed out, while the old pixels are still there
    // to draw from.
    if (m_backendData)
        m_backendData->beforePixelsChange();
    return getSurface();
}

void Texture2D::decodePutOffPixels() const
{
    std::string error;
    SDL_Surface* surface = m_decoder ? m_decoder(error) : nullptr;
    // Dropping the decoder frees whatever it captured, such as the PNG bytes, and means decoding
    // is tried only once.
    m_decoder = nullptr;
    // The size was given out before decoding, and getPixel and ownPixelsAgain index by it, so a
    // smaller surface would be read past its end.
    if (surface && (surface->w != m_width || surface->h != m_height)) {
        error = "decoded to " + std::to_string(surface->w) + " x " + std::to_string(surface->h) +
                " pixels, not the size its header gave";
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (!surface) {
        Log::error("texture: cannot decode '" + m_path + "': " + error + "; drawn as a checker placeholder");
        // Quarter-size squares read as a placeholder at any picture size.
        RefPtr<Texture2D> checker(
            createChecker(m_width, m_height, std::max(1, std::min(m_width, m_height) / 4), m_path));
        if (checker) {
            surface = checker->m_surface;
            // The pixels move to this texture; without the null, the checker's destructor would
            // free them too.
            checker->m_surface = nullptr;
        }
    }
    m_surface = surface ? surface
                        : SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
}

void Texture2D::sharePixels(void* pixels, int pitch) const
{
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, m_width, m_height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!view)
        return;
    // The view is made first, so a failure above leaves the old surface in place. SDL_FreeSurface
    // accepts null, which covers pixels not decoded yet.
    SDL_FreeSurface(m_surface);
    m_surface = view;
}

void Texture2D::ownPixelsAgain() const
{
    // SDL sets SDL_PREALLOC on surfaces made over someone else's memory, so the flag tells a
    // shared view from an own surface.
    if (!m_surface || !(m_surface->flags & SDL_PREALLOC))
        return;
    SDL_Surface* own = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!own) {
        Log::error("texture: no memory to keep the pixels of '" + m_path + "'");
        return;
    }
    // Copied row by row because the two pitches may differ: a width of 100 copies 400 bytes a row
    // whatever the padding. The renderer's memory must still be alive here.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(static_cast<uint8_t*>(own->pixels) + ptrdiff_t(y) * own->pitch,
                    static_cast<const uint8_t*>(m_surface->pixels) + ptrdiff_t(y) * m_surface->pitch,
                    size_t(m_width) * 4);
    SDL_FreeSurface(m_surface);
    m_surface = own;
}

Color4B Texture2D::getPixel(int x, int y) const
{
    // Tested before getSurface, so a point outside the image does not trigger decoding.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return Color4B{0, 0, 0, 0};
    const SDL_Surface* surface = getSurface();
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    Color4B texel;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &texel.r, &texel.g, &texel.b,
                &texel.a);
    return texel;
}

Texture2D::~Texture2D()
{
    // Destroyed while the surface still exists, so the backend's destructor can still use the
    // pixels. Left to member destruction, it would run after the surface was freed.
    m_backendData.reset();
    if (m_surface)
        SDL_FreeSurface(m_surface);
}

} // namespace eng
