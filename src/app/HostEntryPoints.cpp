/*
 * Joins the game to its host in both directions: callJavaMethod sends named calls out through the
 * bridge, and the native entry points bring the host's notifications in. The advertising methods
 * are registered under the same class name that callJavaMethod uses, which ties the two together.
 */
#include "app/HostEntryPoints.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Scene.h"
#include "scene/HelloWorld.h"

void connectToHost()
{
    eng::HostBridge& bridge = eng::HostBridge::getInstance();
    bridge.registerStaticMethod(HOST_ACTIVITY_CLASS, "ShowAdmobCalledByNative",
                                [] { eng::Log::debug("host: banner shown"); });
    bridge.registerStaticMethod(HOST_ACTIVITY_CLASS, "HideAdmobCalledByNative",
                                [] { eng::Log::debug("host: banner hidden"); });
    bridge.setNativeEntryPoints(onPauseNative, onResumeNative);
}

void onPauseNative() {}

void onResumeNative()
{
    eng::Director::getInstance()->getScheduler()->performFunctionInMainThread([] {
        // The layer is looked up when the posted function runs, not when it is posted, as the
        // scene may change in between.
        if (HelloWorld* layer = getRunningLayer())
            layer->onResumeAndroid();
    });
}

HelloWorld* getRunningLayer()
{
    eng::Log::debug("getRunningLayer 1");
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) {
        eng::Log::debug("getRunningLayer 2");
        // A cast of null gives null, so a scene without the tagged child ends in the same null
        // result as no scene.
        if (auto* layer = dynamic_cast<HelloWorld*>(scene->getChildByTag(HelloWorld::LAYER_TAG))) {
            eng::Log::debug("getRunningLayer 3");
            return layer;
        }
    }
    eng::Log::debug("getRunningLayer 4");
    return nullptr;
}

void callJavaMethod(const std::string& name)
{
    (void)eng::HostBridge::getInstance().callStaticVoidMethod(HOST_ACTIVITY_CLASS, name);
}
