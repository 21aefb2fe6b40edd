/*
 * Compares the project's own blending with SDL's, pixel by pixel, on random input. The first test
 * sets ModulatedBlend against SDL_BlitSurface directly. The second draws one list of sprites
 * through two SdlRenderer instances, one blending by itself and one leaving the work to SDL, and
 * expects identical surfaces. Fixed seeds make a failing round repeatable.
 */
#include "engine/backend/sdl/ModulatedBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"

using namespace eng;

namespace {

// Lets unique_ptr free surfaces through SDL, which allocated them.
struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// Random pixels, alpha weighted to the ends (clear and opaque texels are the common ones).
Surface randomSurface(std::mt19937& random, int w, int h, Uint32 format)
{
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, in bytes, because SDL may pad them beyond w * 4.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            // Values 0 to 63 become clear and 193 to 255 opaque, so about half of the texels hit
            // an end and the rest keep a partial alpha.
            Uint32 alpha = random() & 0xff;
            if (alpha < 64)
                alpha = 0;
            else if (alpha > 192)
                alpha = 255;
            row[x] = (alpha << 24) | (random() & 0xffffff);
        }
    }
    return surface;
}

// Compares whole 32-bit values, so the top byte has to match even in a format that has no alpha.
// Both surfaces must have the same size, as the loops follow the first one. It stops at the first
// difference, which keeps the output short.
bool samePixels(const SDL_Surface& a, const SDL_Surface& b)
{
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x)
            if (rowA[x] != rowB[x]) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << rowA[x] << " vs " << rowB[x];
                return false;
            }
    }
    return true;
}

Surface copyOf(const SDL_Surface& surface)
{
    // Converting to the format it already has gives a new surface with the same pixels. The cast
    // is needed because SDL takes a non-const pointer.
    return Surface(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), surface.format->format, 0));
}

uint8_t randomMod(std::mt19937& random)
{
    static constexpr uint8_t EDGES[] = {0, 1, 100, 150, 254, 255};
    // Half of the draws pick an edge value, since 0, 1, 254 and 255 are where shortcuts and
    // rounding would differ; the others are any byte.
    return random() % 2 ? EDGES[random() % 6] : uint8_t(random());
}

} // namespace

// Every pixel, mod and clipping against SDL_BlitSurface itself, onto both destination kinds.
TEST(ModulatedBlend, MatchesSdlsOwnBlitByteForByte)
{
    std::mt19937 random(16);
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (int round = 0; round < 300; ++round) {
            const Surface src = randomSurface(random, 1 + int(random() % 40), 1 + int(random() % 40),
                                              SDL_PIXELFORMAT_ARGB8888);
            const Surface ours = randomSurface(random, 48, 40, format);
            // Both destinations start with the same pixels, as the blended result depends on what
            // lies beneath.
            const Surface sdls = copyOf(*ours);
            const SDL_Rect part{int(random() % src->w), int(random() % src->h), 0, 0};
            // The size is limited to what remains from the chosen corner: with a 40 pixel wide
            // source and x = 10 the width is 1 to 30, so the part stays inside the source.
            const SDL_Rect rect{part.x, part.y, 1 + int(random() % (src->w - part.x)),
                                1 + int(random() % (src->h - part.y))};
            const SDL_Rect clip{int(random() % 10), int(random() % 10), 20 + int(random() % 28),
                                20 + int(random() % 20)};
            // Positions from -20 to 39 across and -20 to 29 down let the sprite stick out on any
            // side or miss the clip entirely.
            const int x = int(random() % 60) - 20, y = int(random() % 50) - 20;
            const uint8_t r = randomMod(random), g = randomMod(random), b = randomMod(random),
                          a = randomMod(random);

            SDL_SetClipRect(sdls.get(), &clip);
            SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(src.get(), r, g, b);
            SDL_SetSurfaceAlphaMod(src.get(), a);
            // SDL ignores the width and height here and writes the clipped rectangle back, so it
            // gets a copy and x and y stay intact for the second blit.
            SDL_Rect at{x, y, 0, 0};
            ASSERT_EQ(SDL_BlitSurface(src.get(), &rect, sdls.get(), &at), 0) << SDL_GetError();
            SDL_Rect clipped;
            // SDL_SetClipRect has already cut the clip to the surface. At x = 9 and width 47 it
            // ends at 48, not 56, and blit is given that reduced area.
            SDL_IntersectRect(&clip, &sdls->clip_rect, &clipped);
            ModulatedBlend(*src, rect, r, g, b, a).blit(*ours, x, y, clipped);

            ASSERT_TRUE(samePixels(*ours, *sdls)) << "format " << SDL_GetPixelFormatName(format) << " round " << round << " mod " << int(r)
                              << "," << int(g) << "," << int(b) << "," << int(a);
        }
    }
}

