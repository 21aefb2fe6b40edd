#pragma once
#include <chrono>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <sys/types.h>
#include <utility>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {
namespace detail {
/// Lets unique_ptr own SQLite handles: closes a connection, finalizes a statement.
struct SqliteDeleter {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteDeleter>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteDeleter>;
} // namespace detail

/// KeyValueStore in one SQLite database file, table `kv` (key TEXT PRIMARY KEY, value INTEGER).
/// Every value is read into memory at open; writes stay pending, and visible to reads, until
/// `flush()` commits them all in one transaction. The destructor does not flush: pending writes
/// that were never flushed are lost (logged as a warning), so the game flushes before it quits.
/// Owns its database connection. Use from one thread.
class SqliteKeyValueStore : public KeyValueStore {
public:
    /// What `open` found, so the game can tell the player.
    struct OpenReport {
        enum class Outcome {
            Opened,    ///< an existing store was opened
            Created,   ///< there was no store (or an empty file); a fresh one was made
            KeptAside, ///< the file was unreadable: moved to `keptAsidePath`, a fresh one made
            Failed,    ///< no store; `message` says why (the caller falls back to memory)
        };
        Outcome outcome = Outcome::Failed;
        /// One line naming the file and what happened; empty when there is nothing to say.
        std::string message;
        /// Where the unreadable file now is (KeptAside only).
        std::string keptAsidePath;
        /// Why there is no store, in a word (Failed only).
        StoreFailure failure = StoreFailure::None;
        /// Where a journal that was not the file's own now is; empty when there was none.
        std::string foreignJournalPath;
    };

    /// Opens the store at `path`, creating it when there is none. A file that is damaged or not
    /// a store of ours is not written to: it is renamed to `path.corrupt-YYYYmmdd-HHMMSS` (`-N`
    /// added when that name is taken), together with any journal beside it, the new name is
    /// logged at once, and a fresh store takes its place holding every row of the old file that
    /// still reads. If no fresh store can be made, the old file is put back. A hot journal that
    /// was not written for this file (another store's) is never rolled back: it is renamed to
    /// `path.foreign-journal-YYYYmmdd-HHMMSS` and logged. Returns null, and
    /// leaves the file as it is, when no store can be had now: no permission to read it, a lock
    /// held by another process, no file and a directory where none can be made. A file that
    /// can only be read opens with its values, and a report message that saving will fail.
    /// `report` may be null.
    [[nodiscard]] static std::unique_ptr<SqliteKeyValueStore> open(const std::string& path,
                                                                   OpenReport* report);
    /// `open`, or when it gives no store, a store in memory whose every flush fails with the
    /// reason (`report.failure`): the game runs on, and a save tells the player why it failed.
    /// Never null.
    [[nodiscard]] static std::unique_ptr<KeyValueStore> openForSaves(const std::string& path,
                                                                     OpenReport* report);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    [[nodiscard]] int getInteger(const std::string& key, int defaultValue) const override;
    void setInteger(const std::string& key, int value) override;
    /// One transaction (BEGIN IMMEDIATE … COMMIT) for every pending write. On failure (disk
    /// full, read-only, locked) it rolls back, logs the file and SQLite's message, keeps the
    /// writes pending for a later retry, records the reason and returns false. When the file
    /// was deleted or replaced since it was opened, a fresh one is made at the path first (a
    /// replacing file is kept aside as `path.replaced-…`) and receives every value.
    [[nodiscard]] bool flush() override;
    [[nodiscard]] StoreFailure getLastFailure() const override { return m_lastFailure; }

    [[nodiscard]] const std::string& getPath() const { return m_path; }
    [[nodiscard]] std::size_t getPendingCount() const { return m_pending.size(); }
    /// How long a flush waits for another connection's lock before it fails (default 1 s).
    void setBusyTimeout(std::chrono::milliseconds timeout);

private:
    SqliteKeyValueStore(std::string path, detail::SqliteConnection db,
                        detail::SqliteStatement upsert,
                        std::map<std::string, int> committed);
    /// Logs `message` as an error, fills `out` for a failure and returns null.
    static std::unique_ptr<SqliteKeyValueStore> failed(OpenReport& out, const std::string& message,
                                                       StoreFailure failure);
    /// Sets up `db` (or a new file at `path` when it is null) as the store holding `values`.
    static std::unique_ptr<SqliteKeyValueStore> create(const std::string& path,
                                                       detail::SqliteConnection db,
                                                       std::map<std::string, int> values,
                                                       OpenReport& out);
    /// Moves the unreadable file aside and makes a fresh store of the rows that still read.
    static std::unique_ptr<SqliteKeyValueStore> replaceUnreadable(const std::string& path,
                                                                  const std::string& reason,
                                                                  bool isDatabase,
                                                                  OpenReport& out);
    /// Puts in `out.message` that saving will fail when the file or its directory is read-only.
    void warnIfReadOnly(OpenReport& out) const;
    /// Makes a fresh file at the path, all values pending for it; false (reason recorded) when
    /// it cannot.
    [[nodiscard]] bool reopen();
    /// Runs the transaction; on failure returns SQLite's result and `error` holds its message
    /// (nothing rolled back yet).
    [[nodiscard]] int writePending(std::string& error);

    std::string m_path;
    detail::SqliteConnection m_db;
    detail::SqliteStatement m_upsert; // declared after m_db: finalized before the connection closes
    std::map<std::string, int> m_committed;
    std::map<std::string, int> m_pending;
    StoreFailure m_lastFailure = StoreFailure::None;
    /// Device and inode of the file when it was opened.
    std::optional<std::pair<dev_t, ino_t>> m_fileIdentity;
};

std::ostream& operator<<(std::ostream& out, SqliteKeyValueStore::OpenReport::Outcome outcome);

} // namespace eng
