#include "engine/scene/FontCache.h"

#include <SDL_ttf.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#ifndef TB_SYSTEM_FONT_DIR
#define TB_SYSTEM_FONT_DIR "/usr/share/fonts/truetype/nanum"
#endif

namespace eng {
namespace {

/// The Debian package that ships each font the game asks for, so a missing one can be named.
struct FontPackage {
    const char* file;
    const char* package;
};
constexpr FontPackage FONT_PACKAGES[] = {
    {"NanumGothic.ttf", "fonts-nanum"},
    {"NanumGothicBold.ttf", "fonts-nanum"},
    {"NanumGothicExtraBold.ttf", "fonts-nanum-extra"},
};

// Without Hangul glyphs, but nearly every desktop has it: English text still shows.
constexpr const char* LAST_RESORT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string installHint(const std::string& fileName)
{
    for (const FontPackage& entry : FONT_PACKAGES)
        if (fileName == entry.file)
            return "install Debian's " + std::string(entry.package) + " package";
    return "install the font";
}

bool isRegularFile(const std::string& path)
{
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

} // namespace

FontCache::FontCache()
    : m_systemDirectory(TB_SYSTEM_FONT_DIR)
{
    for (const FontPackage& entry : FONT_PACKAGES)
        m_fallbacks.push_back(m_systemDirectory + "/" + entry.file);
    m_fallbacks.emplace_back(LAST_RESORT_FONT);
}

FontCache& FontCache::getInstance()
{
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() { clear(); }

void FontCache::setSystemFonts(std::string directory, std::vector<std::string> fallbacks)
{
    clear();
    m_systemDirectory = std::move(directory);
    m_fallbacks = std::move(fallbacks);
}

std::string FontCache::findFontFile(const std::string& path, std::string& tried) const
{
    const std::string inAssets = FileUtils::fullPathFor(path);
    tried = inAssets;
    if (isRegularFile(inAssets))
        return inAssets;
    // Only the file name is kept: "fonts/NanumGothic.ttf" is looked for directly in the system
    // directory, not in a "fonts" folder below it.
    const std::string inSystem = m_systemDirectory + "/" + std::filesystem::path(path).filename().string();
    tried += " and " + inSystem;
    return isRegularFile(inSystem) ? inSystem : std::string();
}

std::pair<_TTF_Font*, std::string> FontCache::openFallback(const std::string& missing, int pointSize) const
{
    for (const std::string& candidate : m_fallbacks) {
        // Skips the file that has just failed to open; when none was found, `missing` is empty.
        if (candidate == missing || !isRegularFile(candidate))
            continue;
        if (TTF_Font* font = TTF_OpenFont(candidate.c_str(), pointSize))
            return {font, candidate};
    }
    return {nullptr, std::string()};
}

_TTF_Font* FontCache::getFont(const std::string& path, int pointSize)
{
    const auto key = std::make_pair(path, pointSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end())
        return it->second;
    if (!m_ttfReady) {
        if (TTF_Init() != 0) {
            Log::error(std::string("fonts: SDL_ttf cannot start: ") + TTF_GetError());
            // The null sticks to this key only; m_ttfReady stays false, so a request for another
            // key tries to start SDL_ttf again.
            return m_fonts[key] = nullptr;
        }
        m_ttfReady = true;
    }
    std::string tried;
    const std::string file = findFontFile(path, tried);
    std::string openError;
    if (!file.empty()) {
        if (TTF_Font* font = TTF_OpenFont(file.c_str(), pointSize))
            return m_fonts[key] = font;
        // Saved now, because failed attempts in openFallback would replace SDL's message.
        openError = TTF_GetError();
    }

    const auto [standIn, standInPath] = openFallback(file, pointSize);
    // Keyed by path without the size, so a font missing at 12 and 24 points is logged once.
    if (m_reported.insert(path).second) {
        const std::string fileName = std::filesystem::path(path).filename().string();
        const std::string problem = file.empty() ? "is missing (looked for " + tried + "); " + installHint(fileName)
                                                 : "cannot be opened (" + file + "): " + openError;
        const std::string outcome = standIn ? "; its text is drawn in " + standInPath + " instead"
                                            : "; no other font could be opened, so its text is not drawn";
        Log::error("fonts: " + fileName + " " + problem + outcome);
    }
    return m_fonts[key] = standIn;
}

void FontCache::clear()
{
    for (auto& [key, font] : m_fonts)
        if (font)
            TTF_CloseFont(font);
    m_fonts.clear();
    m_reported.clear();
    // Fonts are closed before SDL_ttf shuts down, since they depend on it. Resetting the flag lets
    // the next getFont start it again.
    if (m_ttfReady) {
        TTF_Quit();
        m_ttfReady = false;
    }
}

} // namespace eng
