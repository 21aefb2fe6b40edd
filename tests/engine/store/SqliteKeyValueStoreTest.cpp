/*
 * Runs the SQLite-backed key-value store against real files in a temporary directory and checks
 * what it returns, reports, logs and leaves on disk. Plain cases use the fixture directly, while
 * the parameterized suites take rows from tables that pair a way to obstruct or damage the file
 * with the result expected of it. A RawDatabase works on the same file over a second connection,
 * so committed rows are judged without asking the store itself. In the obstacle tests order
 * matters: the file is prepared, the obstacle placed, the store exercised, and the obstacle
 * cleared before the file is compared with its earlier bytes or rows.
 */
#include "engine/store/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <sys/stat.h>

#include <optional>
#include <utility>

#include "support/LogCapture.h"
#include "support/RawDatabase.h"
#include "support/ScopedFileModes.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/TempDir.h"

using eng::SqliteKeyValueStore;
using eng::StoreFailure;
using Outcome = SqliteKeyValueStore::OpenReport::Outcome;
using namespace std::chrono_literals;

namespace {

// Binary mode keeps comparisons exact to the byte. A file that cannot be opened gives an empty
// string rather than an error, so a test that relies on real content has to rule out emptiness
// itself.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces whatever the file held. The stream is a temporary, so it is flushed and closed before
// the function returns and the store can open the file next.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// ".corrupt-YYYYmmdd-HHMMSS"
bool isAsideSuffix(const std::string& suffix)
{
    // A 'd' in the pattern stands for a digit and other characters for themselves, which works
    // because "corrupt" has no 'd' in it. ".corrupt-20240131-235959" matches; the same text with
    // "-1" added fails on its length. The sizes are compared first because std::equal here takes
    // no end for the suffix and would read past a shorter one.
    const std::string pattern = ".corrupt-dddddddd-dddddd";
    return suffix.size() == pattern.size()
        && std::equal(pattern.begin(), pattern.end(), suffix.begin(), [](char want, char got) {
               // std::isdigit is undefined for negative values, which a plain char can hold.
               const bool digit = std::isdigit(static_cast<unsigned char>(got)) != 0;
               return want == 'd' ? digit : want == got;
           });
}

// GoogleTest builds a new fixture for each test, so tests share no files, and `path` names a file
// that does not exist until the test or the store makes it.
class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    // Opens the store at `path` and checks that a null pointer comes back exactly when the
    // expected outcome is Failed. These checks are not fatal, so callers still assert on the
    // pointer before using it.
    std::unique_ptr<SqliteKeyValueStore> openStore(Outcome expected)
    {
        SqliteKeyValueStore::OpenReport report;
        auto store = SqliteKeyValueStore::open(path, &report);
        EXPECT_EQ(report.outcome, expected) << report.message;
        EXPECT_EQ(store != nullptr, expected != Outcome::Failed) << report.message;
        return store;
    }

    // Has to stay declared before `path`: members are initialised in this order, and the
    // initialiser of `path` calls `dir`.
    TempDir dir;
    std::string path = dir.file("save.db");
};

TEST_F(SqliteKeyValueStoreTest, MissingKeyReadsAsTheDefault)
{
    auto store = openStore(Outcome::Created);
    ASSERT_TRUE(store);
    // Two different defaults are asked for, since a store that answered 0 for a missing key would
    // pass the first check and fail the second.
    EXPECT_EQ(store->getInteger("DATA_PTR", 0), 0);
    EXPECT_EQ(store->getInteger("ID_GOLD", -1), -1);
}

TEST_F(SqliteKeyValueStoreTest, WritesAreReadBackAtOnceButReachTheFileOnlyOnFlush)
{
    auto store = openStore(Outcome::Created);
    ASSERT_TRUE(store);
    // A separate connection sees committed rows and nothing of what the store still holds back.
    RawDatabase other(path);
    store->setInteger("1CD_LV", 4);
    store->setInteger("1CD_EXP", 17);
    store->setInteger("1CD_LV", 5);

    EXPECT_EQ(store->getInteger("1CD_LV", 1), 5);
    EXPECT_EQ(store->getInteger("1CD_EXP", 0), 17);
    // Three writes to two keys count as 2, because the second write to 1CD_LV replaces the pending
    // 4 with 5.
    EXPECT_EQ(store->getPendingCount(), 2u);
    EXPECT_TRUE(other.readAll().empty());

    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getPendingCount(), 0u);
    EXPECT_EQ(store->getInteger("1CD_LV", 1), 5);
    EXPECT_EQ(other.readAll(), (std::map<std::string, int>{{"1CD_EXP", 17}, {"1CD_LV", 5}}));
}

