#pragma once
#include <string>

#include "engine/store/CopiedKeyValueStore.h"

namespace eng::BrowserStorage {

/// The folder the page keeps in the browser's storage (IndexedDB) and restored before the game
/// started; "" when the browser gives it no storage (a private window, storage turned off).
[[nodiscard]] std::string savedDirectory();

/// Copies that folder to the browser's storage; `finished` runs when the browser has answered.
void copyToStorage(CopiedKeyValueStore::CopyFinished finished);

} // namespace eng::BrowserStorage
