// Feeds arbitrary text to the script reader, with and without developer commands (the first
// byte chooses). A script that is accepted must write itself back event for event, and a
// refused one must say why in a bounded message that names its line.
#include "FuzzCheck.h"
#include "dev/script/InputScript.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const bool allowDev = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    const auto events = parseInputScript(text, allowDev, error);
    if (!events) {
        fuzzCheck(error.rfind("line ", 0) == 0, "a refusal that names no line: " + error.substr(0, 200));
        fuzzCheck(error.size() <= MAX_FUZZ_MESSAGE_BYTES,
                  "a refusal of " + std::to_string(error.size()) + " bytes: " + error.substr(0, 200));
        return 0;
    }
    std::string written;
    for (const ScriptEvent& event : *events)
        written += formatScriptEvent(event) + "\n";
    const auto reread = parseInputScript(written, allowDev, error);
    fuzzCheck(reread.has_value(), "a written script is refused: " + error);
    fuzzCheck(reread->size() == events->size(), "a written script has another number of events");
    for (size_t i = 0; i < events->size(); ++i) {
        const ScriptEvent& a = (*events)[i];
        const ScriptEvent& b = (*reread)[i];
        fuzzCheck(a.frame == b.frame && a.kind == b.kind && a.words == b.words &&
                      (a.kind != ScriptEvent::Kind::KeyDown && a.kind != ScriptEvent::Kind::KeyUp ? true : a.key == b.key),
                  "event " + std::to_string(i) + " reads back otherwise: " + formatScriptEvent(a));
        fuzzCheck(a.frame <= frameForSeconds(MAX_SCRIPT_SECONDS), "an event past the last second");
    }
    return 0;
}
