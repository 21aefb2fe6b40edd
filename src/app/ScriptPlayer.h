#pragma once
#include <functional>
#include <string>
#include <vector>

#include "app/InputScript.h"

/// Feeds a script's timed inputs to the running game, frame by frame.
/// Keys and touches go through the event dispatcher as a backend would send them; developer
/// commands go to `onDevCommand`, which returns an empty string on success or the reason.
class ScriptPlayer {
public:
    using DevHandler = std::function<std::string(const std::vector<std::string>& words)>;

    ScriptPlayer(std::vector<ScriptEvent> events, DevHandler onDevCommand);

    /// Applies every event due at `frame` (frames run so far). Returns false once the script
    /// has asked to quit or has nothing left to play.
    bool applyEventsAt(uint64_t frame);
    [[nodiscard]] bool isFinished() const { return m_finished; }

private:
    void apply(const ScriptEvent& event);

    std::vector<ScriptEvent> m_events;
    size_t m_next = 0;
    DevHandler m_onDevCommand;
    bool m_finished = false;
    eng::Vec2 m_touchStart;
    eng::Vec2 m_touchLast;
};
