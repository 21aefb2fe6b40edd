#pragma once
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace eng {

/// Opens each (font file, size) once through SDL_ttf; no window is needed, so headless runs
/// measure text exactly as the game draws it. The game's fonts come from the system's font
/// packages, so a font path is looked for as given (relative to the asset root: a data folder
/// may bring its own fonts) and then by its file name in the system font directory.
class FontCache {
public:
    static FontCache& getInstance();
    ~FontCache();

    /// The font, or a stand-in when it is found nowhere or cannot be opened: the first fallback
    /// that opens. The failure is logged once per file, naming the package that ships it. Null
    /// only when no fallback opens either; such a label measures and draws nothing.
    _TTF_Font* getFont(const std::string& path, int pointSize);
    /// Replaces the system font directory and the fallbacks (absolute paths, tried in order);
    /// the cache is emptied so the next lookups use them.
    void setSystemFonts(std::string directory, std::vector<std::string> fallbacks);
    [[nodiscard]] const std::string& getSystemDirectory() const { return m_systemDirectory; }
    [[nodiscard]] const std::vector<std::string>& getFallbacks() const { return m_fallbacks; }
    void clear();

private:
    FontCache();
    /// Where `path` is: as given, else in the system directory; empty when in neither.
    /// `tried` lists the places looked at, for the message.
    std::string findFontFile(const std::string& path, std::string& tried) const;
    /// The first fallback other than `missing` that opens at the size, and its path.
    std::pair<_TTF_Font*, std::string> openFallback(const std::string& missing, int pointSize) const;

    std::map<std::pair<std::string, int>, _TTF_Font*> m_fonts;
    std::set<std::string> m_reported;
    std::string m_systemDirectory;
    std::vector<std::string> m_fallbacks;
    bool m_ttfReady = false;
};

} // namespace eng
