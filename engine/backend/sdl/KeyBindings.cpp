#include "engine/backend/sdl/KeyBindings.h"

#include <SDL_keyboard.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace eng {
namespace {

/// The actions a bindings file may name, after the game's controls, and the game key each presses.
struct Action {
    std::string_view name;
    KeyCode key;
};
constexpr Action ACTIONS[] = {
    {"left", KeyCode::Left},     {"right", KeyCode::Right}, {"up", KeyCode::Up},    {"down", KeyCode::Down},
    {"attack", KeyCode::A},      {"skill1", KeyCode::Z},    {"skill2", KeyCode::X}, {"stop", KeyCode::S},
    {"pickup", KeyCode::C},      {"fever", KeyCode::F},     {"menu", KeyCode::M},   {"save", KeyCode::F5},
    {"confirm", KeyCode::Enter}, {"back", KeyCode::Back},
};

std::string_view actionName(KeyCode key)
{
    const auto it =
        std::find_if(std::begin(ACTIONS), std::end(ACTIONS), [key](const Action& a) { return a.key == key; });
    return it->name;
}

std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::optional<KeyCode> builtInKey(SDL_Keycode key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    switch (key) {
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_F5:
        return KeyCode::F5;
    default:
        return std::nullopt;
    }
}

} // namespace

KeyBindings KeyBindings::load(const std::string& path)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return {}; // the player never changed a key
    std::ifstream in(path);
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
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = "key bindings: [" + file + ":" + std::to_string(lineNumber) + "] ";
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
            it->second = Binding{action->key, lineNumber};
        }
    }
    return bindings;
}

std::optional<KeyCode> KeyBindings::getKey(SDL_Keycode key) const
{
    const auto bound = m_bound.find(key);
    return bound != m_bound.end() ? bound->second.key : builtInKey(key);
}

} // namespace eng