namespace {

/// One software target drawn by SdlRenderer, blending by itself or leaving it all to SDL.
struct SoftwareFrame {
    // Declared before the renderer so that it is destroyed after it; the renderer draws into these
    // pixels.
    Surface surface;
    std::unique_ptr<SdlRenderer> renderer;

    SoftwareFrame(int w, int h, Uint32 format, ScaleMode mode, bool ownBlend)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format))
    {
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
        // Passing the surface lets the renderer write its own blends there, while null leaves them
        // all to SDL.
        renderer = std::make_unique<SdlRenderer>(sdl, mode, SdlRenderer::DESIGN_SIZE,
                                                 ownBlend ? surface.get() : nullptr);
    }
};

// The texture pointer does not own anything; the test's list of textures keeps them alive while
// the draws are in use.
struct Draw {
    Texture2D* texture;
    Rect textureRect;
    Size size;
    AffineTransform transform;
    Color4B color;
    bool flipX, flipY;
};

} // namespace

// The renderer's own blend lands on exactly the pixels SDL's software renderer would touch, for
// sprites at fractional positions, cut by the screen edge and the bars, scaled (tinted or not),
// flipped or not.
TEST(ModulatedBlend, RendererDrawsWhatSdlsSoftwareRendererDraws)
{
    struct Target {
        int w, h;
        Uint32 format;
        ScaleMode mode;
        /// Draws that land unscaled (most at 1 : 1, few at other fits).
        unsigned ownBlendsAtLeast;
    };
    // Equal pictures would also result if the own blend were never used, so each target sets a
    // least number of own blends, lower where few sprites land unscaled.
    const Target targets[] = {{640, 360, SDL_PIXELFORMAT_ARGB8888, ScaleMode::Exact, 100},
                              {700, 420, SDL_PIXELFORMAT_ARGB8888, ScaleMode::Letterbox, 10},
                              {1280, 720, SDL_PIXELFORMAT_RGB888, ScaleMode::Integer, 10},
                              {643, 365, SDL_PIXELFORMAT_RGB888, ScaleMode::Exact, 10}};
    std::mt19937 random(7);
    std::vector<RefPtr<Texture2D>> textures;
    for (int i = 0; i < 6; ++i)
        textures.emplace_back(Texture2D::createWithSurface(
            randomSurface(random, 8 + int(random() % 60), 8 + int(random() % 60), SDL_PIXELFORMAT_ARGB8888).release(),
            "random"));
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (const Target& target : targets) {
        std::vector<Draw> draws;
        for (int i = 0; i < 400; ++i) {
            Texture2D* texture = textures[random() % textures.size()].get();
            const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
            const float left = std::floor(unit(random) * (w - 1)), top = std::floor(unit(random) * (h - 1));
            // Rounding up gives whole sizes that do not pass the texture's edge: at w = 20 and
            // left = 5, a random 0.5 gives ceil(7.5) = 8 of the 15 remaining.
            const Rect rect(left, top, std::ceil(unit(random) * (w - left)), std::ceil(unit(random) * (h - top)));
            // Scale 1 is listed three times so that unscaled draws come up often.
            static constexpr float SCALES[] = {1.f, 1.f, 1.f, 2.f, 1.5f, 0.5f, 0.7f, 1.37f};
            const float scale = SCALES[random() % 8];
            // Whole, half and arbitrary design positions, some beyond the edges.
            float x = unit(random) * 720.f - 40.f, y = unit(random) * 440.f - 40.f;
            if (random() % 3 == 0)
                x = std::round(x), y = std::round(y);
            // Untinted too: stretched, those are blended by the renderer as well.
            const Color4B color = random() % 3 == 0 ? Color4B{255, 255, 255, 255}
                                                    : Color4B{randomMod(random), randomMod(random),
                                                              randomMod(random), randomMod(random)};
            draws.push_back(Draw{texture, rect, rect.size, AffineTransform{scale, 0.f, 0.f, scale, x, y}, color,
                                 random() % 8 == 0, random() % 8 == 0});
        }
        SoftwareFrame ours(target.w, target.h, target.format, target.mode, true);
        SoftwareFrame sdls(target.w, target.h, target.format, target.mode, false);
        // Both frames get the same draws in the same order, which matters because overlapping
        // blends do not commute.
        for (SoftwareFrame* frame : {&ours, &sdls}) {
            frame->renderer->beginFrame();
            for (const Draw& d : draws)
                frame->renderer->drawTexture(*d.texture, d.textureRect, d.size, d.transform, d.color, d.flipX,
                                             d.flipY);
            frame->renderer->endFrame();
        }
        EXPECT_GE(ours.renderer->getOwnBlendCount(), target.ownBlendsAtLeast) << target.w << "x" << target.h;
        EXPECT_EQ(sdls.renderer->getOwnBlendCount(), 0u);
        EXPECT_TRUE(samePixels(*ours.surface, *sdls.surface)) << target.w << "x" << target.h;
    }
    // Drops the pool's references to the textures made above; the list gives up its own when the
    // test ends.
    AutoreleasePool::getInstance().drain();
}
