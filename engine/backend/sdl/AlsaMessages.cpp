#include "engine/backend/sdl/AlsaMessages.h"

#ifdef __EMSCRIPTEN__
// The browser plays through Web Audio: there is no ALSA to quiet.
void eng::routeAlsaMessagesToLog() {}
#else
#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/Log.h"

namespace eng {
namespace {

void logAlsaMessage(const char* file, int line, const char* function, int err, const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    std::string message =
        std::string("audio: ALSA ") + file + ":" + std::to_string(line) + " " + function + ": " + text;
    if (err != 0)
        message += std::string(" (") + snd_strerror(err) + ")";
    Log::debug(message);
}

} // namespace

// SDL opens the same libasound.so.2 this is linked against, so the handler covers its calls.
void routeAlsaMessagesToLog()
{
    snd_lib_error_set_handler(&logAlsaMessage);
}

} // namespace eng
#endif
