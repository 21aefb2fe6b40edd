#pragma once
#include <string>

#include "core/TextLanguage.h"

/// The four player settings (volume, language, joystick direction marker, combo counters),
/// each read lazily from the shared key-value store and written the moment it changes.
/// The language is held by TextLanguage, in core, so that the stat texts of core can localise too.
/// Only static members; lives for the whole run. Writes are not flushed here.
class CSettings {
public:
    static constexpr int VOLUME_NOT_LOADED = 4;
    static constexpr int VOLUME_MAX = 3;

    /// 0 … 3; the first call reads the store and applies the volume to the audio engine.
    static int getVolume();
    static void loadVolume();
    static void setVolume(int volume);
    static void saveVolume();
    /// Sets the sound-effect volume to volume ÷ 3; music is not touched.
    static void applyVolumeToAudioEngine();
    static bool isLoadedVolume();

    /// The language, as TextLanguage's get, load, set, setForThisRun, save, isLoaded and Loc.
    static Language getLanguage();
    static void loadLanguage();
    static void setLanguage(Language language);
    static void setLanguageForThisRun(Language language);
    static void saveLanguage();
    static bool isLoadedLanguage();
    static std::string Loc(const std::string& en, const std::string& kr);

    static bool getIsShowJoystickDirection();
    static void setIsShowJoystickDirection(bool show);
    /// Whether the combo and multi-shot counters are shown.
    static bool getIsShowTechString();
    static void setIsShowTechString(bool show);

    /// Forgets every value read so far and the run's language, so the next get reads the store
    /// again (after another store has been installed).
    static void forgetLoadedValues();

private:
    static int s_volume;
    static bool s_isShowJoystickDirection;
    static bool s_isShowTechString;
    static bool s_isJoystickDirectionUnread;
    static bool s_isTechStringUnread;
};

/// "English", "한국어", or "-" for any other value.
[[nodiscard]] std::string LanguageToString(Language language);
/// The caption of a volume step; values below 0 read as mute, above 3 as the maximum.
[[nodiscard]] std::string VolumeToString(int volume);
/// Decimal text with a "," before every group of three digits from the right: 1234567 → 1,234,567.
[[nodiscard]] std::string to_comma_string(int value);
