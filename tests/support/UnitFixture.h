#pragma once
#include <gtest/gtest.h>

#include "catalogs/CMobDataManager.h"
#include "catalogs/CSkinManager.h"
#include "core/GameRandom.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeBattleScene.h"
#include "units/UnitSprite.h"

/// A running scene holding the fake game scene, with the skin and monster catalogs built.
class UnitFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        CSkinManager::InitSkins();
        CMobDataManager::init();
        seedGameRandom(7);
        eng::Scene* root = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(root);
        scene = FakeBattleScene::create();
        root->addChild(scene);
    }
    void TearDown() override { eng::Director::reset(); }

    static void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            eng::Director::getInstance()->step();
    }
    /// A unit in the world node, not in the registry.
    UnitSprite* addLooseUnit(const eng::Vec2& at = {48.f, 48.f})
    {
        UnitSprite* unit = UnitSprite::create(scene);
        unit->setPosition(at);
        unit->setCoordPositionAndAutoSetZOrder(at);
        scene->getWorldNode()->addChild(unit);
        return unit;
    }
    /// New units have no stat and so no HP: give them a layer 0 and full HP.
    static UnitSprite* makeAlive(UnitSprite* unit, const TStat& stat = TStat())
    {
        unit->getStatManager().addStat(CStatManager::BASIC_STAT_TAG, stat);
        unit->setHPtoMax();
        unit->setMPtoMax();
        return unit;
    }

    FakeBattleScene* scene = nullptr;
};
