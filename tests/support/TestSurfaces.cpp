/*
 * Builds random 32-bit surfaces and blit cases for comparing a blend with SDL's own. A RandomBlit
 * starts with two equal targets: blitBySdl draws on one, the test draws on the other, and
 * samePixels can then compare them. All randomness comes from the caller's generator, so the order
 * of draws is part of what a seed reproduces.
 */
#include "support/TestSurfaces.h"

#include <gtest/gtest.h>

namespace eng::test {

Surface randomSurface(std::mt19937& random, int w, int h, Uint32 format)
{
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < w; ++x) {
            // Draws of 0 to 63 become clear and 193 to 255 opaque: 40 gives 0, 200 gives 255, 100
            // stays 100.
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

bool samePixels(const SDL_Surface& a, const SDL_Surface& b)
{
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const auto* rowB = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x)
            if (rowA[x] != rowB[x]) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << rowA[x] << " vs "
                              << rowB[x];
                return false;
            }
    }
    return true;
}

Surface copyOf(const SDL_Surface& surface)
{
    return Surface(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), surface.format->format, 0));
}

RandomBlit::RandomBlit(std::mt19937& random, Uint32 targetFormat)
    : src(randomSurface(random, 1 + int(random() % 40), 1 + int(random() % 40), SDL_PIXELFORMAT_ARGB8888)),
      ours(randomSurface(random, 48, 40, targetFormat)), sdls(copyOf(*ours))
{
    const int left = int(random() % src->w), top = int(random() % src->h);
    // The part always fits the picture: with a picture 10 wide and left at 7, its width is 1 to 3.
    rect = {left, top, 1 + int(random() % (src->w - left)), 1 + int(random() % (src->h - top))};
    const SDL_Rect wanted{int(random() % 10), int(random() % 10), 20 + int(random() % 28),
                          20 + int(random() % 20)};
    x = int(random() % 60) - 20;
    y = int(random() % 50) - 20;
    SDL_SetClipRect(sdls.get(), &wanted);
    // SDL cuts the wanted clip to the surface, so the result is read back: x 9 with width 47 would
    // end at 56 and is cut at 48.
    clip = sdls->clip_rect;
}

bool RandomBlit::blitBySdl()
{
    // SDL writes the clipped rectangle into its destination argument; the local copy keeps x and y
    // intact.
    SDL_Rect at{x, y, 0, 0};
    return SDL_BlitSurface(src.get(), &rect, sdls.get(), &at) == 0;
}

} // namespace eng::test
