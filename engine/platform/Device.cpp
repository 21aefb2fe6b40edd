/*
 * Derives the language from the session override or the environment, looking afresh on each call.
 */
#include "engine/platform/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace eng::Device {
namespace {
std::optional<LanguageType> g_override;
}

LanguageType languageFromLocale(const std::string& locale)
{
    // language[_territory][.codeset][@modifier]; "C.UTF-8" is the plain C locale.
    std::string code = locale.substr(0, locale.find_first_of("_.@"));
    // `tolower` is undefined for negative values, hence the unsigned char.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (code == "ko")
        return LanguageType::Korean;
    // The code is empty for input such as ".UTF-8", where nothing precedes the separator.
    if (code == "en" || code.empty() || code == "c" || code == "posix")
        return LanguageType::English;
    return LanguageType::Other;
}

LanguageType getLanguage()
{
    if (g_override)
        return *g_override;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: with LC_ALL="" and LANG="ko_KR.UTF-8", the search
        // goes on to LANG and gives Korean.
        if (value && *value)
            return languageFromLocale(value);
    }
    return LanguageType::English;
}

void setLanguageOverride(LanguageType language) { g_override = language; }
void clearLanguageOverride() { g_override.reset(); }

} // namespace eng::Device
