#pragma once
#include <optional>
#include <string>
#include <vector>

/// What the player or a tool asked for on the command line.
struct CommandLineOptions {
    enum class WindowMode { Default, Windowed, Fullscreen };
    WindowMode windowMode = WindowMode::Default;
    int scale = 0;                     ///< initial window size as a multiple of 640 × 360; 0: pick
    std::string scaleMode = "letterbox"; ///< exact | integer | letterbox
    std::string language;              ///< en | ko; empty: the device's
    std::string dataDir;
    std::string assetsDir;
    std::optional<long> seed;
    bool headless = false;
    std::string scriptFile;
    std::string recordFile;
    std::string dumpStateFile;
    std::string screenshotFile;
    double screenshotAt = 0.0;
    std::string dumpCatalog;
    std::string dumpTmx;
    double stressSeconds = 0.0;
    bool draw = false;                 ///< --stress also draws, off-screen, and times it
    bool bot = false;
    std::string botMode;
    double seconds = 0.0;
    bool dev = false;
    bool verbose = false;
    bool logFrameGaps = false;         ///< a window logs each frame shown late, with what was going on
    bool help = false;
    bool version = false;
};

/// Parses argv; on a bad option, or options that cannot go together, returns nothing and fills
/// `error` with a message naming them.
std::optional<CommandLineOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error);

/// Whether a new game opens the help by itself: only in a window the player plays himself, so
/// scripts, recordings (replayed headless), bots and the stress run go on as they always have.
[[nodiscard]] bool opensHelpOnNewGame(const CommandLineOptions& options);

/// The text of --help.
std::string commandLineHelp();
