/*
 * Turns live input into script events and saves them as text that parseInputScript can read back.
 * The constructor installs an observer on the event dispatcher, which appends to m_events, and the
 * destructor removes it. save() formats those events in the order they arrived and leaves them in
 * place, so it can be called again.
 */
#include "dev/script/InputRecorder.h"

#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

// The observer captures this, so the recorder must stay at one address while it is installed.
InputRecorder::InputRecorder()
{
    eng::Director::getInstance()->getEventDispatcher()->setInputObserver([this](const eng::InputEvent& input) {
        ScriptEvent event;
        event.frame = eng::Director::getInstance()->getTotalFrames();
        event.key = input.key;
        event.position = input.touch.getLocation();
        switch (input.kind) {
        case eng::InputEvent::Kind::KeyPressed: event.kind = ScriptEvent::Kind::KeyDown; break;
        case eng::InputEvent::Kind::KeyReleased: event.kind = ScriptEvent::Kind::KeyUp; break;
        case eng::InputEvent::Kind::TouchBegan: event.kind = ScriptEvent::Kind::TouchDown; break;
        case eng::InputEvent::Kind::TouchMoved: event.kind = ScriptEvent::Kind::TouchMove; break;
        // A cancelled touch replays as a lift: the game treats both as the finger leaving.
        case eng::InputEvent::Kind::TouchEnded:
        case eng::InputEvent::Kind::TouchCancelled: event.kind = ScriptEvent::Kind::TouchUp; break;
        }
        // Keys scripts cannot name reach no game handler, so they are left out.
        const bool isKey = event.kind == ScriptEvent::Kind::KeyDown || event.kind == ScriptEvent::Kind::KeyUp;
        // Only key events are tested, since a touch leaves event.key without meaning.
        if (isKey && !scriptKeyName(event.key))
            return;
        m_events.push_back(event);
    });
}

// Without this the dispatcher would go on calling into a destroyed recorder.
InputRecorder::~InputRecorder() { eng::Director::getInstance()->getEventDispatcher()->setInputObserver({}); }

bool InputRecorder::canRecordTo(const std::string& path, std::string& reason)
{
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // The type is tested before ec, because a missing file may set ec too. A missing parent folder
    // also counts as not found and fails only when save() opens the file.
    if (status.type() == std::filesystem::file_type::not_found || status.type() == std::filesystem::file_type::regular)
        return true;
    reason = ec ? ec.message()
         : status.type() == std::filesystem::file_type::directory ? "it is a directory"
                                                                 : "it is not a regular file";
    return false;
}

bool InputRecorder::save(const std::string& path) const
{
    if (std::string reason; !canRecordTo(path, reason)) {
        eng::Log::error("record: cannot write " + quoteForMessage(path) + ": " + reason);
        return false;
    }
    std::ofstream out(path);
    for (const ScriptEvent& event : m_events)
        out << formatScriptEvent(event) << '\n';
    // The closing quit keeps the idle time after the last input in the replay.
    ScriptEvent quit;
    quit.kind = ScriptEvent::Kind::Quit;
    quit.frame = eng::Director::getInstance()->getTotalFrames();
    out << formatScriptEvent(quit) << '\n';
    out.close();
    if (!out) {
        eng::Log::error("record: cannot write " + quoteForMessage(path));
        return false;
    }
    return true;
}
