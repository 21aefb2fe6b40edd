/*
 * Keeps the one store the whole program shares and puts store failures into words. An in-memory
 * store fills the place until another is installed, so getShared never returns null.
 */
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

const char* describe(StoreFailure failure)
{
    switch (failure) {
    case StoreFailure::None: return "no failure";
    case StoreFailure::DiskFull: return "disk full";
    case StoreFailure::ReadOnly: return "read-only";
    case StoreFailure::Locked: return "locked by another process";
    case StoreFailure::Unavailable: return "no store on disk";
    case StoreFailure::NotKept:
        return "not kept by the browser's storage";
    case StoreFailure::Other: return "error";
    }
    // Reached only by a value outside the enumerators.
    return "unknown failure";
}

std::ostream& operator<<(std::ostream& out, StoreFailure failure) { return out << describe(failure); }

KeyValueStore* KeyValueStore::getShared() { return sharedStore().get(); }

void KeyValueStore::setShared(std::unique_ptr<KeyValueStore> store)
{
    // Null puts a fresh, empty in-memory store in place. Pointers got earlier from getShared
    // dangle after this.
    sharedStore() = store ? std::move(store) : std::make_unique<MemoryKeyValueStore>();
}

} // namespace eng
