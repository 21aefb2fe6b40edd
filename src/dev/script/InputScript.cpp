/*
 * Converts between script text and ScriptEvent in both directions. parseInputScript reads the text
 * line by line, checks each line fully and stops at the first bad one, so a script is accepted
 * whole or not at all. formatScriptEvent writes the same syntax back for recordings. Both sides
 * share the key table and the frame rate, which is what lets a recorded event return to the same
 * key and frame.
 */
#include "dev/script/InputScript.h"

#include "engine/base/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "core/CheckedNumber.h"
#include "dev/commands/DevCommands.h"

namespace {

constexpr double FRAMES_PER_SECOND = 60.0;

// Used both ways: the parser looks up a name, and scriptKeyName searches for a code. A key added
// here should also be added to the list in the parser's "unknown key" message, which is written
// out by hand.
const std::map<std::string, eng::KeyCode>& keyNames()
{
    static const std::map<std::string, eng::KeyCode> names = {
        {"left", eng::KeyCode::Left},   {"right", eng::KeyCode::Right}, {"up", eng::KeyCode::Up},
        {"down", eng::KeyCode::Down},   {"a", eng::KeyCode::A},         {"z", eng::KeyCode::Z},
        {"x", eng::KeyCode::X},         {"s", eng::KeyCode::S},         {"back", eng::KeyCode::Back},
        {"c", eng::KeyCode::C},         {"f", eng::KeyCode::F},         {"m", eng::KeyCode::M},
        {"f5", eng::KeyCode::F5},       {"f1", eng::KeyCode::F1},       {"enter", eng::KeyCode::Enter},
        {"space", eng::KeyCode::Space}, {"tab", eng::KeyCode::Tab},     {"backtab", eng::KeyCode::BackTab},
    };
    return names;
}

// Touches far off the screen are typing errors; the bound also keeps the float conversion defined.
constexpr double MAX_TOUCH_COORDINATE = 1e6;

// Returns nothing for text that is not a number as well as for one out of range.
std::optional<float> parseTouchCoordinate(const std::string& word)
{
    const auto value = parseFloatInRange(word, -MAX_TOUCH_COORDINATE, MAX_TOUCH_COORDINATE);
    return value ? std::optional<float>(float(*value)) : std::nullopt;
}

// Splits on any run of white space, so tabs and repeated spaces are harmless and a carriage return
// at the end of a line disappears.
std::vector<std::string> splitWords(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

std::string quoteForMessage(std::string_view text)
{
    // Comparing the two sizes below tells whether anything was cut: 100 ASCII characters show the
    // first 80 and then the ellipsis, while 80 or fewer appear whole.
    const std::string_view shown = eng::utf8Prefix(text, MAX_QUOTED_BYTES);
    std::string quoted(1, '\'');
    quoted += shown;
    quoted += shown.size() < text.size() ? "…'" : "'";
    return quoted;
}

// Rounding matters because times in text are themselves rounded: frame 100 is written as 1.6667,
// which gives 100.002 and so 100 again.
uint64_t frameForSeconds(double seconds) { return static_cast<uint64_t>(std::llround(seconds * FRAMES_PER_SECOND)); }

std::optional<std::vector<ScriptEvent>> parseInputScript(const std::string& text, bool allowDev, std::string& error)
{
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Sets the message and returns an empty optional, so that each check can report and leave
        // the parser in one statement.
        auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return std::nullopt;
        };
        if (line.size() > MAX_SCRIPT_LINE_BYTES)
            return fail("the line is " + std::to_string(line.size()) + " bytes long; at most " +
                        std::to_string(MAX_SCRIPT_LINE_BYTES) + " are read");
        const std::vector<std::string> words = splitWords(line);
        // A word is never empty, so its first character can be read. Only a '#' at the start of
        // the first word makes a comment; after a command it counts as another word.
        if (words.empty() || words[0][0] == '#')
            continue;
        if (words.size() < 3 || words[0] != "at")
            return fail("expected 'at SECONDS' followed by key, touch, quit or a developer command");
        const auto seconds = parseFloatInRange(words[1], 0.0, MAX_SCRIPT_SECONDS);
        if (!seconds)
            return fail(quoteForMessage(words[1]) + " is not a time in seconds from 0 to " +
                        formatNumber(MAX_SCRIPT_SECONDS));
        // Frames are compared, not seconds: 1.001 after 1.004 passes, since both are frame 60.
        // Events of the same frame keep their order in the script.
        if (!events.empty() && frameForSeconds(*seconds) < events.back().frame)
            return fail("times must not go backwards");

        ScriptEvent event;
        event.frame = frameForSeconds(*seconds);
        // Kept so that the player can name the line in its warnings during the run.
        event.line = lineNumber;
        const std::string& verb = words[2];
        if (verb == "key") {
            // The count is tested first, as words[3] and words[4] exist only in a line of five
            // words such as "at 1 key down left".
            if (words.size() != 5 || (words[3] != "down" && words[3] != "up"))
                return fail("expected 'key down|up NAME'");
            const auto key = keyNames().find(words[4]);
            if (key == keyNames().end())
                return fail("unknown key " + quoteForMessage(words[4]) +
                            " (left, right, up, down, a, z, x, s, c, f, m, f5, f1, enter, space, tab, "
                            "backtab, back)");
            event.kind = words[3] == "down" ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
            event.key = key->second;
        } else if (verb == "touch") {
            // The count guards the indexing here too; a wrong count and a bad number both end in
            // the message below.
            const auto x = words.size() == 6 ? parseTouchCoordinate(words[4]) : std::nullopt;
            const auto y = words.size() == 6 ? parseTouchCoordinate(words[5]) : std::nullopt;
            if (!x || !y)
                return fail("expected 'touch down|move|up X Y'");
            if (words[3] == "down")
                event.kind = ScriptEvent::Kind::TouchDown;
            else if (words[3] == "move")
                event.kind = ScriptEvent::Kind::TouchMove;
            else if (words[3] == "up")
                event.kind = ScriptEvent::Kind::TouchUp;
            else
                return fail("expected 'touch down|move|up X Y'");
            event.position = eng::Vec2(*x, *y);
        } else if (verb == "quit") {
            if (words.size() != 3)
                return fail("'quit' takes nothing after it");
            event.kind = ScriptEvent::Kind::Quit;
        } else {
            // Tested before allowDev, so a misspelt word is reported as unknown and not as needing
            // --dev.
            if (!isDevCommand(verb))
                return fail("unknown input " + quoteForMessage(verb) +
                            " (key, touch, quit, or with --dev: " + listWorkingDevCommands() + ")");
            if (!allowDev)
                return fail("developer command " + quoteForMessage(verb) + " needs --dev");
            event.kind = ScriptEvent::Kind::Dev;
            // Drops "at" and the time, so the command's name is words[0] and its arguments follow.
            event.words.assign(words.begin() + 2, words.end());
            // Checked while loading, so a bad argument is reported before the run starts.
            if (const std::string reason = checkDevCommand(event.words); !reason.empty())
                return fail(reason);
        }
        events.push_back(std::move(event));
    }
    return events;
}

