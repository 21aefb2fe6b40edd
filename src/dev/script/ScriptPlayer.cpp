/*
 * Plays a parsed script into the game. playFrame walks m_events with m_next, applies what is due
 * and sets developer commands aside in m_waitingDev until the game is ready. apply() is the single
 * way in for each event: it rejects impossible input, updates the key and finger state, and then
 * calls the dispatcher or the developer handler. The events must be sorted by frame, as
 * parseInputScript ensures.
 */
#include "dev/script/ScriptPlayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace {
// Scripts drive one finger, as the phone's game reads one touch at a time.
constexpr int SCRIPT_TOUCH_ID = 0;
} // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, std::string scriptName, DevHandler onDevCommand,
                           ReadyCheck isGameReady)
    : m_events(std::move(events)), m_scriptName(std::move(scriptName)), m_onDevCommand(std::move(onDevCommand)),
      m_isGameReady(std::move(isGameReady))
{
}

bool ScriptPlayer::playFrame(uint64_t frame)
{
    // Asked once, so that all events of this frame are treated alike.
    const bool ready = m_isGameReady();
    // Waiting commands run before newly due events, which keeps script order among commands. A
    // quit among them sets m_finished and ends the loop, leaving later ones in the queue.
    for (; ready && !m_finished && !m_waitingDev.empty(); m_waitingDev.pop_front())
        apply(m_events[m_waitingDev.front()]);
    // Takes in earlier frames too, so an event is not lost if its exact frame number was passed
    // over.
    for (; !m_finished && m_next < m_events.size() && m_events[m_next].frame <= frame; ++m_next) {
        // A quit behind waiting commands waits too, or they would never run.
        const ScriptEvent::Kind kind = m_events[m_next].kind;
        // Keys and touches are sent even before the game is ready. A quit with no command waiting
        // also takes effect at once.
        if (!ready && (kind == ScriptEvent::Kind::Dev || (kind == ScriptEvent::Kind::Quit && !m_waitingDev.empty())))
            m_waitingDev.push_back(m_next);
        else
            apply(m_events[m_next]);
    }
    // Commands still waiting keep the run alive after the last event has been read.
    if (m_next >= m_events.size() && m_waitingDev.empty())
        m_finished = true;
    return !m_finished;
}

std::string ScriptPlayer::summary() const
{
    if (!m_waitingDev.empty())
        eng::Log::warning(m_scriptName + ": line " + std::to_string(m_events[m_waitingDev.front()].line) +
                          " and the developer commands after it never ran: the run ended before the game scene was running");
    return "";
}

void ScriptPlayer::runDev(const ScriptEvent& event)
{
    // A refusal is only logged; the rest of the script plays on.
    const std::string problem = m_onDevCommand(event.words);
    if (problem.empty())
        return;
    std::string written;
    for (const std::string& word : event.words)
        written += (written.empty() ? "" : " ") + word;
    eng::Log::warning(m_scriptName + ": line " + std::to_string(event.line) + ": " + quoteForMessage(written) + " refused: " + problem);
}

// Only reads the key and finger state, which apply() changes afterwards. A key down for a key
// already held passes.
bool ScriptPlayer::isPossibleInput(const ScriptEvent& event) const
{
    const char* problem = nullptr;
    switch (event.kind) {
    case ScriptEvent::Kind::KeyUp:
        if (!m_keysDown.contains(event.key))
            problem = "key up without its key down";
        break;
    case ScriptEvent::Kind::TouchDown:
        if (m_touchDown)
            problem = "touch down while the finger is already down (one touch at a time)";
        break;
    case ScriptEvent::Kind::TouchMove:
    case ScriptEvent::Kind::TouchUp:
        if (!m_touchDown)
            problem = "touch move or up without a touch down";
        break;
    default:
        break;
    }
    if (problem)
        eng::Log::warning(m_scriptName + ": line " + std::to_string(event.line) + ": " + problem +
                          "; ignored");
    return !problem;
}

void ScriptPlayer::apply(const ScriptEvent& event)
{
    if (!isPossibleInput(event))
        return;
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
    case ScriptEvent::Kind::KeyDown:
        m_keysDown.insert(event.key);
        dispatcher->dispatchKeyPressed(event.key);
        break;
    case ScriptEvent::Kind::KeyUp:
        m_keysDown.erase(event.key);
        dispatcher->dispatchKeyReleased(event.key);
        break;
    case ScriptEvent::Kind::TouchDown:
        m_touchDown = true;
        // Both are set, so that the first move reports the touch down as its previous position.
        m_touchStart = m_touchLast = event.position;
        dispatcher->dispatchTouchBegan(eng::Touch(SCRIPT_TOUCH_ID, event.position));
        break;
    case ScriptEvent::Kind::TouchMove:
        dispatcher->dispatchTouchMoved(eng::Touch(SCRIPT_TOUCH_ID, event.position, m_touchLast, m_touchStart));
        // Updated after the dispatch, because the touch must carry the previous position: down at
        // (10, 10) and a move to (15, 10) report (10, 10) as previous.
        m_touchLast = event.position;
        break;
    case ScriptEvent::Kind::TouchUp:
        m_touchDown = false;
        dispatcher->dispatchTouchEnded(eng::Touch(SCRIPT_TOUCH_ID, event.position, m_touchLast, m_touchStart));
        break;
    // Stops both loops in playFrame, so later events of the same frame are not applied.
    case ScriptEvent::Kind::Quit: m_finished = true; break;
    case ScriptEvent::Kind::Dev: runDev(event); break;
    }
}
