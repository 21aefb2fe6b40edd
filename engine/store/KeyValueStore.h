#pragma once
#include <functional>
#include <memory>
#include <ostream>
#include <string>

namespace eng {

/// Why a store could not commit, so the game can tell the player in a word.
enum class StoreFailure {
    None,        ///< the last flush succeeded (or none failed yet)
    DiskFull,    ///< no room left on the disk
    ReadOnly,    ///< the file or its directory cannot be written
    Locked,      ///< another process holds the file
    Unavailable, ///< there is no store on disk at all (it could not be opened); nothing is kept
    NotKept,     ///< committed, but the browser's storage did not take the copy
    Other,       ///< anything else; the log has the details
};

/// A few words for log lines: "disk full", "read-only", ...
[[nodiscard]] const char* describe(StoreFailure failure);
std::ostream& operator<<(std::ostream& out, StoreFailure failure);

/// Integer key-value store for saves and settings.
/// Writes are pending until `flush()`, which commits all of them at once and reports failure.
/// `getShared()` is the store the game uses; the application installs it at start-up
/// (a SQLite file in the save directory, or an in-memory store for tests).
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    /// The stored value, or `defaultValue` when the key has never been set.
    [[nodiscard]] virtual int getInteger(const std::string& key, int defaultValue) const = 0;
    virtual void setInteger(const std::string& key, int value) = 0;
    /// Commits every pending write in one transaction; false (and a log line) when it failed,
    /// in which case the pending writes stay pending.
    [[nodiscard]] virtual bool flush() = 0;
    /// Why the last flush failed; None after one that succeeded.
    [[nodiscard]] virtual StoreFailure getLastFailure() const { return StoreFailure::None; }
    /// False for a store that refuses every flush (one standing in for a store that could not
    /// be had): no save can succeed in this session, so asking again is pointless.
    [[nodiscard]] virtual bool canEverSave() const { return true; }
    /// Calls `done` once what the last successful flush committed is safe: None, or why it is
    /// not. A store whose commit is safe by itself calls it at once; the browser's, once its
    /// copy has reached the browser's storage, in a later frame.
    virtual void whenKept(std::function<void(StoreFailure)> done) { done(StoreFailure::None); }

    static KeyValueStore* getShared();
    /// Takes ownership; replaces (and destroys) the previous shared store.
    static void setShared(std::unique_ptr<KeyValueStore> store);
};

} // namespace eng
