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

} // namespace eng::test
