#pragma once
#include <string>

class HelloWorld;

/// The class whose static methods the host provides (the advertising banner).
inline constexpr const char* HOST_ACTIVITY_CLASS = "totembound/HostActivity";

/// Gives the host bridge the game's entry points and the desktop's stand-ins for the host's
/// advertising methods (the desktop has no banner; the calls only log).
void connectToHost();
/// The host's pause notification (host thread): nothing to do.
void onPauseNative();
/// The host's resume notification (host thread): posts the game's resume to the main thread.
void onResumeNative();
/// The running game layer (tag 10101 under the running scene), or null. Quiet: it logs only a
/// node of another kind under that tag, once until it goes.
HelloWorld* getRunningLayer();
/// Calls the host's static "()V" method `name`; nothing happens when the host lacks it.
void callJavaMethod(const std::string& name);