TEST_F(SqliteKeyValueStoreTest, ReopenedStoreHasTheFlushedValuesOnly)
{
    // Quotes and non-ASCII keys would break SQL built from strings.
    const std::map<std::string, int> flushed = {
        {"DATA_PTR", 1}, {"0ID_UID2", -1}, {"low", INT_MIN}, {"high", INT_MAX},
        {"it's \"quoted\"; DROP TABLE kv;--", 7}, {"설정", 3}, {"", 9},
    };
    // Made before the inner block, because the warning is expected when the store is destroyed at
    // the end of that block.
    const LogCapture log(eng::LogLevel::Warning);
    {
        auto store = openStore(Outcome::Created);
        ASSERT_TRUE(store);
        for (const auto& [key, value] : flushed)
            store->setInteger(key, value);
        ASSERT_TRUE(store->flush());
        // This write comes after the flush, so it is the single one counted as lost in the
        // warning.
        store->setInteger("unflushed", 5);
    }
    EXPECT_NE(log.text().find("never flushed, now lost: 1"), std::string::npos) << log.text();

    auto store = openStore(Outcome::Opened);
    ASSERT_TRUE(store);
    // The default 0 is not among the flushed values, so a key that went missing cannot pass for
    // one that was read.
    for (const auto& [key, value] : flushed)
        EXPECT_EQ(store->getInteger(key, 0), value) << key;
    EXPECT_EQ(store->getInteger("unflushed", -2), -2);
}

TEST_F(SqliteKeyValueStoreTest, HandEditedValueThatIsNoIntegerReadsAsMissing)
{
    // The connection is a temporary and is closed at the end of the statement, before the store
    // opens the file. 1099511627776 is 2 to the power of 40 and too large for an int. SQLite's
    // INTEGER columns convert only what converts without loss, so 'ten' stays text and 2.5 stays a
    // real number.
    RawDatabase(path).exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER);"
                           "INSERT INTO kv VALUES ('ID_GOLD', 1099511627776), ('CD_LV', 'ten'),"
                           "('CD_EXP', 2.5), ('UD_HP', 40);");
    const LogCapture log(eng::LogLevel::Warning);
    auto store = openStore(Outcome::Opened);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInteger("ID_GOLD", -1), -1);
    EXPECT_EQ(store->getInteger("CD_LV", 1), 1);
    EXPECT_EQ(store->getInteger("CD_EXP", 0), 0);
    // A sound row beside the bad ones still reads: 40 comes from the file, 150 would be the
    // default.
    EXPECT_EQ(store->getInteger("UD_HP", 150), 40);
    EXPECT_NE(log.text().find("'CD_LV'"), std::string::npos) << log.text();
}

// Where a test puts obstacles in the store's way: a second connection to its file, the file
// and its directory, a limit on file sizes and, for root, file modes that bind.
struct ObstacleSite {
    // Held by reference, so the connection must outlive the site. Tests declare the connection,
    // the site and the placed obstacle in that order, and destruction runs the other way round.
    RawDatabase& other;
    std::string path;
    std::string directory;
    // Kept here rather than in the lambda that sets it up, so the limit lasts until the matching
    // `clear` lambda resets it.
    std::optional<ScopedFileSizeLimit> sizeLimit = std::nullopt;
    std::optional<ScopedFileModes> modes = std::nullopt;
};

