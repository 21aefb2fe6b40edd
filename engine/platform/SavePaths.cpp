#include "engine/platform/SavePaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/base/Log.h"

namespace eng::SavePaths {
namespace {
constexpr const char* GAME_DIRECTORY = "totembound";
constexpr const char* STORE_FILE = "save.db";
constexpr const char* KEY_BINDINGS_FILE = "keys.conf";

std::string homeDirectory()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    // Reached when HOME is unset or empty. The record belongs to the C library, so the name is
    // copied into the returned string.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

// Every missing component is made 0700: saves are nobody else's business. Existing
// directories keep their modes.
bool makeDirectory(const std::string& path)
{
    std::filesystem::path current;
    for (const auto& part : std::filesystem::path(path)) {
        if (part.empty())
            continue;
        current /= part;
        // The root always exists, and some file systems refuse even to be asked (EINVAL).
        if (current == current.root_path())
            continue;
        if (::mkdir(current.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::error("save directory " + path + ": cannot create " + current.string() + ": "
                       + std::strerror(errno));
            return false;
        }
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec)) {
        Log::error("save directory " + path + ": exists but is not a directory");
        return false;
    }
    return true;
}
} // namespace

namespace {
/// $`variable`/totembound when the variable is an absolute path, else $HOME/`fallback`/totembound;
/// "" and a log line when there is no home.
std::string xdgGamePath(const char* variable, const char* fallback)
{
    if (const char* xdg = std::getenv(variable); xdg && *xdg == '/')
        return std::string(xdg) + "/" + GAME_DIRECTORY;
    const std::string home = homeDirectory();
    if (home.empty()) {
        Log::error(std::string("game directory: neither ") + variable + " nor a home directory is known");
        return {};
    }
    return home + "/" + fallback + "/" + GAME_DIRECTORY;
}

/// xdgGamePath, created like the data directory.
std::string xdgGameDirectory(const char* variable, const char* fallback)
{
    const std::string directory = xdgGamePath(variable, fallback);
    return !directory.empty() && makeDirectory(directory) ? directory : std::string();
}
} // namespace

std::string defaultDataDirectory() { return xdgGameDirectory("XDG_DATA_HOME", ".local/share"); }

std::string stateDirectory() { return xdgGameDirectory("XDG_STATE_HOME", ".local/state"); }

std::string keyBindingsFile()
{
    // Only read, so nothing is created for it.
    const std::string directory = xdgGamePath("XDG_CONFIG_HOME", ".config");
    return directory.empty() ? std::string() : directory + "/" + KEY_BINDINGS_FILE;
}

std::string dataDirectory(const std::string& chosen)
{
    if (chosen.empty())
        return defaultDataDirectory();
    // Used exactly as given, with no game subdirectory appended.
    return makeDirectory(chosen) ? chosen : std::string();
}

std::string storeFile(const std::string& dataDirectory)
{
    return (std::filesystem::path(dataDirectory) / STORE_FILE).string();
}

} // namespace eng::SavePaths
