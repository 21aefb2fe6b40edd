#pragma once
#include <memory>

#include "engine/platform/Device.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "playerdata/CSettings.h"

/// Gives a test a fresh in-memory store and unread settings, and forgets whatever the test
/// set when it ends, so that tests do not see each other's language or volume.
class ScopedSettings {
public:
    explicit ScopedSettings(Language language = LanguageNotLoaded)
    {
        auto store = std::make_unique<eng::MemoryKeyValueStore>();
        m_store = store.get();
        eng::KeyValueStore::setShared(std::move(store));
        CSettings::forgetLoadedValues();
        if (language != LanguageNotLoaded)
            CSettings::setLanguage(language);
    }
    ~ScopedSettings()
    {
        CSettings::forgetLoadedValues();
        eng::Device::clearLanguageOverride();
        eng::KeyValueStore::setShared(nullptr);
    }
    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

    /// The store the settings read and write; owned by the engine's shared slot.
    [[nodiscard]] eng::MemoryKeyValueStore& store() const { return *m_store; }

private:
    eng::MemoryKeyValueStore* m_store = nullptr;
};
