/*
 * Turns a text of player bindings into a map from SDL key codes to game keys, and answers lookups
 * from that map before the built-in table. Loading reads the whole file into a string and hands it
 * to the parser, which can equally be given text directly. The parser stores with each key the
 * number of the line that bound it, which later serves both the warning about a key bound twice
 * and the order of the legend.
 */
#include "engine/backend/sdl/KeyBindings.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"

namespace eng {
namespace {

/// The actions a bindings file may name, after the game's controls, and the game key each presses.
struct Action {
    std::string_view name;
    KeyCode key;
};
// Names are in lower case because parse lowers the file's action name before comparing. Each
// KeyCode stands here once, so the search by key in actionName has a single answer.
constexpr Action ACTIONS[] = {
    {"left", KeyCode::Left},     {"right", KeyCode::Right}, {"up", KeyCode::Up},    {"down", KeyCode::Down},
    {"attack", KeyCode::A},      {"skill1", KeyCode::Z},    {"skill2", KeyCode::X}, {"stop", KeyCode::S},
    {"pickup", KeyCode::C},      {"fever", KeyCode::F},     {"menu", KeyCode::M},   {"save", KeyCode::F5},
    {"confirm", KeyCode::Enter}, {"back", KeyCode::Back},   {"help", KeyCode::F1},
};

// `key` must be one from ACTIONS, as the result of the search is used unchecked; parse keeps to
// this by storing only keys taken from that table.
std::string_view actionName(KeyCode key)
{
    const auto it =
        std::find_if(std::begin(ACTIONS), std::end(ACTIONS), [key](const Action& a) { return a.key == key; });
    return it->name;
}

std::string_view trim(std::string_view text)
{
    // Counting "\r" as blank lets files with Windows line ends parse the same: " up \r" gives
    // first = 1 and last = 2, so "up".
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

SDL_Keycode sdlKeyOf(const BuiltInKey& builtIn)
{
    return SDL_GetKeyFromName(std::string(builtIn.name).c_str());
}

std::optional<KeyCode> builtInKey(SDL_Keycode key, uint16_t mod)
{
    // Asked before the table, which is keyed by key code alone and cannot tell Shift+Tab from Tab.
    if (key == SDLK_TAB && (mod & KMOD_SHIFT))
        return KeyCode::BackTab;
    // Filled on the first call and kept; emplace lets the earlier entry win if two names give the
    // same code.
    static const std::map<SDL_Keycode, KeyCode> keys = [] {
        std::map<SDL_Keycode, KeyCode> byCode;
        for (const BuiltInKey& builtIn : getBuiltInKeys())
            byCode.emplace(sdlKeyOf(builtIn), builtIn.key);
        return byCode;
    }();
    const auto it = keys.find(key);
    return it != keys.end() ? std::optional(it->second) : std::nullopt;
}

} // namespace

KeyBindings KeyBindings::load(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return {}; // the player never changed a key
    std::ifstream in(path);
    // Opening a directory as a stream can succeed on some systems, so the file type is tested as
    // well as the stream.
    if (!std::filesystem::is_regular_file(status) || !in) {
        Log::warning("key bindings: cannot read " + path + "; the default keys stay");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

KeyBindings KeyBindings::parse(std::string_view text, const std::string& file)
{
    KeyBindings bindings;
    int lineNumber = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trim(text.substr(0, end));
        // A last line without a newline leaves `text` empty, which ends the loop after that line
        // is handled.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Counted before blank lines and comments are skipped, so warnings show the number an
        // editor would.
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = "key bindings: [" + file + ":" + std::to_string(lineNumber) + "] ";
        // The first '=' splits the line, so "save = =" binds the '=' key itself.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            Log::warning(where + "no '=' in \"" + std::string(line) + "\"; line skipped");
            continue;
        }
        std::string name(trim(line.substr(0, equals)));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const std::string keyName(trim(line.substr(equals + 1)));
        const auto action = std::find_if(std::begin(ACTIONS), std::end(ACTIONS),
                                         [&](const Action& a) { return a.name == name; });
        if (action == std::end(ACTIONS)) {
            Log::warning(where + "unknown action \"" + name + "\"; line skipped");
            continue;
        }
        const SDL_Keycode key = SDL_GetKeyFromName(keyName.c_str());
        if (key == SDLK_UNKNOWN) {
            Log::warning(where + "unknown key name \"" + keyName + "\"; line skipped");
            continue;
        }
        const auto [it, added] = bindings.m_bound.try_emplace(key, Binding{action->key, lineNumber});
        if (!added) {
            if (it->second.key != action->key)
                Log::warning(where + keyName + " was bound to " + std::string(actionName(it->second.key)) +
                             " on line " + std::to_string(it->second.line) + "; now " + name);
            // Also done when the action is the same: no warning then, but the key moves to the
            // later line in the legend.
            it->second = Binding{action->key, lineNumber};
        }
    }
    return bindings;
}

std::optional<KeyCode> KeyBindings::getKey(SDL_Keycode key, uint16_t mod) const
{
    const auto bound = m_bound.find(key);
    // A player's binding ignores `mod`, so binding Tab takes Shift+Tab along with it.
    return bound != m_bound.end() ? bound->second.key : builtInKey(key, mod);
}

KeyLegend KeyBindings::getLegend() const
{
    KeyLegend legend;
    for (const BuiltInKey& builtIn : getBuiltInKeys())
        if (builtIn.shown && !m_bound.contains(sdlKeyOf(builtIn)))
            legend.addName(builtIn.key, std::string(builtIn.name));
    // In the order of the file, under SDL's spelling of each name.
    std::vector<std::pair<int, SDL_Keycode>> byLine;
    for (const auto& [key, binding] : m_bound)
        byLine.emplace_back(binding.line, key);
    // A line binds at most one key, so the line numbers differ and alone decide the order.
    std::sort(byLine.begin(), byLine.end());
    for (const auto& [line, key] : byLine)
        legend.addName(m_bound.at(key).key, SDL_GetKeyName(key));
    return legend;
}

} // namespace eng
