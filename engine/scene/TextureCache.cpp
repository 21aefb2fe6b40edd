#include "engine/scene/TextureCache.h"

namespace eng {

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
    Texture2D* texture = Texture2D::createWithFile(path);
    if (!texture) {
        m_failed.insert(path);
        return nullptr;
    }
    m_textures.emplace(path, RefPtr<Texture2D>(texture));
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const
{
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second.get();
}

void TextureCache::removeAllTextures()
{
    m_textures.clear();
    m_failed.clear();
}

} // namespace eng
