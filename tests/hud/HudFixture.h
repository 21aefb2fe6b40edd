#pragma once
#include <gtest/gtest.h>

#include "catalogs/CSkinManager.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "support/QuietScene.h"
#include "support/ScopedSettings.h"
#include "units/UnitSprite.h"

/// A game scene with nothing in it but a front UI node.
class HudScene : public QuietScene {
public:
    static HudScene* create() { return eng::createRef<HudScene>(); }
    bool init() override
    {
        if (!initWithColor(eng::Color4B{0, 0, 0, 255}))
            return false;
        m_frontUi = eng::Node::create();
        addChild(m_frontUi);
        return true;
    }
    eng::Node* getFrontUiNode() override { return m_frontUi; }

private:
    eng::Node* m_frontUi = nullptr;
};

/// The HUD scene in a running Director, real fonts, fresh settings; frames are stepped by hand.
class HudFixture : public ::testing::Test {
protected:
    static constexpr int FRAMES_PER_SECOND = 60;

    void SetUp() override
    {
        eng::Director::reset();
        eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
        CSkinManager::InitSkins();
        eng::Scene* root = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(root);
        scene = HudScene::create();
        root->addChild(scene);
    }
    void TearDown() override { eng::Director::reset(); }

    static void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            eng::Director::getInstance()->step();
    }
    UnitSprite* addUnit(UnitTeam team)
    {
        UnitSprite* unit = UnitSprite::create(scene);
        unit->setTeam(team);
        scene->addChild(unit);
        return unit;
    }
    /// The labels among the node's children, in order of arrival.
    static std::vector<eng::Label*> labelsOn(const eng::Node* node)
    {
        std::vector<eng::Label*> labels;
        for (eng::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<eng::Label*>(child))
                labels.push_back(label);
        return labels;
    }

    ScopedSettings settings;
    HudScene* scene = nullptr;
};
