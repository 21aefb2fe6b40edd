/*
 * Brings the game scene to a repeatable start, checks the state it loaded and takes a snapshot for
 * comparison. initGameForFuzzing() comes first, once per process; a target then installs its
 * shared store, calls startGameScene(), passes the scene to checkLoadedState() and compares
 * progressOf() from before a save with that of a second start. A failed check aborts the run, so
 * later checks can rely on earlier ones.
 */
#pragma once
// What the fuzz targets that run the game scene on a store share: starting the scene, the
// properties every loaded state must have, and the progress a save must carry over.
#include "FuzzCheck.h"
#include "app/HostEntryPoints.h"
#include "catalogs/TItemData.h"
#include "catalogs/TMobData.h"
#include "catalogs/TsdMonsterData.h"
#include "core/GameRandom.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "menus/CPopupManager.h"
#include "playerdata/CBasicData.h"
#include "playerdata/CItemInventory.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

/// Points the engine at the assets TB_FUZZ_ASSETS names (a release build's); exits without them.
inline void initGameForFuzzing(const char* target)
{
    const char* assets = std::getenv("TB_FUZZ_ASSETS");
    if (!assets) {
        std::fprintf(stderr, "%s: set TB_FUZZ_ASSETS to a build's assets directory\n", target);
        std::exit(2);
    }
    eng::FileUtils::setAssetRoot(assets);
    connectToHost();
}

inline void checkLoadedState(HelloWorld& game)
{
    const CUserDataManager& data = *game.getUserDataManager();
    const UnitSprite* hero = game.getUserUnit();
    // Has to come first: the messages below are built from the hero even when their check holds,
    // because arguments are evaluated before the call.
    fuzzCheck(hero != nullptr, "no hero");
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

    std::set<int> worn;
    for (int slot = ItemSlotWeapon; slot < ItemSlotNone; ++slot) {
        const TsdItemData* item = data.getSdItemDataBySlot(static_cast<ItemSlot>(slot));
        if (!item)
            continue;
        // An item found through its slot must also be found through its uid, or the slot refers to
        // something the inventory does not hold.
        fuzzCheck(data.getSdItemDataByUid(item->uid) != nullptr,
                  "slot " + std::to_string(slot) + " wears uid " + std::to_string(item->uid) + ", not owned");
        // insert().second is false when the uid is already in the set, so uid 7 in two slots stops
        // the run at the second one.
        fuzzCheck(worn.insert(item->uid).second, "uid " + std::to_string(item->uid) + " worn twice");
    }
    for (int mob = 0; mob < NoMob; ++mob) {
        const int level = data.getMonsterLv(static_cast<MobID>(mob));
        fuzzCheck(level >= 0 && level <= 30,
                  "totem " + std::to_string(mob) + " at level " + std::to_string(level));
        // Level 0 is within the range above, but experience is checked only from level 1 up.
        if (level > 0)
            fuzzCheck(data.getMonsterExp(static_cast<MobID>(mob)) >= 0,
                      "totem " + std::to_string(mob) + " experience");
    }
    std::set<int> wornTotems;
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot) {
        const MobID mob = data.getMobIdBySlot(static_cast<MonsterSlot>(slot));
        // Empty slots all answer NoMob; without this skip, two of them would count as one totem
        // worn twice.
        if (mob == NoMob)
            continue;
        fuzzCheck(data.isPossesionMonster(mob),
                  "totem slot " + std::to_string(slot) + " wears uncollected " + std::to_string(int(mob)));
        fuzzCheck(wornTotems.insert(mob).second, "totem " + std::to_string(int(mob)) + " worn twice");
    }
    const eng::Size world = game.getMapManager().getWorldSize();
    const eng::Vec2 at = hero->getPosition();
    // The world's edges count as inside. A NaN coordinate fails as well, since every comparison
    // with it is false.
    fuzzCheck(at.x >= 0 && at.y >= 0 && at.x <= world.width && at.y <= world.height,
              "hero at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") outside the world");
}

/// What a save must carry over unchanged.
struct Progress {
    int classLv, classExp, gold, items, world;
    std::vector<int> totemLevels, wornItems, wornTotems;
    bool operator==(const Progress&) const = default;

    // Each list follows a comma, its values separated by spaces: levels {0, 5}, items {7} and
    // totems {3} in world 1 end the text with "world 1, 0 5, 7, 3".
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

inline Progress progressOf(HelloWorld& game)
{
    const CUserDataManager& data = *game.getUserDataManager();
    // The values follow the order of Progress's fields. The first five are all ints, so a field
    // moved there without moving it here would mix them up silently; the lists start empty and are
    // filled below.
    Progress progress{data.getClassLv(),
                      data.getClassExp(),
                      data.getGold(),
                      data.getItemCount(),
                      game.getNowWorldID(),
                      {},
                      {},
                      {}};
    for (int mob = 0; mob < NoMob; ++mob)
        progress.totemLevels.push_back(data.getMonsterLv(static_cast<MobID>(mob)));
    for (int slot = ItemSlotWeapon; slot < ItemSlotNone; ++slot) {
        const TsdItemData* item = data.getSdItemDataBySlot(static_cast<ItemSlot>(slot));
        // An empty slot still adds a 0, so a position in the list always means the same slot, and
        // two items that swap slots make the snapshots differ.
        progress.wornItems.push_back(item ? item->uid : 0);
    }
    for (int slot = MonsterSlotMain; slot < NoMonsterSlot; ++slot)
        progress.wornTotems.push_back(data.getMobIdBySlot(static_cast<MonsterSlot>(slot)));
    return progress;
}

/// A fresh game scene on the shared store, one frame in.
inline HelloWorld& startGameScene()
{
    // State kept outside the scene is dropped and the seed fixed before the scene is created, so
    // that one input does not depend on those before it. Take what you need from a returned scene
    // before calling this again, as progressOf() does by copying values.
    eng::Director::reset();
    CSettings::forgetLoadedValues();
    CPopupManager::forgetShownTips();
    setFixedGameSeed(1);
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(640.f, 360.f);
    director->runWithScene(HelloWorld::createScene());
    director->step();
    HelloWorld* game = getRunningLayer();
    fuzzCheck(game != nullptr, "the game scene did not start");
    return *game;
}
