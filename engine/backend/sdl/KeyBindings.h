#pragma once
#include <SDL_keycode.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/input/KeyCode.h"
#include "engine/input/KeyLegend.h"

namespace eng {

/// Which desktop key presses which game key: the built-in table (arrows, letters, Escape and
/// Backspace as Back, Enter, Space, F5, F1, Tab: eng::getBuiltInKeys; Shift+Tab as BackTab) with
/// the player's bindings over it. A bindings file holds lines `action = key name` (SDL's key
/// names: "W", "Left", "Return", "Keypad Enter", "F5"), blank lines and `#` comments; several lines may bind several keys to
/// one action. A bad line is logged as `[file:line]` and skipped; a key bound twice keeps its
/// last action, with a warning.
class KeyBindings {
  public:
    /// Reads the file at `path`; a missing file gives the built-in table without a word.
    [[nodiscard]] static KeyBindings load(const std::string& path);
    /// Reads bindings text; `file` names it in warnings.
    [[nodiscard]] static KeyBindings parse(std::string_view text, const std::string& file);

    /// The game key an SDL key presses, if any, with the modifiers `mod` held (SDL_Keymod bits).
    [[nodiscard]] std::optional<KeyCode> getKey(SDL_Keycode key, uint16_t mod = 0) const;
    /// The names of the keys that press each game key: the built-in ones the player left alone,
    /// then his own in the order of his file.
    [[nodiscard]] KeyLegend getLegend() const;

  private:
    struct Binding {
        KeyCode key;
        int line;
    };
    /// The keys the player bound, over the built-in table.
    std::map<SDL_Keycode, Binding> m_bound;
};

} // namespace eng
