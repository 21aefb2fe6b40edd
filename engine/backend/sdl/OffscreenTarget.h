#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/backend/sdl/SdlRenderer.h"

struct SDL_Surface;

namespace eng {

/// A frame drawn by SDL's software renderer into a surface, ARGB unless asked otherwise (the layout
/// it blends fastest): needs no display or video driver, so tests and the screenshot option can
/// render any frame and read or save it.
/// Owns the surface and its SdlRenderer.
class OffscreenTarget {
public:
    /// An output of `width` × `height` pixels showing the design area with `mode`; null (and a
    /// log line) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<OffscreenTarget> create(int width = int(SdlRenderer::DESIGN_SIZE.width),
                                                   int height = int(SdlRenderer::DESIGN_SIZE.height),
                                                   ScaleMode mode = ScaleMode::Exact);
    /// The same in the SDL pixel format `pixelFormat` (an SDL_PIXELFORMAT_… value), e.g. a window's.
    static std::unique_ptr<OffscreenTarget> create(int width, int height, ScaleMode mode,
                                                   uint32_t pixelFormat);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    [[nodiscard]] SdlRenderer& getRenderer() { return *m_renderer; }
    /// The pixels drawn so far, rows from the top.
    [[nodiscard]] SDL_Surface* getSurface() const { return m_surface; }
    [[nodiscard]] int getWidth() const;
    [[nodiscard]] int getHeight() const;
    /// One output pixel (origin top-left); transparent black outside the surface.
    [[nodiscard]] Color4B getPixel(int x, int y) const;
    /// Writes the frame as PNG; false and a log line naming the path on failure.
    [[nodiscard]] bool savePng(const std::string& path) const;

private:
    OffscreenTarget(SDL_Surface* surface, std::unique_ptr<SdlRenderer> renderer);

    SDL_Surface* m_surface;
    std::unique_ptr<SdlRenderer> m_renderer;
};

} // namespace eng
