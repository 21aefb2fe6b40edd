#include "engine/backend/sdl/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#if defined(__linux__)
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

#include "engine/base/Log.h"

namespace eng {

namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01; // GL_RENDERER, without including GL headers

/// The GL_RENDERER string of an OpenGL renderer's context; "" for other renderers.
std::string glRendererOf(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    // Comparing six characters also accepts SDL's "opengles" and "opengles2" renderers.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0)
        return "";
    // The renderer made its context current; glGetString is fetched so the game links no GL.
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

constexpr const char* PROBE_VARIABLE = "TOTEMBOUND_RENDERER_PROBE";
constexpr const char* NO_RENDERER = "none";
constexpr int PROBE_TIMEOUT_MS = 5000;
/// Only an executable that answers the probe first thing may be started as one (a test binary
/// would run its tests instead).
bool answersProbes = false;

/// The probe's answer: NO_RENDERER, or the GL_RENDERER of the hardware renderer SDL made ("" when
/// it is not OpenGL); nothing when the probe could not be run, and the game asks in-process.
std::optional<std::string> probeRenderer()
{
#if defined(__linux__)
    int pipeEnds[2];
    if (!answersProbes || pipe(pipeEnds) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> environment;
    std::string marker = std::string(PROBE_VARIABLE) + "=1";
    for (char** variable = environ; *variable; ++variable)
        environment.push_back(*variable);
    environment.push_back(marker.data());
    environment.push_back(nullptr);
    char name[] = "totembound-renderer-probe";
    char* arguments[] = {name, nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string answer;
    bool complete = false;
    if (spawned == 0) {
        pollfd readable{pipeEnds[0], POLLIN, 0};
        char buffer[256];
        while (poll(&readable, 1, PROBE_TIMEOUT_MS) > 0) {
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got <= 0) {
                complete = true;
                break;
            }
            answer.append(buffer, size_t(got));
        }
        if (!complete)
            kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(pipeEnds[0]);
    // The answer is one line; anything else means the probe died on the way.
    if (!complete || answer.empty() || answer.back() != '\n')
        return std::nullopt;
    answer.pop_back();
    return answer;
#else
    return std::nullopt;
#endif
}

SDL_Renderer* refuse(SDL_Renderer* renderer, const std::string& why)
{
    if (renderer)
        SDL_DestroyRenderer(renderer);
    Log::info("window: drawn in software, " + why);
    return nullptr;
}

} // namespace

bool isSoftwareGlRenderer(const std::string& glRenderer)
{
    // Drivers vary in case and add details around the name, so the search is for a lower-case
    // substring: "Software Rasterizer" matches too.
    std::string lower = glRenderer;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swr", "lavapipe"})
        if (lower.find(software) != std::string::npos)
            return true;
    return false;
}

int answerRendererProbeIfAsked()
{
    if (!std::getenv(PROBE_VARIABLE)) {
        answersProbes = true;
        return -1;
    }
    std::string answer = NO_RENDERER;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)) {
            if (SDL_Renderer* renderer =
                    SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
                SDL_RendererInfo info{};
                const bool software =
                    SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
                answer = software ? NO_RENDERER : glRendererOf(renderer);
            }
        }
    }
    std::printf("%s\n", answer.c_str());
    std::fflush(stdout);
    // Straight out: the driver's teardown and the leak check at exit are the game's business, not
    // this copy's.
    std::_Exit(0);
}

SDL_Renderer* createHardwareRenderer(SDL_Window* window)
{
    if (const std::optional<std::string> probed = probeRenderer()) {
        if (*probed == NO_RENDERER)
            return refuse(nullptr, "as there is no hardware renderer");
        if (isSoftwareGlRenderer(*probed))
            return refuse(nullptr, "as the only OpenGL is software ('" + *probed +
                                       "'), which costs more than drawing in software directly");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        return refuse(nullptr, std::string("as there is no hardware renderer (") + SDL_GetError() + ")");
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0)
        info.name = "unknown";
    if (info.flags & SDL_RENDERER_SOFTWARE)
        return refuse(renderer, "as the renderer asked for is SDL's software one");
    const std::string glRenderer = glRendererOf(renderer);
    if (isSoftwareGlRenderer(glRenderer))
        return refuse(renderer, "as the only OpenGL is software ('" + glRenderer +
                                    "'), which costs more than drawing in software directly");
    Log::info(std::string("window: renderer '") + info.name + "' (hardware)" +
              ((info.flags & SDL_RENDERER_PRESENTVSYNC) ? ", vsync" : "") +
              (glRenderer.empty() ? "" : ", OpenGL by '" + glRenderer + "'"));
    return renderer;
}

} // namespace eng