// One row of a table: how to get in the store's way, how to undo it, and which failure and wording
// the store must answer with. Tests for flushing, opening and read-only places share this type.
struct Obstacle {
    const char* name;
    std::function<void(ObstacleSite&)> setUp;
    std::function<void(ObstacleSite&)> clear;
    StoreFailure failure;
    const char* message; // part of the log line
    // Defaults to false so rows that do not depend on permissions can leave it out. When true, the
    // test is skipped if permissions turn out not to bind the process.
    bool needsFileModes = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in failure messages
// instead of its raw bytes.
void PrintTo(const Obstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

// Returns a callable that runs the SQL when the obstacle is set up or cleared, not now. It
// captures the pointer and not the text, so the argument must live as long as the table; string
// literals do.
auto onOtherConnection(const char* sql)
{
    return [sql](ObstacleSite& site) { site.other.exec(sql); };
}

// Takes a pointer to member because the tables are built before any test has a directory.
// `&ObstacleSite::directory`, for example, is resolved to a real path when the callable gets its
// site.
auto setMode(std::string ObstacleSite::*file, mode_t mode)
{
    return [file, mode](ObstacleSite& site) { ::chmod((site.*file).c_str(), mode); };
}

// Sets the obstacle up and clears it again at the latest when it goes (so a failed test leaves
// no directory that cannot be removed); sets nothing up when file modes do not bind here.
class PlacedObstacle {
public:
    PlacedObstacle(const Obstacle& obstacle, ObstacleSite& site) : m_obstacle(obstacle), m_site(site)
    {
        if (obstacle.needsFileModes) {
            // Comes before the check below, so that permissions are tested under the same
            // conditions the obstacle would run in.
            site.modes.emplace();
            if (!ScopedFileModes::areEnforced(site.directory)) {
                // From here on `setUp` has not run, and `clear` must not undo what was never done.
                m_skipped = true;
                return;
            }
        }
        obstacle.setUp(site);
    }
    ~PlacedObstacle() { clear(); }
    PlacedObstacle(const PlacedObstacle&) = delete;
    PlacedObstacle& operator=(const PlacedObstacle&) = delete;

    /// True when file modes do not bind this process, so the obstacle cannot be set up.
    [[nodiscard]] bool isSkipped() const { return m_skipped; }
    void clear()
    {
        // Tests clear the obstacle themselves and the destructor calls this again, so the exchange
        // lets the undo step run once. A second COMMIT, for instance, would fail with no
        // transaction open.
        if (!std::exchange(m_cleared, true) && !m_skipped)
            m_obstacle.clear(m_site);
        // Released after the undo step, so the modes are changed back under the same conditions in
        // which they were set. It also runs for a skipped obstacle, and resetting an empty
        // optional does nothing.
        m_site.modes.reset();
    }

private:
    // Both members are references: the table row and the site have to outlive this object, because
    // the destructor still uses them.
    const Obstacle& m_obstacle;
    ObstacleSite& m_site;
    bool m_skipped = false;
    bool m_cleared = false;
};

constexpr const char* NO_FILE_MODES =
    "file modes do not bind this process (root whose capabilities cannot be dropped)";

// Reasons a commit can fail on a store that opened normally. In ReaderInTransaction the SELECT
// matters: a plain BEGIN takes no lock, whereas reading takes a shared lock that is held until
// COMMIT and stops a writer from committing. Mode 0500 lets the directory be listed and entered
// but no file be created in it.
const Obstacle commitObstacles[] = {
    {"ExclusiveLock", onOtherConnection("BEGIN EXCLUSIVE"), onOtherConnection("COMMIT"),
     StoreFailure::Locked, "database is locked"},
    {"ReaderInTransaction", onOtherConnection("BEGIN; SELECT count(*) FROM kv;"),
     onOtherConnection("COMMIT"), StoreFailure::Locked, "database is locked"},
    // Refuses the second of three keys, so a flush that committed key by key would leave the
    // first one behind in the file.
    {"WriteRefusedHalfway",
     onOtherConnection("CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'b' "
                       "BEGIN SELECT RAISE(ABORT, 'write refused'); END"),
     onOtherConnection("DROP TRIGGER refuse"), StoreFailure::Other, "write refused"},
    // No file may grow past one page: the journal cannot be written, as on a full disk.
    {"DiskFull", [](ObstacleSite& site) { site.sizeLimit.emplace(4096); },
     [](ObstacleSite& site) { site.sizeLimit.reset(); }, StoreFailure::DiskFull,
     "File too large"},
    // No journal can be made beside the file.
    {"DirectoryReadOnly", setMode(&ObstacleSite::directory, 0500),
     setMode(&ObstacleSite::directory, 0700), StoreFailure::ReadOnly, "readonly database", true},
};

class SqliteKeyValueStoreFlushFailure : public SqliteKeyValueStoreTest,
                                        public ::testing::WithParamInterface<Obstacle> {};

// Checks that a flush is all or nothing in both directions: a failed one leaves the old rows in
// the file and all new writes pending, and the next one needs no repeated setInteger calls to
// commit them.
TEST_P(SqliteKeyValueStoreFlushFailure, KeepsTheWritesPendingAndALaterFlushCommitsThemAll)
{
    auto store = openStore(Outcome::Created);
    ASSERT_TRUE(store);
    // Committed before the obstacle is placed, so the file holds an old value that a partial
    // commit would visibly change from 10 to 1.
    store->setInteger("a", 10);
    ASSERT_TRUE(store->flush());
    // Bounds how long a flush waits for a lock, which keeps the locked rows of the table quick.
    store->setBusyTimeout(20ms);
    // Opened before the obstacle is placed, since some obstacles are locks and triggers made
    // through this very connection.
    RawDatabase other(path);
    ObstacleSite site{other, path, dir.getPath()};
    PlacedObstacle obstacle(GetParam(), site);
    if (obstacle.isSkipped())
        GTEST_SKIP() << NO_FILE_MODES;

    // One overwrite and two new keys make three pending writes. The trigger obstacle refuses 'b',
    // which leaves a key on either side of it.
    store->setInteger("a", 1);
    store->setInteger("b", 2);
    store->setInteger("c", 3);
    {
        const LogCapture log(eng::LogLevel::Warning);
        EXPECT_FALSE(store->flush());
        EXPECT_NE(log.text().find(path), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(GetParam().message), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(eng::describe(GetParam().failure)), std::string::npos)
            << log.text();
    }
    EXPECT_EQ(store->getLastFailure(), GetParam().failure);
    EXPECT_EQ(store->getPendingCount(), 3u);
    // Reads still prefer the pending 1 over the committed 10 after the failure.
    EXPECT_EQ(store->getInteger("a", 0), 1);
    // Has to come before the rows are read: in the locking cases `other` is inside its own
    // transaction until now. The clearing also opens the way for the second flush.
    obstacle.clear();
    // Still the row from before the obstacle: neither the new value of "a" nor "b" or "c" got
    // through.
    EXPECT_EQ(other.readAll(), (std::map<std::string, int>{{"a", 10}}));

    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getLastFailure(), StoreFailure::None);
    EXPECT_EQ(store->getPendingCount(), 0u);
    EXPECT_EQ(other.readAll(), (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}}));
}

