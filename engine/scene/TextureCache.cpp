#include "engine/scene/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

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
    if (m_failed.count(path))
        return nullptr;
    Texture2D* texture = nullptr;
    // Keyed by the full path, so an image preloaded under another asset root is not taken.
    const std::string fullPath = FileUtils::fullPathFor(path);
    if (ImagePreloader::Result preloaded = m_preloader.take(fullPath); preloaded.requested) {
        texture = Texture2D::createWithSurface(preloaded.surface, path);
        if (!preloaded.surface)
            Log::error("texture: cannot load '" + path + "' (tried " + fullPath + "): " + preloaded.error);
    } else {
        texture = Texture2D::createWithFile(path);
    }
    if (!texture) {
        m_failed.insert(path);
        return nullptr;
    }
    m_textures.emplace(path, RefPtr<Texture2D>(texture));
    return texture;
}

void TextureCache::preloadImages(const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        if (!m_textures.count(path) && !m_failed.count(path))
            m_preloader.request(FileUtils::fullPathFor(path));
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const
{
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures()
{
    m_preloader.clear();
    m_textures.clear();
    m_failed.clear();
}

} // namespace eng
