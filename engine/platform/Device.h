#pragma once
#include <string>

namespace eng {

enum class LanguageType { English, Korean, Other };

/// Facts about the device the game runs on.
namespace Device {
/// The user's language: the session override if one is set, else the locale (LC_ALL,
/// LC_MESSAGES, LANG), else English.
[[nodiscard]] LanguageType getLanguage();
/// Overrides the language for this session (the --lang option).
void setLanguageOverride(LanguageType language);
void clearLanguageOverride();
/// Parses a locale string such as "ko_KR.UTF-8", "en" or "C.UTF-8" (English).
[[nodiscard]] LanguageType languageFromLocale(const std::string& locale);
} // namespace Device

} // namespace eng
