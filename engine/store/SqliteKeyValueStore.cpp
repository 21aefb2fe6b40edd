#include "engine/store/SqliteKeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/store/MemoryKeyValueStore.h"

namespace eng {
namespace {
using Outcome = SqliteKeyValueStore::OpenReport::Outcome;
using detail::SqliteConnection;
using detail::SqliteStatement;

constexpr std::chrono::milliseconds DEFAULT_BUSY_TIMEOUT{1000};
// Files SQLite may keep beside the database; they belong to it and move with it.
constexpr const char* SIDECAR_SUFFIXES[] = {"-journal", "-wal", "-shm"};
// Rowids tried one by one past a damaged page before the rest of the table counts as lost;
// one page holds a few hundred of the store's rows at most.
constexpr sqlite3_int64 SALVAGE_PROBE_LIMIT = 4096;

// What an existing file turned out to be.
enum class Verdict {
    Usable,      // a store of ours
    Empty,       // a database with nothing in it (a 0-byte file): safe to set up in place
    Unreadable,  // damaged, or not a store of ours: kept aside
    Unavailable, // could not be looked at now (locked, no permission, out of memory): left alone
};

struct Inspection {
    Verdict verdict = Verdict::Unavailable;
    std::string reason;
    StoreFailure failure = StoreFailure::None; // Unavailable only
    std::map<std::string, int> values;
    bool isDatabase = true; // false: not even SQLite's header, so no row of it can be read
};

bool exists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The system's reason matters only where SQLite has just asked the system (its errno is
// not reset otherwise).
bool hasSystemReason(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN;
}

// The system's error behind SQLite's last one; SQLite may lose it on the way up, but the
// file's own record of it stays.
int systemErrno(sqlite3* db)
{
    if (!db)
        return 0;
    int error = sqlite3_system_errno(db);
    if (error == 0)
        sqlite3_file_control(db, "main", SQLITE_FCNTL_LAST_ERRNO, &error);
    return error;
}

StoreFailure failureOfSystemError(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return StoreFailure::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS: return StoreFailure::ReadOnly;
    default: return StoreFailure::Other;
    }
}

StoreFailure failureOf(sqlite3* db, int rc)
{
    switch (rc & 0xff) {
    case SQLITE_FULL: return StoreFailure::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN: return StoreFailure::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return StoreFailure::Locked;
    case SQLITE_IOERR: return failureOfSystemError(systemErrno(db));
    default: return StoreFailure::Other;
    }
}

// SQLite's "unable to open database file" or "disk I/O error" alone does not say why; the
// system's reason does.
std::string errorText(sqlite3* db, int rc)
{
    if (!db)
        return sqlite3_errstr(rc);
    std::string message = sqlite3_errmsg(db);
    if (const int systemError = systemErrno(db); systemError != 0 && hasSystemReason(rc))
        message += std::string(" (") + std::strerror(systemError) + ")";
    return message;
}

// Only corruption is the file's fault. A lock held by another process, a permission refused
// or no memory says nothing about the file, so it must not be moved.
Inspection problem(sqlite3* db, int rc)
{
    const int primary = rc & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB)
        return {Verdict::Unreadable, errorText(db, rc), StoreFailure::None, {}};
    return {Verdict::Unavailable, errorText(db, rc), failureOf(db, rc), {}};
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

// A value that is not a 32-bit integer (edited by hand) is skipped, so its key reads as missing.
std::optional<int> integerColumn(sqlite3_stmt* statement, int column, const std::string& key,
                                 const std::string& path)
{
    const sqlite3_int64 value = sqlite3_column_int64(statement, column);
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER && value >= INT_MIN
        && value <= INT_MAX)
        return static_cast<int>(value);
    Log::warning("store " + path + ": key '" + key
                 + "' does not hold a 32-bit integer; it reads as missing");
    return std::nullopt;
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
    return Inspection{Verdict::Unreadable, "integrity check failed: " + finding, {}, {}};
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
        return Inspection{Verdict::Empty, {}, {}, {}};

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
                      "it is not a store: no table kv (key TEXT PRIMARY KEY, value INTEGER)",
                      {}, {}};
}

