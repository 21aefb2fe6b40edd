#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

/// Whether an OpenGL renderer string (GL_RENDERER) names a software implementation, such as
/// Mesa's llvmpipe or softpipe: drawing through it costs more than SDL's own software renderer.
[[nodiscard]] bool isSoftwareGlRenderer(const std::string& glRenderer);

/// The hardware renderer with vsync for `window` when a real GPU is behind it; null when there is
/// none or the only OpenGL is itself software, and the window is to be drawn in software. Logs
/// which and why.
SDL_Renderer* createHardwareRenderer(SDL_Window* window);

} // namespace eng
