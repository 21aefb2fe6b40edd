#include "app/LogoScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/PrepareToDraw.h"
#include "engine/core/TransitionCrossFade.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scene/HelloWorld.h"

namespace {
// The game scene is started a quarter of a second into the logo and then, a frame at a time,
// built a stage and made ready to draw a texture, so that none of it stalls a frame of the logo
// or of the cross-fade. The two delays add up to the logo's second exactly.
constexpr float BUILD_AT_SECONDS = 0.25f;
constexpr float HAND_OVER_AFTER_SECONDS = 0.75f;
constexpr int TEXTURES_PREPARED_PER_FRAME = 1;
constexpr float CROSS_FADE_SECONDS = 0.5f;
} // namespace

eng::Scene* LogoScene::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    if (LogoScene* layer = LogoScene::create())
        scene->addChild(layer);
    return scene;
}

LogoScene* LogoScene::create() { return eng::createRef<LogoScene>(); }

bool LogoScene::init()
{
    if (!eng::Layer::init())
        return false;

    // Without the picture the logo is an empty screen; the hand-over still happens.
    eng::Node* logo = eng::Sprite::create("Images/logo.png");
    if (!logo)
        logo = eng::Node::create();
    logo->setAnchorPoint(eng::Vec2(0.f, 0.f));
    logo->setPosition(0.f, 0.f);
    addChild(logo);

    logo->runAction(eng::Sequence::create(
        eng::DelayTime::create(BUILD_AT_SECONDS), eng::CallFunc::create([this] {
            m_game = HelloWorld::createScene(HelloWorld::Building::InStages);
            m_gameLayer = dynamic_cast<HelloWorld*>(m_game->getChildByTag(HelloWorld::LAYER_TAG));
            schedule([this](float) { readyGameFrame(); }, 0.f, "readyGame");
        }),
        eng::DelayTime::create(HAND_OVER_AFTER_SECONDS), eng::CallFunc::create([this] {
            unschedule("readyGame");
            // Each frame built a stage, so this finds the scene built; it is sure to be whole.
            while (m_gameLayer && !m_gameLayer->buildNextStage())
                continue;
            eng::Director::getInstance()->replaceScene(
                eng::TransitionCrossFade::create(CROSS_FADE_SECONDS, m_game.get()));
        })));
    return true;
}

void LogoScene::readyGameFrame()
{
    if (m_gameLayer && !m_gameLayer->buildNextStage())
        return;
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    if (!renderer || eng::prepareToDraw(*m_game, *renderer, TEXTURES_PREPARED_PER_FRAME))
        unschedule("readyGame");
}