Inspection readValues(sqlite3* db, const std::string& path)
{
    int rc = SQLITE_OK;
    auto select = prepare(db, "SELECT key, value FROM kv", rc);
    if (rc != SQLITE_OK)
        return problem(db, rc);
    Inspection result{Verdict::Usable, {}, {}, {}};
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        if (auto value = integerColumn(select.get(), 1, key, path))
            result.values.emplace(std::move(key), *value);
    }
    return rc == SQLITE_DONE ? result : problem(db, rc);
}

// Only reads, but for SQLite rolling back the journal of an interrupted commit.
Inspection inspect(sqlite3* db, const std::string& path)
{
    if (!hasDatabaseHeader(path)) {
        Inspection notDatabase{Verdict::Unreadable, "it is not a database", {}, {}};
        notDatabase.isDatabase = false;
        return notDatabase;
    }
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
    if (exists(path))
        return true;
    return std::any_of(std::begin(SIDECAR_SUFFIXES), std::end(SIDECAR_SUFFIXES),
                       [&](const char* suffix) { return exists(path + suffix); });
}

// Renames the file and the files beside it, all or none: a journal must stay with its
// database, or it would be replayed into another one. Returns 0, or the system's error with
// `error` saying what failed.
int moveWithSidecars(const std::string& from, const std::string& to, std::string& error)
{
    std::vector<std::string> suffixes = {""};
    for (const char* suffix : SIDECAR_SUFFIXES)
        if (exists(from + suffix))
            suffixes.emplace_back(suffix);
    for (std::size_t moved = 0; moved < suffixes.size(); ++moved) {
        if (std::rename((from + suffixes[moved]).c_str(), (to + suffixes[moved]).c_str()) == 0)
            continue;
        const int systemError = errno;
        error = "cannot rename " + from + suffixes[moved] + " to " + to + suffixes[moved] + ": "
            + std::strerror(systemError);
        while (moved-- > 0)
            std::rename((to + suffixes[moved]).c_str(), (from + suffixes[moved]).c_str());
        return systemError;
    }
    return 0;
}

// A free `NAME.KIND-YYYYmmdd-HHMMSS[-N]` beside the file: KIND says why it was set aside.
std::string asidePath(const std::string& path, const char* kind)
{
    const std::string base = path + "." + kind + "-" + timestamp();
    std::string aside = base;
    for (int counter = 2; isTaken(aside); ++counter)
        aside = base + "-" + std::to_string(counter);
    return aside;
}

void removeWithSidecars(const std::string& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    for (const char* suffix : SIDECAR_SUFFIXES)
        std::filesystem::remove(path + suffix, ec);
}

// --- whose journal -------------------------------------------------------------------------
// SQLite rolls a hot journal into whatever database bears its name. A journal records the
// database's first page as it was before the interrupted commit, and that page carries the
// file's id (the header's user version, set to a random number when the store is made), so a
// journal whose first page names another file came from another store. Stores made before the
// id existed all carry 0; for them the change counter must also match: the interrupted commit
// had raised it by one at most.

