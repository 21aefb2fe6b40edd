#pragma once
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace eng {

/// A desktop key that presses a game key without any bindings, by the name on its cap (SDL's key
/// names, which a bindings file uses too).
struct BuiltInKey {
    std::string_view name;
    KeyCode key;
    /// False for a key no desktop keyboard is labelled with (a phone's Back): help leaves it out.
    bool shown = true;
};

/// Arrows, letters, Escape and Backspace (and a phone's Back) as Back, Enter, Space, F5, F1 and
/// Tab. Shift+Tab, a chord, is the key layer's own.
[[nodiscard]] std::span<const BuiltInKey> getBuiltInKeys();

/// The names of the keys that press each game key on this machine, for a help screen. The
/// desktop key layer hands the dispatcher the one its bindings make; until then the dispatcher
/// holds the built-in keys' names.
class KeyLegend {
  public:
    /// The names of the shown built-in keys.
    [[nodiscard]] static KeyLegend builtIn();

    /// Adds `name` after the names `key` has; a name it has already stays where it is.
    void addName(KeyCode key, const std::string& name);
    /// The names of the keys that press `key`, in the order added; empty when none does.
    [[nodiscard]] const std::vector<std::string>& getNames(KeyCode key) const;

  private:
    std::map<KeyCode, std::vector<std::string>> m_names;
};

} // namespace eng
