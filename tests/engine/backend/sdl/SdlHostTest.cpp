/*
 * Feeds hand-built SDL events to a host on a real window and checks what comes out: the recorded
 * pause, resume, key and touch calls, the window's state and the director's end. The fixture
 * appends each callback to one list, so the tests check order as well as content. The last test
 * uses no fixture: it starts a private X server, forks a child that runs the real loop there for
 * two seconds, and judges the child by its exit code.
 */
#include "engine/backend/sdl/SdlHost.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

/// A real window on whatever video driver the environment gives (SDL's dummy one under CTest).
class SdlHostTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        WindowOptions options;
        options.title = "Totembound host test";
        options.scale = 1;
        window = SdlWindow::create(options);
        // A skip here returns from SetUp before the host exists and the test body is not run, but
        // TearDown still is, so it must cope with a null host and window.
        if (!window)
            GTEST_SKIP() << "no video driver can open a window";
        host = std::make_unique<SdlHost>(*window, director());
        host->onHostPause = [this] { calls.push_back("pause"); };
        host->onHostResume = [this] { calls.push_back("resume"); };

        Node* node = addNode();
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k) { calls.push_back("pressed " + std::to_string(int(k))); };
        keys->onKeyReleased = [this](KeyCode k) { calls.push_back("released " + std::to_string(int(k))); };
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](const Touch& t) {
            calls.push_back("touch " + std::to_string(int(t.getLocation().x)) + " " +
                            std::to_string(int(t.getLocation().y)));
            return true;
        };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, node);
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, node);
    }
    void TearDown() override
    {
        // The host was built on the window and the director, so it goes first, then the window,
        // then what the base fixture set up.
        host.reset();
        window.reset();
        EngineFixture::TearDown();
    }

    void windowEvent(SDL_WindowEventID id)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        host->handleEvent(e);
    }
    void keyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = e.key.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        host->handleEvent(e);
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlHost> host;
    std::vector<std::string> calls;
};

TEST_F(SdlHostTest, FocusLostOrMinimisedPausesOnceAndComingBackResumesOnce)
{
    // Only a key press is sent, never its key-up, so the "released" entry can come only from the
    // host letting go as it pauses. It must stand before "pause" in the list. Two events signal
    // leaving and two signal coming back, yet one call is expected for each pair.
    keyDown(SDLK_RIGHT);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(host->isHostPaused());
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The held arrow is let go when the window goes, so the hero does not walk on.
    const std::string right = std::to_string(int(KeyCode::Right));
    EXPECT_EQ(calls, (std::vector<std::string>{"pressed " + right, "released " + right, "pause", "resume"}));
}

TEST_F(SdlHostTest, AnUncoveredWindowShowsTheFrameAgain)
{
    if (!window->isSoftwareRenderer())
        GTEST_SKIP() << "a hardware renderer shows every frame";
    // The director draws into the window only while it has its renderer. The unchanged second
    // frame makes present() return false; the exposed event must make the same picture count as
    // new.
    director().setRenderer(&window->getRenderer());
    director().step();
    EXPECT_TRUE(window->present());
    director().step();
    EXPECT_FALSE(window->present()) << "nothing changed";
    windowEvent(SDL_WINDOWEVENT_EXPOSED);
    director().step();
    EXPECT_TRUE(window->present());
    // The window and its renderer are destroyed in TearDown, so the director must not keep
    // pointing at them.
    director().setRenderer(nullptr);
}

TEST_F(SdlHostTest, FullscreenKeysStayWithTheWindow)
{
    // F11 flips the mode and Alt+Enter flips it back, so the window ends as it began. The plain
    // Enter has no key-up, hence a single "pressed" entry.
    const bool before = window->isFullscreen();
    keyDown(SDLK_F11);
    EXPECT_NE(window->isFullscreen(), before);
    keyDown(SDLK_RETURN, KMOD_LALT);
    keyDown(SDLK_RETURN);
    // Enter alone is a game key; F11 and Alt+Enter never reach the game.
    EXPECT_EQ(calls, (std::vector<std::string>{"pressed " + std::to_string(int(KeyCode::Enter))}));
    EXPECT_EQ(window->isFullscreen(), before);
}

TEST_F(SdlHostTest, ClosingTheWindowAsksTheGameOrEndsTheDirector)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    bool asked = false;
    host->onQuitRequested = [&] { asked = true; };
    host->handleEvent(quit);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(director().isEnded()); // the game saves first, then ends

    // With no handler set, the same event ends the director directly. Clearing it also drops the
    // lambda's reference to a local variable before the host outlives this function.
    host->onQuitRequested = nullptr;
    host->handleEvent(quit);
    EXPECT_TRUE(director().isEnded());
}

