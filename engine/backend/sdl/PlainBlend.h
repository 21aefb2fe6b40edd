#pragma once

#include "engine/backend/sdl/SurfaceBlit.h"

struct SDL_Surface;
struct SDL_Rect;

namespace eng {

/// A part of an ARGB8888 picture blended unscaled, with no colour or alpha mod, onto 32-bit
/// surfaces with exactly the arithmetic of SDL's own per-pixel alpha blit, reading the picture in
/// place and skipping each row's transparent ends. Does not keep the picture.
class PlainBlend {
  public:
    /// Whether this is SDL's arithmetic where it is built: SDL blends with its MMX blitter on
    /// x86-64 and differently elsewhere, where the blit is left to SDL.
    static constexpr bool MATCHES_SDL =
#ifdef __x86_64__
        true;
#else
        false;
#endif

    /// `rect` of `src` (inside it).
    PlainBlend(const SDL_Surface& src, const SDL_Rect& rect);

    /// Blends the part of `src` (the picture it was made from, unchanged since) with its top-left
    /// corner at (`dstX`, `dstY`) of `dst`, clipped to `clip` (inside `dst`) as SDL_BlitSurface clips.
    void blit(const SDL_Surface& src, SDL_Surface& dst, int dstX, int dstY, const SDL_Rect& clip) const;

  private:
    int m_x, m_y, m_width, m_height;
    RowSpans m_spans;
};

} // namespace eng