constexpr unsigned char JOURNAL_MAGIC[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::size_t DATABASE_HEADER_SIZE = 100;
constexpr std::size_t PAGE_SIZE_OFFSET = 16;
constexpr std::size_t CHANGE_COUNTER_OFFSET = 24;
constexpr std::size_t FILE_ID_OFFSET = 60; // the user version
constexpr std::size_t JOURNAL_SECTOR_SIZE_OFFSET = 20;
constexpr std::size_t JOURNAL_PAGE_SIZE_OFFSET = 24;
constexpr std::size_t JOURNAL_HEADER_SIZE = 28;

std::uint32_t bigEndian(const unsigned char* bytes, std::size_t size)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// `size` bytes of `file` at `offset`; false when they are not all there.
bool readAt(std::FILE* file, long offset, unsigned char* into, std::size_t size)
{
    return std::fseek(file, offset, SEEK_SET) == 0 && std::fread(into, 1, size, file) == size;
}

struct PageOne {
    std::uint32_t pageSize = 0;
    std::uint32_t changeCounter = 0;
    std::uint32_t fileId = 0;
};

PageOne parsePageOne(const unsigned char* header)
{
    const std::uint32_t pageSize = bigEndian(header + PAGE_SIZE_OFFSET, 2);
    return {pageSize == 1 ? 65536u : pageSize, bigEndian(header + CHANGE_COUNTER_OFFSET, 4),
            bigEndian(header + FILE_ID_OFFSET, 4)};
}

// The database's own first page, or nothing when the file is not (yet) a database.
std::optional<PageOne> readDatabaseHeader(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return std::nullopt;
    unsigned char header[DATABASE_HEADER_SIZE];
    const bool complete = readAt(file, 0, header, sizeof header);
    std::fclose(file);
    if (!complete || std::memcmp(header, "SQLite format 3", 16) != 0)
        return std::nullopt;
    return parsePageOne(header);
}

// The first page as the journal recorded it; nothing when the journal holds none.
std::optional<PageOne> journalPageOne(std::FILE* journal, long journalSize)
{
    unsigned char header[JOURNAL_HEADER_SIZE];
    if (!readAt(journal, 0, header, sizeof header) ||
        std::memcmp(header, JOURNAL_MAGIC, sizeof JOURNAL_MAGIC) != 0)
        return std::nullopt;
    const long sectorSize = bigEndian(header + JOURNAL_SECTOR_SIZE_OFFSET, 4);
    const long pageSize = bigEndian(header + JOURNAL_PAGE_SIZE_OFFSET, 4);
    if (sectorSize < static_cast<long>(JOURNAL_HEADER_SIZE) || pageSize < 512 || pageSize > 65536)
        return std::nullopt;
    // Records follow the header's sector: page number, the page, a checksum.
    const long recordSize = pageSize + 8;
    for (long offset = sectorSize; offset + recordSize <= journalSize; offset += recordSize) {
        unsigned char number[4];
        unsigned char page[DATABASE_HEADER_SIZE];
        if (!readAt(journal, offset, number, sizeof number) ||
            !readAt(journal, offset + 4, page, sizeof page))
            return std::nullopt;
        if (bigEndian(number, 4) == 1) {
            PageOne recorded = parsePageOne(page);
            recorded.pageSize = static_cast<std::uint32_t>(pageSize);
            return recorded;
        }
    }
    return std::nullopt;
}

// Why the journal beside `path` is not the database's own, or "" when it is its own or there
// is nothing that SQLite would roll back.
std::string whyJournalIsForeign(const std::string& path)
{
    const std::string journalPath = path + "-journal";
    std::FILE* journal = std::fopen(journalPath.c_str(), "rb");
    if (!journal)
        return {};
    unsigned char first = 0;
    const bool hot = readAt(journal, 0, &first, 1) && first != 0; // SQLite ignores the rest
    std::fseek(journal, 0, SEEK_END);
    const long journalSize = std::ftell(journal);
    const std::optional<PageOne> recorded = hot ? journalPageOne(journal, journalSize) : std::nullopt;
    std::fclose(journal);
    if (!hot)
        return {};
    const std::optional<PageOne> database = readDatabaseHeader(path);
    if (!database) {
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) > 0 && !ec)
            return {}; // not a database at all: the journal goes aside with it
        return "there is no database beside it";
    }
    if (!recorded)
        return "it cannot be matched to this file: it records no first page";
    if (recorded->pageSize != database->pageSize || recorded->fileId != database->fileId)
        return "it was written for another file (id " + std::to_string(recorded->fileId) +
               ", this file's is " + std::to_string(database->fileId) + ")";
    const std::uint32_t raised = database->changeCounter - recorded->changeCounter;
    if (database->fileId == 0 && raised > 1)
        return "its change counter does not follow this file's";
    return {};
}

// A journal that is not the database's own must not be rolled into it: it is renamed, kept,
// and the log says where. Returns the new name, or "" when the journal stays.
std::string setAsideForeignJournal(const std::string& path)
{
    const std::string why = whyJournalIsForeign(path);
    if (why.empty())
        return {};
    const std::string journalPath = path + "-journal";
    const std::string aside = asidePath(path, "foreign-journal");
    if (std::rename(journalPath.c_str(), aside.c_str()) != 0) {
        Log::error("store " + path + ": the journal beside it is not its own (" + why +
                   ") and cannot be moved: " + std::strerror(errno));
        return {};
    }
    Log::warning("store " + path + ": the journal beside it is not its own (" + why +
                 "), so it was not rolled back; kept it as " + aside);
    return aside;
}

