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
// The game scene is built a quarter of a second into the logo and made ready to draw, a few
// textures a frame, from a quarter of a second later, so that none of it stalls a frame of the
// cross-fade. The three steps add up to the logo's second exactly.
constexpr float BUILD_AT_SECONDS = 0.25f;
constexpr float PREPARE_AFTER_SECONDS = 0.25f;
constexpr float HAND_OVER_AFTER_SECONDS = 0.5f;
constexpr int TEXTURES_PREPARED_PER_FRAME = 2;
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

    logo->runAction(
        eng::Sequence::create(eng::DelayTime::create(BUILD_AT_SECONDS),
                              eng::CallFunc::create([this] { m_game = HelloWorld::createScene(); }),
                              eng::DelayTime::create(PREPARE_AFTER_SECONDS), eng::CallFunc::create([this] {
                                  schedule([this](float) { prepareGameFrame(); }, 0.f, "prepareGame");
                              }),
                              eng::DelayTime::create(HAND_OVER_AFTER_SECONDS), eng::CallFunc::create([this] {
                                  unschedule("prepareGame");
                                  eng::Director::getInstance()->replaceScene(
                                      eng::TransitionCrossFade::create(CROSS_FADE_SECONDS, m_game.get()));
                              })));
    return true;
}

void LogoScene::prepareGameFrame()
{
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    if (!renderer || !m_game || eng::prepareToDraw(*m_game, *renderer, TEXTURES_PREPARED_PER_FRAME))
        unschedule("prepareGame");
}
