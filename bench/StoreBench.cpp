// Save and load through the on-disk store: raw keys (about two thousand, one flush), and a
// full inventory's save through the game's slot scheme; start-up opens the store and reads
// them back.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqliteKeyValueStore.h"
#include "playerdata/SAVE_KEY.h"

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

// Fills a fresh store with `write`, then times opening it again and reading it with `read`,
// which gets the store and returns a sum of what it read.
template <class Write, class Read>
void timeReopenAndRead(benchmark::State& state, Write write, Read read)
{
    ScratchStore scratch;
    {
        auto store = scratch.openStore();
        if (!store) {
            state.SkipWithError("cannot open a store in the temporary directory");
            return;
        }
        if (!write(std::move(store))) {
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
        benchmark::DoNotOptimize(read(std::move(store)));
    }
}

void BM_ReopenAndRead(benchmark::State& state)
{
    const auto keys = makeKeys();
    timeReopenAndRead(
        state,
        [&](std::unique_ptr<eng::SqliteKeyValueStore> store) {
            for (int i = 0; i < KEY_COUNT; ++i)
                store->setInteger(keys[i], i);
            return store->flush();
        },
        [&](std::unique_ptr<eng::SqliteKeyValueStore> store) {
            long long sum = 0;
            for (const auto& key : keys)
                sum += store->getInteger(key, 0);
            return sum;
        });
    state.SetItemsProcessed(state.iterations() * KEY_COUNT);
}
BENCHMARK(BM_ReopenAndRead)->Unit(benchmark::kMillisecond);

// Every progress key of a full save: the basic data and gold, 100 items, the eight equipment
// slots, all thirty totems and the five monster slots.
std::vector<std::string> fullSaveKeyNames()
{
    std::vector<std::string> names = {
        SAVE_KEY::CD_LV, SAVE_KEY::CD_EXP, SAVE_KEY::UD_HP, SAVE_KEY::UD_MP,
        SAVE_KEY::UD_POS_WORLD_ID, SAVE_KEY::UD_POS_X, SAVE_KEY::UD_POS_Y,
        SAVE_KEY::UD_PET1_HP_RATIO, SAVE_KEY::UD_PET2_HP_RATIO, SAVE_KEY::UD_PET1_RESURR_SECOND,
        SAVE_KEY::UD_PET2_RESURR_SECOND, SAVE_KEY::ID_GOLD,
    };
    const auto addList = [&names](std::initializer_list<const std::string*> lists, int count) {
        for (int index = 0; index < count; ++index)
            for (const std::string* list : lists)
                names.push_back(SAVE_KEY::indexed(*list, index));
    };
    addList({&SAVE_KEY::ID_UID, &SAVE_KEY::ID_ItemID, &SAVE_KEY::ID_VAR}, 100);
    addList({&SAVE_KEY::IED_UID}, 8);
    addList({&SAVE_KEY::MD_mobID, &SAVE_KEY::MD_LV, &SAVE_KEY::MD_EXP}, 30);
    addList({&SAVE_KEY::MED_mobID}, 5);
    return names;
}

// One save as the game makes it: the unslotted uid counter, every key into the save slot,
// the slot pointer, one flush.
bool saveEverything(eng::KeyValueStore& store, const std::vector<std::string>& names, int value)
{
    store.setInteger(SAVE_KEY::LAST_ITEM_UID, value);
    for (const auto& name : names)
        SAVE(name, value);
    SAVE_KEY::toggleDataPtr();
    return store.flush();
}

void BM_SaveFullInventory(benchmark::State& state)
{
    ScratchStore scratch;
    auto opened = scratch.openStore();
    if (!opened) {
        state.SkipWithError("cannot open a store in the temporary directory");
        return;
    }
    eng::KeyValueStore& store = *opened;
    eng::KeyValueStore::setShared(std::move(opened));
    SAVE_KEY::init();
    const auto names = fullSaveKeyNames();
    int round = 0;
    for (auto _ : state) {
        if (!saveEverything(store, names, ++round)) {
            state.SkipWithError("flush failed");
            break;
        }
    }
    eng::KeyValueStore::setShared(nullptr);
    state.counters["keys"] = static_cast<double>(names.size() + 2);
}
BENCHMARK(BM_SaveFullInventory)->Unit(benchmark::kMillisecond);

void BM_LoadFullInventory(benchmark::State& state)
{
    const auto names = fullSaveKeyNames();
    timeReopenAndRead(
        state,
        [&](std::unique_ptr<eng::SqliteKeyValueStore> store) {
            eng::KeyValueStore& saved = *store;
            eng::KeyValueStore::setShared(std::move(store));
            SAVE_KEY::init();
            // Both slots filled, as on a device that has saved more than once.
            const bool ok = saveEverything(saved, names, 1) && saveEverything(saved, names, 2);
            eng::KeyValueStore::setShared(nullptr);
            return ok;
        },
        [&](std::unique_ptr<eng::SqliteKeyValueStore> store) {
            eng::KeyValueStore::setShared(std::move(store));
            SAVE_KEY::init();
            long long sum = 0;
            for (const auto& name : names)
                sum += LOAD(name, 0);
            return sum;
        });
    eng::KeyValueStore::setShared(nullptr);
    state.counters["keys"] = static_cast<double>(names.size() + 2);
}
BENCHMARK(BM_LoadFullInventory)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
