#pragma once
#include <cstdint>

namespace eng {

/// SDL's modulated blend of `count` premultiplied texels `over` onto `dst`: each channel is
/// `over`'s plus ⌊(255 − its alpha) · dst / 255⌋, then `channelMask` applied (SDL writes 0 in the
/// unused byte of a target without alpha). SSE2 where there is SSE2.
void blendPremultipliedRow(const uint32_t* over, uint32_t* dst, int count, uint32_t channelMask);
void blendPremultipliedRowScalar(const uint32_t* over, uint32_t* dst, int count, uint32_t channelMask);

/// SDL's blend of `count` ARGB8888 texels `src` with no colour or alpha mod onto `dst`, as its
/// x86-64 (MMX) blitter does it: a texel of alpha 0 leaves `dst`, one of 255 replaces it, others
/// give ⌊src · a / 256⌋ + ⌊dst · (255 − a) / 256⌋ per channel, 255 standing for the texel's alpha.
/// The unused byte of a target without alpha is written like an alpha. SSE2 where there is SSE2.
void blendPlainRow(const uint32_t* src, uint32_t* dst, int count);
void blendPlainRowScalar(const uint32_t* src, uint32_t* dst, int count);

} // namespace eng