// The lambda names each test after its row, so the names in the tables must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Obstacles, SqliteKeyValueStoreFlushFailure,
                         ::testing::ValuesIn(commitObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways a file can fail to be a store of ours; each writes one at the given path.
struct UnreadableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// Writes a well-formed store for others to damage. Its rows are spread over a number of pages, so
// harm to one page leaves rows elsewhere readable.
void makeStoreWithManyKeys(const std::string& path)
{
    RawDatabase db(path);
    // The recursion starts at 0 and adds 1 while i < 1999, which gives rows 0 to 1999, 2000 in
    // all. Each value equals the number in its key ('key number 7' holds 7), so a reader can tell
    // a correct row from an altered one.
    db.exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
            "INSERT INTO kv SELECT 'key number ' || i, i FROM n;");
}

void truncateTo(const std::string& path, std::uintmax_t size)
{
    std::filesystem::resize_file(path, size);
}

void damagePageFour(const std::string& path)
{
    // Opening for both input and output keeps the rest of the file; output alone would truncate
    // it.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    // SQLite numbers pages from 1, so with pages of 4096 bytes the fourth starts at byte 3 * 4096
    // = 12288. The header and schema on page one stay intact, and the damage shows when rows are
    // read.
    file.seekp(3 * 4096);
    file << std::string(4096, '\x5a');
}

const UnreadableFile unreadableFiles[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         std::string bytes(8192, '\0');
         // A fixed seed gives the same bytes on each run. Unsigned arithmetic wraps by definition,
         // and the shift takes higher bits because the low bits of such a generator repeat after
         // short periods.
         unsigned seed = 12345;
         for (char& byte : bytes)
             byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
         writeBytes(path, bytes);
     }},
    {"TextFile", [](const std::string& path) { writeBytes(path, "ST_VOLUME=3\nST_LANGUAGE=1\n"); }},
    {"TruncatedDatabase",
     [](const std::string& path) {
         makeStoreWithManyKeys(path);
         // The header survives but records more pages than the file now has.
         truncateTo(path, std::filesystem::file_size(path) / 2);
     }},
    {"DamagedPages",
     [](const std::string& path) {
         makeStoreWithManyKeys(path);
         damagePageFour(path);
     }},
    {"TruncatedHeader",
     [](const std::string& path) {
         makeStoreWithManyKeys(path);
         // SQLite's file header takes 100 bytes, so this cuts the file in the middle of it.
         truncateTo(path, 50);
     }},
    {"OtherSchema",
     [](const std::string& path) {
         // A well-formed database without a kv table, so the refusal has to come from looking at
         // the schema and not from a read error.
         RawDatabase(path).exec("CREATE TABLE players (name TEXT, level INTEGER);"
                                "INSERT INTO players VALUES ('hero', 12);");
     }},
    {"StoreTableWithTextValues",
     [](const std::string& path) {
         // The table and column names fit, but the value column is declared TEXT; a check of the
         // names alone would accept it.
         RawDatabase(path).exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT);"
                                "INSERT INTO kv VALUES ('DATA_PTR', 'one');");
     }},
};

void PrintTo(const UnreadableFile& file, std::ostream* out) { *out << file.name; }

class SqliteKeyValueStoreUnreadable : public SqliteKeyValueStoreTest,
                                      public ::testing::WithParamInterface<UnreadableFile> {};

