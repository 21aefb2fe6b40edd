/*
 * Shows the logo, waits, then replaces the scene with the game's through a cross-fade; the wait is
 * an action on the logo node, set up in init, so no update method is needed.
 */
#include "app/LogoScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionCrossFade.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "scene/HelloWorld.h"

namespace {
constexpr float LOGO_SECONDS = 1.0f;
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
    // A plain node takes its place, since the action below needs a node to run on.
    if (!logo)
        logo = eng::Node::create();
    logo->setAnchorPoint(eng::Vec2(0.f, 0.f));
    logo->setPosition(0.f, 0.f);
    addChild(logo);

    logo->runAction(eng::Sequence::create(
        eng::DelayTime::create(LOGO_SECONDS), eng::CallFunc::create([] {
            // The game scene is built only when this runs, after the delay, not while the logo is
            // being set up.
            eng::Director::getInstance()->replaceScene(
                eng::TransitionCrossFade::create(CROSS_FADE_SECONDS, HelloWorld::createScene()));
        })));
    return true;
}
