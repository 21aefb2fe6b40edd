#pragma once
#include <SDL.h>

#include <memory>
#include <random>

namespace eng::test {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// Random pixels, alpha weighted to the ends (clear and opaque texels are the common ones).
Surface randomSurface(std::mt19937& random, int w, int h, Uint32 format);

/// Whether every pixel (all four bytes) is the same; the first difference is reported as a failure.
bool samePixels(const SDL_Surface& a, const SDL_Surface& b);

Surface copyOf(const SDL_Surface& surface);

/// A random part of a random picture placed at random on a random target and cut by a random
/// clip, with the target twice: one for SDL_BlitSurface, one for the blend under test.
struct RandomBlit {
    RandomBlit(std::mt19937& random, Uint32 targetFormat);

    /// SDL_BlitSurface of the part onto `sdls`, with the blend mode and mods set on `src`.
    [[nodiscard]] bool blitBySdl();

    Surface src, ours, sdls;
    SDL_Rect rect;
    int x, y;
    /// The clip set on `sdls` (inside it).
    SDL_Rect clip;
};

} // namespace eng::test
