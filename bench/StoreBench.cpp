// Save and load through the on-disk store: a save writes about two thousand keys and flushes
// once; start-up opens the store and reads them back.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqliteKeyValueStore.h"

namespace {

constexpr int KEY_COUNT = 2000;

// Keys shaped like the game's slotted ones ("1ID_UID17").
std::vector<std::string> makeKeys()
{
    std::vector<std::string> keys;
    for (int i = 0; i < KEY_COUNT; ++i)
        keys.push_back("1ID_UID" + std::to_string(i));
    return keys;
}

// A store file in a fresh temporary directory, removed afterwards.
class ScratchStore {
public:
    ScratchStore()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tb-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_directory = pattern;
    }
    ~ScratchStore()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_directory, ec);
    }
    /// Null when the directory could not be made or the store not opened.
    [[nodiscard]] std::unique_ptr<eng::SqliteKeyValueStore> openStore() const
    {
        if (m_directory.empty())
            return nullptr;
        return eng::SqliteKeyValueStore::open(m_directory + "/save.db", nullptr);
    }

private:
    std::string m_directory;
};

void BM_SetAndFlush(benchmark::State& state)
{
    ScratchStore scratch;
    auto store = scratch.openStore();
    if (!store) {
        state.SkipWithError("cannot open a store in the temporary directory");
        return;
    }
    const auto keys = makeKeys();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < KEY_COUNT; ++i)
            store->setInteger(keys[i], round + i);
        if (!store->flush()) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}
BENCHMARK(BM_SetAndFlush)->Unit(benchmark::kMillisecond);

void BM_ReopenAndRead(benchmark::State& state)
{
    ScratchStore scratch;
    const auto keys = makeKeys();
    {
        auto store = scratch.openStore();
        if (!store) {
            state.SkipWithError("cannot open a store in the temporary directory");
            return;
        }
        for (int i = 0; i < KEY_COUNT; ++i)
            store->setInteger(keys[i], i);
        if (!store->flush()) {
            state.SkipWithError("flush failed");
            return;
        }
    }
    for (auto _ : state) {
        auto store = scratch.openStore();
        if (!store) {
            state.SkipWithError("reopen failed");
            break;
        }
        long long sum = 0;
        for (const auto& key : keys)
            sum += store->getInteger(key, 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}
BENCHMARK(BM_ReopenAndRead)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
