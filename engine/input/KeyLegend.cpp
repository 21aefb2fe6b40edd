/*
 * One table links key names to game keys, and the legend turns it round into a list of names for
 * each game key. builtIn fills a legend from the table through addName, and getNames reads it
 * back.
 */
#include "engine/input/KeyLegend.h"

#include <algorithm>

namespace eng {
namespace {

// Rows sharing a key are listed in table order: Back yields Escape, then Backspace, while AC Back
// is left out because it is not shown. BackTab has no row, so its built-in list is empty.
constexpr BuiltInKey BUILT_IN_KEYS[] = {
    {"Left", KeyCode::Left},
    {"Right", KeyCode::Right},
    {"Up", KeyCode::Up},
    {"Down", KeyCode::Down},
    {"A", KeyCode::A},
    {"B", KeyCode::B},
    {"C", KeyCode::C},
    {"D", KeyCode::D},
    {"E", KeyCode::E},
    {"F", KeyCode::F},
    {"G", KeyCode::G},
    {"H", KeyCode::H},
    {"I", KeyCode::I},
    {"J", KeyCode::J},
    {"K", KeyCode::K},
    {"L", KeyCode::L},
    {"M", KeyCode::M},
    {"N", KeyCode::N},
    {"O", KeyCode::O},
    {"P", KeyCode::P},
    {"Q", KeyCode::Q},
    {"R", KeyCode::R},
    {"S", KeyCode::S},
    {"T", KeyCode::T},
    {"U", KeyCode::U},
    {"V", KeyCode::V},
    {"W", KeyCode::W},
    {"X", KeyCode::X},
    {"Y", KeyCode::Y},
    {"Z", KeyCode::Z},
    {"Escape", KeyCode::Back},
    {"Backspace", KeyCode::Back},
    {"AC Back", KeyCode::Back, false},
    {"Return", KeyCode::Enter},
    {"Keypad Enter", KeyCode::Enter},
    {"Space", KeyCode::Space},
    {"F5", KeyCode::F5},
    {"F1", KeyCode::F1},
    {"Tab", KeyCode::Tab},
};

} // namespace

std::span<const BuiltInKey> getBuiltInKeys()
{
    return BUILT_IN_KEYS;
}

KeyLegend KeyLegend::builtIn()
{
    KeyLegend legend;
    for (const BuiltInKey& key : BUILT_IN_KEYS)
        if (key.shown)
            legend.addName(key.key, std::string(key.name));
    return legend;
}

void KeyLegend::addName(KeyCode key, const std::string& name)
{
    // Indexing creates an empty list the first time a key is named.
    std::vector<std::string>& names = m_names[key];
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
}

const std::vector<std::string>& KeyLegend::getNames(KeyCode key) const
{
    // Gives a missing key something lasting to refer to without adding an entry to the map.
    static const std::vector<std::string> none;
    const auto it = m_names.find(key);
    return it != m_names.end() ? it->second : none;
}

} // namespace eng
