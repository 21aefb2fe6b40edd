#include "engine/store/KeyValueStore.h"

#include "engine/store/MemoryKeyValueStore.h"

namespace eng {
namespace {
std::unique_ptr<KeyValueStore>& sharedStore()
{
    static std::unique_ptr<KeyValueStore> store = std::make_unique<MemoryKeyValueStore>();
    return store;
}
} // namespace

KeyValueStore* KeyValueStore::getShared() { return sharedStore().get(); }

void KeyValueStore::setShared(std::unique_ptr<KeyValueStore> store)
{
    sharedStore() = store ? std::move(store) : std::make_unique<MemoryKeyValueStore>();
}

} // namespace eng