// Gives a store that has none a random id, so that a stray journal can be told apart from its
// own. Best effort: a file that cannot be written keeps id 0.
void giveFileId(sqlite3* db)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &raw, nullptr) != SQLITE_OK)
        return;
    SqliteStatement read(raw);
    if (sqlite3_step(read.get()) != SQLITE_ROW || sqlite3_column_int64(read.get(), 0) != 0 ||
        sqlite3_db_readonly(db, "main") == 1)
        return;
    std::random_device random;
    std::uint32_t id = 0;
    while (id == 0 || id > INT_MAX)
        id = random();
    const std::string sql = "PRAGMA user_version = " + std::to_string(id);
    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

// The file at a path, to tell when it was deleted or replaced behind the store's back.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return std::pair{status.st_dev, status.st_ino};
}

int execute(sqlite3* db, const char* sql, std::string& error)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        error = errorText(db, rc);
    return rc;
}

// A rollback journal fully synced, directory included (EXTRA): a save is flushed rarely and
// must survive a power cut, and the store stays one file at rest.
int configure(sqlite3* db, bool createTable, std::string& error)
{
    int rc = execute(db, "PRAGMA journal_mode = DELETE", error);
    if (rc == SQLITE_OK)
        rc = execute(db, "PRAGMA synchronous = EXTRA", error);
    if (rc == SQLITE_OK && createTable)
        rc = execute(db,
                     "CREATE TABLE IF NOT EXISTS kv ("
                     "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL)",
                     error);
    return rc;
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

Inspection inspectFile(const std::string& path, SqliteConnection& db)
{
    int rc = SQLITE_OK;
    db = connect(path, SQLITE_OPEN_READWRITE, rc);
    return rc == SQLITE_OK ? inspect(db.get(), path) : problem(db.get(), rc);
}

struct Salvage {
    std::map<std::string, int> values;
    int kept = 0;
    int lost = 0;
    sqlite3_int64 lastRow = 0; // the rowid of the last row read
    bool endLost = false;      // the rows after `lastRow` could not be counted
    std::string error;         // the file could not be read at all
};

// Reads every row of `kv` that still reads, in rowid order. The store only ever adds rows,
// so rowids run 1, 2, 3 …; past a damaged page the scan goes on at the next rowid that can
// be reached, and each rowid skipped on the way is a row lost.
Salvage salvageRows(const std::string& damagedPath)
{
    Salvage result;
    int rc = SQLITE_OK;
    SqliteConnection db = connect(damagedPath, SQLITE_OPEN_READONLY, rc);
    SqliteStatement scan;
    // Lets SQLite read a file shorter than its header says (cut off at its tail) rather than
    // refuse it whole; the connection is read-only, so the schema cannot be written anyway.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db.get(), "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        scan = prepare(db.get(),
                       "SELECT rowid, key, value FROM kv NOT INDEXED WHERE rowid >= ?1 "
                       "ORDER BY rowid",
                       rc);
    if (rc != SQLITE_OK) {
        result.error = errorText(db.get(), rc);
        return result;
    }
    sqlite3_int64 next = 1;
    sqlite3_int64 skipped = 0;
    while (true) {
        sqlite3_reset(scan.get());
        sqlite3_bind_int64(scan.get(), 1, next);
        while ((rc = sqlite3_step(scan.get())) == SQLITE_ROW) {
            result.lost += static_cast<int>(std::exchange(skipped, 0));
            std::string key = columnText(scan.get(), 1);
            if (auto value = integerColumn(scan.get(), 2, key, damagedPath)) {
                result.values.insert_or_assign(std::move(key), *value);
                ++result.kept;
            }
            result.lastRow = sqlite3_column_int64(scan.get(), 0);
            next = result.lastRow + 1;
        }
        if (rc == SQLITE_DONE) {
            result.lost += static_cast<int>(skipped);
            return result;
        }
        ++next;
        if (++skipped > SALVAGE_PROBE_LIMIT) {
            result.endLost = true;
            return result;
        }
    }
}

