/*
 * Exercises a key-value store kept in one SQLite file: defaults for absent keys, writes that stay
 * in memory until a flush, commits that fail, and opening files that are missing, empty, locked,
 * foreign or damaged. The fixture gives each test its own directory and path, and openStore checks
 * the reported outcome together with the returned pointer. What the store has really saved is
 * judged from outside, through a second RawDatabase connection, by reopening, or by comparing raw
 * bytes. Two parameterized suites run one test body over a table of commit obstacles and a table
 * of unreadable files.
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

#include "RawDatabase.h"
#include "TempDir.h"
#include "engine/base/Log.h"

using eng::SqliteKeyValueStore;
using Outcome = SqliteKeyValueStore::OpenReport::Outcome;
using namespace std::chrono_literals;

namespace {

// A path that cannot be opened gives an empty string, not an error, so a comparison only proves
// something when the expected content is not empty.
std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so it is flushed and closed before the function returns and the store
// can open the path straight away.
void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// ".corrupt-YYYYmmdd-HHMMSS"
bool isAsideSuffix(const std::string& suffix)
{
    // Here 'd' stands for one digit and other characters match themselves; ".corrupt-" contains no
    // 'd', so the two cannot be confused. Only the shape is checked, so a month of 99 would pass.
    const std::string pattern = ".corrupt-dddddddd-dddddd";
    // The length is compared first because this form of std::equal reads as many characters from
    // the suffix as the pattern has.
    return suffix.size() == pattern.size()
        && std::equal(pattern.begin(), pattern.end(), suffix.begin(), [](char want, char got) {
               // isdigit is undefined for negative values, which a plain char can hold, hence the
               // cast.
               const bool digit = std::isdigit(static_cast<unsigned char>(got)) != 0;
               return want == 'd' ? digit : want == got;
           });
}

// Collects the log lines at warning level and above while it lives.
class LogCapture {
public:
    LogCapture()
    {
        eng::Log::setSink([this](eng::LogLevel level, const std::string& line) {
            if (level >= eng::LogLevel::Warning)
                m_text += line + "\n";
        });
    }
    // The sink holds this object's address, so it has to go before m_text does. It is cleared, not
    // set back to an earlier sink, so captures must not be nested.
    ~LogCapture() { eng::Log::setSink({}); }
    [[nodiscard]] const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    // Opens the fixture's path and ties the two results together: Failed must come with a null
    // pointer, each other outcome with a store. The checks are EXPECTs and do not end the test, so
    // callers assert the pointer before using it.
    std::unique_ptr<SqliteKeyValueStore> openStore(Outcome expected)
    {
        SqliteKeyValueStore::OpenReport report;
        auto store = SqliteKeyValueStore::open(path, &report);
        EXPECT_EQ(report.outcome, expected) << report.message;
        EXPECT_EQ(store != nullptr, expected != Outcome::Failed) << report.message;
        return store;
    }

    // Must stay above path, whose initializer calls dir.file(): members are initialized in the
    // order they are declared.
    TempDir dir;
    std::string path = dir.file("save.db");
};

TEST_F(SqliteKeyValueStoreTest, MissingKeyReadsAsTheDefault)
{
    auto store = openStore(Outcome::Created);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInteger("DATA_PTR", 0), 0);
    // A second default, unlike the first, shows that the caller's value comes back and not a fixed
    // zero.
    EXPECT_EQ(store->getInteger("ID_GOLD", -1), -1);
}

TEST_F(SqliteKeyValueStoreTest, WritesAreReadBackAtOnceButReachTheFileOnlyOnFlush)
{
    auto store = openStore(Outcome::Created);
    ASSERT_TRUE(store);
    // A separate connection sees committed data only, so it tells what is in the file from what
    // the store still holds in memory.
    RawDatabase other(path);
    store->setInteger("1CD_LV", 4);
    store->setInteger("1CD_EXP", 17);
    store->setInteger("1CD_LV", 5);

    EXPECT_EQ(store->getInteger("1CD_LV", 1), 5);
    EXPECT_EQ(store->getInteger("1CD_EXP", 0), 17);
    // Three calls but two keys: the 5 replaced the pending 4 for "1CD_LV", so the count is of
    // distinct keys.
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
    // Declared outside the inner block because the warning comes when the store is destroyed at
    // the end of that block.
    LogCapture log;
    {
        auto store = openStore(Outcome::Created);
        ASSERT_TRUE(store);
        for (const auto& [key, value] : flushed)
            store->setInteger(key, value);
        ASSERT_TRUE(store->flush());
        // Left pending on purpose. Destroying the store does not flush, so after reopening this
        // key must read as the default -2 and not as 5.
        store->setInteger("unflushed", 5);
    }
    EXPECT_NE(log.text().find("never flushed, now lost: 1"), std::string::npos) << log.text();

    auto store = openStore(Outcome::Opened);
    ASSERT_TRUE(store);
    // None of the flushed values is 0, so a key that got lost would show up as the default.
    for (const auto& [key, value] : flushed)
        EXPECT_EQ(store->getInteger(key, 0), value) << key;
    EXPECT_EQ(store->getInteger("unflushed", -2), -2);
}

TEST_F(SqliteKeyValueStoreTest, HandEditedValueThatIsNoIntegerReadsAsMissing)
{
    // SQLite's INTEGER column type is only a preference: 'ten' stays text and 2.5 stays a real
    // number, while 1099511627776 (2 to the 40th) is an integer too wide for int. One such row
    // spoils neither the file, which still counts as Opened, nor its neighbour UD_HP.
    RawDatabase(path).exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER);"
                           "INSERT INTO kv VALUES ('ID_GOLD', 1099511627776), ('CD_LV', 'ten'),"
                           "('CD_EXP', 2.5), ('UD_HP', 40);");
    LogCapture log;
    auto store = openStore(Outcome::Opened);
    ASSERT_TRUE(store);
    // The defaults differ from what a careless conversion would give: the low 32 bits of 2 to the
    // 40th are 0, not -1, 'ten' converts to 0, not 1, and 2.5 to 2, not 0.
    EXPECT_EQ(store->getInteger("ID_GOLD", -1), -1);
    EXPECT_EQ(store->getInteger("CD_LV", 1), 1);
    EXPECT_EQ(store->getInteger("CD_EXP", 0), 0);
    EXPECT_EQ(store->getInteger("UD_HP", 150), 40);
    EXPECT_NE(log.text().find("'CD_LV'"), std::string::npos) << log.text();
}

// What stands in the way of a commit, and how it is cleared again.
struct CommitObstacle {
    const char* name;
    const char* setUp;   // run on a second connection before the flush
    const char* clear;   // run on it afterwards
    const char* message; // part of SQLite's message in the log line
};

// A plain BEGIN takes no lock, so the reader also needs its SELECT to hold a shared lock, which
// stops a rollback-journal commit. In the trigger case RAISE(ABORT) undoes just the statement that
// hit it; anything the flush wrote before that goes away only if the whole transaction is rolled
// back.
const CommitObstacle commitObstacles[] = {
    {"ExclusiveLock", "BEGIN EXCLUSIVE", "COMMIT", "database is locked"},
    {"ReaderInTransaction", "BEGIN; SELECT count(*) FROM kv;", "COMMIT", "database is locked"},
    // Refuses the second of three keys, so a flush that committed key by key would leave the
    // first one behind in the file.
    {"WriteRefusedHalfway",
     "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'b' "
     "BEGIN SELECT RAISE(ABORT, 'write refused'); END",
     "DROP TRIGGER refuse", "write refused"},
};

// GoogleTest finds this by argument type and prints the name in failure messages, where it would
// otherwise dump the struct's bytes.
void PrintTo(const CommitObstacle& obstacle, std::ostream* out) { *out << obstacle.name; }

class SqliteKeyValueStoreFlushFailure : public SqliteKeyValueStoreTest,
                                        public ::testing::WithParamInterface<CommitObstacle> {};

TEST_P(SqliteKeyValueStoreFlushFailure, KeepsTheWritesPendingAndALaterFlushCommitsThemAll)
{
    const CommitObstacle& obstacle = GetParam();
    auto store = openStore(Outcome::Created);
    ASSERT_TRUE(store);
    // Commits an older value first, so that a half-done flush would show as "a" changing from 10
    // to 1 in the file.
    store->setInteger("a", 10);
    ASSERT_TRUE(store->flush());
    // The lock is held by this same thread and cannot be released while flush waits, so a longer
    // wait would just slow the test down.
    store->setBusyTimeout(20ms);
    RawDatabase other(path);
    // Has to follow the first flush, which the locks would otherwise block as well.
    other.exec(obstacle.setUp);

    store->setInteger("a", 1);
    store->setInteger("b", 2);
    store->setInteger("c", 3);
    {
        LogCapture log;
        EXPECT_FALSE(store->flush());
        EXPECT_NE(log.text().find(path), std::string::npos) << log.text();
        EXPECT_NE(log.text().find(obstacle.message), std::string::npos) << log.text();
    }
    EXPECT_EQ(store->getPendingCount(), 3u);
    EXPECT_EQ(store->getInteger("a", 0), 1);
    EXPECT_EQ(other.readAll(), (std::map<std::string, int>{{"a", 10}}));

    other.exec(obstacle.clear);
    // No value is set again before this flush, so whatever reaches the file now was kept from the
    // failed one.
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getPendingCount(), 0u);
    EXPECT_EQ(other.readAll(), (std::map<std::string, int>{{"a", 1}, {"b", 2}, {"c", 3}}));
}

// The last argument builds the test names from the table; GoogleTest wants them unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Obstacles, SqliteKeyValueStoreFlushFailure,
                         ::testing::ValuesIn(commitObstacles),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways a file can fail to be a store of ours; each writes one at the given path.
struct UnreadableFile {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// The recursive query counts i from 0 to 1999 and so inserts 2000 rows, 'key number 0' to 'key
// number 1999'. That spreads the store over many pages, so cutting or overwriting part of the file
// hits real content.
void makeStoreWithManyKeys(const std::string& path)
{
    RawDatabase db(path);
    db.exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value INTEGER);"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
            "INSERT INTO kv SELECT 'key number ' || i, i FROM n;");
}

void truncateTo(const std::string& path, std::uintmax_t size)
{
    std::filesystem::resize_file(path, size);
}

const UnreadableFile unreadableFiles[] = {
    {"GarbageBytes",
     [](const std::string& path) {
         std::string bytes(8192, '\0');
         // A fixed seed gives the same bytes on each run, so a failure can be repeated.
         unsigned seed = 12345;
         for (char& byte : bytes)
             byte = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
         writeBytes(path, bytes);
     }},
    {"TextFile", [](const std::string& path) { writeBytes(path, "ST_VOLUME=3\nST_LANGUAGE=1\n"); }},
    {"TruncatedDatabase",
     [](const std::string& path) {
         makeStoreWithManyKeys(path);
         // The header at the start survives the cut and still describes the longer file, so
         // looking at the header alone would not reveal the damage.
         truncateTo(path, std::filesystem::file_size(path) / 2);
     }},
    {"DamagedPages",
     [](const std::string& path) {
         makeStoreWithManyKeys(path);
         // Opened for both reading and writing because output mode alone would empty the file.
         std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
         // Skips 12288 bytes. At SQLite's default page size of 4096 the first three pages, header
         // included, stay intact and the fourth is overwritten.
         file.seekp(3 * 4096);
         file << std::string(4096, '\x5a');
     }},
    {"TruncatedHeader",
     [](const std::string& path) {
         makeStoreWithManyKeys(path);
         // SQLite's header is 100 bytes long, so this stops in the middle of it, after the 16-byte
         // signature.
         truncateTo(path, 50);
     }},
    {"OtherSchema",
     [](const std::string& path) {
         // A perfectly valid database that merely has no kv table, so being readable by SQLite is
         // not enough to be taken as a store.
         RawDatabase(path).exec("CREATE TABLE players (name TEXT, level INTEGER);"
                                "INSERT INTO players VALUES ('hero', 12);");
     }},
    {"StoreTableWithTextValues",
     [](const std::string& path) {
         // Here the column itself is declared TEXT, so the file is set aside; a stray text value
         // in an INTEGER column only makes that one key read as missing.
         RawDatabase(path).exec("CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT);"
                                "INSERT INTO kv VALUES ('DATA_PTR', 'one');");
     }},
};

void PrintTo(const UnreadableFile& file, std::ostream* out) { *out << file.name; }

class SqliteKeyValueStoreUnreadable : public SqliteKeyValueStoreTest,
                                      public ::testing::WithParamInterface<UnreadableFile> {};

TEST_P(SqliteKeyValueStoreUnreadable, FileIsKeptAsideUntouchedAndAFreshStoreWorks)
{
    GetParam().make(path);
    const std::string original = readBytes(path);
    // An empty file would become a new store in place, and a missing one would also read as empty
    // and match another missing one below.
    ASSERT_FALSE(original.empty());

    SqliteKeyValueStore::OpenReport report;
    auto store = SqliteKeyValueStore::open(path, &report);
    ASSERT_TRUE(store) << report.message;
    EXPECT_EQ(report.outcome, Outcome::KeptAside) << report.message;
    // rfind with position 0 is a test for "starts with". It is an ASSERT because substr on the
    // next line throws if the result is shorter than path.
    ASSERT_EQ(report.keptAsidePath.rfind(path, 0), 0u) << report.keptAsidePath;
    EXPECT_TRUE(isAsideSuffix(report.keptAsidePath.substr(path.size()))) << report.keptAsidePath;
    EXPECT_EQ(readBytes(report.keptAsidePath), original);
    EXPECT_NE(report.message.find(path), std::string::npos) << report.message;
    EXPECT_NE(report.message.find(report.keptAsidePath), std::string::npos) << report.message;

    EXPECT_EQ(store->getInteger("DATA_PTR", 0), 0);
    store->setInteger("DATA_PTR", 1);
    ASSERT_TRUE(store->flush());
    // Closes the first store before the next is opened; the assignment alone would open the new
    // one while the old one still had the file.
    store.reset();
    store = openStore(Outcome::Opened);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInteger("DATA_PTR", 0), 1);
    EXPECT_EQ(readBytes(report.keptAsidePath), original);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteKeyValueStoreUnreadable, ::testing::ValuesIn(unreadableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteKeyValueStoreTest, EveryUnreadableFileKeepsItsOwnPlaceAside)
{
    std::set<std::string> asidePaths;
    for (const std::string content : {"first broken file", "second broken file"}) {
        // In the second round this overwrites the fresh store left by the first; that store object
        // was a temporary and is already gone.
        writeBytes(path, content);
        SqliteKeyValueStore::OpenReport report;
        ASSERT_TRUE(SqliteKeyValueStore::open(path, &report)) << report.message;
        EXPECT_EQ(readBytes(report.keptAsidePath), content);
        asidePaths.insert(report.keptAsidePath);
    }
    // The time in the name counts whole seconds and both rounds can fall within one, so the names
    // must differ even then.
    EXPECT_EQ(asidePaths.size(), 2u);
}

TEST_F(SqliteKeyValueStoreTest, JournalOfAnUnreadableFileGoesAsideWithIt)
{
    writeBytes(path, "not a database");
    // SQLite looks for a rollback journal under exactly this name. Left behind, it could be taken
    // as belonging to the fresh database and be played back into it.
    writeBytes(path + "-journal", "its journal");
    SqliteKeyValueStore::OpenReport report;
    ASSERT_TRUE(SqliteKeyValueStore::open(path, &report)) << report.message;
    EXPECT_EQ(readBytes(report.keptAsidePath + "-journal"), "its journal");
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

TEST_F(SqliteKeyValueStoreTest, EmptyFileBecomesTheStoreInPlace)
{
    // SQLite treats a zero-length file as an empty database, so there is nothing to preserve and
    // the outcome is Created.
    writeBytes(path, "");
    auto store = openStore(Outcome::Created);
    ASSERT_TRUE(store);
    store->setInteger("ST_VOLUME", 2);
    EXPECT_TRUE(store->flush());
    // One entry means that nothing was set aside and that no journal remains after the flush.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.getPath()), {}), 1);
}

TEST_F(SqliteKeyValueStoreTest, FileLockedByAnotherProcessIsLeftAlone)
{
    makeStoreWithManyKeys(path);
    const std::string original = readBytes(path);
    RawDatabase other(path);
    // SQLite's locks keep two connections apart within one process too, so this stands in for
    // another program.
    other.exec("BEGIN EXCLUSIVE");

    SqliteKeyValueStore::OpenReport report;
    EXPECT_FALSE(SqliteKeyValueStore::open(path, &report));
    EXPECT_EQ(report.outcome, Outcome::Failed);
    EXPECT_NE(report.message.find("locked"), std::string::npos) << report.message;
    // Ends the lock before the bytes are read. On POSIX systems closing any descriptor of a file
    // drops the process's locks on it, so reading earlier would disturb the lock under test.
    other.exec("COMMIT");
    EXPECT_EQ(readBytes(path), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.getPath()), {}), 1);
}

TEST_F(SqliteKeyValueStoreTest, DirectoryThatCannotHoldAFileGivesNoStore)
{
    writeBytes(dir.file("plain-file"), "x");
    // The first path lies in a directory that does not exist, the second treats a plain file as a
    // directory.
    for (const std::string& unusable :
         {dir.file("missing/save.db"), dir.file("plain-file/save.db")}) {
        SqliteKeyValueStore::OpenReport report;
        EXPECT_FALSE(SqliteKeyValueStore::open(unusable, &report)) << unusable;
        EXPECT_EQ(report.outcome, Outcome::Failed) << unusable;
        EXPECT_NE(report.message.find(unusable), std::string::npos) << report.message;
    }
}

} // namespace
