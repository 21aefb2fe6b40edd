// Fills a fresh store with arbitrary values under arbitrary keys (the input is text, one
// "KEY=VALUE" a line, so the seeds can be real saves and the dictionary the save keys), starts
// the game scene on it and checks that what was loaded is a state the game can be in, that
// saving it and loading again gives the same state, and that the game then runs on.
#include "FuzzCheck.h"
#include "app/AppDelegate.h"
#include "app/HostEntryPoints.h"
#include "catalogs/TItemData.h"
#include "catalogs/TMobData.h"
#include "core/GameRandom.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "menus/CPopupManager.h"
#include "playerdata/CBasicData.h"
#include "playerdata/CItemInventory.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"
#include "playerdata/TsdMonsterData.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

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

// Runs after each of the two loads and once more after the game has stepped on, so its rules must
// hold for a running game as well as a fresh one. The first broken rule aborts the run.
void checkLoadedState(HelloWorld& game)
{
    const CUserDataManager& data = *game.getUserDataManager();
    const UnitSprite* hero = game.getUserUnit();
    fuzzCheck(hero != nullptr, "no hero");
    // The hero must be alive, so HP starts at 1, while MP may be 0.
    fuzzCheck(hero->getHp() >= 1 && hero->getHp() <= hero->getMaxHp(),
              "hero HP " + std::to_string(hero->getHp()) + " of " + std::to_string(hero->getMaxHp()));
    fuzzCheck(hero->getMp() >= 0 && hero->getMp() <= hero->getMaxMp(),
              "hero MP " + std::to_string(hero->getMp()) + " of " + std::to_string(hero->getMaxMp()));
    fuzzCheck(data.getClassLv() >= 1 && data.getClassLv() <= CBasicData::MAX_CLASS_LV,
              "class level " + std::to_string(data.getClassLv()));
    fuzzCheck(data.getClassExp() >= 0, "class experience " + std::to_string(data.getClassExp()));
    fuzzCheck(data.getGold() >= 0 && data.getGold() <= INT_MAX, "gold " + std::to_string(data.getGold()));
    fuzzCheck(data.getItemCount() <= CItemInventory::MAX_POSSESION_ITEM,
              std::to_string(data.getItemCount()) + " items");

    // Each worn uid must belong to an owned item and may fill only one slot; insert().second is
    // false when an earlier slot already holds it. Empty slots give null and are passed over.
    std::set<int> worn;
    for (int slot = ItemSlotWeapon; slot < ItemSlotNone; ++slot) {
        const TsdItemData* item = data.getSdItemDataBySlot(static_cast<ItemSlot>(slot));
        if (!item)
            continue;
        fuzzCheck(data.getSdItemDataByUid(item->uid) != nullptr, "slot " + std::to_string(slot) + " wears uid " +
                                                                      std::to_string(item->uid) + ", not owned");
        fuzzCheck(worn.insert(item->uid).second, "uid " + std::to_string(item->uid) + " worn twice");
    }
    // NoMob ends the list of totems. Experience is checked only from level 1 up, so nothing is
    // asked of it at level 0.
    for (int mob = 0; mob < NoMob; ++mob) {
        const int level = data.getMonsterLv(static_cast<MobID>(mob));
        fuzzCheck(level >= 0 && level <= 30, "totem " + std::to_string(mob) + " at level " + std::to_string(level));
        if (level > 0)
            fuzzCheck(data.getMonsterExp(static_cast<MobID>(mob)) >= 0, "totem " + std::to_string(mob) + " experience");
    }
    // Same rule as for items, but here an empty slot reads as NoMob, which may repeat.
    std::set<int> wornTotems;
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot) {
        const MobID mob = data.getMobIdBySlot(static_cast<MonsterSlot>(slot));
        if (mob == NoMob)
            continue;
        fuzzCheck(data.isPossesionMonster(mob), "totem slot " + std::to_string(slot) + " wears uncollected " +
                                                    std::to_string(int(mob)));
        fuzzCheck(wornTotems.insert(mob).second, "totem " + std::to_string(int(mob)) + " worn twice");
    }
    const eng::Size world = game.getMapManager().getWorldSize();
    const eng::Vec2 at = hero->getPosition();
    // The world's edges count as inside. A NaN coordinate fails too, since its comparisons are
    // false.
    fuzzCheck(at.x >= 0 && at.y >= 0 && at.x <= world.width && at.y <= world.height,
              "hero at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") outside the world");
}

/// What a save must carry over unchanged.
struct Progress {
    // progressOf() fills these by position, so their order must match its initializer.
    int classLv, classExp, gold, items, world;
    std::vector<int> totemLevels, wornItems, wornTotems;
    // Compares every member, so a new field joins the check by itself, but describe() has to be
    // extended by hand.
    bool operator==(const Progress&) const = default;

    // The lists follow without labels, in the order totem levels, worn items, worn totems: "...,
    // world 1, 0 5, 7 0, 2".
    [[nodiscard]] std::string describe() const
    {
        std::string text = "class " + std::to_string(classLv) + "/" + std::to_string(classExp) + ", gold " +
                           std::to_string(gold) + ", " + std::to_string(items) + " items, world " +
                           std::to_string(world);
        for (const auto* list : {&totemLevels, &wornItems, &wornTotems}) {
            text += ",";
            for (int value : *list)
                text += " " + std::to_string(value);
        }
        return text;
    }
};

// Copies plain values out, so the result stays usable after the scene is gone. HP, MP and position
// are left out and may differ between the two loads.
Progress progressOf(HelloWorld& game)
{
    const CUserDataManager& data = *game.getUserDataManager();
    Progress progress{data.getClassLv(), data.getClassExp(), data.getGold(), data.getItemCount(),
                      game.getNowWorldID(), {}, {}, {}};
    for (int mob = 0; mob < NoMob; ++mob)
        progress.totemLevels.push_back(data.getMonsterLv(static_cast<MobID>(mob)));
    for (int slot = ItemSlotWeapon; slot < ItemSlotNone; ++slot) {
        const TsdItemData* item = data.getSdItemDataBySlot(static_cast<ItemSlot>(slot));
        // An empty slot is recorded as 0 instead of being skipped, so an entry's index is its slot
        // and an item that moved to another slot shows up as a difference.
        progress.wornItems.push_back(item ? item->uid : 0);
    }
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot)
        progress.wornTotems.push_back(data.getMobIdBySlot(static_cast<MonsterSlot>(slot)));
    return progress;
}

/// A fresh game scene on the shared store, one frame in.
HelloWorld& startGameScene()
{
    // libFuzzer runs many inputs in one process, so what earlier scenes left behind is cleared
    // before the new one is created, and the seed is fixed so that a failing input fails again
    // when replayed.
    eng::Director::reset();
    CSettings::forgetLoadedValues();
    CPopupManager::forgetShownTips();
    setFixedGameSeed(1);
    // Fetched only after the reset, so no pointer from before it is used.
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(640.f, 360.f);
    director->runWithScene(HelloWorld::createScene());
    director->step();
    HelloWorld* game = getRunningLayer();
    fuzzCheck(game != nullptr, "the game scene did not start");
    return *game;
}

} // namespace

// libFuzzer calls this once before the first input. Without the assets directory no scene could be
// started, so the process ends here with a message instead of failing on every input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* assets = std::getenv("TB_FUZZ_ASSETS");
    if (!assets) {
        std::fprintf(stderr, "store_fuzz: set TB_FUZZ_ASSETS to a build's assets directory\n");
        std::exit(2);
    }
    eng::FileUtils::setAssetRoot(assets);
    connectToHost();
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
