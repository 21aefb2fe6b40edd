#include "app/CommandLine.h"

#include <cstdint>
#include <type_traits>

#include "app/CheckedNumber.h"
#include "dev/script/InputScript.h"

namespace {

constexpr long long MAX_WINDOW_SCALE = 16;
// The generator keeps 32 bits of a seed, so larger or negative seeds would repeat smaller ones.
constexpr long long MAX_SEED = UINT32_MAX;
// Durations start at one frame: a shorter run or stress test has nothing in it.
constexpr double ONE_FRAME_SECONDS = 1.0 / 60.0;

} // namespace

std::optional<CommandLineOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    CommandLineOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Options that take a value read it from the next argument.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto integer = [&](auto& out, long long minimum, long long maximum) {
            std::string text;
            if (!value(text))
                return false;
            const auto parsed = parseIntInRange(text, minimum, maximum);
            if (!parsed) {
                error = "option " + arg + " needs a whole number from " + std::to_string(minimum) + " to " +
                        std::to_string(maximum) + ", not " + quoteForMessage(text);
                return false;
            }
            out = static_cast<std::remove_reference_t<decltype(out)>>(*parsed);
            return true;
        };
        auto seconds = [&](double& out, double minimum) {
            std::string text;
            if (!value(text))
                return false;
            const auto parsed = parseFloatInRange(text, minimum, MAX_SCRIPT_SECONDS);
            if (!parsed) {
                error = "option " + arg + " needs seconds from " + formatNumber(minimum) + " to " +
                        formatNumber(MAX_SCRIPT_SECONDS) + ", not " + quoteForMessage(text);
                return false;
            }
            out = *parsed;
            return true;
        };

        bool ok = true;
        if (arg == "--windowed")
            options.windowMode = CommandLineOptions::WindowMode::Windowed;
        else if (arg == "--fullscreen")
            options.windowMode = CommandLineOptions::WindowMode::Fullscreen;
        else if (arg == "--scale")
            ok = integer(options.scale, 1, MAX_WINDOW_SCALE);
        else if (arg == "--scale-mode") {
            ok = value(options.scaleMode);
            if (ok && options.scaleMode != "exact" && options.scaleMode != "integer" &&
                options.scaleMode != "letterbox") {
                error = "--scale-mode must be exact, integer or letterbox, not " +
                        quoteForMessage(options.scaleMode);
                ok = false;
            }
        } else if (arg == "--lang") {
            ok = value(options.language);
            if (ok && options.language != "en" && options.language != "ko") {
                error = "--lang must be en or ko, not " + quoteForMessage(options.language);
                ok = false;
            }
        } else if (arg == "--data-dir")
            ok = value(options.dataDir);
        else if (arg == "--assets")
            ok = value(options.assetsDir);
        else if (arg == "--seed") {
            long seed = 0;
            ok = integer(seed, 0, MAX_SEED);
            options.seed = seed;
        } else if (arg == "--headless")
            options.headless = true;
        else if (arg == "--script")
            ok = value(options.scriptFile);
        else if (arg == "--record")
            ok = value(options.recordFile);
        else if (arg == "--dump-state")
            ok = value(options.dumpStateFile);
        else if (arg == "--screenshot")
            ok = value(options.screenshotFile);
        else if (arg == "--at")
            ok = seconds(options.screenshotAt, 0.0);
        else if (arg == "--dump-catalog")
            ok = value(options.dumpCatalog);
        else if (arg == "--dump-tmx")
            ok = value(options.dumpTmx);
        else if (arg == "--stress")
            ok = seconds(options.stressSeconds, ONE_FRAME_SECONDS);
        else if (arg == "--draw")
            options.draw = true;
        else if (arg == "--bot") {
            options.bot = true;
            if (i + 1 < args.size() && args[i + 1] == "playthrough")
                options.botMode = args[++i];
        } else if (arg == "--seconds")
            ok = seconds(options.seconds, ONE_FRAME_SECONDS);
        else if (arg == "--dev")
            options.dev = true;
        else if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--log-frame-gaps")
            options.logFrameGaps = true;
        else if (arg == "--help" || arg == "-h")
            options.help = true;
        else if (arg == "--version")
            options.version = true;
        else {
            error = "unknown option " + quoteForMessage(arg) + " (see --help)";
            ok = false;
        }
        if (!ok)
            return std::nullopt;
    }
    // Inputs are recorded from the window's events; a headless run has none to record.
    if (options.headless && !options.recordFile.empty()) {
        error = "--record needs a window and cannot be used with --headless";
        return std::nullopt;
    }
    // The frame is drawn off-screen by the software renderer, which only a headless run uses.
    if (!options.headless && !options.screenshotFile.empty()) {
        error = "--screenshot needs --headless (F12 takes screenshots in a window)";
        return std::nullopt;
    }
    if (options.headless && options.logFrameGaps) {
        error = "--log-frame-gaps needs a window and cannot be used with --headless";
        return std::nullopt;
    }
    if (options.draw && options.stressSeconds <= 0) {
        error = "--draw belongs to --stress SECONDS";
        return std::nullopt;
    }
    return options;
}

bool opensHelpOnNewGame(const CommandLineOptions& options)
{
    return !options.headless && options.scriptFile.empty() && options.recordFile.empty() && !options.bot &&
           options.stressSeconds <= 0;
}

std::string commandLineHelp()
{
    return std::string(R"(Usage: totembound [options]

Play:
  --windowed | --fullscreen   start in a window (default) or full screen (F11 or Alt+Enter toggle)
  --scale N                   initial window size: N × 640 × 360
  --scale-mode MODE           letterbox (aspect kept, default) | integer (sharp, whole multiples)
                              | exact (stretched to the window); F10 cycles them
  --lang en|ko                language of this run, over the one chosen in Settings, and never
                              stored (default: the Settings one, else the system's); a language
                              picked in Settings during the run is shown and stored
  --data-dir DIR              where saves and settings live (default: ~/.local/share/totembound)
  --assets DIR                game data directory (default: beside the executable)
  --seed N                    seed of the game's random generator (default: the time)

Headless runs, tests and replays:
  --headless                  run without a window or sound device
  --seconds N                 stop after N seconds of game time, at most )" +
                       formatNumber(MAX_SCRIPT_SECONDS) + R"( (a week;
                              headless, default 2 without a script)
  --script FILE               play the timed inputs of FILE, then quit; in a window too (its
                              own input still counts); saves stay in memory without --data-dir
  --record FILE               write this session's inputs to FILE as a script
  --dump-state FILE           write the game state as JSON when the run ends (in a window too)
  --screenshot FILE --at S    write the frame at S seconds of game time to FILE (PNG; headless
                              only, a window has F12)
  --dev                       allow developer commands in scripts
  --stress SECONDS            run the stress scenario (benchmark) and print its frame timings
  --draw                      with --headless --stress: also draw each frame off-screen and time it
  --bot [playthrough]         let the bot play (with --seconds N; a playthrough plays until
                              every totem is collected, by default at most 48 hours of game time)

Data:
  --dump-catalog NAME         print a catalog (skins, monsters, groups, items, effects, worlds) as JSON lines
  --dump-tmx FILE             print what the map loader reads from a TMX file as JSON

  --verbose                   log debug lines (windowed runs also log to
                              ~/.local/state/totembound/totembound.log, the last 5 runs kept)
  --log-frame-gaps            in a window, log each gap between shown frames over 25 ms (one
                              and a half frames) with what the game was doing
  --help                      this text
  --version                   the version
)");
}