// Checks three things for each kind of file: the bytes survive under a new name, the report tells
// where they went, and the store that takes over the old path can save and be reopened.
TEST_P(SqliteKeyValueStoreUnreadable, FileIsKeptAsideUntouchedAndAFreshStoreWorks)
{
    GetParam().make(path);
    const std::string original = readBytes(path);
    // Guards the comparisons below: an empty file counts as a new store and is not kept aside, and
    // readBytes also returns nothing for a file it could not open.
    ASSERT_FALSE(original.empty());

    SqliteKeyValueStore::OpenReport report;
    auto store = SqliteKeyValueStore::open(path, &report);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(report.outcome, Outcome::KeptAside) << report.message;
    // rfind with position 0 tests for a prefix. It is a fatal check because substr on the next
    // line throws if the reported path is shorter than `path`.
    ASSERT_EQ(report.keptAsidePath.rfind(path, 0), 0u) << report.keptAsidePath;
    EXPECT_TRUE(isAsideSuffix(report.keptAsidePath.substr(path.size()))) << report.keptAsidePath;
    EXPECT_EQ(readBytes(report.keptAsidePath), original);
    EXPECT_NE(report.message.find(path), std::string::npos) << report.message;
    EXPECT_NE(report.message.find(report.keptAsidePath), std::string::npos) << report.message;

    // One of the files has a DATA_PTR row with text in it; the fresh store must answer with the
    // default and not with anything made from that text.
    EXPECT_EQ(store->getInteger("DATA_PTR", 0), 0);
    store->setInteger("DATA_PTR", 1);
    ASSERT_TRUE(store->flush());
    // Closes the store first, so the value read after reopening comes from the file and not from
    // memory.
    store.reset();
    store = openStore(Outcome::Opened);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInteger("DATA_PTR", 0), 1);
    // Compared a second time, because saving and reopening must not touch the kept file either.
    EXPECT_EQ(readBytes(report.keptAsidePath), original);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteKeyValueStoreUnreadable, ::testing::ValuesIn(unreadableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr int MANY_KEYS = 2000; // the rows makeStoreWithManyKeys writes

// `damage` is applied to a file from makeStoreWithManyKeys. `endReadable` decides both the wording
// expected for lost rows and whether the last key must have survived.
struct DamagedStore {
    const char* name;
    std::function<void(const std::string& path)> damage;
    bool endReadable; // the rows after the damage still read
};

void PrintTo(const DamagedStore& store, std::ostream* out) { *out << store.name; }

const DamagedStore damagedStores[] = {
    {"CutOffAtItsTail",
     [](const std::string& path) { truncateTo(path, std::filesystem::file_size(path) / 2); },
     false},
    {"DamagedPageInTheMiddle", damagePageFour, true},
};

class SqliteKeyValueStoreSalvage : public SqliteKeyValueStoreTest,
                                   public ::testing::WithParamInterface<DamagedStore> {};

// The damaged store is salvaged while it is opened: the test counts the surviving rows through the
// public interface and holds the report to that count.
TEST_P(SqliteKeyValueStoreSalvage, EveryRowThatStillReadsMovesToTheFreshStore)
{
    makeStoreWithManyKeys(path);
    GetParam().damage(path);
    // Takes the base interface and asks for all 2000 keys with -1 as the mark for a lost row,
    // which no row can hold since the values run from 0 to 1999. Any other value that differs from
    // the key's number means a row was altered on the way and fails the test.
    const auto countKept = [](const eng::KeyValueStore& store) {
        int kept = 0;
        for (int i = 0; i < MANY_KEYS; ++i) {
            const int value = store.getInteger("key number " + std::to_string(i), -1);
            EXPECT_TRUE(value == -1 || value == i) << "key number " << i << " reads " << value;
            kept += value == i ? 1 : 0;
        }
        return kept;
    };

    SqliteKeyValueStore::OpenReport report;
    auto store = SqliteKeyValueStore::open(path, &report);
    ASSERT_TRUE(store) << report.message;
    ASSERT_EQ(report.outcome, Outcome::KeptAside) << report.message;
    const int kept = countKept(*store);
    // The bounds are loose, because the exact number depends on how SQLite laid out the pages:
    // more than 2000 / 3 = 666 rows must survive, and fewer than 2000, or the damage hit nothing.
    EXPECT_GT(kept, MANY_KEYS / 3);
    EXPECT_LT(kept, MANY_KEYS);
    EXPECT_NE(report.message.find(std::to_string(kept) + " of its rows kept"), std::string::npos)
        << report.message;
    // With the end readable the loss can be counted: 1800 rows kept would have to be reported as
    // "200 lost". With the tail cut off nobody can tell how many rows followed, and the message
    // must say so instead of giving a number.
    const std::string lostWording = GetParam().endReadable
        ? std::to_string(MANY_KEYS - kept) + " lost"
        : "how many rows it held after that is not known";
    EXPECT_NE(report.message.find(lostWording), std::string::npos) << report.message;
    // Row 1999 was inserted last, so it shows whether reading went on past the damage.
    EXPECT_EQ(store->getInteger("key number 1999", -1) == 1999, GetParam().endReadable);

    // The test never calls flush, so finding the same count after reopening proves that opening
    // had already committed the salvaged rows.
    store.reset();
    store = openStore(Outcome::Opened);
    ASSERT_TRUE(store);
    EXPECT_EQ(countKept(*store), kept);
}

INSTANTIATE_TEST_SUITE_P(Damage, SqliteKeyValueStoreSalvage, ::testing::ValuesIn(damagedStores),
                         [](const auto& info) { return std::string(info.param.name); });

// When no fresh store fits on the disk, the damaged file must not be exchanged for an empty
// one: the next start would see a new game and forget where the old file went.
class SqliteKeyValueStoreNoRoomForAFreshStore : public SqliteKeyValueStoreTest,
                                                public ::testing::WithParamInterface<rlim_t> {};

// The limits are 1024 bytes, less than one page of 4096, and 12288 bytes, which is three pages. In
// both cases the file is moved aside first and has to return to its old name when the fresh store
// cannot be written.
TEST_P(SqliteKeyValueStoreNoRoomForAFreshStore, PutsTheDamagedFileBackAfterSayingWhereItWent)
{
    makeStoreWithManyKeys(path);
    damagePageFour(path);
    const std::string original = readBytes(path);

    SqliteKeyValueStore::OpenReport report;
    const LogCapture log(eng::LogLevel::Warning);
    {
        // Confined to this block so the limit is lifted before the checks and before the last
        // opening, which needs room for a fresh store.
        ScopedFileSizeLimit limit(GetParam());
        EXPECT_FALSE(SqliteKeyValueStore::open(path, &report));
    }
    EXPECT_EQ(report.outcome, Outcome::Failed);
    EXPECT_EQ(report.failure, StoreFailure::DiskFull);
    EXPECT_NE(report.message.find("put the unreadable file back"), std::string::npos)
        << report.message;
    const std::size_t movedLine = log.text().find("moved it to " + path + ".corrupt-");
    EXPECT_NE(movedLine, std::string::npos) << log.text();
    // A smaller offset means an earlier log line: the new place is logged before the outcome is,
    // so it is on record even if the program stops in between.
    EXPECT_LT(movedLine, log.text().find(report.message)) << log.text();
    EXPECT_EQ(readBytes(path), original);
    // A single directory entry means no half-made store, journal or second copy was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.getPath()), {}), 1);

    // Without the limit the same file goes through the normal route, which shows that the failed
    // attempt did it no harm.
    EXPECT_TRUE(openStore(Outcome::KeptAside));
}

// Too small for the table itself; room for the table but not for the rows that still read.
INSTANTIATE_TEST_SUITE_P(FileSizeLimits, SqliteKeyValueStoreNoRoomForAFreshStore,
                         ::testing::Values(rlim_t{1024}, rlim_t{3 * 4096}));

// The two openings can fall within the same second, where a name made from the time alone would
// come out twice and the second file could replace the first.
TEST_F(SqliteKeyValueStoreTest, EveryUnreadableFileKeepsItsOwnPlaceAside)
{
    std::set<std::string> asidePaths;
    for (const std::string content : {"first broken file", "second broken file"}) {
        writeBytes(path, content);
        SqliteKeyValueStore::OpenReport report;
        // The returned store is a temporary and is closed at the end of this statement, so the
        // next round can overwrite the fresh file.
        ASSERT_TRUE(SqliteKeyValueStore::open(path, &report)) << report.message;
        EXPECT_EQ(readBytes(report.keptAsidePath), content);
        asidePaths.insert(report.keptAsidePath);
    }
    EXPECT_EQ(asidePaths.size(), 2u);
}

TEST_F(SqliteKeyValueStoreTest, JournalOfAnUnreadableFileGoesAsideWithIt)
{
    writeBytes(path, "not a database");
    // SQLite looks for a rollback journal under the database's name plus "-journal". Left in
    // place, this one would sit beside the fresh store, and the kept file would lack it.
    writeBytes(path + "-journal", "its journal");
    SqliteKeyValueStore::OpenReport report;
    ASSERT_TRUE(SqliteKeyValueStore::open(path, &report)) << report.message;
    EXPECT_EQ(readBytes(report.keptAsidePath + "-journal"), "its journal");
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

TEST_F(SqliteKeyValueStoreTest, EmptyFileBecomesTheStoreInPlace)
{
    // To SQLite a file of zero bytes is a valid database with nothing in it, so there is no
    // content to keep aside and the outcome is Created.
    writeBytes(path, "");
    auto store = openStore(Outcome::Created);
    ASSERT_TRUE(store);
    store->setInteger("ST_VOLUME", 2);
    EXPECT_TRUE(store->flush());
    // The one entry is the store: no file was set aside, and the journal of the commit is gone
    // again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.getPath()), {}), 1);
}

// An intact store that cannot be opened now is not the file's fault.
const Obstacle openObstacles[] = {
    {"LockedByAnotherProcess", onOtherConnection("BEGIN EXCLUSIVE"), onOtherConnection("COMMIT"),
     StoreFailure::Locked, "database is locked"},
    {"NoPermissionToRead", setMode(&ObstacleSite::path, 0), setMode(&ObstacleSite::path, 0600),
     StoreFailure::ReadOnly, "Permission denied", true},
};

class SqliteKeyValueStoreCannotOpen : public SqliteKeyValueStoreTest,
                                      public ::testing::WithParamInterface<Obstacle> {};

// Covers openForSaves, which hands out a usable object even when opening fails. The intact file
// must be neither moved nor replaced.
TEST_P(SqliteKeyValueStoreCannotOpen, LeavesTheFileAloneAndTheGameRunsOnAStoreThatSaysWhy)
{
    makeStoreWithManyKeys(path);
    const std::string original = readBytes(path);
    RawDatabase other(path);
    ObstacleSite site{other, path, dir.getPath()};
    PlacedObstacle obstacle(GetParam(), site);
    if (obstacle.isSkipped())
        GTEST_SKIP() << NO_FILE_MODES;

    SqliteKeyValueStore::OpenReport report;
    const LogCapture log(eng::LogLevel::Warning);
    // Returns a store although the outcome is Failed, where `open` gives null. Callers learn of
    // the failure from the report, the log and later flushes.
    auto store = SqliteKeyValueStore::openForSaves(path, &report);
    ASSERT_TRUE(store);
    EXPECT_EQ(report.outcome, Outcome::Failed);
    EXPECT_EQ(report.failure, GetParam().failure);
    EXPECT_NE(report.message.find(path), std::string::npos) << report.message;
    EXPECT_NE(report.message.find(GetParam().message), std::string::npos) << report.message;
    EXPECT_NE(log.text().find(report.message), std::string::npos) << log.text();

    // Values live in memory for the session, while flush keeps failing with the reason found at
    // opening.
    store->setInteger("1CD_LV", 4);
    EXPECT_EQ(store->getInteger("1CD_LV", 1), 4);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getLastFailure(), GetParam().failure);

    // Must precede the comparison, since with mode 0 the file could not be read and readBytes
    // would return an empty string.
    obstacle.clear();
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.getPath()), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, SqliteKeyValueStoreCannotOpen, ::testing::ValuesIn(openObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

// The file reads but cannot be written: the player sees his progress, and saving says why it
// fails.
const Obstacle readOnlyPlaces[] = {
    {"FileReadOnly", setMode(&ObstacleSite::path, 0444), setMode(&ObstacleSite::path, 0600),
     StoreFailure::ReadOnly, "the file cannot be written", true},
    {"DirectoryReadOnly", setMode(&ObstacleSite::directory, 0500),
     setMode(&ObstacleSite::directory, 0700), StoreFailure::ReadOnly,
     "its directory cannot be written", true},
};

class SqliteKeyValueStoreReadOnly : public SqliteKeyValueStoreTest,
                                    public ::testing::WithParamInterface<Obstacle> {};

TEST_P(SqliteKeyValueStoreReadOnly, OpensWithTheSavedValuesAndRefusesToFlush)
{
    RawDatabase other(path);
    other.exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER);"
               "INSERT INTO kv VALUES ('DATA_PTR', 1), ('1CD_LV', 7);");
    // Taken while the file is still writable and before the store sees it, so any change made by
    // opening or by the failed flush would show.
    const std::string original = readBytes(path);
    ObstacleSite site{other, path, dir.getPath()};
    PlacedObstacle obstacle(GetParam(), site);
    if (obstacle.isSkipped())
        GTEST_SKIP() << NO_FILE_MODES;

    SqliteKeyValueStore::OpenReport report;
    auto store = SqliteKeyValueStore::open(path, &report);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(report.outcome, Outcome::Opened);
    // Opening succeeds, yet the message is filled in: it carries the reason why saving will fail
    // later.
    EXPECT_NE(report.message.find(GetParam().message), std::string::npos) << report.message;
    EXPECT_EQ(store->getInteger("1CD_LV", 1), 7);

    store->setInteger("1CD_LV", 8);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->getLastFailure(), GetParam().failure);
    // The refused write stays pending and readable in this session, though it never reaches the
    // file.
    EXPECT_EQ(store->getPendingCount(), 1u);
    EXPECT_EQ(store->getInteger("1CD_LV", 1), 8);
    obstacle.clear();
    EXPECT_EQ(readBytes(path), original);
}

