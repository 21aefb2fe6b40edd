#include "engine/store/SqliteKeyValueStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/base/Log.h"

namespace eng {
namespace {
using Outcome = SqliteKeyValueStore::OpenReport::Outcome;
using detail::SqliteConnection;
using detail::SqliteStatement;

constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{1000};
// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* SIDECAR_SUFFIXES[] = {"-journal", "-wal", "-shm"};

// What an existing file turned out to be.
enum class Verdict {
    Usable,      // a store of ours
    Empty,       // a database with nothing in it (a 0-byte file): safe to set up in place
    Unreadable,  // not a store of ours: kept aside
    Unavailable, // could not be looked at now (locked, out of memory): left alone
};

struct Inspection {
    Verdict verdict = Verdict::Unavailable;
    std::string reason;
    std::map<std::string, int> values;
};

// Corruption and files SQLite cannot open are the file's fault; anything else (a lock held by
// another process, no memory) says nothing about the file, so it must not be moved.
Inspection problem(sqlite3* db, int rc)
{
    const int primary = rc & 0xff;
    const bool fileAtFault =
        primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN;
    return {fileAtFault ? Verdict::Unreadable : Verdict::Unavailable, sqlite3_errmsg(db), {}};
}

// SQLite's "unable to open database file" alone does not say why; the system's reason does.
std::string openError(sqlite3* db, int rc)
{
    if (!db)
        return sqlite3_errstr(rc);
    std::string message = sqlite3_errmsg(db);
    if (const int systemError = sqlite3_system_errno(db); systemError != 0)
        message += std::string(" (") + std::strerror(systemError) + ")";
    return message;
}

SqliteStatement prepare(sqlite3* db, const char* sql, int& rc)
{
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return SqliteStatement(raw);
}

std::string columnText(sqlite3_stmt* statement, int column)
{
    const auto* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// A file that does not even start like a database is judged without SQLite: SQLite would
// first replay a journal lying beside it, writing into a file that is not ours.
bool hasDatabaseHeader(const std::string& path)
{
    constexpr char MAGIC[] = "SQLite format 3"; // 16 bytes with its terminating zero
    char header[sizeof MAGIC] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return true; // let SQLite say why it cannot be read
    const std::size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    return got == 0 || std::memcmp(header, MAGIC, sizeof MAGIC) == 0;
}

// The checks below return the verdict that ends the inspection, or nothing when it goes on.

std::optional<Inspection> checkIntegrity(sqlite3* db)
{
    int rc = SQLITE_OK;
    auto check = prepare(db, "PRAGMA quick_check", rc);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW)
        return problem(db, rc);
    std::string finding = columnText(check.get(), 0);
    if (finding == "ok")
        return std::nullopt;
    // The first finding is enough to tell the player; keep the log line one line.
    std::replace(finding.begin(), finding.end(), '\n', ' ');
    return Inspection{Verdict::Unreadable, "integrity check failed: " + finding, {}};
}

// Our table must be there with its two columns; other tables are tolerated.
std::optional<Inspection> checkSchema(sqlite3* db)
{
    int rc = SQLITE_OK;
    auto count = prepare(db, "SELECT count(*) FROM sqlite_schema", rc);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(count.get());
    if (rc != SQLITE_ROW)
        return problem(db, rc);
    if (sqlite3_column_int(count.get(), 0) == 0)
        return Inspection{Verdict::Empty, {}, {}};

    auto info = prepare(db, "PRAGMA table_info(kv)", rc);
    if (rc != SQLITE_OK)
        return problem(db, rc);
    struct Column {
        const char* name;
        const char* type;
        int primaryKey;
    };
    constexpr Column expected[] = {{"key", "TEXT", 1}, {"value", "INTEGER", 0}};
    std::size_t matched = 0;
    bool shapeMatches = true;
    while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        // table_info rows: cid, name, type, notnull, dflt_value, pk
        const Column* want = matched < std::size(expected) ? &expected[matched++] : nullptr;
        shapeMatches = shapeMatches && want && columnText(info.get(), 1) == want->name
            && sqlite3_stricmp(columnText(info.get(), 2).c_str(), want->type) == 0
            && sqlite3_column_int(info.get(), 5) == want->primaryKey;
    }
    if (rc != SQLITE_DONE)
        return problem(db, rc);
    if (shapeMatches && matched == std::size(expected))
        return std::nullopt;
    return Inspection{Verdict::Unreadable,
                      "it is not a store: no table kv (key TEXT PRIMARY KEY, value INTEGER)", {}};
}

// A value that is not a 32-bit integer (edited by hand) is skipped, so its key reads as missing.
Inspection readValues(sqlite3* db, const std::string& path)
{
    int rc = SQLITE_OK;
    auto select = prepare(db, "SELECT key, value FROM kv", rc);
    if (rc != SQLITE_OK)
        return problem(db, rc);
    Inspection result{Verdict::Usable, {}, {}};
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        const sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
        if (sqlite3_column_type(select.get(), 1) != SQLITE_INTEGER || value < INT_MIN
            || value > INT_MAX) {
            Log::warning("store " + path + ": key '" + key
                         + "' does not hold a 32-bit integer; it reads as missing");
            continue;
        }
        result.values.emplace(std::move(key), static_cast<int>(value));
    }
    return rc == SQLITE_DONE ? result : problem(db, rc);
}

