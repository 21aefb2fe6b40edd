#pragma once
#include "engine/base/Types.h"
#include "engine/platform/Application.h"

/// The game's application: sets up the Director and shows the logo when the engine has started.
class AppDelegate : public eng::Application {
public:
    /// The design resolution the whole game is laid out in.
    static const eng::Size s_szRESOLUSION;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
