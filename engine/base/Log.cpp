#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace eng::Log {
namespace {
std::mutex g_mutex;
LogLevel g_minimum = LogLevel::Info;
Sink g_sink;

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
} // namespace

void write(LogLevel level, const std::string& message)
{
    std::lock_guard lock(g_mutex);
    if (g_sink)
        g_sink(level, message);
    if (level >= g_minimum)
        std::fprintf(stderr, "[%s] %s\n", levelName(level), message.c_str());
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

} // namespace eng::Log
