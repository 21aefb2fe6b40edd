/*
 * Checks when CopiedKeyValueStore reports a save as kept. A flush first commits to an inner store
 * and then starts a copy, and whenKept answers only after the copying has ended. HeldCopies takes
 * the place of the copying: it stores each finish callback, so a test decides when a copy ends and
 * whether it succeeded.
 */
#include "engine/store/CopiedKeyValueStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/store/MemoryKeyValueStore.h"

using eng::CopiedKeyValueStore;
using eng::StoreFailure;

namespace {

/// A store whose copies finish only when the test says so.
struct HeldCopies {
    std::vector<CopiedKeyValueStore::CopyFinished> running;
    CopiedKeyValueStore
    make(std::unique_ptr<eng::KeyValueStore> committing = std::make_unique<eng::MemoryKeyValueStore>())
    {
        // The callback captures this, so the HeldCopies must stay in place and outlive the store;
        // the tests declare it first.
        return CopiedKeyValueStore(std::move(committing), [this](CopiedKeyValueStore::CopyFinished finished) {
            running.push_back(std::move(finished));
        });
    }
    void finishNext(bool copied)
    {
        // Taken off the list before it is called, because finishing one copy may start another,
        // which appends to the same list. At least one copy must be waiting.
        auto finished = std::move(running.front());
        running.erase(running.begin());
        finished(copied);
    }
};

} // namespace

TEST(CopiedKeyValueStore, ReportsKeptOnlyAfterTheCopyFinished)
{
    HeldCopies copies;
    CopiedKeyValueStore store = copies.make();
    store.setInteger("1CD_LV", 7);
    ASSERT_TRUE(store.flush());
    std::optional<StoreFailure> kept;
    store.whenKept([&](StoreFailure failure) { kept = failure; });
    // The commit has succeeded by now, but the copy hasn't ended, so no answer may come yet.
    EXPECT_FALSE(kept.has_value());
    ASSERT_EQ(copies.running.size(), 1u);
    copies.finishNext(true);
    EXPECT_EQ(kept, StoreFailure::None);
    EXPECT_EQ(store.getInteger("1CD_LV", 0), 7);
}

TEST(CopiedKeyValueStore, AFailedCopyIsReportedAsNotKept)
{
    HeldCopies copies;
    CopiedKeyValueStore store = copies.make();
    ASSERT_TRUE(store.flush());
    std::optional<StoreFailure> kept;
    store.whenKept([&](StoreFailure failure) { kept = failure; });
    copies.finishNext(false);
    EXPECT_EQ(kept, StoreFailure::NotKept);
    EXPECT_EQ(store.getLastFailure(), StoreFailure::NotKept);
    // The next save that is copied clears it.
    ASSERT_TRUE(store.flush());
    copies.finishNext(true);
    EXPECT_EQ(store.getLastFailure(), StoreFailure::None);
}

TEST(CopiedKeyValueStore, AFlushDuringACopyIsCopiedBeforeAnyoneHearsKept)
{
    HeldCopies copies;
    CopiedKeyValueStore store = copies.make();
    ASSERT_TRUE(store.flush());
    // This flush comes while the first copy is still held, so that copy can't be relied on to
    // contain it.
    ASSERT_TRUE(store.flush());
    int reports = 0;
    store.whenKept([&](StoreFailure) { ++reports; });
    copies.finishNext(true);
    EXPECT_EQ(reports, 0);
    // The copy that covers the second flush is still open, so the report has to wait for it.
    ASSERT_EQ(copies.running.size(), 1u);
    copies.finishNext(true);
    EXPECT_EQ(reports, 1);
}

TEST(CopiedKeyValueStore, AFailedCommitStartsNoCopy)
{
    HeldCopies copies;
    auto committing = std::make_unique<eng::MemoryKeyValueStore>();
    committing->setFailNextFlush(true);
    // The failure is armed before the store takes ownership of the inner one. With nothing new
    // committed, there is nothing to copy.
    CopiedKeyValueStore store = copies.make(std::move(committing));
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(copies.running.empty());
    EXPECT_EQ(store.getLastFailure(), StoreFailure::Other);
}
