/*
 * Runs one scenario for each way of making a MemoryKeyValueStore fail its flush, either once or
 * every time. A written value can be read back at once, while getCommitted shows only what a
 * successful flush has taken over. The scenario compares the two views after a failed flush and
 * again after a second one.
 */
#include "engine/store/MemoryKeyValueStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using eng::MemoryKeyValueStore;
using eng::StoreFailure;

namespace {

struct FlushFailure {
    const char* name;
    // Called after the first write and before the first flush.
    std::function<void(MemoryKeyValueStore&)> arm;
    StoreFailure failure;
    bool everyFlush; // false: only the next one fails
};

// gtest finds this by argument type and prints the name in its messages.
void PrintTo(const FlushFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

const FlushFailure flushFailures[] = {
    {"FailNextFlush", [](MemoryKeyValueStore& store) { store.setFailNextFlush(true); }, StoreFailure::Other,
     false},
    {"NextFlushWithAReason", [](MemoryKeyValueStore& store) { store.failNextFlush(StoreFailure::DiskFull); },
     StoreFailure::DiskFull, false},
    {"Unavailable", [](MemoryKeyValueStore& store) { store.failEveryFlush(StoreFailure::Unavailable); },
     StoreFailure::Unavailable, true},
};

class MemoryKeyValueStoreFlushFailure : public ::testing::TestWithParam<FlushFailure> {};

TEST_P(MemoryKeyValueStoreFlushFailure, SaysWhyAndKeepsTheWritesReadableAndPending)
{
    MemoryKeyValueStore store;
    store.setInteger("1CD_LV", 3);
    GetParam().arm(store);

    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getLastFailure(), GetParam().failure);
    EXPECT_EQ(store.getInteger("1CD_LV", 1), 3);
    EXPECT_TRUE(store.getCommitted().empty());

    store.setInteger("1CD_EXP", 9);
    // A failure armed for one flush is used up by now, so this one succeeds; a lasting failure
    // refuses it too.
    EXPECT_EQ(store.flush(), !GetParam().everyFlush);
    if (GetParam().everyFlush) {
        EXPECT_EQ(store.getLastFailure(), GetParam().failure);
        EXPECT_TRUE(store.getCommitted().empty());
        EXPECT_EQ(store.getInteger("1CD_EXP", 0), 9);
    } else {
        EXPECT_EQ(store.getLastFailure(), StoreFailure::None);
        // Both keys arrive together: 1CD_LV was still pending from the failed flush, and 1CD_EXP
        // was written after it.
        EXPECT_EQ(store.getCommitted(), (std::map<std::string, int>{{"1CD_EXP", 9}, {"1CD_LV", 3}}));
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, MemoryKeyValueStoreFlushFailure, ::testing::ValuesIn(flushFailures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
