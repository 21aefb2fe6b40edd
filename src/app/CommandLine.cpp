/*
 * Turns the words of the command line into a CommandLineOptions, or into one message saying why
 * they are refused. A single table of options drives both the parser and the help text: each row
 * holds a name, its help lines and a function that reads its values through an ArgumentReader. The
 * parser walks the words, finds the row for each option and lets it store its result, then checks
 * which options may go together. The reader's index is shared between that loop and the row
 * functions, so a function must leave it on the last word it used.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "core/CheckedNumber.h"
#include "dev/script/InputScript.h"

namespace {

// The lower bound of --scale is 1, which keeps 0 free to mean that no scale was given.
constexpr long long MAX_WINDOW_SCALE = 16;
// The generator keeps 32 bits of a seed, so larger or negative seeds would repeat smaller ones.
constexpr long long MAX_SEED = UINT32_MAX;
// Durations start at one frame: a shorter run or stress test has nothing in it.
constexpr double ONE_FRAME_SECONDS = 1.0 / 60.0;
// Where the descriptions start in --help.
constexpr size_t HELP_COLUMN = 30;

/// The arguments being parsed, at the option being read: what an option needs to read its value.
struct ArgumentReader {
    // Held by reference, like `error`, so both must outlive the reader.
    const std::vector<std::string>& args;
    std::string& error;
    // The last word used so far. The loop in parseCommandLine steps past it, so reading a value
    // moves it by exactly one.
    size_t i = 0;
    size_t optionAt = 0; ///< where the option being read is; `i` moves on to its values

    // Looked up by `optionAt` rather than `i`, so a message still names the option after `i` has
    // moved on to its value.
    [[nodiscard]] const std::string& option() const { return args[optionAt]; }

    /// The next argument, for options that take a value.
    bool value(std::string& out)
    {
        // Without this check an option at the very end would read past `args`: for the single word
        // "--scale", i + 1 is 1 and so is the size.
        if (i + 1 >= args.size()) {
            error = "option " + option() + " needs a value";
            return false;
        }
        // The word is taken as it stands, even when it begins with dashes, so a value is not
        // looked up as an option.
        out = args[++i];
        return true;
    }
    // Reads a whole number within both bounds, or fills `error` and leaves `out` untouched. The
    // range is checked as long long before the cast, so the bounds passed in must themselves fit
    // Integer.
    template <typename Integer> bool integer(Integer& out, long long minimum, long long maximum)
    {
        std::string text;
        if (!value(text))
            return false;
        const auto parsed = parseIntInRange(text, minimum, maximum);
        if (!parsed) {
            error = "option " + option() + " needs a whole number from " + std::to_string(minimum) + " to " +
                    std::to_string(maximum) + ", not " + quoteForMessage(text);
            return false;
        }
        out = static_cast<Integer>(*parsed);
        return true;
    }
    // Reads a duration in seconds, which may have a fraction. Only the lower bound differs between
    // options; the upper one is the limit scripts have too.
    bool seconds(double& out, double minimum)
    {
        std::string text;
        if (!value(text))
            return false;
        const auto parsed = parseFloatInRange(text, minimum, MAX_SCRIPT_SECONDS);
        if (!parsed) {
            error = "option " + option() + " needs seconds from " + formatNumber(minimum) + " to " +
                    formatNumber(MAX_SCRIPT_SECONDS) + ", not " + quoteForMessage(text);
            return false;
        }
        out = *parsed;
        return true;
    }
    /// A value that must be one of `choices`.
    bool choice(std::string& out, const std::vector<std::string>& choices)
    {
        // `out` is overwritten before it is checked, so a refused word stays in it. That does no
        // harm as long as the caller drops the options on false, as parseCommandLine does.
        if (!value(out))
            return false;
        for (const std::string& choice : choices)
            if (out == choice)
                return true;
        std::string allowed;
        // Joins the choices as a sentence would: three give "exact, integer or letterbox", two
        // give "en or ko". The last one gets " or ", the first nothing, those between a comma.
        for (size_t k = 0; k < choices.size(); ++k)
            allowed += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ") + choices[k];
        error = option() + " must be " + allowed + ", not " + quoteForMessage(out);
        return false;
    }
};

/// One option: its name, how it is read, and its line in --help.
struct Option {
    // Compared whole with the word typed, so a second spelling such as -h needs a row of its own.
    const char* name;
    /// How --help shows it; empty for an option shown in the line above (--fullscreen beside
    /// --windowed) or not at all (-h).
    const char* usage;
    /// What --help says, its lines apart by '\n'.
    std::string description;
    // Stores what it reads in the options and returns true, or returns false with `error` already
    // filled, since the parser adds no message of its own.
    std::function<bool(ArgumentReader&, CommandLineOptions&)> read;
    /// Set on the first option of a --help section: the heading above it, "" for a blank line only.
    const char* section = nullptr;
};

// Returns true so that a row without a value can set its flag and report success in one
// expression. Giving the flag twice changes nothing.
bool setFlag(bool& flag)
{
    flag = true;
    return true;
}

// --windowed and --fullscreen write the same field, so when both are given the later one wins.
bool setWindowMode(CommandLineOptions& options, CommandLineOptions::WindowMode mode)
{
    options.windowMode = mode;
    return true;
}

/// Every option, in the order --help lists them.
const std::vector<Option>& options()
{
    using Reader = ArgumentReader;
    using Options = CommandLineOptions;
    // Built once, on the first call, and unchanged afterwards, so pointers to its rows stay valid
    // for the whole run. Rows that leave out the last member get a null `section`.
    static const std::vector<Option> table = {
        {"--windowed", "--windowed | --fullscreen",
         "start in a window (default) or full screen (F11 or Alt+Enter toggle)",
         [](Reader&, Options& o) { return setWindowMode(o, Options::WindowMode::Windowed); }, "Play:"},
        {"--fullscreen", "", "",
         [](Reader&, Options& o) { return setWindowMode(o, Options::WindowMode::Fullscreen); }},
        {"--scale", "--scale N", "initial window size: N × 640 × 360",
         [](Reader& r, Options& o) { return r.integer(o.scale, 1, MAX_WINDOW_SCALE); }},
        {"--scale-mode", "--scale-mode MODE",
         "letterbox (aspect kept, default) | integer (sharp, whole multiples)\n"
         "| exact (stretched to the window); F10 cycles them",
         [](Reader& r, Options& o) { return r.choice(o.scaleMode, {"exact", "integer", "letterbox"}); }},
        {"--lang", "--lang en|ko",
         "language of this run, over the one chosen in Settings, and never\n"
         "stored (default: the Settings one, else the system's); a language\n"
         "picked in Settings during the run is shown and stored",
         [](Reader& r, Options& o) { return r.choice(o.language, {"en", "ko"}); }},
        {"--data-dir", "--data-dir DIR", "where saves and settings live (default: ~/.local/share/totembound)",
         [](Reader& r, Options& o) { return r.value(o.dataDir); }},
        {"--assets", "--assets DIR", "game data directory (default: beside the executable)",
         [](Reader& r, Options& o) { return r.value(o.assetsDir); }},
        {"--seed", "--seed N", "seed of the game's random generator (default: the time)",
         [](Reader& r, Options& o) {
             // The field is an optional, which the reader cannot fill directly, hence the plain
             // long between. A refused seed leaves 0 here, but the false result makes the parser
             // discard the options.
             long seed = 0;
             const bool ok = r.integer(seed, 0, MAX_SEED);
             o.seed = seed;
             return ok;
         }},
        {"--headless", "--headless", "run without a window or sound device",
         [](Reader&, Options& o) { return setFlag(o.headless); }, "Headless runs, tests and replays:"},
        {"--seconds", "--seconds N",
         "stop after N seconds of game time, at most " + formatNumber(MAX_SCRIPT_SECONDS) +
             " (a week;\nheadless, default 2 without a script)",
         [](Reader& r, Options& o) { return r.seconds(o.seconds, ONE_FRAME_SECONDS); }},
        {"--script", "--script FILE",
         "play the timed inputs of FILE, then quit; in a window too (its\n"
         "own input still counts); saves stay in memory without --data-dir",
         [](Reader& r, Options& o) { return r.value(o.scriptFile); }},
        {"--record", "--record FILE", "write this session's inputs to FILE as a script",
         [](Reader& r, Options& o) { return r.value(o.recordFile); }},
        {"--dump-state", "--dump-state FILE", "write the game state as JSON when the run ends (in a window too)",
         [](Reader& r, Options& o) { return r.value(o.dumpStateFile); }},
        {"--screenshot", "--screenshot FILE --at S",
         "write the frame at S seconds of game time to FILE (PNG; headless\nonly, a window has F12)",
         [](Reader& r, Options& o) { return r.value(o.screenshotFile); }},
        {"--at", "", "", [](Reader& r, Options& o) { return r.seconds(o.screenshotAt, 0.0); }},
        {"--dev", "--dev", "allow developer commands in scripts", [](Reader&, Options& o) { return setFlag(o.dev); }},
        {"--stress", "--stress SECONDS", "run the stress scenario (benchmark) and print its frame timings",
         [](Reader& r, Options& o) { return r.seconds(o.stressSeconds, ONE_FRAME_SECONDS); }},
        {"--draw", "--draw", "with --headless --stress: also draw each frame off-screen and time it",
         [](Reader&, Options& o) { return setFlag(o.draw); }},
        {"--bot", "--bot [playthrough]",
         "let the bot play (with --seconds N; a playthrough plays until\n"
         "every totem is collected, by default at most 48 hours of game time)",
         [](Reader& r, Options& o) {
             // The mode is optional: only the word that names one is taken.
             if (r.i + 1 < r.args.size() && r.args[r.i + 1] == "playthrough")
                 o.botMode = r.args[++r.i];
             // Any other word is left for the parser's loop: in "--bot --seconds 5" the mode stays
             // empty and --seconds is read as the next option, while "--bot foo" is refused as the
             // unknown option foo.
             return setFlag(o.bot);
         }},
        {"--dump-catalog", "--dump-catalog NAME",
         "print a catalog (skins, monsters, groups, items, effects, worlds) as JSON lines",
         [](Reader& r, Options& o) { return r.value(o.dumpCatalog); }, "Data:"},
        {"--dump-tmx", "--dump-tmx FILE", "print what the map loader reads from a TMX file as JSON",
         [](Reader& r, Options& o) { return r.value(o.dumpTmx); }},
        {"--verbose", "--verbose",
         "log debug lines (windowed runs also log to\n"
         "~/.local/state/totembound/totembound.log, the last 5 runs kept)",
         [](Reader&, Options& o) { return setFlag(o.verbose); }, ""},
        {"--log-frame-gaps", "--log-frame-gaps",
         "in a window, log each gap between shown frames over 25 ms (one\n"
         "and a half frames) with what the game was doing",
         [](Reader&, Options& o) { return setFlag(o.logFrameGaps); }},
        {"--help", "--help", "this text", [](Reader&, Options& o) { return setFlag(o.help); }},
        {"-h", "", "", [](Reader&, Options& o) { return setFlag(o.help); }},
        {"--version", "--version", "the version", [](Reader&, Options& o) { return setFlag(o.version); }},
    };
    return table;
}

// Finds the row whose name equals the whole word, or returns null. Abbreviations and the form
// "--scale=2" do not match.
const Option* findOption(const std::string& name)
{
    for (const Option& option : options())
        if (name == option.name)
            return &option;
    return nullptr;
}

} // namespace

// Reading starts at index 0 and each word there must be an option, so `args` must not contain the
// program's name. An empty list gives the defaults.
std::optional<CommandLineOptions> parseCommandLine(const std::vector<std::string>& args, std::string& error)
{
    CommandLineOptions options;
    // For "--scale 2 --dev" the first pass starts at 0, the reader moves `i` to 1 for the value,
    // and the increment lands on 2, where --dev is.
    for (ArgumentReader reader{args, error}; reader.i < args.size(); ++reader.i) {
        reader.optionAt = reader.i;
        const Option* option = findOption(reader.option());
        if (!option) {
            error = "unknown option " + quoteForMessage(reader.option()) + " (see --help)";
            return std::nullopt;
        }
        if (!option->read(reader, options))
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
    // The checks on pairs come after the loop, so the order in which the options were typed does
    // not matter.
    if (options.headless && options.logFrameGaps) {
        error = "--log-frame-gaps needs a window and cannot be used with --headless";
        return std::nullopt;
    }
    // A given --stress is at least one frame long, so 0 can only mean that it was absent.
    if (options.draw && options.stressSeconds <= 0) {
        error = "--draw belongs to --stress SECONDS";
        return std::nullopt;
    }
    return options;
}

// Each test compares a field with its default, so a new kind of unattended run needs a test here
// too. --seconds alone does not keep the help from opening.
bool opensHelpOnNewGame(const CommandLineOptions& options)
{
    return !options.headless && options.scriptFile.empty() && options.recordFile.empty() && !options.bot &&
           options.stressSeconds <= 0;
}

std::string commandLineHelp()
{
    std::string text = "Usage: totembound [options]\n";
    for (const Option& option : options()) {
        // Comes before the check for an empty usage, so a heading is printed even if its first row
        // is hidden. A null section adds nothing, "" a blank line, and "Play:" a blank line and
        // the heading.
        if (option.section)
            text += std::string("\n") + option.section + (*option.section ? "\n" : "");
        if (!*option.usage)
            continue;
        std::string line = std::string("  ") + option.usage;
        // Pads with spaces up to the description column. A usage too long for it still gets one
        // space, so the two never run together.
        line.resize(std::max(line.size() + 1, HELP_COLUMN), ' ');
        // Each line break in a description is followed by 30 spaces, which puts the continued text
        // under the first line.
        for (const char c : option.description)
            line += c == '\n' ? "\n" + std::string(HELP_COLUMN, ' ') : std::string(1, c);
        text += line + "\n";
    }
    return text;
}
