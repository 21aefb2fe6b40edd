#include "scene/HelloWorld.h"

#include "app/AppConstants.h"
#include "app/HostEntryPoints.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

eng::Scene* HelloWorld::createScene()
{
    eng::Scene* scene = eng::Scene::create();
    if (HelloWorld* layer = HelloWorld::create())
        scene->addChild(layer, 0, LAYER_TAG);
    return scene;
}

HelloWorld* HelloWorld::create() { return eng::createRef<HelloWorld>(); }

bool HelloWorld::init()
{
    if (!eng::LayerColor::initWithColor(eng::Color4B{255, 255, 255, 255}))
        return false;
    const eng::Size size = getContentSize();
    if (eng::Label* title = eng::Label::createWithTTF("Totembound", FONT_BOLD, 40.f)) {
        title->setTextColor(eng::Color4B{60, 40, 30, 255});
        title->setPosition(size.width * 0.5f, size.height * 0.5f);
        addChild(title);
    }
    return true;
}

void HelloWorld::showAdmob() { callJavaMethod("ShowAdmobCalledByNative"); }

void HelloWorld::hideAdmob() { callJavaMethod("HideAdmobCalledByNative"); }

void HelloWorld::onPauseAndroid() {}

void HelloWorld::onResumeAndroid()
{
    if (!isShowMenu())
        showMenu();
}

void HelloWorld::showMenu()
{
    m_menuShown = true;
    pauseWorld();
    showAdmob();
}

void HelloWorld::hideMenu()
{
    m_menuShown = false;
    hideAdmob();
    resumeWorld();
}

void HelloWorld::pauseWorld() { eng::Director::getInstance()->pause(); }

void HelloWorld::resumeWorld() { eng::Director::getInstance()->resume(); }
