#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeMapScene.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"
#include "support/ScopedSettings.h"
#include "world/CTmxManager.h"

/// A map manager on the fake scene, reading the chunks of tests/fixtures/world (world 0: five
/// chunks in a row; world 3: one; world 1: 2 x 2 of which (1, 0) is missing and (1, 1) broken).
/// Log lines are kept in `log`.
class MapManagerFixture : public testing::Test {
protected:
    using ChunkIndex = std::pair<int, int>;

    void SetUp() override
    {
        eng::Director::reset();
        m_previousRoot = eng::FileUtils::getAssetRoot();
        eng::FileUtils::setAssetRoot(std::string(TB_TEST_FIXTURES) + "/world");
        CTmxManager::initWorldData();
        scene = eng::RefPtr<FakeMapScene>(eng::createRef<FakeMapScene>());
        manager.init(scene.get());
    }
    void TearDown() override
    {
        manager.onChangedNowWorldID();
        scene.reset();
        eng::FileUtils::setAssetRoot(m_previousRoot);
        eng::Director::reset();
    }

    /// The hero stands at the point and the manager loads around him.
    void loadAround(float x, float y)
    {
        scene->placeHero({x, y});
        manager.loadTmxIfNeed();
    }
    void loadWorldAround(int world, float x, float y)
    {
        manager.setNowWorldId(static_cast<WorldID>(world));
        loadAround(x, y);
    }
    /// The loaded chunks' indices, in loading order.
    std::vector<ChunkIndex> loadedChunks() const
    {
        std::vector<ChunkIndex> chunks;
        for (const eng::TmxMapNode* chunk : manager.getLoadedChunks())
            chunks.emplace_back(int(chunk->getPositionX() / 1024.f), int(chunk->getPositionY() / 1024.f));
        return chunks;
    }
    eng::TmxMapNode* loadedChunk(int i, int j) const
    {
        for (eng::TmxMapNode* chunk : manager.getLoadedChunks()) {
            if (chunk->getPosition() == eng::Vec2(1024.f * float(i), 1024.f * float(j)))
                return chunk;
        }
        return nullptr;
    }
    ScopedSettings settings{English};
    LogCapture log;
    eng::RefPtr<FakeMapScene> scene;
    CTmxManager manager;

private:
    std::string m_previousRoot;
};
