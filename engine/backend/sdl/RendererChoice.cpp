#include "engine/backend/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01; // GL_RENDERER, without including GL headers

/// The GL_RENDERER string of an OpenGL renderer's context; "" for other renderers.
std::string glRendererOf(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return "";
    // The renderer made its context current; glGetString is fetched so the game links no GL.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* createSoftware(SDL_Window* window, const std::string& why)
{
    // Else SDL shows the window's surface through a GL texture of its own: a second copy of the
    // frame and a software GL driver's tens of megabytes.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        Log::error(std::string("window: cannot create any renderer: ") + SDL_GetError());
    else
        Log::info("window: renderer 'software' (software), " + why);
    return renderer;
}

} // namespace

bool isSoftwareGlRenderer(const std::string& glRenderer)
{
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swr", "lavapipe"})
        if (lower.find(software) != std::string::npos)
            return true;
    return false;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, bool& software)
{
    software = true;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        return createSoftware(window, std::string("as there is no hardware renderer (") + SDL_GetError() + ")");
    const std::string glRenderer = glRendererOf(renderer);
    if (isSoftwareGlRenderer(glRenderer)) {
        SDL_DestroyRenderer(renderer);
        return createSoftware(window, "as the only OpenGL is software ('" + glRenderer +
                                          "'), which costs more than drawing in software directly");
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        Log::info(std::string("window: renderer '") + info.name + "'" + (software ? " (software)" : " (hardware)") +
                  ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "") +
                  (glRenderer.empty() ? "" : ", OpenGL by '" + glRenderer + "'"));
    } else {
        software = false;
    }
    return renderer;
}

} // namespace eng