// Only reads, but for SQLite rolling back the journal of an interrupted commit.
Inspection inspect(sqlite3* db, const std::string& path)
{
    if (!hasDatabaseHeader(path))
        return {Verdict::Unreadable, "it is not a database", {}};
    if (auto verdict = checkIntegrity(db))
        return *verdict;
    if (auto verdict = checkSchema(db))
        return *verdict;
    return readValues(db, path);
}

std::string timestamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool isTaken(const std::string& path)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return true;
    for (const char* suffix : SIDECAR_SUFFIXES)
        if (std::filesystem::exists(std::filesystem::symlink_status(path + suffix, ec)))
            return true;
    return false;
}

// Renames the file (and its journal, which must not be replayed into the fresh store) to
// a free `NAME.corrupt-YYYYmmdd-HHMMSS[-N]`. Returns the new name, or "" with `error` set.
std::string keepAside(const std::string& path, std::string& error)
{
    const std::string base = path + ".corrupt-" + timestamp();
    std::string aside = base;
    for (int counter = 2; isTaken(aside); ++counter)
        aside = base + "-" + std::to_string(counter);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        error = "cannot rename it to " + aside + ": " + std::strerror(errno);
        return {};
    }
    for (const char* suffix : SIDECAR_SUFFIXES) {
        const std::string sidecar = path + suffix;
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(sidecar, ec))
            && std::rename(sidecar.c_str(), (aside + suffix).c_str()) != 0) {
            error = "moved it to " + aside + " but cannot move " + sidecar + ": "
                + std::strerror(errno);
            return {};
        }
    }
    return aside;
}

bool execute(sqlite3* db, const char* sql, std::string& error)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = sqlite3_errmsg(db);
    return false;
}

