#pragma once
#include <cstdint>
#include <vector>

#include "engine/backend/sdl/SurfaceBlit.h"

struct SDL_Surface;
struct SDL_Rect;

namespace eng {

/// A part of an ARGB8888 picture tinted and faded ahead, ready to be blended onto 32-bit surfaces
/// with exactly the arithmetic of SDL's modulated blend (SDL_BlitSurface with colour or alpha mod,
/// which SDL runs through a generic per-pixel blitter several times slower than this).
class ModulatedBlend {
public:
    /// `rect` of `src` (inside it) under colour mod `r`, `g`, `b` and alpha mod `a`.
    ModulatedBlend(const SDL_Surface& src, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    /// Blends the part with its top-left corner at (`dstX`, `dstY`) of `dst`, clipped to `clip`
    /// (inside `dst`) as SDL_BlitSurface clips.
    void blit(SDL_Surface& dst, int dstX, int dstY, const SDL_Rect& clip) const;

    /// Blends the part stretched onto `to` (wholly inside `dst`'s clip, so nothing is cut) picking
    /// texels nearest-neighbour as SDL's scaled blit does: 16.16 steps from half a step in.
    void blitScaled(SDL_Surface& dst, const SDL_Rect& to) const;

private:
    int m_width;
    int m_height;
    /// Per texel: the tinted, faded colour already multiplied by its alpha, and that alpha, as
    /// SDL computes them; a blend then adds what shows through of the destination.
    std::vector<uint32_t> m_premultiplied;
    /// Each row's clear ends, which leave a target with alpha as it is.
    RowSpans m_spans;
};

} // namespace eng
