/*
 * Records a rectangle of a picture and scans its rows once, then for each draw clips the rectangle
 * and blends the visible window straight from the picture, which the caller passes in again.
 */
#include "engine/backend/sdl/PlainBlend.h"

#include <SDL.h>

#include "engine/backend/sdl/BlendRows.h"

namespace eng {

namespace {

// The pitch counts bytes, so `x` is added only after the cast to texels.
const uint32_t* texelsAt(const SDL_Surface& src, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src.pixels) + y * src.pitch) + x;
}

size_t pitchInTexels(const SDL_Surface& src)
{
    return size_t(src.pitch) / sizeof(uint32_t);
}

} // namespace

PlainBlend::PlainBlend(const SDL_Surface& src, const SDL_Rect& rect)
    : m_x(rect.x), m_y(rect.y), m_width(rect.w), m_height(rect.h),
      m_spans(texelsAt(src, rect.x, rect.y), pitchInTexels(src), rect.w, rect.h)
{
}

void PlainBlend::blit(const SDL_Surface& src, SDL_Surface& dst, int dstX, int dstY,
                      const SDL_Rect& clip) const
{
    const std::optional<BlitWindow> window = clipBlit(m_width, m_height, dstX, dstY, clip);
    if (window)
        blendRows(texelsAt(src, m_x, m_y), pitchInTexels(src), &m_spans, *window, dst, blendPlainRow);
}

} // namespace eng
