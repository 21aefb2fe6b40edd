#pragma once
#include <string>

/// Language of every visible text; LanguageNotLoaded until the setting is first read.
enum Language : int { English = 0, Korean = 1, LanguageNotLoaded = 2 };

/// The language setting itself, kept below every text that is shown so that any floor can
/// localise: read lazily from the shared key-value store, whose default follows the device's
/// language, unless a language is given for this run. CSettings is its public face.
/// Only static members; lives for the whole run. Writes are not flushed here.
class TextLanguage {
public:
    /// The first call reads the store; a language given for this run wins over it.
    static Language get();
    static void load();
    /// The player's choice: shown from now on and stored, replacing any language given for the run.
    static void set(Language language);
    /// Shown instead of the stored language and never written; LanguageNotLoaded gives the
    /// choice back to the store.
    static void setForThisRun(Language language);
    static void save();
    static bool isLoaded();
    /// The Korean text when the language is Korean, otherwise the English one.
    static std::string Loc(const std::string& en, const std::string& kr);
    /// Forgets the language read so far and the run's language.
    static void forget();

private:
    static Language s_language;
    static Language s_runLanguage;
};
