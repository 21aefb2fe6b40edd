/*
 * Starts the engine's Director at 60 frames a second in the game's 640 × 360 layout and hands it
 * the logo as first scene. In the background the animation stops until the game returns.
 */
#include "app/AppDelegate.h"

#include "app/LogoScene.h"
#include "engine/core/Director.h"

const eng::Size AppDelegate::s_szRESOLUSION(640.f, 360.f);

bool AppDelegate::applicationDidFinishLaunching()
{
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(s_szRESOLUSION.width, s_szRESOLUSION.height);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(LogoScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() { eng::Director::getInstance()->stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { eng::Director::getInstance()->startAnimation(); }
