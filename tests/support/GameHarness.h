#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "app/AppDelegate.h"
#include "app/HostEntryPoints.h"
#include "core/GameRandom.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "menus/CPopupManager.h"
#include "playerdata/CSettings.h"
#include "scene/HelloWorld.h"
#include "units/UnitSprite.h"

/// The real game, headless, on a fresh in-memory store with a fixed seed and the build's assets:
/// started past the logo, stepped frame by frame, fed keys as a backend would.
class GameHarness : public ::testing::Test {
public:
    static constexpr long SEED = 20261223;

    void SetUp() override { launch(std::make_unique<eng::MemoryKeyValueStore>()); }

    /// Starts the game afresh, past the logo, on `store` (null: on the store in place, as a
    /// second launch finds what the first one saved).
    void launch(std::unique_ptr<eng::KeyValueStore> store)
    {
        eng::Director::reset();
        eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
        if (store)
            eng::KeyValueStore::setShared(std::move(store));
        CSettings::forgetLoadedValues();
        CPopupManager::forgetShownTips(); // every test is a fresh run of the game
        setFixedGameSeed(SEED);
        connectToHost();
        ASSERT_TRUE(m_application.applicationDidFinishLaunching());
        for (int frame = 0; frame < 600 && !getRunningLayer(); ++frame)
            step();
        m_game = getRunningLayer();
        ASSERT_NE(m_game, nullptr) << "the game scene never came";
    }

    void TearDown() override
    {
        eng::Director::reset();
        setFixedGameSeed(std::nullopt);
    }

    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            eng::Director::getInstance()->step();
    }
    static void press(eng::KeyCode key) { eng::Director::getInstance()->getEventDispatcher()->dispatchKeyPressed(key); }
    static void release(eng::KeyCode key) { eng::Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(key); }

    UnitSprite& hero() { return *m_game->getUserUnit(); }
    /// Puts the hero on a tile of the current world (loading the chunks around it) and lets it hold.
    void placeHero(const eng::Vec2& tileCentre)
    {
        hero().placeAt(tileCentre);
        m_game->getMapManager().loadTmxIfNeed();
        m_game->setViewpointCenter(tileCentre);
    }
    /// Frames until the hero's tick counter next changes (at most `limit`).
    int framesUntilTickChanges(int limit = 120)
    {
        const int before = hero().getTick();
        const TCommandData command = hero().getNowCommandData();
        for (int frame = 1; frame <= limit; ++frame) {
            step();
            if (hero().getTick() != before || hero().getNowCommandData() != command)
                return frame;
        }
        return -1;
    }

    AppDelegate m_application;
    HelloWorld* m_game = nullptr;
};
