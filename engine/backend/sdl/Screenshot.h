#pragma once
#include <ctime>
#include <string>

struct SDL_Renderer;

namespace eng {

/// Screenshots of the window (F12).
namespace Screenshot {
/// `directory`/totembound-YYYYMMDD-HHMMSS.png for the local time `when`, with -2, -3 … added
/// when a shot of that second already exists.
[[nodiscard]] std::string pathFor(const std::string& directory, std::time_t when);
/// Reads the frame drawn so far (before it is presented) and writes it as an opaque PNG; false
/// and a log line naming the path when it cannot.
[[nodiscard]] bool save(SDL_Renderer* renderer, const std::string& path);
} // namespace Screenshot

} // namespace eng
