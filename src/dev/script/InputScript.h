#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"
#include "engine/input/KeyCode.h"

/// The latest time a script or the command line may name: a week of game time, room for the
/// longest bot runs (two days and more) and their recordings. Later is a typing error, and the
/// frame counts stay far from overflowing.
inline constexpr double MAX_SCRIPT_SECONDS = 7 * 86400.0;

/// The longest script line read; a longer one is no input anyone wrote.
inline constexpr size_t MAX_SCRIPT_LINE_BYTES = 4096;

/// The most of a word from a script or the command line that a message shows.
inline constexpr size_t MAX_QUOTED_BYTES = 80;

/// Text in single quotes for a message; past MAX_QUOTED_BYTES it is cut on a character boundary
/// and ends in "…".
[[nodiscard]] std::string quoteForMessage(std::string_view text);

/// One timed input of a script or a recording. `frame` counts 1/60 s frames since launch: the
/// event is applied after that many frames have run.
struct ScriptEvent {
    enum class Kind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, Quit, Dev };

    uint64_t frame = 0;
    Kind kind = Kind::Quit;
    eng::KeyCode key = eng::KeyCode::A;
    eng::Vec2 position;
    /// A developer command and its arguments, as written.
    std::vector<std::string> words;
    int line = 0;
};

/// Reads a script. Blank lines and lines starting with '#' are skipped. Developer commands are
/// accepted only with `allowDev`; lines longer than MAX_SCRIPT_LINE_BYTES are refused. On a bad line returns nothing and sets `error` to
/// "line N: reason".
[[nodiscard]] std::optional<std::vector<ScriptEvent>> parseInputScript(const std::string& text, bool allowDev,
                                                                       std::string& error);

/// The script line that reproduces an input event (for recordings).
[[nodiscard]] std::string formatScriptEvent(const ScriptEvent& event);

/// Frame number for a time in seconds from 0 to MAX_SCRIPT_SECONDS (rounded to the nearest frame).
[[nodiscard]] uint64_t frameForSeconds(double seconds);

/// The script's name of a key ("left", "a", "back"), or nothing for keys scripts do not use.
[[nodiscard]] std::optional<std::string> scriptKeyName(eng::KeyCode key);