std::optional<std::string> scriptKeyName(eng::KeyCode key)
{
    for (const auto& [name, code] : keyNames())
        if (code == key)
            return name;
    return std::nullopt;
}

std::string formatScriptEvent(const ScriptEvent& event)
{
    char time[32];
    // Four decimals are far finer than half a frame (about 0.0083 s), so frameForSeconds finds the
    // same frame again.
    std::snprintf(time, sizeof time, "%.4f", double(event.frame) / FRAMES_PER_SECOND);
    std::string line = std::string("at ") + time + " ";
    auto position = [&] {
        char xy[64];
        // %g keeps six significant digits: 512.25 is written exactly, 1234.567 becomes 1234.57.
        std::snprintf(xy, sizeof xy, " %g %g", double(event.position.x), double(event.position.y));
        return std::string(xy);
    };
    switch (event.kind) {
    // The parser refuses "?", so an event meant to be replayed needs a key that scripts can name;
    // the recorder drops the others.
    case ScriptEvent::Kind::KeyDown: return line + "key down " + scriptKeyName(event.key).value_or("?");
    case ScriptEvent::Kind::KeyUp: return line + "key up " + scriptKeyName(event.key).value_or("?");
    case ScriptEvent::Kind::TouchDown: return line + "touch down" + position();
    case ScriptEvent::Kind::TouchMove: return line + "touch move" + position();
    case ScriptEvent::Kind::TouchUp: return line + "touch up" + position();
    case ScriptEvent::Kind::Quit: return line + "quit";
    case ScriptEvent::Kind::Dev: {
        // The line already ends in a space, so only the words after the first get one in front.
        for (size_t i = 0; i < event.words.size(); ++i)
            line += (i ? " " : "") + event.words[i];
        return line;
    }
    }
    return line;
}
