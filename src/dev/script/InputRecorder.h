#pragma once
#include <string>
#include <vector>

#include "dev/script/InputScript.h"

/// Writes down every input the player makes, frame-stamped, as a script that replays the session
/// (`--seed N --script FILE`). Listens to the event dispatcher while it lives.
class InputRecorder {
public:
    InputRecorder();
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Whether a recording may be written there: a new file or a regular one, never a
    /// directory, FIFO or device (opening a FIFO would wait for a reader). Sets `reason`.
    [[nodiscard]] static bool canRecordTo(const std::string& path, std::string& reason);
    /// Writes the script, ending with a quit at the current frame; false when the file cannot
    /// be written (logged).
    [[nodiscard]] bool save(const std::string& path) const;

private:
    std::vector<ScriptEvent> m_events;
};
