#pragma once
#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace eng {

/// Opens each (font file, size) once through SDL_ttf; no window is needed, so headless runs
/// measure text exactly as the game draws it. A file that cannot be opened is reported once.
class FontCache {
public:
    static FontCache& getInstance();
    ~FontCache();

    /// The font, or null when the file cannot be opened (logged once per file and size).
    _TTF_Font* getFont(const std::string& path, int pointSize);
    void clear();

private:
    FontCache() = default;
    std::map<std::pair<std::string, int>, _TTF_Font*> m_fonts;
    bool m_ttfReady = false;
};

} // namespace eng
