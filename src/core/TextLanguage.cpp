/*
 * Keeps the current language in a static field, filled from the store on first use, and picks
 * between two texts by it. A second field holds a language given for the run, which loading
 * prefers to the store.
 */
#include "core/TextLanguage.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/store/KeyValueStore.h"

namespace {
constexpr const char* KEY_LANGUAGE = "ST_LANGUAGE";

eng::KeyValueStore& store() { return *eng::KeyValueStore::getShared(); }
} // namespace

Language TextLanguage::s_language = LanguageNotLoaded;
Language TextLanguage::s_runLanguage = LanguageNotLoaded;

Language TextLanguage::get()
{
    if (!isLoaded())
        load();
    return s_language;
}

void TextLanguage::load()
{
    if (s_runLanguage != LanguageNotLoaded) {
        s_language = s_runLanguage;
        return;
    }
    const Language deviceDefault =
        eng::Device::getLanguage() == eng::LanguageType::Korean ? Korean : English;
    const int stored = store().getInteger(KEY_LANGUAGE, deviceDefault);
    // LanguageNotLoaded is refused as well; accepting it would make every get() load again.
    if (stored != English && stored != Korean) {
        eng::Log::warning(std::string("settings: stored ") + KEY_LANGUAGE + " " +
                          std::to_string(stored) + " is no language; using the device's");
        s_language = deviceDefault;
        return;
    }
    s_language = static_cast<Language>(stored);
}

void TextLanguage::set(Language language)
{
    // Cleared so that a later load() reads the stored choice instead of bringing the run's
    // language back.
    s_runLanguage = LanguageNotLoaded;
    s_language = language;
    save();
}

void TextLanguage::setForThisRun(Language language)
{
    // Passing LanguageNotLoaded empties both fields, so the next get() reads the store.
    s_runLanguage = language;
    s_language = language;
}

void TextLanguage::save() { store().setInteger(KEY_LANGUAGE, s_language); }

bool TextLanguage::isLoaded() { return s_language != LanguageNotLoaded; }

std::string TextLanguage::Loc(const std::string& en, const std::string& kr)
{
    return get() == Korean ? kr : en;
}

void TextLanguage::forget()
{
    s_language = LanguageNotLoaded;
    s_runLanguage = LanguageNotLoaded;
}
