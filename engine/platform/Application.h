#pragma once
#include "engine/platform/Device.h"

namespace eng {

/// The game's application delegate: the backend's run loop calls these hooks. The one live
/// instance is reachable through `getInstance()` (set by the constructor, cleared by the
/// destructor); it is owned by whoever made it, usually main().
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Builds the first scene; false stops the program before the loop starts.
    [[nodiscard]] virtual bool applicationDidFinishLaunching() = 0;
    /// The host went to the background (window minimised or unfocused).
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// The device's language (eng::Device::getLanguage).
    [[nodiscard]] LanguageType getCurrentLanguage() const;

    /// The live application, or null when there is none.
    [[nodiscard]] static Application* getInstance();
};

} // namespace eng
