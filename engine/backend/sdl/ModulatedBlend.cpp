/*
 * Applies tint and fade to a copy of a picture's rectangle once, at construction, so that each
 * later draw is a plain premultiplied blend. The unscaled draw clips first and passes the visible
 * window on to the shared row loop. The scaled one gathers a row of picked texels in a scratch
 * buffer and blends that row onto the target.
 */
#include "engine/backend/sdl/ModulatedBlend.h"

#include <SDL.h>

#include "engine/backend/sdl/BlendRows.h"

namespace eng {

namespace {

// Each division truncates on its own, tint first and alpha second, and merging them would change
// the rounding. For red 200 with r = 255, alpha 255 and a = 128: alpha = 128, red stays 200, then
// 200 * 128 / 255 = 100.
std::vector<uint32_t> premultiply(const SDL_Surface& src, const SDL_Rect& rect, uint8_t r, uint8_t g,
                                  uint8_t b, uint8_t a)
{
    std::vector<uint32_t> premultiplied(size_t(rect.w) * size_t(rect.h));
    uint32_t* out = premultiplied.data();
    for (int y = 0; y < rect.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src.pixels) +
                                                            (rect.y + y) * src.pitch) +
                          rect.x;
        for (int x = 0; x < rect.w; ++x) {
            const uint32_t texel = row[x];
            const uint32_t alpha = ((texel >> 24) * a) / 255;
            uint32_t red = (((texel >> 16) & 0xff) * r) / 255;
            uint32_t green = (((texel >> 8) & 0xff) * g) / 255;
            uint32_t blue = ((texel & 0xff) * b) / 255;
            // At alpha 255 the multiplication would give each channel back unchanged, so it is
            // left out.
            if (alpha < 255) {
                red = (red * alpha) / 255;
                green = (green * alpha) / 255;
                blue = (blue * alpha) / 255;
            }
            *out++ = (alpha << 24) | (red << 16) | (green << 8) | blue;
        }
    }
    return premultiplied;
}

} // namespace

// m_spans is built from m_premultiplied, so that member must stay declared before it in the class.
ModulatedBlend::ModulatedBlend(const SDL_Surface& src, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b,
                               uint8_t a)
    : m_width(rect.w), m_height(rect.h), m_premultiplied(premultiply(src, rect, r, g, b, a)),
      m_spans(m_premultiplied.data(), size_t(rect.w), rect.w, rect.h)
{
}

void ModulatedBlend::blit(SDL_Surface& dst, int dstX, int dstY, const SDL_Rect& clip) const
{
    const std::optional<BlitWindow> window = clipBlit(m_width, m_height, dstX, dstY, clip);
    if (!window)
        return;
    const uint32_t channelMask = channelMaskOf(dst);
    // Even a clear texel zeroes the unused byte of a target without alpha, so there every texel
    // is blended.
    const RowSpans* spans = channelMask == 0xffffffffu ? &m_spans : nullptr;
    blendRows(m_premultiplied.data(), size_t(m_width), spans, *window, dst,
              [channelMask](const uint32_t* over, uint32_t* to, int count) {
                  blendPremultipliedRow(over, to, count, channelMask);
              });
}

void ModulatedBlend::blitScaled(SDL_Surface& dst, const SDL_Rect& to) const
{
    if (to.w <= 0 || to.h <= 0)
        return;
    if (SDL_MUSTLOCK(&dst) && SDL_LockSurface(&dst) != 0)
        return;
    const uint32_t channelMask = channelMaskOf(dst);
    // A width of 4 drawn 8 wide gives stepX = 32768 (half a texel) and a start of 16384, so the
    // columns picked are 0, 0, 1, 1, 2, 2, 3, 3. The step is rounded down, which keeps the last
    // position below the source width. The shift is done in 64 bits, as a width of 65536 would not
    // fit in 32.
    const uint32_t stepX = uint32_t((uint64_t(m_width) << 16) / uint64_t(to.w));
    const uint32_t stepY = uint32_t((uint64_t(m_height) << 16) / uint64_t(to.h));
    std::vector<uint32_t> row(size_t(to.w));
    uint32_t posY = stepY / 2;
    for (int y = 0; y < to.h; ++y, posY += stepY) {
        const uint32_t* from = m_premultiplied.data() + size_t(posY >> 16) * size_t(m_width);
        uint32_t posX = stepX / 2;
        for (int x = 0; x < to.w; ++x, posX += stepX)
            row[size_t(x)] = from[posX >> 16];
        auto* out =
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst.pixels) + (to.y + y) * dst.pitch) + to.x;
        blendPremultipliedRow(row.data(), out, to.w, channelMask);
    }
    if (SDL_MUSTLOCK(&dst))
        SDL_UnlockSurface(&dst);
}

} // namespace eng
