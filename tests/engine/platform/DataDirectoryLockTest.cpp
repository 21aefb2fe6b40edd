/*
 * Checks that one holder at a time can lock a data directory, and that the lock ends with its
 * object or with its process. Two tests use a helper that tries the lock within this process; the
 * other also forks a child that takes the lock and is then killed.
 */
#include "engine/platform/DataDirectoryLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

using eng::DataDirectoryLock;
using Outcome = DataDirectoryLock::Outcome;

namespace {

// Without `kept` the lock is released again on return, so a successful try leaves the directory
// free.
Outcome tryLock(const std::string& directory, std::unique_ptr<DataDirectoryLock>* kept = nullptr)
{
    Outcome outcome{};
    std::string error;
    auto lock = DataDirectoryLock::acquire(directory, outcome, error);
    // A lock object comes back exactly when the outcome is Acquired.
    EXPECT_EQ(lock != nullptr, outcome == Outcome::Acquired) << error;
    if (kept)
        *kept = std::move(lock);
    return outcome;
}

TEST(DataDirectoryLock, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    const TempDir dir;
    std::unique_ptr<DataDirectoryLock> first;
    ASSERT_EQ(tryLock(dir.getPath(), &first), Outcome::Acquired);
    EXPECT_EQ(tryLock(dir.getPath()), Outcome::HeldByAnother);
    EXPECT_EQ(tryLock(dir.getPath()), Outcome::HeldByAnother) << "a refusal leaves the holder's lock alone";
    first.reset();
    EXPECT_EQ(tryLock(dir.getPath()), Outcome::Acquired);
}

TEST(DataDirectoryLock, TheLockOfAProcessThatDiesIsReleased)
{
    const TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    // The child leaves only through _exit or a signal, so it never runs the parent's remaining
    // tests or the destructor of `dir`.
    if (holder == 0) {
        close(ready[0]);
        Outcome outcome{};
        std::string error;
        auto lock = DataDirectoryLock::acquire(dir.getPath(), outcome, error);
        const char held = lock ? 'y' : 'n';
        // The byte tells the parent that the attempt is over; without it the parent might try the
        // lock first.
        if (write(ready[1], &held, 1) != 1)
            _exit(2);
        pause(); // killed while it holds the lock
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes the read return 0 instead
    // of waiting forever.
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    ASSERT_EQ(held, 'y');
    EXPECT_EQ(tryLock(dir.getPath()), Outcome::HeldByAnother);
    // SIGKILL cannot be caught, so no destructor in the child releases the lock; the system has
    // to.
    kill(holder, SIGKILL);
    int status = 0;
    // The child must be gone before the next try, since kill does not wait for it.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_EQ(tryLock(dir.getPath()), Outcome::Acquired);
}

TEST(DataDirectoryLock, ADirectoryThatCannotHoldTheLockFileFails)
{
    const TempDir dir;
    EXPECT_EQ(tryLock(dir.file("missing")), Outcome::Failed);
}

} // namespace
