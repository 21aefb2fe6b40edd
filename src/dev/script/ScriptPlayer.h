#pragma once
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dev/StepDriver.h"
#include "dev/script/InputScript.h"

/// Feeds a script's timed inputs to the running game, frame by frame.
/// Keys and touches go through the event dispatcher at their frame, as a backend would send
/// them, and what a backend would never send is left out with a warning naming the line: the
/// release of a key that is not down, a touch that begins while the script's finger is down
/// (one touch at a time), and a move or lift of a finger that is not down. Developer commands
/// go to `onDevCommand`, which returns an empty string on success or the reason it refused;
/// those due before `isGameReady` holds (the logo is still showing) wait and run in their order
/// on the first frame it does, so scripts need not know how long the start-up takes.
class ScriptPlayer : public StepDriver {
  public:
    using DevHandler = std::function<std::string(const std::vector<std::string>& words)>;
    using ReadyCheck = std::function<bool()>;

    /// `scriptName` starts every message about a line of the script.
    ScriptPlayer(std::vector<ScriptEvent> events, std::string scriptName, DevHandler onDevCommand,
                 ReadyCheck isGameReady);

    /// Applies every event due at `frame` (frames run so far). Returns false once the script
    /// has asked to quit or has nothing left to play.
    bool playFrame(uint64_t frame) override;
    /// Nothing to print; logs the first line still waiting, when the run ends with commands that
    /// never ran.
    [[nodiscard]] std::string summary() const override;

  private:
    void apply(const ScriptEvent& event);
    void runDev(const ScriptEvent& event);
    /// Whether a backend could send the key or touch event now; logs why not.
    [[nodiscard]] bool isPossibleInput(const ScriptEvent& event) const;

    std::vector<ScriptEvent> m_events;
    size_t m_next = 0;
    std::string m_scriptName;
    DevHandler m_onDevCommand;
    ReadyCheck m_isGameReady;
    /// Indices into m_events of the developer commands (and a quit) due before the game was ready.
    std::deque<size_t> m_waitingDev;
    bool m_finished = false;
    std::set<eng::KeyCode> m_keysDown;
    bool m_touchDown = false;
    eng::Vec2 m_touchStart;
    eng::Vec2 m_touchLast;
};
