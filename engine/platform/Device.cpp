#include "engine/platform/Device.h"

#include <cstdlib>
#include <optional>

namespace eng::Device {
namespace {
std::optional<LanguageType> g_override;
}

LanguageType languageFromLocale(const std::string& locale)
{
    const std::string code = locale.substr(0, 2);
    if (code == "ko")
        return LanguageType::Korean;
    if (code == "en" || code.empty() || locale == "C" || locale == "POSIX")
        return LanguageType::English;
    return LanguageType::Other;
}

LanguageType getLanguage()
{
    if (g_override)
        return *g_override;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value)
            return languageFromLocale(value);
    }
    return LanguageType::English;
}

void setLanguageOverride(LanguageType language) { g_override = language; }
void clearLanguageOverride() { g_override.reset(); }

} // namespace eng::Device
