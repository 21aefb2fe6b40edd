/*
 * Hands out one shared texture per path and splits loading in two. addImage reads and checks the
 * file at once, then gives the texture a decoder that asks the preloader first and falls back to
 * the PNG bytes it holds. Textures and failures are keyed by the path as given, while the
 * preloader is keyed by the full path. Sheets go through addImage too, and are swapped for a
 * shared checker when too small.
 */
#include "engine/scene/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PngHeader.h"

namespace eng {

namespace {
/// Two decoders get a world's few dozen sheets ready within a few frames of its arrival without
/// taking much of a small machine. The browser build has no threads: images decode when drawn.
#ifdef __EMSCRIPTEN__
constexpr unsigned PRELOAD_WORKERS = 0;
#else
constexpr unsigned PRELOAD_WORKERS = 2;
#endif
} // namespace

TextureCache::TextureCache() : m_preloader(PRELOAD_WORKERS) {}

TextureCache& TextureCache::getInstance()
{
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (auto it = m_textures.find(path); it != m_textures.end())
        return it->second.get();
    // A failed path stays null until removeAllTextures, even if the file turns up meanwhile.
    if (m_failed.count(path))
        return nullptr;
    // Keyed by the full path, so an image preloaded under another asset root is not taken.
    const std::string fullPath = FileUtils::fullPathFor(path);
    PngHeader header;
    std::string error;
    std::optional<std::string> bytes = Texture2D::readCheckedPng(fullPath, header, error);
    if (!bytes) {
        // The image may have been announced earlier. Taking its result passes on the surface,
        // which has no other owner now and must be freed.
        if (ImagePreloader::Result preloaded = m_preloader.take(fullPath); preloaded.surface)
            SDL_FreeSurface(preloaded.surface);
        Log::error("texture: cannot load '" + path + "' (tried " + fullPath + "): " + error);
        m_failed.insert(path);
        return nullptr;
    }
    // Checked now, decoded when first drawn: by a preloader thread if announced, else from these bytes.
    auto decode = [this, fullPath, png = std::move(*bytes)](std::string& reason) -> SDL_Surface* {
        // Once the image was requested, the preloader's answer is final: a failure there is
        // reported, not retried from the bytes. The lambda holds the cache's address, so the cache
        // must outlive any put-off decoding.
        if (ImagePreloader::Result preloaded = m_preloader.take(fullPath); preloaded.requested) {
            reason = std::move(preloaded.error);
            return preloaded.surface;
        }
        return Texture2D::decodePng(png, reason);
    };
    Texture2D* texture =
        Texture2D::createDecodedOnDemand(int(header.width), int(header.height), std::move(decode), path);
    // The map's reference keeps the autoreleased texture alive.
    m_textures.emplace(path, RefPtr<Texture2D>(texture));
    return texture;
}

Texture2D* TextureCache::addSheet(const std::string& path, const Size& frameSize, int columns, int rows)
{
    Texture2D* texture = addImage(path);
    if (!texture)
        return nullptr;
    // Rounded up so that fractional frames still fit: 3 columns of 10.5 need 31.5, so 32 pixels.
    const int width = int(std::ceil(frameSize.width * float(columns)));
    const int height = int(std::ceil(frameSize.height * float(rows)));
    if (texture->getPixelsWide() >= width && texture->getPixelsHigh() >= height)
        return texture;
    // The insert succeeds only the first time, so the log line comes once per path while the
    // checker is returned on each call. The real picture stays cached, and addImage still returns
    // it.
    if (m_undersized.insert(path).second) {
        const auto pair = [](auto a, auto b) { return std::to_string(a) + " x " + std::to_string(b); };
        Log::error("texture: sheet '" + path + "' is " +
                   pair(texture->getPixelsWide(), texture->getPixelsHigh()) + " pixels, too small for its " +
                   pair(columns, rows) + " frames of " + pair(int(frameSize.width), int(frameSize.height)) +
                   " (" + pair(width, height) + "); drawn as a checker placeholder");
    }
    return placeholderFor(width, height, frameSize);
}

Texture2D* TextureCache::placeholderFor(int width, int height, const Size& frameSize)
{
    // Four squares across a frame read as a placeholder at any frame size.
    const int cell = std::max(1, int(std::min(frameSize.width, frameSize.height)) / 4);
    // A 128 x 96 sheet of 32 x 32 frames has cell 8 and key "128x96/8", so sheets alike in these
    // numbers share one checker.
    const std::string key = std::to_string(width) + "x" + std::to_string(height) + "/" + std::to_string(cell);
    if (auto it = m_placeholders.find(key); it != m_placeholders.end())
        return it->second.get();
    Texture2D* checker = Texture2D::createChecker(width, height, cell, "placeholder " + key);
    // A failed checker is not stored, so the next call tries again.
    if (checker)
        m_placeholders.emplace(key, RefPtr<Texture2D>(checker));
    return checker;
}

void TextureCache::preloadImages(const std::vector<std::string>& paths)
{
    if (!m_preloading)
        return;
    // Images already loaded or known to fail are skipped.
    for (const std::string& path : paths)
        if (!m_textures.count(path) && !m_failed.count(path))
            m_preloader.request(FileUtils::fullPathFor(path));
}

void TextureCache::preloadPutOffImages()
{
    if (!m_preloading)
        return;
    // hasPixels only looks; getSurface here would decode on this thread. The full path must come
    // out the same as the one addImage captured, or the decoder will not find this request.
    for (const auto& [path, texture] : m_textures)
        if (!texture->hasPixels())
            m_preloader.request(FileUtils::fullPathFor(path));
}

// Never loads anything: null means not loaded so far, or failed.
Texture2D* TextureCache::getTextureForKey(const std::string& path) const
{
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second.get();
}

// Also forgets failures and size complaints, so those paths are tried and reported afresh. A
// texture retained elsewhere lives on, but the next addImage for its path makes a second one.
void TextureCache::removeAllTextures()
{
    m_preloader.clear();
    m_textures.clear();
    m_failed.clear();
    m_undersized.clear();
    m_placeholders.clear();
}

} // namespace eng