std::string describeSalvage(const Salvage& salvage)
{
    if (!salvage.error.empty())
        return "none of its rows could be read (" + salvage.error + ")";
    std::string text = std::to_string(salvage.kept) + " of its rows kept, "
        + std::to_string(salvage.lost) + " lost";
    if (salvage.endLost)
        text += ", and the table could not be read past row " + std::to_string(salvage.lastRow)
            + ": how many rows it held after that is not known";
    return text;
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
    out = {Outcome::Created, {}, {}, StoreFailure::None, {}};

    out.foreignJournalPath = setAsideForeignJournal(path);
    std::map<std::string, int> values;
    SqliteConnection db;
    if (exists(path)) {
        Inspection found = inspectFile(path, db);
        switch (found.verdict) {
        case Verdict::Usable:
            out.outcome = Outcome::Opened;
            values = std::move(found.values);
            break;
        case Verdict::Empty: break;
        case Verdict::Unavailable:
            return failed(out, "store " + path + " cannot be used now, and is left as it is: "
                              + found.reason,
                          found.failure);
        case Verdict::Unreadable:
            db.reset();
            return replaceUnreadable(path, found.reason, found.isDatabase, out);
        }
    }
    auto store = create(path, std::move(db), std::move(values), out);
    if (store)
        store->warnIfReadOnly(out);
    if (store && !out.message.empty())
        Log::warning(out.message);
    return store;
}