// A rollback journal fully synced, directory included (EXTRA): a save is flushed rarely and
// must survive a power cut, and the store stays one file at rest.
bool configure(sqlite3* db, bool createTable, std::string& error)
{
    return execute(db, "PRAGMA journal_mode = DELETE", error)
        && execute(db, "PRAGMA synchronous = EXTRA", error)
        && (!createTable
            || execute(db,
                       "CREATE TABLE IF NOT EXISTS kv ("
                       "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                       error));
}
SqliteConnection connect(const std::string& path, int flags, int& rc)
{
    sqlite3* raw = nullptr;
    rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    SqliteConnection db(raw);
    if (raw)
        sqlite3_busy_timeout(raw, static_cast<int>(DEFAULT_BUSY_TIMEOUT.count()));
    return db;
}

// Looks at the file already at `path`. Returns its connection when it can serve as it is
// (`report` Opened, or Created for an empty database); otherwise null, with `report` saying
// whether a fresh store may take its place (KeptAside) or there is none to be had (Failed).
SqliteConnection openExisting(const std::string& path, SqliteKeyValueStore::OpenReport& report,
                              std::map<std::string, int>& values)
{
    int rc = SQLITE_OK;
    SqliteConnection db = connect(path, SQLITE_OPEN_READWRITE, rc);
    Inspection found;
    if (rc == SQLITE_OK) {
        found = inspect(db.get(), path);
    } else {
        found = problem(db.get(), rc);
        found.reason = openError(db.get(), rc);
    }
    switch (found.verdict) {
    case Verdict::Usable:
        report.outcome = Outcome::Opened;
        values = std::move(found.values);
        return db;
    case Verdict::Empty:
        report.outcome = Outcome::Created;
        return db;
    case Verdict::Unavailable:
        report.outcome = Outcome::Failed;
        report.message = "store " + path + " cannot be used now: " + found.reason;
        return nullptr;
    case Verdict::Unreadable:
        break;
    }
    db.reset();
    std::string error;
    report.keptAsidePath = keepAside(path, error);
    if (report.keptAsidePath.empty()) {
        report.outcome = Outcome::Failed;
        report.message = "store " + path + " is unreadable (" + found.reason + ") and " + error;
    } else {
        report.outcome = Outcome::KeptAside;
        report.message = "store " + path + " was unreadable (" + found.reason + "); kept it as "
            + report.keptAsidePath + " and started a fresh one";
    }
    return nullptr;
}
} // namespace

void detail::SqliteDeleter::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void detail::SqliteDeleter::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::open(const std::string& path,
                                                               OpenReport* report)
{
    OpenReport local;
    OpenReport& out = report ? *report : local;
    out = {Outcome::Created, {}, {}};
    auto fail = [&](const std::string& message) -> std::unique_ptr<SqliteKeyValueStore> {
        out.outcome = Outcome::Failed;
        out.message = message;
        Log::error(message);
        return nullptr;
    };

    std::map<std::string, int> values;
    SqliteConnection db;
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
        db = openExisting(path, out, values);
        if (out.outcome == Outcome::Failed)
            return fail(out.message);
    }
    if (!db) {
        int rc = SQLITE_OK;
        db = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
        if (rc != SQLITE_OK)
            return fail("cannot create store " + path + ": " + openError(db.get(), rc));
    }

    std::string error;
    if (!configure(db.get(), out.outcome != Outcome::Opened, error))
        return fail("cannot set up store " + path + ": " + error);
    sqlite3_stmt* upsert = nullptr;
    if (sqlite3_prepare_v3(db.get(),
                           "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr)
        != SQLITE_OK)
        return fail("cannot set up store " + path + ": " + sqlite3_errmsg(db.get()));
    if (sqlite3_db_readonly(db.get(), "main") == 1)
        out.message = "store " + path + " is read-only; saving will fail";

    if (!out.message.empty())
        Log::warning(out.message);
    return std::unique_ptr<SqliteKeyValueStore>(
        new SqliteKeyValueStore(path, std::move(db), SqliteStatement(upsert), std::move(values)));
}

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, SqliteConnection db,
                                         SqliteStatement upsert,
                                         std::map<std::string, int> committed)
    : m_path(std::move(path)), m_db(std::move(db)), m_upsert(std::move(upsert)),
      m_committed(std::move(committed))
{
}

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    if (!m_pending.empty())
        Log::warning("store " + m_path + ": closed with writes never flushed, now lost: "
                     + std::to_string(m_pending.size()));
}

int SqliteKeyValueStore::getInteger(const std::string& key, int defaultValue) const
{
    if (auto it = m_pending.find(key); it != m_pending.end())
        return it->second;
    if (auto it = m_committed.find(key); it != m_committed.end())
        return it->second;
    return defaultValue;
}

void SqliteKeyValueStore::setInteger(const std::string& key, int value) { m_pending[key] = value; }

bool SqliteKeyValueStore::flush()
{
    if (m_pending.empty())
        return true;
    std::string error;
    if (!writePending(error)) {
        if (!sqlite3_get_autocommit(m_db.get()))
            sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        Log::error("store " + m_path + ": flush of " + std::to_string(m_pending.size())
                   + " writes failed: " + error);
        return false;
    }
    for (auto& [key, value] : m_pending)
        m_committed.insert_or_assign(key, value);
    m_pending.clear();
    return true;
}

bool SqliteKeyValueStore::writePending(std::string& error)
{
    sqlite3* db = m_db.get();
    if (!execute(db, "BEGIN IMMEDIATE", error))
        return false;
    sqlite3_stmt* upsert = m_upsert.get();
    for (const auto& [key, value] : m_pending) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        const int rc = sqlite3_step(upsert);
        if (rc != SQLITE_DONE)
            error = sqlite3_errmsg(db);
        sqlite3_reset(upsert);
        if (rc != SQLITE_DONE)
            return false;
    }
    return execute(db, "COMMIT", error);
}

void SqliteKeyValueStore::setBusyTimeout(std::chrono::milliseconds timeout)
{
    sqlite3_busy_timeout(m_db.get(), static_cast<int>(timeout.count()));
}

std::ostream& operator<<(std::ostream& out, SqliteKeyValueStore::OpenReport::Outcome outcome)
{
    switch (outcome) {
    case Outcome::Opened: return out << "Opened";
    case Outcome::Created: return out << "Created";
    case Outcome::KeptAside: return out << "KeptAside";
    case Outcome::Failed: return out << "Failed";
    }
    return out << "Outcome(" << static_cast<int>(outcome) << ")";
}

} // namespace eng
