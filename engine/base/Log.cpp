/*
 * Sends a message to up to three places under one mutex: the sink first, then, if the level is
 * high enough, stderr and the open file. openRotatedFile shifts the older files up by one number,
 * opens a new one and swaps it in; closeFile drops it.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace eng::Log {
namespace {
// Guards the three variables below. It is not recursive, so a sink, which runs with it held, must
// not call back into Log.
std::mutex g_mutex;
LogLevel g_minimum = LogLevel::Info;
Sink g_sink;
std::FILE* g_file = nullptr;

const char* levelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

/// "HH:MM:SS.mmm" in local time, so a line can be matched with what the player saw.
std::string timeOfDay()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  int(millis));
    return text;
}
} // namespace

void write(LogLevel level, const std::string& message)
{
    std::lock_guard lock(g_mutex);
    if (g_sink)
        g_sink(level, message);
    if (level < g_minimum)
        return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
    if (g_file) {
        std::fprintf(g_file, "%s [%s] %s\n", timeOfDay().c_str(), levelName(level), message.c_str());
        // A crash must not lose the lines that explain it.
        std::fflush(g_file);
    }
}

void setMinimumLevel(LogLevel level)
{
    std::lock_guard lock(g_mutex);
    g_minimum = level;
}

void setSink(Sink sink)
{
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

std::string openRotatedFile(const std::string& directory, const std::string& name, int keep)
{
    namespace fs = std::filesystem;
    const fs::path base = fs::path(directory) / name;
    const auto numbered = [&](int n) { return n == 0 ? base : fs::path(base.string() + "." + std::to_string(n)); };
    std::error_code ec;
    fs::create_directories(directory, ec);
    // Oldest first, so each rename has a free place to go.
    fs::remove(numbered(std::max(keep - 1, 0)), ec);
    // With keep = 3, name.2 has been removed, name.1 becomes name.2 and name becomes name.1. With
    // keep = 1 the loop does nothing, as name itself was removed above.
    for (int n = keep - 2; n >= 0; --n)
        if (fs::exists(numbered(n), ec))
            fs::rename(numbered(n), numbered(n + 1), ec);
    std::FILE* file = std::fopen(base.c_str(), "w");
    // Taken at once, since later calls may change errno.
    const std::string reason = file ? "" : std::strerror(errno);
    {
        // The lock ends with this block, because error() below takes the same mutex.
        std::lock_guard lock(g_mutex);
        if (g_file)
            std::fclose(g_file);
        // Null on failure: the earlier file is closed all the same, and write() skips the file.
        g_file = file;
    }
    if (!file) {
        error("log: cannot write " + base.string() + ": " + reason);
        return {};
    }
    return base.string();
}

void closeFile()
{
    std::lock_guard lock(g_mutex);
    if (g_file)
        std::fclose(g_file);
    // Null keeps write() off the closed stream and makes a second call do nothing.
    g_file = nullptr;
}

} // namespace eng::Log