TEST_F(SdlHostTest, MouseLandsInDesignCoordinatesOfTheWindow)
{
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // The position is taken from the actual window size. At 640 x 360 the click is at (160, 270)
    // from the top left; design y counts up from the bottom, so it becomes 360 - 270 = 90.
    const Size size = window->getWindowSize();
    e.button.x = int(size.width * 0.25f);
    e.button.y = int(size.height * 0.75f);
    host->handleEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"touch 160 90"}));
}

TEST_F(SdlHostTest, RunStepsTheDirectorUntilItEnds)
{
    int updates = 0;
    // An interval of 0 runs the callback on each step. The 30th call ends the director, and the
    // loop must finish that step and take no other: 30 updates, 30 frames.
    scene->schedule([&](float) {
        if (++updates == 30)
            director().end();
    }, 0.f, "end after 30 steps");
    EXPECT_EQ(host->run(), 0);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(director().getTotalFrames(), 30u);
    EXPECT_EQ(director().getRenderer(), nullptr); // handed back when the loop ends
    EXPECT_FALSE(window->getRenderer().getViewport().isEmpty());
}

/// An X server of our own on a free display, stopped when the test ends.
class Xvfb {
public:
    // Each early return leaves the display name empty, which callers read as "no server", and
    // leaves the ids at -1 where nothing was started, so the destructor skips them.
    Xvfb()
    {
        if (access("/usr/bin/Xvfb", X_OK) != 0)
            return;
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0) {
            // The child keeps the write end open across exec and passes its number to the server.
            // If exec fails, _exit ends the copy of the test process without running its exit
            // handlers or flushing its inherited buffers.
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
                  "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Without this close the parent would hold a writer itself, and a server that died early
        // would give a 10 s timeout instead of an immediate end of file.
        close(fds[1]);
        m_pipe = fds[0];
        // Xvfb writes the display number it took, then a newline in a second write, once it
        // accepts clients. The pipe stays open while the server runs: closing it between the two
        // writes makes the server die with "Cannot write display number".
        std::string text;
        pollfd ready{m_pipe, POLLIN, 0};
        char c = 0;
        // Reads one byte at a time until the newline, waiting up to 10 s for each. A failed fork
        // (-1) skips the loop.
        while (m_pid > 0 && text.find('\n') == std::string::npos && poll(&ready, 1, 10000) == 1 &&
               read(m_pipe, &c, 1) == 1)
            text += c;
        // Digits without the newline do not count as ready. "7\n" gives ":7", as atoi stops at the
        // newline.
        if (text.find('\n') != std::string::npos)
            m_display = ":" + std::to_string(std::atoi(text.c_str()));
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            // A server that started but never reported a display is stopped here too; waitpid
            // reaps it so that no zombie stays.
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        if (m_pipe >= 0)
            close(m_pipe);
    }
    /// Empty when no server could be started.
    [[nodiscard]] const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    int m_pipe = -1;
    std::string m_display;
};

/// Runs in a child process: a window on the X display for two seconds of real time, then quit.
[[noreturn]] void runTwoSecondsOn(const std::string& display)
{
    // Both variables must be set before the window is created, since SDL reads them when it starts
    // its video driver.
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // fork copied the test process's memory, so the child starts from a fresh director rather than
    // an inherited one.
    Director::reset();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    WindowOptions options;
    options.title = "Totembound";
    auto window = SdlWindow::create(options);
    if (!window) {
        std::fprintf(stderr, "no window on display %s\n", display.c_str());
        _exit(2);
    }
    SdlHost host(*window, *Director::getInstance());
    const auto start = std::chrono::steady_clock::now();
    scene->schedule([start](float) {
        if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(2))
            Director::getInstance()->end();
    }, 0.f, "quit after two seconds");
    const int code = host.run();
    const uint64_t steps = Director::getInstance()->getTotalFrames();
    // A loaded machine (sanitizers, a software GL) may fall well short of 120 steps; a loop that
    // runs at all does a few.
    if (code != 0 || steps < 10) {
        std::fprintf(stderr, "host loop returned %d after %llu steps\n", code, static_cast<unsigned long long>(steps));
        _exit(3);
    }
    _exit(0);
}

TEST(SdlHostOnX11, OpensTheWindowRunsTwoSecondsAndQuitsWithExitCodeZero)
{
    Xvfb server;
    if (server.display().empty())
        GTEST_SKIP() << "no X server (Xvfb) can be started";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The call never returns, so the child does not reach the destructor of its copy of `server`,
    // which would stop the X server the parent still owns.
    if (child == 0)
        runTwoSecondsOn(server.display());
    int status = 0;
    bool exited = false;
    // Polls 300 times at 100 ms, about 30 s, because a blocking wait would hang the test along
    // with a stuck loop.
    for (int waited = 0; waited < 300 && !exited; ++waited) {
        exited = waitpid(child, &status, WNOHANG) == child;
        if (!exited)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!exited) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the game loop did not quit within 30 s";
    }
    // An exit status means something only after a normal exit, so this must stop the test before
    // the next check reads it.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: no window, 3: the loop failed or ran too few steps";
}

} // namespace
