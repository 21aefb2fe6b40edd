#include "engine/backend/sdl/ModulatedBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"
#include "support/TestSurfaces.h"

using namespace eng;
using namespace eng::test;

namespace {

uint8_t randomMod(std::mt19937& random)
{
    static constexpr uint8_t EDGES[] = {0, 1, 100, 150, 254, 255};
    return random() % 2 ? EDGES[random() % 6] : uint8_t(random());
}

} // namespace

// Every pixel, mod and clipping against SDL_BlitSurface itself, onto both destination kinds.
TEST(ModulatedBlend, MatchesSdlsOwnBlitByteForByte)
{
    std::mt19937 random(16);
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (int round = 0; round < 300; ++round) {
            RandomBlit blit(random, format);
            const uint8_t r = randomMod(random), g = randomMod(random), b = randomMod(random),
                          a = randomMod(random);
            SDL_SetSurfaceBlendMode(blit.src.get(), SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(blit.src.get(), r, g, b);
            SDL_SetSurfaceAlphaMod(blit.src.get(), a);
            ASSERT_TRUE(blit.blitBySdl()) << SDL_GetError();
            ModulatedBlend(*blit.src, blit.rect, r, g, b, a).blit(*blit.ours, blit.x, blit.y, blit.clip);

            ASSERT_TRUE(samePixels(*blit.ours, *blit.sdls))
                << "format " << SDL_GetPixelFormatName(format) << " round " << round << " mod " << int(r)
                << "," << int(g) << "," << int(b) << "," << int(a);
        }
    }
}

namespace {

/// One software target drawn by SdlRenderer, blending by itself or leaving it all to SDL.
struct SoftwareFrame {
    Surface surface;
    std::unique_ptr<SdlRenderer> renderer;

    SoftwareFrame(int w, int h, Uint32 format, ScaleMode mode, bool ownBlend)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format))
    {
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface.get());
        renderer = std::make_unique<SdlRenderer>(sdl, mode, SdlRenderer::DESIGN_SIZE,
                                                 ownBlend ? surface.get() : nullptr);
    }
};

/// A picture, or an opaque rectangle where `texture` is null.
struct Draw {
    Texture2D* texture;
    Rect textureRect;
    Size size;
    AffineTransform transform;
    Color4B color;
    bool flipX, flipY;
};

} // namespace

// The renderer's own drawing lands on exactly the pixels SDL's software renderer would touch, for
// sprites at fractional positions, cut by the screen edge and the bars, scaled (tinted or not),
// flipped or not, opaque pictures among them, and opaque rectangles under and between them
// (kept waiting, where SDL draws each at once).
TEST(ModulatedBlend, RendererDrawsWhatSdlsSoftwareRendererDraws)
{
    struct Target {
        int w, h;
        Uint32 format;
        ScaleMode mode;
        /// Draws that land unscaled (most at 1 : 1, few at other fits).
        unsigned ownDrawsAtLeast;
    };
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
    for (int i = 0; i < 2; ++i) {
        Surface opaque =
            randomSurface(random, 8 + int(random() % 60), 8 + int(random() % 60), SDL_PIXELFORMAT_ARGB8888);
        auto* pixels = static_cast<Uint32*>(opaque->pixels);
        std::for_each(pixels, pixels + opaque->w * opaque->h, [](Uint32& pixel) { pixel |= 0xff000000u; });
        textures.emplace_back(Texture2D::createWithSurface(opaque.release(), "opaque"));
    }
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    for (const Target& target : targets) {
        std::vector<Draw> draws;
        for (int i = 0; i < 400; ++i) {
            Texture2D* texture = textures[random() % textures.size()].get();
            const float w = float(texture->getPixelsWide()), h = float(texture->getPixelsHigh());
            const float left = std::floor(unit(random) * (w - 1)), top = std::floor(unit(random) * (h - 1));
            const Rect rect(left, top, std::ceil(unit(random) * (w - left)), std::ceil(unit(random) * (h - top)));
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
            const bool fill = random() % 10 == 0;
            draws.push_back(Draw{fill ? nullptr : texture, rect, rect.size,
                                 AffineTransform{scale, 0.f, 0.f, scale, x, y},
                                 fill ? Color4B{uint8_t(random()), uint8_t(random()), 60, 255} : color,
                                 random() % 8 == 0, random() % 8 == 0});
        }
        SoftwareFrame ours(target.w, target.h, target.format, target.mode, true);
        SoftwareFrame sdls(target.w, target.h, target.format, target.mode, false);
        for (SoftwareFrame* frame : {&ours, &sdls}) {
            frame->renderer->beginFrame();
            for (const Draw& d : draws) {
                if (d.texture)
                    frame->renderer->drawTexture(*d.texture, d.textureRect, d.size, d.transform, d.color,
                                                 d.flipX, d.flipY);
                else
                    frame->renderer->drawSolidRect(d.size, d.transform, d.color);
                // A faint speck off the output draws nothing but has SDL draw each rectangle in
                // turn, where the other frame keeps them waiting under the opaque pictures.
                if (frame == &sdls)
                    frame->renderer->drawSolidRect(Size(4, 4), AffineTransform{1, 0, 0, 1, -50, -50},
                                                   Color4B{0, 0, 0, 1});
            }
            frame->renderer->endFrame();
        }
        EXPECT_GE(ours.renderer->getOwnDrawCount(), target.ownDrawsAtLeast) << target.w << "x" << target.h;
        EXPECT_EQ(sdls.renderer->getOwnDrawCount(), 0u);
        EXPECT_TRUE(samePixels(*ours.surface, *sdls.surface)) << target.w << "x" << target.h;
    }
    AutoreleasePool::getInstance().drain();
}
