#include "app/HostEntryPoints.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Scene.h"
#include "scene/HelloWorld.h"
#include "world/WorldMusic.h"

void connectToHost()
{
    eng::HostBridge& bridge = eng::HostBridge::getInstance();
    bridge.registerStaticMethod(HOST_ACTIVITY_CLASS, "ShowAdmobCalledByNative",
                                [] { eng::Log::debug("host: banner shown"); });
    bridge.registerStaticMethod(HOST_ACTIVITY_CLASS, "HideAdmobCalledByNative",
                                [] { eng::Log::debug("host: banner hidden"); });
    bridge.setNativeEntryPoints(onPauseNative, onResumeNative);
}

// The desktop host calls both on the main thread; the music is held at once, before the frame
// loop stops, and let go with the first frame after it starts again.
void onPauseNative() { WorldMusic::onHostPause(); }

void onResumeNative()
{
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
        WorldMusic::onHostResume();
        if (HelloWorld* layer = getRunningLayer())
            layer->onResumeAndroid();
    });
}

HelloWorld* getRunningLayer()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* child = scene ? scene->getChildByTag(HelloWorld::LAYER_TAG) : nullptr;
    auto* layer = dynamic_cast<HelloWorld*>(child);
    // No layer is the normal answer before the game scene; another node under its tag is a
    // fault that hides the game from every caller, told once each time it appears (bots ask
    // every frame).
    static bool mistagged = false;
    const bool nowMistagged = child && !layer;
    if (nowMistagged && !mistagged)
        eng::Log::warning("getRunningLayer: the running scene's child tagged " +
                          std::to_string(HelloWorld::LAYER_TAG) + " is not the game layer");
    mistagged = nowMistagged;
    return layer;
}

void callJavaMethod(const std::string& name)
{
    (void)eng::HostBridge::getInstance().callStaticVoidMethod(HOST_ACTIVITY_CLASS, name);
}
