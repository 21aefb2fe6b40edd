#include "app/LogoScene.h"

#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/PrepareToDraw.h"
#include "engine/core/TransitionCrossFade.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/tmx/TmxMapNode.h"
#include "scene/HelloWorld.h"

namespace {
// The game scene is started a quarter of a second into the logo and built a stage a frame; its
// pictures decode in the background meanwhile, and from a quarter of a second later it is made
// ready to draw a chunk or a texture a frame, so that none of it stalls a frame of the logo or
// of the cross-fade. The three steps add up to the logo's second exactly.
constexpr float BUILD_AT_SECONDS = 0.25f;
constexpr float PREPARE_AFTER_SECONDS = 0.25f;
constexpr float HAND_OVER_AFTER_SECONDS = 0.5f;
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
            schedule([this](float) { buildGameFrame(); }, 0.f, "buildGame");
        }),
        eng::DelayTime::create(PREPARE_AFTER_SECONDS), eng::CallFunc::create([this] {
            schedule([this](float) { prepareGameFrame(); }, 0.f, "prepareGame");
        }),
        eng::DelayTime::create(HAND_OVER_AFTER_SECONDS), eng::CallFunc::create([this] {
            unschedule("buildGame");
            unschedule("prepareGame");
            // Each frame built a stage, so this finds the scene built; it is sure to be whole.
            while (m_gameLayer && !m_gameLayer->buildNextStage())
                continue;
            eng::Director::getInstance()->replaceScene(
                eng::TransitionCrossFade::create(CROSS_FADE_SECONDS, m_game.get()));
        })));
    return true;
}

void LogoScene::buildGameFrame()
{
    if (m_gameLayer && !m_gameLayer->buildNextStage())
        return;
    // Decoded in the background until they are made ready to draw.
    eng::TextureCache::getInstance().preloadPutOffImages();
    unschedule("buildGame");
}

void LogoScene::prepareGameFrame()
{
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    if (!renderer) {
        unschedule("prepareGame");
        return;
    }
    if (m_gameLayer && !m_gameLayer->isBuilt())
        return;
    // A map chunk composes every piece in view at its first draw, so the chunks come first, one
    // a frame, each through its parents' transform to compose the pieces the game will show.
    if (m_gameLayer) {
        const std::vector<eng::TmxMapNode*> chunks = m_gameLayer->getMapManager().getLoadedChunks();
        if (m_preparedChunks < chunks.size()) {
            eng::TmxMapNode& chunk = *chunks[m_preparedChunks++];
            eng::prepareToDraw(chunk, *renderer, TEXTURES_PREPARED_PER_FRAME,
                               chunk.getParent()->getNodeToWorldTransform());
            return;
        }
    }
    if (eng::prepareToDraw(*m_game, *renderer, TEXTURES_PREPARED_PER_FRAME))
        unschedule("prepareGame");
}
