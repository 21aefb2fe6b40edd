/*
 * Steps one cursor through a script's events, handing each that has come due to the event
 * dispatcher or the developer handler, until a Quit event or the end of the list finishes
 * playback.
 */
#include "app/ScriptPlayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"

namespace {
// Scripts drive one finger, as the phone's game reads one touch at a time.
constexpr int SCRIPT_TOUCH_ID = 0;
} // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, DevHandler onDevCommand)
    : m_events(std::move(events)), m_onDevCommand(std::move(onDevCommand))
{
}

bool ScriptPlayer::applyEventsAt(uint64_t frame)
{
    // Stops at the first event not yet due, so events must be ordered by frame. Because of <=,
    // events from skipped frames still play, and a Quit drops whatever follows it.
    while (!m_finished && m_next < m_events.size() && m_events[m_next].frame <= frame)
        apply(m_events[m_next++]);
    if (m_next >= m_events.size())
        m_finished = true;
    return !m_finished;
}

void ScriptPlayer::apply(const ScriptEvent& event)
{
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    switch (event.kind) {
    case ScriptEvent::Kind::KeyDown: dispatcher->dispatchKeyPressed(event.key); break;
    case ScriptEvent::Kind::KeyUp: dispatcher->dispatchKeyReleased(event.key); break;
    case ScriptEvent::Kind::TouchDown:
        m_touchStart = m_touchLast = event.position;
        dispatcher->dispatchTouchBegan(eng::Touch(SCRIPT_TOUCH_ID, event.position));
        break;
    case ScriptEvent::Kind::TouchMove:
        // The touch reports the previous position too, so m_touchLast may only advance after the
        // dispatch.
        dispatcher->dispatchTouchMoved(eng::Touch(SCRIPT_TOUCH_ID, event.position, m_touchLast, m_touchStart));
        m_touchLast = event.position;
        break;
    case ScriptEvent::Kind::TouchUp:
        dispatcher->dispatchTouchEnded(eng::Touch(SCRIPT_TOUCH_ID, event.position, m_touchLast, m_touchStart));
        break;
    case ScriptEvent::Kind::Quit: m_finished = true; break;
    case ScriptEvent::Kind::Dev:
        // A failed command is only logged and playback goes on; words[0] is read here, so words
        // must not be empty.
        if (const std::string problem = m_onDevCommand(event.words); !problem.empty())
            eng::Log::warning("script line " + std::to_string(event.line) + ": " + event.words[0] + ": " + problem);
        break;
    }
}
