#pragma once
#include <memory>

#include "engine/backend/sdl/FrameScaler.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/ShownFrame.h"

struct SDL_Surface;
struct SDL_Window;

namespace eng {

/// Shows software-drawn frames on a window's own surface. The design frame is drawn at its own
/// size in the window's pixel format, scaled onto the window in one pass, and sent to the screen
/// only where it changed since the window last showed it: at rest, drawing the same picture again
/// costs a comparison, not a scale and a present.
/// Owns the frame and the renderer that draws it; does not own the window.
class SurfacePresenter {
public:
    /// Null (and a log line) when the window has no surface or the frame cannot be made.
    static std::unique_ptr<SurfacePresenter> create(SDL_Window* window, ScaleMode mode, Size designSize);

    [[nodiscard]] SdlRenderer& getRenderer() { return m_frame->getRenderer(); }
    /// How the frame is fitted into the window.
    void setScaleMode(ScaleMode mode) { m_scaleMode = mode; }
    [[nodiscard]] ScaleMode getScaleMode() const { return m_scaleMode; }
    /// Shows the rows of the frame drawn since the last present that differ from what the window
    /// shows; false when there were none, so nothing was sent.
    bool present();
    /// The window lost what it showed (uncovered or resized): the next present shows the whole
    /// frame.
    void invalidate() { m_windowStale = true; }

private:
    SurfacePresenter(SDL_Window* window, std::unique_ptr<OffscreenTarget> frame, ScaleMode mode);
    /// Where the frame lands on `surface`, refitted when the surface or the scale mode changed.
    void fitTo(SDL_Surface& surface);
    /// Scales frame rows `first`…`last` onto `surface`; the part of it they cover.
    SDL_Rect scaleOnto(SDL_Surface& surface, int first, int last) const;

    SDL_Window* m_window;
    std::unique_ptr<OffscreenTarget> m_frame;
    ScaleMode m_scaleMode;
    ShownFrame m_shown;
    FrameScaler m_scaler;
    /// The window surface's size and the fit the scaler was made for.
    int m_fittedWidth = 0;
    int m_fittedHeight = 0;
    Viewport m_fit;
    /// The window shows nothing of ours: the next present draws it all, bars included.
    bool m_windowStale = true;
};

} // namespace eng
