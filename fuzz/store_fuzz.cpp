// Fills a fresh store with arbitrary values under arbitrary keys (the input is text, one
// "KEY=VALUE" a line, so the seeds can be real saves and the dictionary the save keys), starts
// the game scene on it and checks that what was loaded is a state the game can be in, that
// saving it and loading again gives the same state, and that the game then runs on.
#include "FuzzGame.h"
#include "engine/store/MemoryKeyValueStore.h"

#include <charconv>
#include <memory>
#include <string_view>

namespace {

// Lines that do not parse are dropped rather than ending the input, so a mutated save still fills
// the store with its remaining lines.
std::unique_ptr<eng::MemoryKeyValueStore> storeFrom(std::string_view input)
{
    auto store = std::make_unique<eng::MemoryKeyValueStore>();
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        // The first equals sign splits the line: "A=B=3" has key "A" and the value text "B=3",
        // which is no number.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        int value = 0;
        const std::string_view number = line.substr(equals + 1);
        // from_chars needs a digit or a minus sign first and stops at the first character that
        // does not fit: "12abc" stores 12, while "+5", " 5" and numbers beyond int store nothing.
        if (std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc())
            store->setInteger(std::string(line.substr(0, equals)), value);
    }
    return store;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    initGameForFuzzing("store_fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The store has to be in place before the scene starts. It stays shared through both starts,
    // so the second one loads what save() wrote over the input's values.
    eng::KeyValueStore::setShared(storeFrom(std::string_view(reinterpret_cast<const char*>(data), size)));
    HelloWorld& loaded = startGameScene();
    checkLoadedState(loaded);
    // Taken before the second start, which resets the director; `loaded` must not be used after
    // that.
    const Progress before = progressOf(loaded);
    fuzzCheck(loaded.getUserDataManager()->save(), "the in-memory store refused a save");
    HelloWorld& reloaded = startGameScene();
    checkLoadedState(reloaded);
    const Progress after = progressOf(reloaded);
    fuzzCheck(after == before, "a saved state loads back otherwise:\n  " + before.describe() + "\n  " + after.describe());
    // A bad value may pass the checks at load and do harm only once the game runs, so the state is
    // checked again after 30 more steps.
    for (int frame = 0; frame < 30; ++frame)
        eng::Director::getInstance()->step();
    checkLoadedState(*getRunningLayer());
    // The director is reset while the store is still shared, so the scene is not left running
    // without one.
    eng::Director::reset();
    eng::KeyValueStore::setShared(nullptr);
    return 0;
}
