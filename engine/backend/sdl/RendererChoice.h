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
/// which and why. Whether there is one is first asked of a short-lived copy of the process, so
/// that a software OpenGL driver (LLVM with it) is never loaded into the game itself; in a process
/// that did not call answerRendererProbeIfAsked, it is asked in-process.
SDL_Renderer* createHardwareRenderer(SDL_Window* window);

/// In the copy of the process that createHardwareRenderer starts, answers its question and
/// returns the exit code; -1 in any other process, which goes on as usual and may then start such
/// copies. Called first in main.
int answerRendererProbeIfAsked();

} // namespace eng
