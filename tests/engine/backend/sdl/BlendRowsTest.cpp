#include "engine/backend/sdl/BlendRows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/backend/sdl/PlainBlend.h"
#include "support/TestSurfaces.h"

using namespace eng;
using namespace eng::test;

namespace {

/// What a row's alphas are drawn from.
enum class Texels { Mixed, Clear, Opaque, ClearThenOpaque };

struct RowCase {
    /// The modulated blend's kernel (premultiplied texels), else the plain one.
    bool premultiplied;
    Texels texels;
    int width;
    /// Texels skipped before the row starts, so that it starts off a 16-byte boundary.
    int offset;
    uint32_t channelMask;
};

std::ostream& operator<<(std::ostream& out, const RowCase& c)
{
    return out << (c.premultiplied ? "premultiplied" : "plain") << " texels " << int(c.texels) << " width "
               << c.width << " offset " << c.offset << " mask " << std::hex << c.channelMask;
}

uint32_t randomTexel(std::mt19937& random, const RowCase& c, int index)
{
    static constexpr uint32_t EDGE_ALPHAS[] = {0, 1, 2, 127, 128, 253, 254, 255};
    uint32_t alpha = 0;
    switch (c.texels) {
    case Texels::Mixed:
        alpha = random() % 2 ? EDGE_ALPHAS[random() % 8] : random() & 0xff;
        break;
    case Texels::Clear:
        alpha = 0;
        break;
    case Texels::Opaque:
        alpha = 255;
        break;
    case Texels::ClearThenOpaque:
        alpha = index < c.width / 2 ? 0 : 255;
        break;
    }
    uint32_t texel = (alpha << 24) | (random() & 0xffffff);
    if (c.premultiplied) {
        // A premultiplied channel is at most its alpha.
        uint32_t colour = 0;
        for (int shift = 0; shift < 24; shift += 8)
            colour |= (((texel >> shift) & 0xff) * alpha / 255) << shift;
        texel = (alpha << 24) | colour;
    }
    return texel;
}

std::vector<RowCase> rowCases()
{
    std::vector<RowCase> cases;
    for (const Texels texels : {Texels::Mixed, Texels::Clear, Texels::Opaque, Texels::ClearThenOpaque})
        for (const int width : {0, 1, 3, 4, 5, 7, 8, 13, 16, 31, 64})
            for (const int offset : {0, 1, 3}) {
                cases.push_back({false, texels, width, offset, 0xffffffffu});
                for (const uint32_t mask : {0xffffffffu, 0x00ffffffu})
                    cases.push_back({true, texels, width, offset, mask});
            }
    return cases;
}

class BlendRows : public testing::TestWithParam<RowCase> {};

} // namespace

// The vector kernels give the bytes of the scalar ones for every row: any width (whole vectors
// and a tail), starts off the vector boundary, rows wholly clear or opaque, and both targets.
// The target's guard texels either side stay untouched.
TEST_P(BlendRows, VectorKernelsMatchScalarOnesByteForByte)
{
    const RowCase c = GetParam();
    std::mt19937 random(uint32_t(c.width * 131 + c.offset * 7 + int(c.texels) * 3 + int(c.premultiplied)));
    for (int round = 0; round < 20; ++round) {
        const size_t size = size_t(c.offset + c.width + 1);
        std::vector<uint32_t> texels(size), target(size);
        for (size_t i = 0; i < size; ++i) {
            texels[i] = randomTexel(random, c, int(i) - c.offset);
            target[i] = uint32_t(random());
        }
        std::vector<uint32_t> vector = target, scalar = target;
        const uint32_t* over = texels.data() + c.offset;
        if (c.premultiplied) {
            blendPremultipliedRow(over, vector.data() + c.offset, c.width, c.channelMask);
            blendPremultipliedRowScalar(over, scalar.data() + c.offset, c.width, c.channelMask);
        } else {
            blendPlainRow(over, vector.data() + c.offset, c.width);
            blendPlainRowScalar(over, scalar.data() + c.offset, c.width);
        }
        ASSERT_EQ(vector, scalar) << c << " round " << round;
        EXPECT_EQ(vector.back(), target.back());
        if (c.offset > 0) {
            EXPECT_EQ(vector.front(), target.front());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, BlendRows, testing::ValuesIn(rowCases()));

// A plain blend (no mods, unscaled) is SDL_BlitSurface's own blit, clipped as it clips, onto
// both destination kinds, the unused byte of one without alpha included.
TEST(PlainBlend, MatchesSdlsOwnBlitByteForByte)
{
    if (!PlainBlend::MATCHES_SDL)
        GTEST_SKIP() << "SDL blends with other arithmetic on this machine";
    std::mt19937 random(23);
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (int round = 0; round < 300; ++round) {
            RandomBlit blit(random, format);
            SDL_SetSurfaceBlendMode(blit.src.get(), SDL_BLENDMODE_BLEND);
            ASSERT_TRUE(blit.blitBySdl()) << SDL_GetError();
            PlainBlend(*blit.src, blit.rect).blit(*blit.src, *blit.ours, blit.x, blit.y, blit.clip);

            ASSERT_TRUE(samePixels(*blit.ours, *blit.sdls))
                << SDL_GetPixelFormatName(format) << " round " << round;
        }
    }
}
