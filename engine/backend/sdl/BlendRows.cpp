/*
 * Blends rows of 32-bit texels onto a target row, for premultiplied and for plain alpha. With SSE2
 * each row function takes four pixels at a time, with shortcuts for groups that are wholly opaque
 * or wholly clear, then leaves the last 0 to 3 pixels to its scalar twin; without SSE2 the twin
 * does the whole row. Both paths must round alike, or the end of a row would differ from the rest,
 * so change them together.
 */
#include "engine/backend/sdl/BlendRows.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace eng {

namespace {

/// The sum never passes 255, as a premultiplied channel is at most its alpha.
uint32_t blendPremultipliedPixel(uint32_t over, uint32_t dst, uint32_t channelMask)
{
    // With alpha 128, a channel of 64 over a target channel of 200 gives keep = 127, 127 · 200 /
    // 255 = 99, and 64 + 99 = 163.
    const uint32_t keep = 255 - (over >> 24);
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8)
        out |= (((over >> shift) & 0xff) + (keep * ((dst >> shift) & 0xff)) / 255) << shift;
    return out & channelMask;
}

uint32_t blendPlainPixel(uint32_t src, uint32_t dst)
{
    const uint32_t alpha = src >> 24;
    // The two ends need their own cases because the shift divides by 256, not 255: at alpha 255 a
    // channel of 200 would come out as 199, and at alpha 0 the target would darken the same way.
    if (alpha == 0)
        return dst;
    if (alpha == 255)
        return src;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // The alpha channel blends 255 instead of the texel's alpha: alpha 128 over a target alpha
        // of 255 gives 127 + 126 = 253.
        const uint32_t over = shift == 24 ? 255 : (src >> shift) & 0xff;
        out |= (((over * alpha) >> 8) + ((((dst >> shift) & 0xff) * (255 - alpha)) >> 8)) << shift;
    }
    return out;
}

#ifdef __SSE2__
/// Each pixel's 32-bit weight spread over the four 16-bit lanes of its channels, for the low and
/// the high two pixels.
struct Spread {
    __m128i low, high;
};

Spread spreadWeights(__m128i weights)
{
    // The weight is first copied into the upper half of its 32-bit lane; unpacking each lane with
    // itself then repeats it four times, in step with the channels that the callers widen to 16
    // bits. It must therefore fit in 16 bits.
    const __m128i doubled = _mm_or_si128(weights, _mm_slli_epi32(weights, 16));
    return {_mm_unpacklo_epi32(doubled, doubled), _mm_unpackhi_epi32(doubled, doubled)};
}

bool allLanes(__m128i comparison)
{
    return _mm_movemask_epi8(comparison) == 0xffff;
}
#endif

} // namespace

void blendPremultipliedRowScalar(const uint32_t* over, uint32_t* dst, int count, uint32_t channelMask)
{
    for (int i = 0; i < count; ++i)
        dst[i] = blendPremultipliedPixel(over[i], dst[i], channelMask);
}

void blendPremultipliedRow(const uint32_t* over, uint32_t* dst, int count, uint32_t channelMask)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    // ⌊x / 255⌋ is ⌊x · 0x8081 / 2²³⌋ for every 16-bit x.
    const __m128i byFull = _mm_set1_epi16(short(0x8081));
    const __m128i full = _mm_set1_epi32(255);
    const __m128i mask = _mm_set1_epi32(int(channelMask));
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(over + i));
        auto* to = reinterpret_cast<__m128i*>(dst + i);
        const __m128i alpha = _mm_srli_epi32(p, 24);
        // Opaque texels cover the target, clear ones (all zero, premultiplied) keep it.
        if (allLanes(_mm_cmpeq_epi32(alpha, full))) {
            _mm_storeu_si128(to, _mm_and_si128(p, mask));
            continue;
        }
        const __m128i d = _mm_loadu_si128(to);
        if (allLanes(_mm_cmpeq_epi32(alpha, zero))) {
            // The target is stored even though no texel covers it, since channelMask may still
            // clear one of its bytes, as the scalar version does.
            _mm_storeu_si128(to, _mm_and_si128(d, mask));
            continue;
        }
        const Spread keep = spreadWeights(_mm_sub_epi32(full, alpha));
        // The high multiply drops 16 bits and the shift 7 more, together the 2²³ of the division.
        // The product before it fits an unsigned 16-bit lane, as 255 · 255 is 65025.
        const __m128i low =
            _mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep.low), byFull), 7);
        const __m128i high = _mm_srli_epi16(
            _mm_mulhi_epu16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep.high), byFull), 7);
        const __m128i out = _mm_add_epi8(_mm_packus_epi16(low, high), p);
        _mm_storeu_si128(to, _mm_and_si128(out, mask));
    }
#endif
    blendPremultipliedRowScalar(over + i, dst + i, count - i, channelMask);
}

void blendPlainRowScalar(const uint32_t* src, uint32_t* dst, int count)
{
    for (int i = 0; i < count; ++i)
        dst[i] = blendPlainPixel(src[i], dst[i]);
}

void blendPlainRow(const uint32_t* src, uint32_t* dst, int count)
{
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i alphaByte = _mm_set1_epi32(int(0xff000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        auto* to = reinterpret_cast<__m128i*>(dst + i);
        const __m128i alpha = _mm_srli_epi32(s, 24);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, full);
        if (allLanes(clear))
            continue;
        if (allLanes(opaque)) {
            _mm_storeu_si128(to, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(to);
        // Weights a and 255 − a, made 256 (the comparisons are −1) where a texel is opaque or
        // clear, so that the shift by 8 takes it or the target as they are.
        const Spread over = spreadWeights(_mm_sub_epi32(alpha, opaque));
        // An opaque texel gets weights 256 and 0, a clear one 0 and 256. The largest product, 255
        // · 256 = 65280, still fits an unsigned 16-bit lane.
        const Spread keep = spreadWeights(_mm_sub_epi32(_mm_sub_epi32(full, alpha), clear));
        // The alpha byte becomes 255 to match the scalar version; the texel's real alpha is
        // already in the weights.
        const __m128i texel = _mm_or_si128(s, alphaByte);
        const __m128i low =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(texel, zero), over.low), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep.low), 8));
        const __m128i high =
            _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(texel, zero), over.high), 8),
                          _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep.high), 8));
        _mm_storeu_si128(to, _mm_packus_epi16(low, high));
    }
#endif
    blendPlainRowScalar(src + i, dst + i, count - i);
}

} // namespace eng
