#include <gtest/gtest.h>

#include "engine/audio/HeadlessAudioEngine.h"
#include "support/ScopedSettings.h"

namespace {

// Keeps the last effects volume it was given. The start of -1 lies outside the 0 to 1 that
// settings apply, so an untouched engine cannot be mistaken for a muted one.
class RecordingAudioEngine : public eng::HeadlessAudioEngine {
public:
    void setEffectsVolume(float volume) override { m_volume = volume; }
    [[nodiscard]] float getEffectsVolume() const override { return m_volume; }

private:
    float m_volume = -1.f;
};

class CSettingsTest : public testing::Test {
protected:
    void SetUp() override { eng::AudioEngine::setShared(std::make_unique<RecordingAudioEngine>()); }
    void TearDown() override { eng::AudioEngine::setShared(nullptr); }
    static float effectsVolume() { return eng::AudioEngine::getShared()->getEffectsVolume(); }

    // Must stay declared before m_store, whose initializer asks it for the store. Members are
    // built in declaration order.
    ScopedSettings m_settings;
    eng::MemoryKeyValueStore* m_store = &m_settings.store();
};

TEST_F(CSettingsTest, LanguageDefaultsToTheDeviceThenFollowsTheSetting)
{
    eng::Device::setLanguageOverride(eng::LanguageType::Korean);
    EXPECT_FALSE(CSettings::isLoadedLanguage());
    // The first Loc() call is what loads the language. With nothing stored it takes the device's,
    // and the choice then counts as loaded.
    EXPECT_EQ(CSettings::Loc("Cancel", "취소"), "취소");
    EXPECT_TRUE(CSettings::isLoadedLanguage());

    CSettings::setLanguage(English);
    EXPECT_EQ(CSettings::Loc("Cancel", "취소"), "Cancel");
    EXPECT_EQ(m_store->getInteger("ST_LANGUAGE", -1), 0);
}

TEST_F(CSettingsTest, NonKoreanDeviceDefaultsToEnglish)
{
    for (eng::LanguageType device : {eng::LanguageType::English, eng::LanguageType::Other}) {
        // Without forgetting, the second pass would only see the value loaded in the first.
        CSettings::forgetLoadedValues();
        eng::Device::setLanguageOverride(device);
        EXPECT_EQ(CSettings::getLanguage(), English);
    }
}

TEST_F(CSettingsTest, StoredLanguageBeatsTheDevice)
{
    m_store->setInteger("ST_LANGUAGE", 1);
    eng::Device::setLanguageOverride(eng::LanguageType::English);
    EXPECT_EQ(CSettings::getLanguage(), Korean);
    // Read once: a later change of the device does not switch the running game.
    eng::Device::setLanguageOverride(eng::LanguageType::Other);
    // Neither change may show, since the language was already loaded by the call above.
    m_store->setInteger("ST_LANGUAGE", 0);
    EXPECT_EQ(CSettings::getLanguage(), Korean);
}

TEST_F(CSettingsTest, TheRunsLanguageWinsUntilThePlayerPicksOneWhichIsStored)
{
    m_store->setInteger("ST_LANGUAGE", English);
    // Sets the language without writing it, so the stored English survives for the next run.
    CSettings::setLanguageForThisRun(Korean);
    EXPECT_EQ(CSettings::getLanguage(), Korean);
    CSettings::loadLanguage(); // read again, as after another store: still the run's
    EXPECT_EQ(CSettings::getLanguage(), Korean);
    EXPECT_EQ(m_store->getInteger("ST_LANGUAGE", -1), English);

    // The pick equals the language already running, yet it has to be written and has to end the
    // override. The English planted next proves the second part, as loadLanguage() now follows the
    // store.
    CSettings::setLanguage(Korean); // picked in Settings: stored
    EXPECT_EQ(m_store->getInteger("ST_LANGUAGE", -1), Korean);
    m_store->setInteger("ST_LANGUAGE", English);
    CSettings::loadLanguage();
    EXPECT_EQ(CSettings::getLanguage(), English) << "the store decides once the player has chosen";
}

TEST_F(CSettingsTest, VolumeLoadsLazilyAndAppliesToSoundEffects)
{
    // getVolume() does the loading and applies the result to the engine. The volume has steps 0 to
    // 3 and reaches the engine divided by 3, so a stored 2 arrives as 2/3.
    EXPECT_FALSE(CSettings::isLoadedVolume());
    EXPECT_EQ(CSettings::getVolume(), 3); // nothing stored: the maximum
    EXPECT_FLOAT_EQ(effectsVolume(), 1.f);

    CSettings::setVolume(0);
    EXPECT_FLOAT_EQ(effectsVolume(), 0.f);
    EXPECT_EQ(m_store->getInteger("ST_VOLUME", -1), 0);

    CSettings::forgetLoadedValues();
    m_store->setInteger("ST_VOLUME", 2);
    EXPECT_EQ(CSettings::getVolume(), 2);
    EXPECT_FLOAT_EQ(effectsVolume(), 2.f / 3.f);
    EXPECT_TRUE(m_store->getCommitted().empty()); // settings never flush on their own
}

TEST_F(CSettingsTest, StoredValuesOutOfRangeFallBack)
{
    m_store->setInteger("ST_VOLUME", 4); // would otherwise read as "not loaded" forever
    m_store->setInteger("ST_LANGUAGE", 2);
    eng::Device::setLanguageOverride(eng::LanguageType::Korean);
    EXPECT_EQ(CSettings::getVolume(), 3);
    EXPECT_TRUE(CSettings::isLoadedVolume());
    EXPECT_EQ(CSettings::getLanguage(), Korean);
    EXPECT_TRUE(CSettings::isLoadedLanguage());

    CSettings::forgetLoadedValues();
    // A negative volume falls back to the maximum of 3 and is not raised to 0, so a damaged value
    // does not mute the game.
    m_store->setInteger("ST_VOLUME", -6);
    EXPECT_EQ(CSettings::getVolume(), 3);
    EXPECT_FLOAT_EQ(effectsVolume(), 1.f);
}

TEST_F(CSettingsTest, DisplayFlagsReadOnceAndStoreOneOrZero)
{
    m_store->setInteger("ST_SHOW_JOYSTICK_DIRECTION", 0);
    // The key's spelling is part of the save format, and a corrected one would no longer find the
    // stored choice.
    m_store->setInteger("ST_SHOW_TEQH_STRING", 7);
    EXPECT_FALSE(CSettings::getIsShowJoystickDirection());
    EXPECT_TRUE(CSettings::getIsShowTechString()); // any non-zero value is true

    CSettings::setIsShowJoystickDirection(true);
    CSettings::setIsShowTechString(false);
    EXPECT_TRUE(CSettings::getIsShowJoystickDirection());
    EXPECT_FALSE(CSettings::getIsShowTechString());
    EXPECT_EQ(m_store->getInteger("ST_SHOW_JOYSTICK_DIRECTION", -1), 1);
    EXPECT_EQ(m_store->getInteger("ST_SHOW_TEQH_STRING", -1), 0);
}

TEST_F(CSettingsTest, DisplayFlagsDefaultToShown)
{
    EXPECT_TRUE(CSettings::getIsShowJoystickDirection());
    EXPECT_TRUE(CSettings::getIsShowTechString());
}

TEST_F(CSettingsTest, LanguageNames)
{
    EXPECT_EQ(LanguageToString(English), "English");
    EXPECT_EQ(LanguageToString(Korean), "한국어");
    EXPECT_EQ(LanguageToString(LanguageNotLoaded), "-");
}

TEST_F(CSettingsTest, VolumeCaptionsInBothLanguages)
{
    struct Case {
        int volume;
        const char *en, *kr;
    };
    // Volumes outside the range take the caption of the nearer end, so -2 reads as 0 and 7 as 3.
    // Only the two ends carry a word, and that word follows the current language, which is why it
    // is set before each check.
    const Case cases[] = {{-2, "0 (Mute)", "0 (음소거)"}, {0, "0 (Mute)", "0 (음소거)"},
                          {1, "1", "1"},                  {2, "2", "2"},
                          {3, "3 (Max)", "3 (최대)"},     {7, "3 (Max)", "3 (최대)"}};
    for (const Case& c : cases) {
        CSettings::setLanguage(English);
        EXPECT_EQ(VolumeToString(c.volume), c.en) << c.volume;
        CSettings::setLanguage(Korean);
        EXPECT_EQ(VolumeToString(c.volume), c.kr) << c.volume;
    }
}

TEST(ToCommaStringTest, GroupsOfThreeFromTheRight)
{
    struct Case {
        int value;
        const char* text;
    };
    // 100 and 100000 guard against a comma in front of the first group. The lowest int is written
    // as a subtraction because 2147483648 alone does not fit in an int, and for the same reason
    // its sign cannot be removed by negating it as an int.
    for (const Case& c : {Case{0, "0"}, Case{100, "100"}, Case{999, "999"}, Case{1000, "1,000"},
                          Case{12345, "12,345"}, Case{100000, "100,000"},
                          Case{1234567, "1,234,567"}, Case{2147483647, "2,147,483,647"},
                          Case{-1234, "-1,234"}, Case{-2147483647 - 1, "-2,147,483,648"}})
        EXPECT_EQ(to_comma_string(c.value), c.text);
}

} // namespace