INSTANTIATE_TEST_SUITE_P(Places, SqliteKeyValueStoreReadOnly, ::testing::ValuesIn(readOnlyPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteKeyValueStoreTest, DirectoryThatCannotHoldAFileGivesNoStore)
{
    // An ordinary file used as a directory below, next to a directory that does not exist. Neither
    // path can hold a database.
    writeBytes(dir.file("plain-file"), "x");
    for (const std::string& unusable :
         {dir.file("missing/save.db"), dir.file("plain-file/save.db")}) {
        SqliteKeyValueStore::OpenReport report;
        EXPECT_FALSE(SqliteKeyValueStore::open(unusable, &report)) << unusable;
        EXPECT_EQ(report.outcome, Outcome::Failed) << unusable;
        EXPECT_NE(report.message.find(unusable), std::string::npos) << report.message;
    }
}

} // namespace

namespace {
/// A store at `path` holding `values`, flushed and closed.
void makeStore(const std::string& path, const std::map<std::string, int>& values)
{
    // Passes no report, which `open` accepts. The fatal assertions require a function returning
    // void, and they leave this helper without ending the calling test.
    auto store = SqliteKeyValueStore::open(path, nullptr);
    ASSERT_TRUE(store);
    for (const auto& [key, value] : values)
        store->setInteger(key, value);
    ASSERT_TRUE(store->flush());
}

/// What a crash in the middle of a commit leaves of the store at `from`: its file and its hot
/// journal, copied while a transaction that overwrote every row is still open (a cache of one
/// page makes SQLite write the journal, and some pages, before the commit).
void copyCrashImage(const std::string& from, const std::string& toDatabase, const std::string& toJournal)
{
    RawDatabase db(from);
    // Adding 1000 makes leftovers of the open transaction easy to spot: 7 would read as 1007. The
    // 400 filler rows of over 200 characters each far exceed the cache of one page, so SQLite has
    // to write pages out early.
    db.exec("PRAGMA cache_size = 1; BEGIN IMMEDIATE; UPDATE kv SET value = value + 1000;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
            "INSERT INTO kv SELECT 'filler' || i || printf('%.200c', 'x'), i FROM n;");
    // Without a journal on disk the copy would not be a crash image and the tests built on it
    // would prove nothing.
    ASSERT_TRUE(std::filesystem::exists(from + "-journal"));
    // An empty name means the caller wants the journal alone, to place it beside some other store.
    if (!toDatabase.empty())
        std::filesystem::copy_file(from, toDatabase, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(from + "-journal", toJournal,
                               std::filesystem::copy_options::overwrite_existing);
    // Comes after the copying, since ending the transaction removes the journal. It also leaves
    // the store at `from` with its old rows.
    db.exec("ROLLBACK");
}
} // namespace

// A journal beside a store may be its own, which has to be rolled back, or belong to a different
// one, where applying it would overwrite pages with foreign content.
TEST_F(SqliteKeyValueStoreTest, ItsOwnHotJournalIsRolledBackAnotherStoresIsSetAside)
{
    const std::map<std::string, int> ours{{"1CD_LV", 7}, {"DATA_PTR", 1}};
    // Differs from `ours` in values and in one extra key, so foreign pages that got into our file
    // would show in the final comparison.
    const std::map<std::string, int> theirs{{"1CD_LV", 40}, {"DATA_PTR", 0}, {"0ID_GOLD", 9}};
    const std::string other = dir.file("other.db");
    makeStore(path, ours);
    makeStore(other, theirs);

    // A crash image of our own store opens as it was before the interrupted commit.
    const std::string crashed = dir.file("crashed.db");
    // The journal gets the copied database's name plus "-journal", because SQLite pairs the two by
    // name.
    copyCrashImage(path, crashed, crashed + "-journal");
    SqliteKeyValueStore::OpenReport report;
    auto store = SqliteKeyValueStore::open(crashed, &report);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(report.outcome, Outcome::Opened) << report.message;
    EXPECT_TRUE(report.foreignJournalPath.empty()) << report.foreignJournalPath;
    // 7 is the value from before the transaction; 1007 would mean that its pages were taken as
    // committed.
    EXPECT_EQ(store->getInteger("1CD_LV", 0), 7) << "the interrupted commit is undone";
    store.reset();

    // Another store's journal beside ours is kept, and never touches our file.
    copyCrashImage(other, "", path + "-journal");
    // Read before opening, because opening moves the journal to another name.
    const std::string foreignJournal = readBytes(path + "-journal");
    const LogCapture log(eng::LogLevel::Warning);
    store = SqliteKeyValueStore::open(path, &report);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(report.outcome, Outcome::Opened) << report.message;
    ASSERT_FALSE(report.foreignJournalPath.empty());
    EXPECT_EQ(readBytes(report.foreignJournalPath), foreignJournal);
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
    EXPECT_NE(log.text().find(report.foreignJournalPath), std::string::npos) << log.text();
    // Compares the whole table over a separate connection, so extra rows would be noticed as well
    // as changed ones.
    EXPECT_EQ(RawDatabase(path).readAll(), ours);
}

// Each case changes the file while the store has it open. The next flush must notice, make a fresh
// file and write into it the rows saved earlier as well as the pending ones.
TEST_F(SqliteKeyValueStoreTest, AFileDeletedOrReplacedWhileOpenIsMadeAfreshAndReceivesEverything)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> change; // done to the file behind the store's back
        // True when another file stood at the path and had to be preserved; a deleted file leaves
        // nothing to keep.
        bool keptAside;
    };
    const std::string other = dir.file("other.db");
    makeStore(other, {{"0ID_UID9", 99}});
    const Case cases[] = {
        {"deleted", [](const std::string& file) { std::filesystem::remove(file); }, false},
        {"replaced by another store",
         [&other](const std::string& file) {
             // Renaming puts a different file at the path while the store still holds the old one
             // open. Copying straight over it would change the contents of the file the store has
             // open.
             std::filesystem::copy_file(other, file + ".new");
             std::filesystem::rename(file + ".new", file);
         },
         true},
        {"replaced by junk",
         [](const std::string& file) {
             // Removed first for the same reason: writeBytes alone would truncate the open file in
             // place.
             std::filesystem::remove(file);
             writeBytes(file, "junk");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, including set-aside files, which would spoil the
        // count below. The prefix spares other.db, which a case still copies from.
        for (const auto& entry : std::filesystem::directory_iterator(dir.getPath()))
            if (entry.path().filename().string().rfind("save.db", 0) == 0)
                std::filesystem::remove(entry.path());
        auto store = SqliteKeyValueStore::open(path, nullptr);
        ASSERT_TRUE(store);
        store->setInteger("1CD_LV", 5);
        ASSERT_TRUE(store->flush());

        c.change(path);
        // Read before the flush, which moves the replacement away from this path.
        const std::string replacement = c.keptAside ? readBytes(path) : std::string();
        // This key is pending when the change is noticed, whereas 1CD_LV went into the file that
        // is now gone.
        store->setInteger("0CD_LV", 6);
        const LogCapture log(eng::LogLevel::Warning);
        ASSERT_TRUE(store->flush()) << log.text();
        EXPECT_NE(log.text().find(c.keptAside ? "replaced" : "deleted"), std::string::npos) << log.text();
        store->setInteger("DATA_PTR", 0);
        // If the store failed to adopt its fresh file, this second flush would take it for a
        // replacement again and set another file aside.
        ASSERT_TRUE(store->flush()) << "later saves go to the same fresh file";

        // 1CD_LV = 5 was flushed before the change and not written again by the test, so its
        // presence shows that earlier saves are carried over.
        EXPECT_EQ(RawDatabase(path).readAll(),
                  (std::map<std::string, int>{{"0CD_LV", 6}, {"1CD_LV", 5}, {"DATA_PTR", 0}}));
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.getPath()))
            if (entry.path().filename().string().rfind("save.db.replaced-", 0) == 0) {
                // The set-aside file must be the replacement byte for byte, be it a store or junk.
                EXPECT_EQ(readBytes(entry.path().string()), replacement);
                ++aside;
            }
        EXPECT_EQ(aside, c.keptAside ? 1 : 0);
    }
}