std::unique_ptr<KeyValueStore> SqliteKeyValueStore::openForSaves(const std::string& path,
                                                                 OpenReport* report)
{
    OpenReport local;
    OpenReport& out = report ? *report : local;
    if (auto store = open(path, &out))
        return store;
    const StoreFailure reason =
        out.failure == StoreFailure::None ? StoreFailure::Unavailable : out.failure;
    Log::error("saves: store " + path + " is not used (" + describe(reason)
               + "); this session's progress is kept in memory only and cannot be saved");
    auto standIn = std::make_unique<MemoryKeyValueStore>();
    standIn->failEveryFlush(reason);
    return standIn;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::failed(OpenReport& out,
                                                                 const std::string& message,
                                                                 StoreFailure failure)
{
    out.outcome = Outcome::Failed;
    out.message = message;
    out.failure = failure;
    Log::error(message);
    return nullptr;
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::create(const std::string& path,
                                                                 SqliteConnection db,
                                                                 std::map<std::string, int> values,
                                                                 OpenReport& out)
{
    const bool existed = db != nullptr;
    int rc = SQLITE_OK;
    if (!db)
        db = connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
    if (rc != SQLITE_OK)
        return failed(out, "cannot create store " + path + ": " + errorText(db.get(), rc),
                      failureOf(db.get(), rc));
    std::string error;
    rc = configure(db.get(), out.outcome != Outcome::Opened, error);
    sqlite3_stmt* upsert = nullptr;
    if (rc == SQLITE_OK) {
        rc = sqlite3_prepare_v3(db.get(),
                                "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
        if (rc != SQLITE_OK)
            error = errorText(db.get(), rc);
    }
    if (rc == SQLITE_OK)
        giveFileId(db.get());
    if (rc != SQLITE_OK) {
        const StoreFailure failure = failureOf(db.get(), rc);
        sqlite3_finalize(upsert);
        db.reset();
        // A file made here and left half set up would pass for an empty store next time.
        if (!existed)
            removeWithSidecars(path);
        return failed(out, "cannot set up store " + path + ": " + error, failure);
    }
    return std::unique_ptr<SqliteKeyValueStore>(
        new SqliteKeyValueStore(path, std::move(db), SqliteStatement(upsert), std::move(values)));
}

// The damaged file goes aside first, and the log says where at once: whatever fails after,
// the player's file can be found. A fresh store is made with the rows that still read; if
// that cannot be done, the damaged file is put back rather than an empty store left in its
// place.
std::unique_ptr<SqliteKeyValueStore>
SqliteKeyValueStore::replaceUnreadable(const std::string& path, const std::string& reason,
                                       bool isDatabase, OpenReport& out)
{
    std::string error;
    const std::string aside = asidePath(path, "corrupt");
    if (const int systemError = moveWithSidecars(path, aside, error); systemError != 0)
        return failed(out, "store " + path + " is unreadable (" + reason + ") and " + error,
                      failureOfSystemError(systemError));
    Log::warning("store " + path + " is unreadable (" + reason + "); moved it to " + aside);

    Salvage salvage;
    if (isDatabase)
        salvage = salvageRows(aside);
    std::unique_ptr<SqliteKeyValueStore> store = create(path, nullptr, {}, out);
    StoreFailure failure = out.failure;
    if (store) {
        store->m_pending = std::move(salvage.values);
        if (!store->flush()) {
            failure = store->getLastFailure();
            store->m_pending.clear();
            store.reset();
            removeWithSidecars(path);
        }
    }
    if (!store) {
        const std::string where = moveWithSidecars(aside, path, error) == 0
            ? "put the unreadable file back in place"
            : "it stays at " + aside + " (" + error + ")";
        return failed(out,
                      "store " + path + ": no fresh store could be made (" + describe(failure)
                          + "); " + where,
                      failure);
    }
    out.outcome = Outcome::KeptAside;
    out.keptAsidePath = aside;
    out.message = "store " + path + " was unreadable (" + reason + "); kept it as " + aside
        + " and started a fresh one"
        + (isDatabase ? " with what still read: " + describeSalvage(salvage) : std::string());
    Log::warning(out.message);
    return store;
}

void SqliteKeyValueStore::warnIfReadOnly(OpenReport& out) const
{
    const std::string directory = std::filesystem::path(m_path).parent_path().string();
    std::string why;
    if (sqlite3_db_readonly(m_db.get(), "main") == 1)
        why = "the file cannot be written";
    else if (::faccessat(AT_FDCWD, directory.empty() ? "." : directory.c_str(), W_OK, AT_EACCESS)
             != 0)
        why = "its directory cannot be written (" + std::string(std::strerror(errno)) + ")";
    if (!why.empty())
        out.message = "store " + m_path + " is read-only: " + why
            + "; the progress it holds loads, but saving will fail";
}

SqliteKeyValueStore::SqliteKeyValueStore(std::string path, SqliteConnection db, SqliteStatement upsert,
                                         std::map<std::string, int> committed)
    : m_path(std::move(path)), m_db(std::move(db)), m_upsert(std::move(upsert)),
      m_committed(std::move(committed)), m_fileIdentity(fileIdentity(m_path))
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
    if (m_pending.empty()) {
        m_lastFailure = StoreFailure::None;
        return true;
    }
    if (fileIdentity(m_path) != m_fileIdentity && !reopen())
        return false;
    std::string error;
    if (const int rc = writePending(error); rc != SQLITE_OK) {
        m_lastFailure = failureOf(m_db.get(), rc);
        if (!sqlite3_get_autocommit(m_db.get()))
            sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        Log::error("store " + m_path + ": flush of " + std::to_string(m_pending.size())
                   + " writes failed (" + describe(m_lastFailure) + "): " + error);
        return false;
    }
    m_lastFailure = StoreFailure::None;
    for (auto& [key, value] : m_pending)
        m_committed.insert_or_assign(key, value);
    m_pending.clear();
    return true;
}

// The connection still writes to the file it opened, which is no longer the one at the path:
// every save would be lost, or refused as read-only. A file that took its place is kept aside
// (it is not ours, and mixing our rows into it would mix two saves); a fresh file then receives
// everything this store holds.
bool SqliteKeyValueStore::reopen()
{
    const bool replaced = exists(m_path);
    std::string aside;
    if (replaced) {
        std::string error;
        aside = asidePath(m_path, "replaced");
        if (const int systemError = moveWithSidecars(m_path, aside, error); systemError != 0) {
            m_lastFailure = failureOfSystemError(systemError);
            Log::error("store " + m_path + " was replaced while the game ran, and " + error);
            return false;
        }
    }
    m_upsert.reset();
    m_db.reset();
    OpenReport report;
    std::unique_ptr<SqliteKeyValueStore> fresh = create(m_path, nullptr, {}, report);
    if (!fresh) {
        m_lastFailure = report.failure;
        return false;
    }
    m_db = std::move(fresh->m_db);
    m_upsert = std::move(fresh->m_upsert);
    m_fileIdentity = fresh->m_fileIdentity;
    // Everything goes to the new file; pending writes win over what was committed before.
    m_pending.merge(m_committed);
    m_committed.clear();
    Log::warning("store " + m_path +
                 (replaced ? " was replaced while the game ran; kept the new file as " + aside
                           : std::string(" was deleted while the game ran")) +
                 "; saving into a fresh one");
    return true;
}

int SqliteKeyValueStore::writePending(std::string& error)
{
    sqlite3* db = m_db.get();
    if (const int rc = execute(db, "BEGIN IMMEDIATE", error); rc != SQLITE_OK)
        return rc;
    sqlite3_stmt* upsert = m_upsert.get();
    for (const auto& [key, value] : m_pending) {
        sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        const int rc = sqlite3_step(upsert);
        if (rc != SQLITE_DONE)
            error = errorText(db, rc);
        sqlite3_reset(upsert);
        if (rc != SQLITE_DONE)
            return rc;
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
