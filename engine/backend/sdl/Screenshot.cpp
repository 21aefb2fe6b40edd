/*
 * Names a screenshot after the local time and writes the renderer's current output to a PNG. save
 * reads back what is drawn at the moment of the call, so it has to run while the frame is still in
 * the renderer.
 */
#include "engine/backend/sdl/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/base/Log.h"

namespace eng::Screenshot {

std::string pathFor(const std::string& directory, std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::filesystem::path base = std::filesystem::path(directory) / (std::string("totembound-") + stamp);
    // With an error code exists does not throw; on an error it returns false, which ends the loop.
    std::error_code ec;
    std::string path = base.string() + ".png";
    // A second shot within the same second gets "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = base.string() + "-" + std::to_string(n) + ".png";
    return path;
}

bool save(SDL_Renderer* renderer, const std::string& path)
{
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        Log::error("screenshot: no picture to write to " + path + ": " + SDL_GetError());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels,
                                              surface->pitch) == 0;
    // Fetched before any other call can replace SDL's error text.
    const std::string readError = ok ? "" : SDL_GetError();
    if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
        Log::error("screenshot: cannot write " + path + ": " + IMG_GetError());
        ok = false;
    } else if (!ok) {
        Log::error("screenshot: cannot read the frame for " + path + ": " + readError);
    }
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace eng::Screenshot
