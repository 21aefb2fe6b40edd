#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SurfacePresenter.h"
#include "engine/backend/sdl/WindowOptions.h"

struct SDL_Window;

namespace eng {

/// The desktop window and the renderer that draws into it: hardware-accelerated with vsync when
/// the system offers it, else SDL's software renderer drawing the design frame that a
/// SurfacePresenter shows on the window's surface. Starts and stops SDL's video subsystem. Owns
/// the SDL window and its renderer or presenter.
class SdlWindow {
public:
    /// Null (and a log line) when no window can be opened, e.g. without a display.
    static std::unique_ptr<SdlWindow> create(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    [[nodiscard]] SdlRenderer& getRenderer()
    {
        return m_presenter ? m_presenter->getRenderer() : *m_renderer;
    }
    [[nodiscard]] SDL_Window* getSdlWindow() const { return m_window; }
    /// Switches between a window and the desktop-sized fullscreen.
    void toggleFullscreen();
    [[nodiscard]] bool isFullscreen() const;
    /// How the design area is fitted into the window.
    void setScaleMode(ScaleMode mode);
    [[nodiscard]] ScaleMode getScaleMode() const;
    /// Shows what was drawn since the last present; false when a software-drawn frame showed
    /// nothing new, so nothing was sent.
    bool present();
    /// The window lost what it showed (uncovered or resized): the next present shows the whole
    /// frame.
    void invalidate();
    /// In window units, as mouse positions are given.
    [[nodiscard]] Size getWindowSize() const;
    /// In pixels.
    [[nodiscard]] Size getOutputSize() const;
    [[nodiscard]] bool isSoftwareRenderer() const { return m_presenter != nullptr; }
    /// Shows the first PNG of `candidates` that loads as the window's icon; false (and a log
    /// line naming the paths tried) when none does, and the window keeps the system's icon.
    bool setIconFromFirst(const std::vector<std::string>& candidates);

private:
    SdlWindow(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer,
              std::unique_ptr<SurfacePresenter> presenter);

    SDL_Window* m_window;
    /// One of the two: the hardware renderer drawing into the window, or the presenter of the
    /// software one.
    std::unique_ptr<SdlRenderer> m_renderer;
    std::unique_ptr<SurfacePresenter> m_presenter;
};

} // namespace eng
