#pragma once
// Shared by the benchmarks that need the real game running.
#include <memory>

#include "app/AppDelegate.h"
#include "app/HostEntryPoints.h"
#include "core/GameRandom.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "menus/CPopupManager.h"
#include "playerdata/CSettings.h"
#include "scene/HelloWorld.h"

/// Launches the real game, headless, on the build's assets, seeded with 1, as a fresh run each
/// time (no settings or shown tips carried over): its logo is showing. False when it does not.
inline bool launchGame(AppDelegate& application)
{
    eng::Director::reset();
    eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
    eng::KeyValueStore::setShared(std::make_unique<eng::MemoryKeyValueStore>());
    CSettings::forgetLoadedValues();
    CPopupManager::forgetShownTips();
    setFixedGameSeed(1);
    return application.applicationDidFinishLaunching();
}

/// Launches the real game and steps it past the logo; null when it does not start.
inline HelloWorld* startGame(AppDelegate& application)
{
    if (!launchGame(application))
        return nullptr;
    for (int frame = 0; frame < 600 && !getRunningLayer(); ++frame)
        eng::Director::getInstance()->step();
    return getRunningLayer();
}
