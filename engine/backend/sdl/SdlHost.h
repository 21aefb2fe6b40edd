#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/backend/sdl/FrameClock.h"
#include "engine/backend/sdl/GamepadInput.h"
#include "engine/backend/sdl/SdlInput.h"

namespace eng {

class Director;
class SdlWindow;

/// The desktop main loop: polls SDL's events, runs the Director's fixed 1/60 s steps from the
/// real time that passed (a few at most per turn), and presents each drawn frame (the window
/// sends on only what changed when it draws in software), until the Director ends. The window
/// keeps F11 and Alt+Enter (fullscreen), F10 (the next scale mode) and F12 (a screenshot) for
/// itself; losing focus or being minimised is the host's pause, coming back its resume. Game
/// pads are read from the start (GamepadInput); their pointer is drawn over each frame. In the
/// background it sleeps on events, and while the world is paused too unless told to keep
/// stepping. Does not own the window or the Director; draws through the
/// window's renderer while it runs.
class SdlHost {
public:
    SdlHost(SdlWindow& window, Director& director);

    /// Called once when the window loses focus or is minimised, and once when it is back.
    std::function<void()> onHostPause;
    std::function<void()> onHostResume;
    /// The window was closed; the game saves and ends the Director. Unset: the Director ends.
    std::function<void()> onQuitRequested;
    /// Where F12 writes its PNG files; empty: F12 only says that it has nowhere to write.
    std::string screenshotDirectory;
    /// Called before each Director step (a bot sends that frame's inputs here).
    std::function<void()> onBeforeStep;
    /// Steps at the frame rate while the world is paused, instead of drawing once and sleeping
    /// until an event: for a bot or a script, whose inputs come from onBeforeStep, not events.
    bool keepsSteppingWhilePaused = false;
    /// Called after each frame is shown, with the time on a steady clock in seconds.
    std::function<void(double seconds)> onFrameShown;

    /// Runs until the Director has ended; returns the process exit code (0). In the browser the
    /// page's animation frames drive the loop and this never returns.
    int run();
    /// Handles one event as the loop would (the loop polls them; tests push their own).
    void handleEvent(const SDL_Event& event);
    [[nodiscard]] bool isHostPaused() const { return m_hostPaused; }
    [[nodiscard]] GamepadInput& getGamepads() { return m_gamepads; }
    [[nodiscard]] SdlInput& getInput() { return m_input; }

private:
    /// How the loop rests after one turn before the next.
    struct Rest {
        enum class Kind { None, Events, Sleep } kind = Kind::None;
        int ms = 0;
        int padPollMs = 0;
    };
    /// One turn of the loop: events, the steps the time owes, the frame; then how to rest.
    Rest runOnce();
    void rest(const Rest& rest);
    void stepDirector();
    void onWindowEvent(const SDL_WindowEvent& event);
    void setHostPaused(bool paused);
    /// Fullscreen, scale-mode and screenshot keys; true when the event was one.
    bool handleWindowKey(const SDL_KeyboardEvent& key);
    [[nodiscard]] SdlInput::Geometry geometry() const;
    /// Takes a pending screenshot, draws the pad's pointer and shows the frame.
    void presentFrame();
    void saveScreenshot();
    /// Sleeps until an event comes or `timeoutMs` pass. SDL can only poll pads, so with one
    /// plugged in this polls every `padPollMs` rather than every millisecond as SDL would.
    void waitForEvents(int timeoutMs, int padPollMs);

    SdlWindow& m_window;
    Director& m_director;
    SdlInput m_input;
    GamepadInput m_gamepads;
    FrameClock m_clock;
    uint64_t m_lastCounter = 0;
    // The time a paused world waited is not owed to it once it runs again.
    bool m_waitedPaused = false;
    bool m_hostPaused = false;
    bool m_screenshotPending = false;
};

} // namespace eng
