/*
 * Turns an input script, one timed event a line, into a list of ScriptEvent for playback by frame,
 * and turns single events back into such lines. parseInputScript splits each line into words,
 * converts its time to a frame at 60 a second and fills in a key, touch, quit or developer event.
 * Developer commands are checked against a table of argument kinds, so a malformed one stops the
 * parse instead of turning up during the run. The first bad line ends parsing with its number in
 * the error, and no partial list is returned. Parser and formatter share the key table and the
 * frame rate, which keeps the two directions in step.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

constexpr double FRAMES_PER_SECOND = 60.0;

// The one table for both directions: the parser looks up by name, scriptKeyName by code. A key
// added here must also go into the list spelled out in the parser's "unknown key" message.
const std::map<std::string, eng::KeyCode>& keyNames()
{
    static const std::map<std::string, eng::KeyCode> names = {
        {"left", eng::KeyCode::Left}, {"right", eng::KeyCode::Right}, {"up", eng::KeyCode::Up},
        {"down", eng::KeyCode::Down}, {"a", eng::KeyCode::A},         {"z", eng::KeyCode::Z},
        {"x", eng::KeyCode::X},       {"s", eng::KeyCode::S},         {"back", eng::KeyCode::Back},
    };
    return names;
}

/// Argument kinds of the developer commands: i integer, f number, w a word, and the optional
/// tail of spawn ("boss" or "middle RATIO").
struct DevCommandShape {
    std::string arguments;
    std::string usage;
};

// Each letter of `arguments` stands for one required word, so its length is also the least number
// of words after the command. A new command needs an entry here to be accepted by the parser at
// all.
const std::map<std::string, DevCommandShape>& devCommands()
{
    static const std::map<std::string, DevCommandShape> commands = {
        {"teleport", {"iff", "teleport WORLD X Y"}},
        {"face", {"w", "face west|east|south|north"}},
        {"spawn", {"iff", "spawn MOBID X Y [boss|middle RATIO]"}},
        {"give", {"ii", "give ITEMID VAR"}},
        {"gold", {"i", "gold N"}},
        {"classlv", {"i", "classlv N"}},
        {"totem", {"ii", "totem MOBID LV"}},
        {"equiptotem", {"ii", "equiptotem SLOT MOBID"}},
        {"kill", {"i", "kill TAG"}},
        {"hp", {"ii", "hp TAG N"}},
        {"save", {"", "save"}},
        {"dump", {"w", "dump FILE"}},
    };
    return commands;
}

// The whole word must be used up: "12" passes, "12x" stops at the x and fails, and so do "+12", an
// empty word and a value too large for a long.
bool isInteger(const std::string& word)
{
    long value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc() && ptr == word.data() + word.size();
}

// The isfinite test is needed because from_chars also reads "inf" and "nan". `out` may have been
// written even when the answer is false, as with "3x", so use it only after true.
bool parseNumber(const std::string& word, double& out)
{
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc() && ptr == word.data() + word.size() && std::isfinite(out);
}

std::vector<std::string> splitWords(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

/// Empty when the developer command is well formed, else the reason.
std::string checkDevCommand(const std::vector<std::string>& words)
{
    const auto found = devCommands().find(words[0]);
    if (found == devCommands().end())
        return "unknown command '" + words[0] + "'";
    const DevCommandShape& shape = found->second;
    const size_t given = words.size() - 1;
    // Whatever follows the required words. For "spawn 7 3 4 middle 1.5" five words are given and
    // three are required, so the tail is "middle 1.5". The min keeps the start within the list
    // when too few are given: "give 5" yields an empty tail and fails on the count below.
    std::vector<std::string> tail(words.begin() + 1 + std::min(given, shape.arguments.size()), words.end());
    const bool spawnTail = words[0] == "spawn" &&
                           ((tail.size() == 1 && tail[0] == "boss") ||
                            (tail.size() == 2 && tail[0] == "middle"));
    if (given < shape.arguments.size() || (!tail.empty() && !spawnTail))
        return "expected " + shape.usage;
    // The count test above guarantees that words[i + 1] exists. Words of kind 'w' pass unchecked
    // here; the directions of "face" are tested further down.
    for (size_t i = 0; i < shape.arguments.size(); ++i) {
        const std::string& word = words[i + 1];
        double number = 0;
        if ((shape.arguments[i] == 'i' && !isInteger(word)) ||
            (shape.arguments[i] == 'f' && !parseNumber(word, number)))
            return "'" + word + "' is not a number; expected " + shape.usage;
    }
    if (spawnTail && tail[0] == "middle") {
        double ratio = 0;
        if (!parseNumber(tail[1], ratio) || ratio <= 0)
            return "middle ratio '" + tail[1] + "' must be a positive number";
    }
    if (words[0] == "face" && words[1] != "west" && words[1] != "east" && words[1] != "south" &&
        words[1] != "north")
        return "expected " + shape.usage;
    return {};
}

} // namespace

// Rounds to the nearest frame: 0.0167 s gives 1.002 and so frame 1. Truncating would lose a frame
// whenever a printed time falls just short of its frame.
uint64_t frameForSeconds(double seconds) { return static_cast<uint64_t>(std::llround(seconds * FRAMES_PER_SECOND)); }

std::optional<std::vector<ScriptEvent>> parseInputScript(const std::string& text, bool allowDev, std::string& error)
{
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> words = splitWords(line);
        // Blank lines are skipped but still counted, so errors give the line as an editor shows
        // it. A '#' starts a comment only as the first thing on a line; after a command it is read
        // as another word.
        if (words.empty() || words[0][0] == '#')
            continue;
        // Returns nullopt so that a caller can set the error and leave the parse in one statement.
        auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        };
        double seconds = 0;
        if (words.size() < 3 || words[0] != "at")
            return fail("expected 'at SECONDS' followed by key, touch, quit or a developer command");
        if (!parseNumber(words[1], seconds) || seconds < 0)
            return fail("'" + words[1] + "' is not a time in seconds");
        // Order is compared in frames, not seconds, so events may share a frame and keep their
        // order in the script: 0.021 followed by 0.020 passes, since both are frame 1.
        if (!events.empty() && frameForSeconds(seconds) < events.back().frame)
            return fail("times must not go backwards");

        ScriptEvent event;
        event.frame = frameForSeconds(seconds);
        event.line = lineNumber;
        const std::string& verb = words[2];
        if (verb == "key") {
            if (words.size() != 5 || (words[3] != "down" && words[3] != "up"))
                return fail("expected 'key down|up NAME'");
            const auto key = keyNames().find(words[4]);
            if (key == keyNames().end())
                return fail("unknown key '" + words[4] + "' (left, right, up, down, a, z, x, s, back)");
            event.kind = words[3] == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
            event.key = key->second;
        } else if (verb == "touch") {
            double x = 0, y = 0;
            if (words.size() != 6 || !parseNumber(words[4], x) || !parseNumber(words[5], y))
                return fail("expected 'touch down|move|up X Y'");
            if (words[3] == "down")
                event.kind = ScriptEvent::Kind::TouchDown;
            else if (words[3] == "move")
                event.kind = ScriptEvent::Kind::TouchMove;
            else if (words[3] == "up")
                event.kind = ScriptEvent::Kind::TouchUp;
            else
                return fail("expected 'touch down|move|up X Y'");
            event.position = eng::Vec2(float(x), float(y));
        } else if (verb == "quit") {
            if (words.size() != 3)
                return fail("'quit' takes nothing after it");
            event.kind = ScriptEvent::Kind::Quit;
        } else {
            // Tested before allowDev so that a misspelt verb is reported as unknown rather than as
            // one that needs --dev.
            if (!devCommands().count(verb))
                return fail("unknown input '" + verb + "'");
            if (!allowDev)
                return fail("developer command '" + verb + "' needs --dev");
            event.kind = ScriptEvent::Kind::Dev;
            // Drops "at SECONDS", so words[0] is the command's name, as checkDevCommand and
            // formatScriptEvent expect. At least three words were required above, so the list is
            // never empty.
            event.words.assign(words.begin() + 2, words.end());
            if (const std::string reason = checkDevCommand(event.words); !reason.empty())
                return fail(reason);
        }
        events.push_back(std::move(event));
    }
    return events;
}

// Searches by value, as the table is ordered by name. Gives nullopt for a key that scripts cannot
// name.
std::optional<std::string> scriptKeyName(eng::KeyCode key)
{
    for (const auto& [name, code] : keyNames())
        if (code == key)
            return name;
    return std::nullopt;
}

// Writes one line without a line break, in the form parseInputScript reads. A key without a name
// is written as "?", which the parser rejects.
std::string formatScriptEvent(const ScriptEvent& event)
{
    char time[32];
    // Four decimals bring back the same frame: the printed time is off by at most 0.00005 s, or
    // 0.003 of a frame, far below the half frame that would round to a neighbour.
    std::snprintf(time, sizeof time, "%.4f", double(event.frame) / FRAMES_PER_SECOND);
    std::string line = std::string("at ") + time + " ";
    auto position = [&] {
        char xy[64];
        // %g keeps six significant digits, so 1234.567 is written as 1234.57.
        std::snprintf(xy, sizeof xy, " %g %g", double(event.position.x), double(event.position.y));
        return std::string(xy);
    };
    switch (event.kind) {
    case ScriptEvent::Kind::KeyDown: return line + "key down " + scriptKeyName(event.key).value_or("?");
    case ScriptEvent::Kind::KeyUp: return line + "key up " + scriptKeyName(event.key).value_or("?");
    case ScriptEvent::Kind::TouchDown: return line + "touch down" + position();
    case ScriptEvent::Kind::TouchMove: return line + "touch move" + position();
    case ScriptEvent::Kind::TouchUp: return line + "touch up" + position();
    case ScriptEvent::Kind::Quit: return line + "quit";
    case ScriptEvent::Kind::Dev: {
        for (size_t i = 0; i < event.words.size(); ++i)
            line += (i ? " " : "") + event.words[i];
        return line;
    }
    }
    return line;
}
