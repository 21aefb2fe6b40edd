/*
 * Checks how the device's language is found: from the text of a locale name, from the environment
 * variables in their order of rank, and from an override that goes before both.
 */
#include "engine/platform/Device.h"

#include <gtest/gtest.h>

#include "support/ScopedEnvironment.h"

using eng::LanguageType;

namespace {

TEST(DeviceTest, LanguageFromLocale)
{
    // The language part is compared as a whole and without regard to case: "KO_kr" is Korean, but
    // "kok_IN" is not, although it starts with "ko".
    const struct {
        const char* locale;
        LanguageType expected;
    } cases[] = {
        {"ko_KR.UTF-8", LanguageType::Korean}, {"ko", LanguageType::Korean},
        {"KO_kr", LanguageType::Korean},       {"ko.UTF-8", LanguageType::Korean},
        {"en_US.UTF-8", LanguageType::English}, {"en_GB@euro", LanguageType::English},
        {"C", LanguageType::English},          {"C.UTF-8", LanguageType::English},
        {"POSIX", LanguageType::English},      {"", LanguageType::English},
        {"de_DE.UTF-8", LanguageType::Other},  {"kok_IN", LanguageType::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(eng::Device::languageFromLocale(c.locale), c.expected) << '"' << c.locale << '"';
}

TEST(DeviceTest, LanguageComesFromTheFirstLocaleVariableSetUnlessOverridden)
{
    ScopedEnvironment environment;
    // An empty variable counts as not set, so LC_MESSAGES decides, and it ranks above LANG.
    environment.set("LC_ALL", "");
    environment.set("LC_MESSAGES", "ko_KR.UTF-8");
    environment.set("LANG", "en_US.UTF-8");
    EXPECT_EQ(eng::Device::getLanguage(), LanguageType::Korean);
    eng::Device::setLanguageOverride(LanguageType::English);
    EXPECT_EQ(eng::Device::getLanguage(), LanguageType::English);
    eng::Device::clearLanguageOverride();
    // Clearing the override brings back the answer from the environment.
    EXPECT_EQ(eng::Device::getLanguage(), LanguageType::Korean);
}

} // namespace
