#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"

namespace eng {

/// One key event for the game: a press or a release of `key`.
struct KeyEvent {
    KeyCode key;
    bool pressed;
    constexpr bool operator==(const KeyEvent&) const = default;
};

/// Which keys are down, and from which sources (the keyboard, a pad's buttons, a pad's stick),
/// turned into the presses and releases the game hears. A key is pressed for the game when its
/// first source holds it and released when its last source lets go. Arrows roll over: when an
/// arrow is let go while others are still down, the release is followed by a press of the arrow
/// still down that was pressed most recently, so the hero walks on instead of stopping.
class HeldKeys {
public:
    using Source = int64_t;

    /// Events for `source` pressing `key`; nothing when that source already holds it.
    [[nodiscard]] std::vector<KeyEvent> press(KeyCode key, Source source);
    /// Events for `source` letting go of `key`; nothing when that source did not hold it.
    [[nodiscard]] std::vector<KeyEvent> release(KeyCode key, Source source);
    /// Lets go of everything `source` holds (a pad was unplugged); arrows of other sources roll over.
    [[nodiscard]] std::vector<KeyEvent> releaseSource(Source source);
    /// Lets go of everything (the window lost focus).
    [[nodiscard]] std::vector<KeyEvent> releaseAll();
    [[nodiscard]] bool isHeld(KeyCode key) const;

    [[nodiscard]] static bool isArrow(KeyCode key);

private:
    struct Hold {
        KeyCode key;
        Source source;
    };
    /// Lets go of the holds `matches` selects, newest first, each key once it has no holder left,
    /// then rolls over to the newest arrow still down if an arrow went up.
    template <typename Matches>
    std::vector<KeyEvent> releaseWhere(Matches matches);

    /// Oldest press first.
    std::vector<Hold> m_holds;
};

} // namespace eng
