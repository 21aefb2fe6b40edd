// A save cut off at any moment, even by SIGKILL in the middle of a commit, leaves one complete
// save in the slot "DATA_PTR" names: the last one committed, or the one before it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameRandom.h"
#include "engine/store/SqliteKeyValueStore.h"
#include "playerdata/SAVE_KEY.h"
#include "support/SavedSaveSlots.h"
#include "support/TempDir.h"

using eng::SqliteKeyValueStore;
using Outcome = SqliteKeyValueStore::OpenReport::Outcome;

namespace {

constexpr int KILLS = 60;
// Counted from the child's first commit, so a loaded machine that is slow to start a child
// still has it killed while saving: long enough for a few more saves, short enough that most
// kills land in the middle of one.
constexpr double LONGEST_LIFE_SECONDS = 0.03;

// The progress keys of a save as the game names them: the basic data and gold, three items,
// the equipment slots and the monster slots.
std::vector<std::string> progressKeyNames()
{
    std::vector<std::string> names = SAVE_KEY::getFixedSlotKeys();
    for (int item = 0; item < 3; ++item)
        for (const std::string* list : {&SAVE_KEY::ID_UID, &SAVE_KEY::ID_ItemID, &SAVE_KEY::ID_VAR})
            names.push_back(SAVE_KEY::indexed(*list, item));
    return names;
}

// In the child: saves generation after generation the way the game saves (every key of the
// save slot, then the slot pointer, then one flush) and reports each generation on `reportFd`
// once its flush returned. Runs until it is killed.
[[noreturn]] void saveUntilKilled(const std::string& path, int firstGeneration, int reportFd)
{
    auto store = SqliteKeyValueStore::open(path, nullptr);
    if (!store)
        _exit(2);
    eng::KeyValueStore::setShared(std::move(store));
    SAVE_KEY::init();
    const auto names = progressKeyNames();
    for (int generation = firstGeneration;; ++generation) {
        for (const auto& name : names)
            SAVE(name, generation);
        SAVE_KEY::toggleDataPtr();
        if (!eng::KeyValueStore::getShared()->flush())
            _exit(3);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation)
            _exit(4);
    }
}

// Opens the file as the game does at start-up and reads every key from the load slot.
std::set<int> loadGenerations(const std::string& path)
{
    SqliteKeyValueStore::OpenReport report;
    auto store = SqliteKeyValueStore::open(path, &report);
    EXPECT_TRUE(report.outcome == Outcome::Opened || report.outcome == Outcome::Created)
        << report.outcome << ": " << report.message;
    if (!store)
        return {};
    eng::KeyValueStore::setShared(std::move(store));
    SAVE_KEY::init();
    std::set<int> generations;
    for (const auto& name : progressKeyNames())
        generations.insert(LOAD(name, 0));
    eng::KeyValueStore::setShared(nullptr);
    return generations;
}

TEST(SaveCrashSafety, AKilledSaveLeavesTheLastCompleteGenerationOrTheOneBefore)
{
    TempDir dir;
    const std::string path = dir.file("save.db");
    SavedSaveSlots slots;
    seedGameRandom(20260611);
    int onDisk = 0; // the generation the file held after the last kill
    for (int kill = 0; kill < KILLS; ++kill) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            saveUntilKilled(path, onDisk + 1, report[1]);
        }
        close(report[1]);
        int committed = onDisk; // the last generation the child saw its flush return for
        ASSERT_EQ(read(report[0], &committed, sizeof committed), ssize_t(sizeof committed))
            << "the saving child never committed";
        usleep(static_cast<useconds_t>(drawGameRandom() * LONGEST_LIFE_SECONDS * 1e6));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child gave up: exit " << WEXITSTATUS(status);

        for (int generation = 0; read(report[0], &generation, sizeof generation) == sizeof generation;)
            committed = generation;
        close(report[0]);

        const std::set<int> loaded = loadGenerations(path);
        ASSERT_EQ(loaded.size(), 1u) << "kill " << kill
                                     << ": a mixture of saves: " << ::testing::PrintToString(loaded);
        // One more than reported: killed after its commit but before it could say so.
        ASSERT_TRUE(*loaded.begin() == committed || *loaded.begin() == committed + 1)
            << "kill " << kill << ": loaded generation " << *loaded.begin() << ", last committed "
            << committed;
        onDisk = *loaded.begin();
    }
    RecordProperty("generations", onDisk);
}

} // namespace
