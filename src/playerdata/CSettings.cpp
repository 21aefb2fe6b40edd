/*
 * Holds the settings in static variables that are filled from the key-value store on first use and
 * written back by each setter. Volume marks "not read yet" with a value outside its range, while
 * the two switches need a separate flag each. Language calls are passed on to TextLanguage, and
 * the free functions at the end turn values into display text.
 */
#include "playerdata/CSettings.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {
constexpr const char* KEY_VOLUME = "ST_VOLUME";
constexpr const char* KEY_SHOW_JOYSTICK_DIRECTION = "ST_SHOW_JOYSTICK_DIRECTION";
// The stored key is spelled differently from the constant; changing the string would lose the
// choice players have already saved.
constexpr const char* KEY_SHOW_TECH_STRING = "ST_SHOW_TEQH_STRING";

// A shared store must be installed before a setting is read or written, as the pointer is used
// directly.
eng::KeyValueStore& store() { return *eng::KeyValueStore::getShared(); }
} // namespace

int CSettings::s_volume = VOLUME_NOT_LOADED;
bool CSettings::s_isShowJoystickDirection = true;
bool CSettings::s_isShowTechString = true;
bool CSettings::s_isJoystickDirectionUnread = true;
bool CSettings::s_isTechStringUnread = true;

int CSettings::getVolume()
{
    if (!isLoadedVolume())
        loadVolume();
    return s_volume;
}

void CSettings::loadVolume()
{
    s_volume = store().getInteger(KEY_VOLUME, VOLUME_MAX);
    // Covers VOLUME_NOT_LOADED too: a stored 4 becomes 3, so the volume counts as loaded
    // afterwards.
    if (s_volume < 0 || s_volume > VOLUME_MAX) {
        eng::Log::warning(std::string("settings: stored ") + KEY_VOLUME + " " +
                          std::to_string(s_volume) + " is not 0 to 3; using 3");
        s_volume = VOLUME_MAX;
    }
    applyVolumeToAudioEngine();
}

void CSettings::setVolume(int volume)
{
    s_volume = volume;
    applyVolumeToAudioEngine();
    saveVolume();
}

void CSettings::saveVolume() { store().setInteger(KEY_VOLUME, s_volume); }

void CSettings::applyVolumeToAudioEngine()
{
    // Converted before dividing, since whole division would turn steps 1 and 2 into silence; step
    // 1 gives about 0.33.
    const float volume = static_cast<float>(s_volume) / static_cast<float>(VOLUME_MAX);
    // Without an audio engine the setting is still kept and saved, just not heard.
    if (eng::AudioEngine* audio = eng::AudioEngine::getShared())
        audio->setEffectsVolume(std::clamp(volume, 0.f, 1.f));
}

bool CSettings::isLoadedVolume() { return s_volume != VOLUME_NOT_LOADED; }

Language CSettings::getLanguage() { return TextLanguage::get(); }
void CSettings::loadLanguage() { TextLanguage::load(); }
void CSettings::setLanguage(Language language) { TextLanguage::set(language); }
void CSettings::setLanguageForThisRun(Language language) { TextLanguage::setForThisRun(language); }
void CSettings::saveLanguage() { TextLanguage::save(); }
bool CSettings::isLoadedLanguage() { return TextLanguage::isLoaded(); }
std::string CSettings::Loc(const std::string& en, const std::string& kr) { return TextLanguage::Loc(en, kr); }

bool CSettings::getIsShowJoystickDirection()
{
    if (s_isJoystickDirectionUnread) {
        s_isJoystickDirectionUnread = false;
        s_isShowJoystickDirection = store().getInteger(KEY_SHOW_JOYSTICK_DIRECTION, 1) != 0;
    }
    return s_isShowJoystickDirection;
}

void CSettings::setIsShowJoystickDirection(bool show)
{
    // Marks the value as read, or the next get would fetch it from the store again.
    s_isJoystickDirectionUnread = false;
    s_isShowJoystickDirection = show;
    store().setInteger(KEY_SHOW_JOYSTICK_DIRECTION, show ? 1 : 0);
}

bool CSettings::getIsShowTechString()
{
    if (s_isTechStringUnread) {
        s_isTechStringUnread = false;
        s_isShowTechString = store().getInteger(KEY_SHOW_TECH_STRING, 1) != 0;
    }
    return s_isShowTechString;
}

void CSettings::setIsShowTechString(bool show)
{
    s_isTechStringUnread = false;
    s_isShowTechString = show;
    store().setInteger(KEY_SHOW_TECH_STRING, show ? 1 : 0);
}

void CSettings::forgetLoadedValues()
{
    // The audio engine keeps its present volume until the next `getVolume` loads and applies one.
    s_volume = VOLUME_NOT_LOADED;
    TextLanguage::forget();
    s_isShowJoystickDirection = true;
    s_isShowTechString = true;
    s_isJoystickDirectionUnread = true;
    s_isTechStringUnread = true;
}

std::string LanguageToString(Language language)
{
    switch (language) {
    case English: return "English";
    case Korean: return "한국어";
    default: return "-";
    }
}

std::string VolumeToString(int volume)
{
    if (volume <= 0)
        return CSettings::Loc("0 (Mute)", "0 (음소거)");
    if (volume >= CSettings::VOLUME_MAX)
        return CSettings::Loc("3 (Max)", "3 (최대)");
    return std::to_string(volume);
}

std::string to_comma_string(int value)
{
    // Digits are grouped without the sign, so -1234 reads -1,234.
    const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    // The magnitude is 64 bits wide because the lowest int has no positive counterpart in 32.
    const std::string digits = std::to_string(magnitude);
    std::string text = value < 0 ? "-" : "";
    // The first group takes the 1 to 3 digits left over: 1234567 has 7, so "1" comes first, then
    // ",234" and ",567". With 6 digits the remainder is 0 and the group is a full 3, which avoids
    // a leading comma.
    const size_t head = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    text.append(digits, 0, head);
    for (size_t i = head; i < digits.size(); i += 3) {
        text.push_back(',');
        text.append(digits, i, 3);
    }
    return text;
}
