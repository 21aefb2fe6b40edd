#include "engine/scene/FontCache.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

FontCache& FontCache::getInstance()
{
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { clear(); }

_TTF_Font* FontCache::getFont(const std::string& path, int pointSize)
{
    const auto key = std::make_pair(path, pointSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    if (!m_ttfReady) {
        if (TTF_Init() != 0) {
            Log::error(std::string("fonts: SDL_ttf cannot start: ") + TTF_GetError());
            return m_fonts[key] = nullptr;
        }
        m_ttfReady = true;
    }
    const std::string fullPath = FileUtils::fullPathFor(path);
    TTF_Font* font = TTF_OpenFont(fullPath.c_str(), pointSize);
    if (!font)
        Log::error("fonts: cannot open '" + path + "' (tried " + fullPath + "): " + TTF_GetError());
    return m_fonts[key] = font;
}

void FontCache::clear()
{
    for (auto& [key, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
    m_fonts.clear();
    if (m_ttfReady) {
        TTF_Quit();
        m_ttfReady = false;
    }
}

} // namespace eng
