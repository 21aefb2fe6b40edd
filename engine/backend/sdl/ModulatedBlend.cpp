/*
 * Tints, fades and premultiplies a picture part once in the constructor, so that repeated draws
 * only add the destination's share. blit clips the part and blitScaled resamples it, and both hand
 * whole rows to blendRow, which works on four pixels at a time with SSE2 and one by one otherwise.
 * Pixels are read and written as raw 32-bit words, so supports has to hold for the surfaces used.
 */
#include "engine/backend/sdl/ModulatedBlend.h"

#include <SDL.h>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {

namespace {

/// Over a premultiplied pixel: each channel is `over`'s plus ⌊(255 − its alpha) · dst / 255⌋,
/// SDL's rounding. The sum never passes 255, as a premultiplied channel is at most its alpha.
uint32_t blendPixel(uint32_t over, uint32_t dst, uint32_t channelMask)
{
    // Red 64 at alpha 128 over red 200 keeps 127: 127 · 200 / 255 gives 99, and the result is 163.
    const uint32_t keep = 255 - (over >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((over >> shift) & 0xff) + (keep * ((dst >> shift) & 0xff)) / 255) << shift;
    return out & channelMask;
}

void blendRow(const uint32_t* over, uint32_t* dst, int count, uint32_t channelMask)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i one = _mm_set1_epi16(1);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i mask = _mm_set1_epi32(int(channelMask));
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i alpha = _mm_srli_epi32(p, 24);
        // Puts 255 − alpha in both 16-bit halves of each pixel; unpacking the register with itself
        // below then gives all four channels of a pixel the same factor.
        const __m128i keep = _mm_sub_epi16(full, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
        // A product is at most 65025, which fits 16 unsigned bits, so the low half that mullo
        // keeps is the whole product.
        __m128i low = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(keep, keep));
        __m128i high = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(keep, keep));
        // ⌊x / 255⌋ for every x up to 255 · 255.
        low = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(low, one), _mm_srli_epi16(low, 8)), 8);
        // The sum peaks at 65025 + 1 + 254 = 65280, so it does not wrap, and shifts down to 255.
        high = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(high, one), _mm_srli_epi16(high, 8)), 8);
        const __m128i out = _mm_add_epi8(_mm_packus_epi16(low, high), p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(out, mask));
    }
#endif
    // Finishes the up to three pixels left over, or the whole row without SSE2. Both paths round
    // alike, so a pixel's colour does not depend on its place in the row.
    for (; i < count; ++i)
        dst[i] = blendPixel(over[i], dst[i], channelMask);
}

/// SDL writes 0 in the unused byte of a destination without alpha.
uint32_t channelMaskOf(const SDL_Surface& dst)
{
    return dst.format->format == SDL_PIXELFORMAT_ARGB8888 ? 0xffffffffu : 0x00ffffffu;
}

} // namespace

bool ModulatedBlend::supports(const SDL_Surface& src, const SDL_Surface& dst)
{
    return src.format->format == SDL_PIXELFORMAT_ARGB8888 &&
           (dst.format->format == SDL_PIXELFORMAT_ARGB8888 || dst.format->format == SDL_PIXELFORMAT_RGB888);
}

// Reads the pixels of `src` directly and keeps only the computed copy, so `src` is not needed
// after construction.
ModulatedBlend::ModulatedBlend(const SDL_Surface& src, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b,
                               uint8_t a)
    : m_width(rect.w), m_height(rect.h), m_premultiplied(size_t(rect.w) * size_t(rect.h))
{
    uint32_t* out = m_premultiplied.data();
    for (int y = 0; y < rect.h; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src.pixels) + (rect.y + y) * src.pitch) +
            rect.x;
        for (int x = 0; x < rect.w; ++x) {
            const uint32_t texel = row[x];
            // Each product is cut down to a whole number before the next, so the order of steps
            // affects the result: alpha 128 under mod 128 becomes 64, and a tinted red of 200 then
            // becomes 200 · 64 / 255 = 50.
            const uint32_t alpha = ((texel >> 24) * a) / 255;
            uint32_t red = (((texel >> 16) & 0xff) * r) / 255;
            uint32_t green = (((texel >> 8) & 0xff) * g) / 255;
            uint32_t blue = ((texel & 0xff) * b) / 255;
            if (alpha < 255) {
                red = (red * alpha) / 255;
                green = (green * alpha) / 255;
                blue = (blue * alpha) / 255;
            }
            *out++ = (alpha << 24) | (red << 16) | (green << 8) | blue;
        }
    }
}

void ModulatedBlend::blit(SDL_Surface& dst, int dstX, int dstY, const SDL_Rect& clip) const
{
    // Cutting the left or top also moves the source start: a part 10 wide at −3 with the clip at 0
    // becomes 7 wide at 0, read from column 3. The right and bottom cuts come after, as they use
    // the moved position.
    int srcX = 0, srcY = 0, w = m_width, h = m_height;
    if (const int cut = clip.x - dstX; cut > 0) {
        w -= cut;
        dstX += cut;
        srcX += cut;
    }
    w -= std::max(0, dstX + w - clip.x - clip.w);
    if (const int cut = clip.y - dstY; cut > 0) {
        h -= cut;
        dstY += cut;
        srcY += cut;
    }
    h -= std::max(0, dstY + h - clip.y - clip.h);
    if (w <= 0 || h <= 0)
        return;
    if (SDL_MUSTLOCK(&dst) && SDL_LockSurface(&dst) != 0)
        return;
    const uint32_t channelMask = channelMaskOf(dst);
    for (int row = 0; row < h; ++row) {
        const uint32_t* from = m_premultiplied.data() + size_t(srcY + row) * size_t(m_width) + size_t(srcX);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst.pixels) + (dstY + row) * dst.pitch) + dstX;
        blendRow(from, to, w, channelMask);
    }
    if (SDL_MUSTLOCK(&dst))
        SDL_UnlockSurface(&dst);
}

void ModulatedBlend::blitScaled(SDL_Surface& dst, const SDL_Rect& to) const
{
    if (to.w <= 0 || to.h <= 0)
        return;
    if (SDL_MUSTLOCK(&dst) && SDL_LockSurface(&dst) != 0)
        return;
    const uint32_t channelMask = channelMaskOf(dst);
    // Going from 3 texels to 6 pixels the step is 0.5, starting at 0.25, which picks texels 0, 0,
    // 1, 1, 2, 2. The step is rounded down, so the last position stays inside the part.
    const uint32_t stepX = uint32_t((uint64_t(m_width) << 16) / uint64_t(to.w));
    const uint32_t stepY = uint32_t((uint64_t(m_height) << 16) / uint64_t(to.h));
    std::vector<uint32_t> row(size_t(to.w));
    uint32_t posY = stepY / 2;
    for (int y = 0; y < to.h; ++y, posY += stepY) {
        const uint32_t* from = m_premultiplied.data() + size_t(posY >> 16) * size_t(m_width);
        uint32_t posX = stepX / 2;
        for (int x = 0; x < to.w; ++x, posX += stepX)
            row[size_t(x)] = from[posX >> 16];
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst.pixels) + (to.y + y) * dst.pitch) + to.x;
        blendRow(row.data(), out, to.w, channelMask);
    }
    if (SDL_MUSTLOCK(&dst))
        SDL_UnlockSurface(&dst);
}

} // namespace eng
