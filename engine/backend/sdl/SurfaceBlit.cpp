/*
 * Copies, blends and fills 32-bit pixels directly in a surface's memory. A picture's placement is
 * first cut to the clip rectangle, giving a window that pairs source texels with target pixels;
 * the row loops then walk that window without further bounds checks. Blending leaves the
 * arithmetic to a callback given one run of texels at a time, and can skip the transparent ends of
 * rows. Every write to a target happens while its surface is locked, if it needs locking.
 */
#include "engine/backend/sdl/SurfaceBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

/// Locks a surface that needs it for direct access to its pixels, while in scope.
class PixelAccess {
  public:
    explicit PixelAccess(SDL_Surface& surface)
        : m_surface(surface), m_locked(SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) == 0),
          m_usable(!SDL_MUSTLOCK(&surface) || m_locked)
    {
    }
    ~PixelAccess()
    {
        if (m_locked)
            SDL_UnlockSurface(&m_surface);
    }
    PixelAccess(const PixelAccess&) = delete;
    PixelAccess& operator=(const PixelAccess&) = delete;

    [[nodiscard]] bool isUsable() const { return m_usable; }
    [[nodiscard]] uint32_t* row(int y) const
    {
        // The pitch counts bytes, so the step is made on a byte pointer before the cast.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_surface.pixels) + y * m_surface.pitch);
    }

  private:
    SDL_Surface& m_surface;
    // Must stay declared before `m_usable`, whose initializer reads it.
    bool m_locked;
    bool m_usable;
};

const uint32_t* rowOf(const SDL_Surface& surface, int y)
{
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch);
}

/// Asks for the cache lines of `count` pixels from `start`, to be written soon.
void prefetchForWriting(uint32_t* start, int count)
{
    // Sixteen pixels of four bytes make a 64-byte cache line.
    constexpr int PIXELS_PER_LINE = 16;
    for (int x = 0; x < count; x += PIXELS_PER_LINE)
        __builtin_prefetch(start + x, 1);
    // `start` may lie in the middle of a line, so the last pixel can fall on a line the loop
    // didn't reach: 16 pixels from mid-line touch two lines, but the loop asks for one.
    __builtin_prefetch(start + count - 1, 1);
}

} // namespace

bool isDrawnHere(const SDL_Surface& src, const SDL_Surface& dst)
{
    return src.format->format == SDL_PIXELFORMAT_ARGB8888 &&
           (dst.format->format == SDL_PIXELFORMAT_ARGB8888 || dst.format->format == SDL_PIXELFORMAT_RGB888);
}

// RGB888 leaves its top byte unused, so the mask clears the alpha there; ARGB8888 keeps all four
// bytes.
uint32_t channelMaskOf(const SDL_Surface& dst)
{
    return dst.format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xffffffffu : 0x00ffffffu;
}

// Example across: a width of 10 at x = -3 with a clip from 0 to 5 loses 3 on the left (source x 3,
// target x 0, width 7), then 2 on the right, leaving 5. A picture wholly outside ends with a width
// or height of zero or less and gives nothing. `clip` must itself lie inside the target.
std::optional<BlitWindow> clipBlit(int w, int h, int dstX, int dstY, const SDL_Rect& clip)
{
    BlitWindow window{0, 0, dstX, dstY, w, h};
    if (const int cut = clip.x - window.dstX; cut > 0) {
        window.w -= cut;
        window.dstX += cut;
        window.srcX += cut;
    }
    window.w -= std::max(0, window.dstX + window.w - clip.x - clip.w);
    if (const int cut = clip.y - window.dstY; cut > 0) {
        window.h -= cut;
        window.dstY += cut;
        window.srcY += cut;
    }
    window.h -= std::max(0, window.dstY + window.h - clip.y - clip.h);
    if (window.w <= 0 || window.h <= 0)
        return std::nullopt;
    return window;
}

// Here `pitch` counts texels, not bytes as in an SDL surface. A fully transparent row is stored as
// {w, w}, which is empty; transparent texels between opaque ones stay inside the span.
RowSpans::RowSpans(const uint32_t* texels, size_t pitch, int w, int h)
{
    m_rows.reserve(size_t(h));
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = texels + size_t(y) * pitch;
        int begin = 0, end = w;
        while (begin < end && (row[begin] >> 24) == 0)
            ++begin;
        while (end > begin && (row[end - 1] >> 24) == 0)
            --end;
        m_rows.push_back({begin, end});
    }
}

// The result may have its begin at or past its end when nothing visible lies in the range; callers
// must test for that.
RowSpans::Span RowSpans::inRow(int row, int from, int to) const
{
    const Span& span = m_rows[size_t(row)];
    return {std::max(span.begin, from), std::min(span.end, to)};
}

void blendRows(const uint32_t* texels, size_t pitch, const RowSpans* spans, const BlitWindow& window,
               SDL_Surface& dst, const RowBlend& blendRow)
{
    // `window` must already be clipped to the target, as the rows are written unchecked.
    const PixelAccess access(dst);
    if (!access.isUsable())
        return;
    for (int row = 0; row < window.h; ++row) {
        // A sprite's rows lie far apart in the target: fetching them two rows ahead hides the wait.
        if (row + 2 < window.h)
            prefetchForWriting(access.row(window.dstY + row + 2) + window.dstX, window.w);
        const int srcY = window.srcY + row;
        RowSpans::Span span{window.srcX, window.srcX + window.w};
        if (spans)
            span = spans->inRow(srcY, span.begin, span.end);
        if (span.begin >= span.end)
            continue;
        // Texels skipped on the left shift the target equally: with a window from source x 3 and a
        // span from 5, writing starts 2 pixels after `dstX`.
        blendRow(texels + size_t(srcY) * pitch + size_t(span.begin),
                 access.row(window.dstY + row) + window.dstX + (span.begin - window.srcX),
                 span.end - span.begin);
    }
}

void copyPart(const SDL_Surface& src, const SDL_Rect& from, SDL_Surface& dst, int dstX, int dstY,
              const SDL_Rect& clip)
{
    // Clipping works on a picture of `from`'s size, so the window's source position counts from
    // the corner of `from`, which is added back for each row.
    const std::optional<BlitWindow> window = clipBlit(from.w, from.h, dstX, dstY, clip);
    const PixelAccess access(dst);
    if (!window || !access.isUsable())
        return;
    const uint32_t channelMask = channelMaskOf(dst);
    for (int row = 0; row < window->h; ++row) {
        const uint32_t* texels = rowOf(src, from.y + window->srcY + row) + from.x + window->srcX;
        uint32_t* to = access.row(window->dstY + row) + window->dstX;
        // With the full mask the pixels go over unchanged, so a plain memory copy does; otherwise
        // each texel loses its top byte.
        if (channelMask == 0xffffffffu)
            std::memcpy(to, texels, size_t(window->w) * sizeof(uint32_t));
        else
            std::transform(texels, texels + window->w, to,
                           [&](uint32_t texel) { return texel & channelMask; });
    }
}

// `pixel` is stored as it is, so it must already be in the target's 32-bit format.
void fillRect(SDL_Surface& dst, const SDL_Rect& rect, const SDL_Rect& clip, uint32_t pixel)
{
    SDL_Rect inside;
    const PixelAccess access(dst);
    if (!SDL_IntersectRect(&rect, &clip, &inside) || !access.isUsable())
        return;
    for (int row = 0; row < inside.h; ++row)
        std::fill_n(access.row(inside.y + row) + inside.x, inside.w, pixel);
}

} // namespace eng
