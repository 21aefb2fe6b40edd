#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

/// Whether an OpenGL renderer string (GL_RENDERER) names a software implementation, such as
/// Mesa's llvmpipe or softpipe: drawing through it costs more than SDL's own software renderer.
[[nodiscard]] bool isSoftwareGlRenderer(const std::string& glRenderer);

/// The renderer for `window`: the hardware one with vsync when a real GPU is behind it, SDL's
/// software renderer when there is none or the only OpenGL is itself software. Logs which and
/// why; `software` tells which it is. Null (logged) when no renderer can be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, bool& software);

} // namespace eng
