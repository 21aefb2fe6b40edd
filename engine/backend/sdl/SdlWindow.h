#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/WindowOptions.h"

struct SDL_Window;

namespace eng {

/// The desktop window and the renderer that draws into it: hardware-accelerated with vsync when
/// the system offers it, SDL's software renderer otherwise. Starts and stops SDL's video
/// subsystem. Owns the SDL window and its SdlRenderer.
class SdlWindow {
public:
    /// Null (and a log line) when no window can be opened, e.g. without a display.
    static std::unique_ptr<SdlWindow> create(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SdlRenderer& getRenderer() { return *m_renderer; }
    [[nodiscard]] SDL_Window* getSdlWindow() const { return m_window; }
    /// Switches between a window and the desktop-sized fullscreen.
    void toggleFullscreen();
    [[nodiscard]] bool isFullscreen() const;
    /// Shows what was drawn since the last present.
    void present();
    /// In window units, as mouse positions are given.
    [[nodiscard]] Size getWindowSize() const;
    /// In pixels, as the renderer draws.
    [[nodiscard]] Size getOutputSize() const;
    [[nodiscard]] bool isSoftwareRenderer() const { return m_software; }
    /// Shows the first PNG of `candidates` that loads as the window's icon; false (and a log
    /// line naming the paths tried) when none does, and the window keeps the system's icon.
    bool setIconFromFirst(const std::vector<std::string>& candidates);

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer, bool software);

    SDL_Window* m_window;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_software;
};

} // namespace eng
