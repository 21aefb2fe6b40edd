#include "app/GameHost.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include "app/AppDelegate.h"
#include "app/GamepadTargets.h"
#include "app/HostEntryPoints.h"
#include "core/GameRandom.h"
#include "dev/StepDrivers.h"
#include "dev/bots/BotFactory.h"
#include "dev/commands/DevCommands.h"
#include "dev/dump/StateDump.h"
#include "dev/script/InputRecorder.h"
#include "dev/script/InputScript.h"
#include "dev/script/ScriptPlayer.h"
#include "dev/stress/StressRun.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/backend/sdl/KeyBindings.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/backend/sdl/SdlAudioEngine.h"
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlWindow.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/FrameGapLog.h"
#include "engine/core/StepTiming.h"
#include "engine/core/TransitionCrossFade.h"
#include "engine/platform/DataDirectoryLock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/SavePaths.h"
#include "engine/scene/TextureCache.h"
#include "engine/store/MemoryKeyValueStore.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserStorage.h"
#include "engine/platform/web/PageCommands.h"
#endif
#include "engine/store/SqliteKeyValueStore.h"
#include "menus/CPopupManager.h"
#include "menus/HelpPanel.h"
#include "playerdata/CSettings.h"
#include "scene/HelloWorld.h"

#ifndef TB_INSTALL_DATADIR
#define TB_INSTALL_DATADIR "/usr/local/share/totembound"
#endif
#ifndef TB_DATADIR_FROM_BINDIR
// Joined to the executable's own directory, so a binary in /opt/tb/bin looks in
// /opt/tb/share/totembound.
#define TB_DATADIR_FROM_BINDIR "../share/totembound"
#endif

namespace {

// Used when nothing else sets the length: no --seconds, script, playthrough bot or screenshot. At
// 1/60 s per frame it makes 120 frames.
constexpr double DEFAULT_HEADLESS_SECONDS = 2.0;
constexpr const char* LOG_FILE = "totembound.log";
constexpr int LOG_RUNS_KEPT = 5;

/// --assets, else assets/ beside the executable (the build tree), else the data directory at its
/// installed place relative to bin/ (an installed copy, wherever its prefix went), else the
/// compiled-in install directory.
std::string findAssetRoot(const std::string& chosen, const std::string& executablePath)
{
    namespace fs = std::filesystem;
    // Returned without a check that it exists. prepareGameHost tests the result, so a mistyped
    // --assets is reported with its path instead of being replaced by another copy of the data.
    if (!chosen.empty())
        return fs::absolute(chosen).string();
    std::error_code ec;
    // Resolves the link to the real binary, so starting the game through a symlink or PATH still
    // finds the data beside it. The path given by the caller serves only when /proc cannot be
    // read.
    fs::path executable = fs::canonical("/proc/self/exe", ec);
    if (ec)
        executable = fs::absolute(executablePath);
    const fs::path directory = executable.parent_path();
    // The build tree is tried first. With the error code passed in, a missing or unreadable
    // candidate counts as "not a directory" and the search moves on rather than throwing.
    for (const fs::path& candidate : {directory / "assets", (directory / TB_DATADIR_FROM_BINDIR).lexically_normal()})
        if (fs::is_directory(candidate, ec))
            return candidate.string();
    return TB_INSTALL_DATADIR;
}

/// A store in memory whose every flush fails with `reason`: the game runs on, and a save tells
/// the player why it failed rather than pretending it worked.
std::unique_ptr<eng::KeyValueStore> storeThatCannotSave(eng::StoreFailure reason)
{
    auto standIn = std::make_unique<eng::MemoryKeyValueStore>();
    standIn->failEveryFlush(reason);
    return standIn;
}

/// The lock on the data directory in use; the system releases it when the process ends.
std::unique_ptr<eng::DataDirectoryLock>& heldDataDirectoryLock()
{
    static std::unique_ptr<eng::DataDirectoryLock> lock;
    return lock;
}

/// One game per data directory: two that both saved would mix their saves in one file. The
/// second one plays on without saving (the player may have started it by mistake and can still
/// look around) rather than vanishing without a word. False when another game holds it.
bool lockDataDirectory(const std::string& directory)
{
    eng::DataDirectoryLock::Outcome outcome{};
    std::string error;
    heldDataDirectoryLock().reset(); // a run before this one in the same process let go
    heldDataDirectoryLock() = eng::DataDirectoryLock::acquire(directory, outcome, error);
    if (outcome == eng::DataDirectoryLock::Outcome::HeldByAnother) {
        eng::Log::error("saves: another game is using the data directory " + directory +
                        "; this one runs without saving, so that the two cannot mix their saves");
        return false;
    }
    if (outcome == eng::DataDirectoryLock::Outcome::Failed)
        eng::Log::warning("saves: " + error + "; a second game on this directory would go unnoticed");
    return true;
}

/// Headless and scripted runs keep saves in memory unless a data directory was given, so tests
/// and replays never touch the player's own save. Without a usable save file the game still
/// runs, on a store whose saves fail with the reason, so the player is told rather than misled.
void openSaveStore(const CommandLineOptions& options)
{
    if ((options.headless || !options.scriptFile.empty()) && options.dataDir.empty()) {
        eng::KeyValueStore::setShared(std::make_unique<eng::MemoryKeyValueStore>());
        return;
    }
#ifdef __EMSCRIPTEN__
    const std::string directory = eng::BrowserStorage::savedDirectory();
    if (directory.empty()) {
        eng::Log::error("saves: the browser gives this page no storage; this session is not saved");
        eng::KeyValueStore::setShared(storeThatCannotSave(eng::StoreFailure::Unavailable));
        CPopupManager::noteBrowserKeepsNoSaves();
        return;
    }
#else
    const std::string directory = eng::SavePaths::dataDirectory(options.dataDir);
    if (directory.empty()) {
        eng::Log::error("saves: no data directory; this session's progress is kept in memory only");
        eng::KeyValueStore::setShared(storeThatCannotSave(eng::StoreFailure::Unavailable));
        return;
    }
    if (!lockDataDirectory(directory)) {
        eng::KeyValueStore::setShared(storeThatCannotSave(eng::StoreFailure::Locked));
        CPopupManager::noteDataDirectoryInUse();
        return;
    }
#endif
    eng::SqliteKeyValueStore::OpenReport report;
    std::unique_ptr<eng::KeyValueStore> store =
        eng::SqliteKeyValueStore::openForSaves(eng::SavePaths::storeFile(directory), &report);
#ifdef __EMSCRIPTEN__
    // The browser's files live in memory: each save is copied on to the browser's storage.
    store = std::make_unique<eng::CopiedKeyValueStore>(std::move(store), eng::BrowserStorage::copyToStorage);
#endif
    eng::KeyValueStore::setShared(std::move(store));
    if (report.outcome == eng::SqliteKeyValueStore::OpenReport::Outcome::KeptAside)
        CPopupManager::noteSaveFileKeptAside(report.keptAsidePath);
}

/// The player of --script's timed inputs; null (logged) when the file cannot be read or parsed.
std::unique_ptr<ScriptPlayer> loadScriptPlayer(const CommandLineOptions& options)
{
    std::string error;
    const auto text = eng::FileUtils::readFile(std::filesystem::absolute(options.scriptFile).string(),
                                               eng::FileUtils::FileKind::Script, error);
    auto events = text ? parseInputScript(*text, options.dev, error) : std::nullopt;
    if (!events) {
        eng::Log::error("script " + quoteForMessage(options.scriptFile) + ": " + error);
        return nullptr;
    }
    return std::make_unique<ScriptPlayer>(
        std::move(*events), options.scriptFile,
        [](const std::vector<std::string>& words) { return runDevCommand(getRunningLayer(), words); },
        [] { return getRunningLayer() != nullptr; });
}

/// The drivers the command line asks for, in the order they play each frame: the script's
/// inputs, then the bot's. False (logged) when the script cannot be read or parsed.
bool addAskedDrivers(const CommandLineOptions& options, StepDrivers& drivers)
{
    if (!options.scriptFile.empty()) {
        std::unique_ptr<ScriptPlayer> player = loadScriptPlayer(options);
        if (!player)
            return false;
        drivers.add(std::move(player));
    }
    if (options.bot)
        drivers.add(makeBot(options));
    return true;
}

/// The frames a headless run may take: --seconds, else the script's own end, else until the
/// screenshot, else the playthrough's own end, else two seconds.
uint64_t headlessFrameLimit(const CommandLineOptions& options)
{
    if (options.seconds > 0)
        return frameForSeconds(options.seconds);
    if (!options.scriptFile.empty())
        return UINT64_MAX;
    if (!options.screenshotFile.empty())
        return std::max<uint64_t>(frameForSeconds(options.screenshotAt), 1);
    // A playthrough ends itself: in act 2, or at its own bound of game time.
    if (options.bot && options.botMode == "playthrough")
        return UINT64_MAX;
    return frameForSeconds(DEFAULT_HEADLESS_SECONDS);
}

/// Writes --dump-state's file as the run ends; false (logged) when it cannot. Without it, true.
bool dumpStateIfAsked(const CommandLineOptions& options)
{
    if (options.dumpStateFile.empty())
        return true;
    if (HelloWorld* game = getRunningLayer())
        return writeGameState(*game, options.dumpStateFile);
    eng::Log::error("dump: the game scene was not running yet when the run ended");
    return false;
}

/// What the game is doing, for the frame-gap log: the logo, the cross-fade into the game, or the
/// game in a world, with its menu open or not.
std::string describeActivity()
{
    if (dynamic_cast<eng::TransitionCrossFade*>(eng::Director::getInstance()->getRunningScene()))
        return "cross-fade";
    HelloWorld* game = getRunningLayer();
    if (!game)
        return "logo";
    return "game world " + std::to_string(game->getNowWorldID()) + (game->isShowMenu() ? ", menu" : "");
}

#ifdef __EMSCRIPTEN__
/// A developer command the page sends (the browser tests do), read as a script's line is.
std::string runPageCommand(const std::string& line)
{
    std::string error;
    const auto events = parseInputScript("at 0 " + line, true, error);
    if (!events)
        return error;
    if (events->size() != 1 || events->front().kind != ScriptEvent::Kind::Dev)
        return "not a developer command: " + quoteForMessage(line);
    return runDevCommand(getRunningLayer(), events->front().words);
}
#endif

} // namespace

bool prepareGameHost(const CommandLineOptions& options, const std::string& executablePath, std::string& error)
{
    if (options.verbose)
        eng::Log::setMinimumLevel(eng::LogLevel::Debug);
    const std::string assetRoot = findAssetRoot(options.assetsDir, executablePath);
    if (!std::filesystem::is_directory(assetRoot)) {
        error = "no game data at " + assetRoot + " (use --assets DIR)";
        return false;
    }
    eng::FileUtils::setAssetRoot(assetRoot);
    // --lang wins over the stored setting for this run and leaves the store alone.
    if (!options.language.empty())
        CSettings::setLanguageForThisRun(options.language == "ko" ? Korean : English);
    setFixedGameSeed(options.seed);
    openSaveStore(options);
    connectToHost();
    return true;
}

int runHeadless(const CommandLineOptions& options)
{
    StepDrivers drivers(headlessFrameLimit(options));
    if (!addAskedDrivers(options, drivers))
        return 2;

    AppDelegate application;
    if (!application.applicationDidFinishLaunching())
        return 1;
    eng::Director* director = eng::Director::getInstance();
    // A screenshot needs real pixels: the software renderer on an off-screen surface.
    eng::HeadlessRenderer headlessRenderer;
    std::unique_ptr<eng::OffscreenTarget> offscreen;
    if (!options.screenshotFile.empty()) {
        offscreen = eng::OffscreenTarget::create();
        if (!offscreen)
            return 1;
    }
    director->setRenderer(offscreen ? static_cast<eng::Renderer*>(&offscreen->getRenderer()) : &headlessRenderer);
    eng::TextureCache::getInstance().setPreloading(offscreen != nullptr);
    const uint64_t screenshotFrame = frameForSeconds(options.screenshotAt);
    bool screenshotTaken = false;

    while (!director->isEnded() && drivers.beforeStep(director->getTotalFrames())) {
        director->step();
        if (offscreen && !screenshotTaken && director->getTotalFrames() >= screenshotFrame)
            screenshotTaken = offscreen->savePng(options.screenshotFile);
    }

    bool ok = !offscreen || screenshotTaken;
    ok = dumpStateIfAsked(options) && ok;
    ok = drivers.finish(director->getTotalFrames(), std::cout) && ok;
    ok = flushSaveStore() && ok;
    // Tear the scenes down before exit so nothing is left waiting in the autorelease pool.
    eng::Director::reset();
    return ok ? 0 : 1;
}

int runWindowed(const CommandLineOptions& options)
{
    // Found out now, not after the player's whole session.
    if (std::string reason; !options.recordFile.empty() && !InputRecorder::canRecordTo(options.recordFile, reason)) {
        eng::Log::error("record: cannot write " + quoteForMessage(options.recordFile) + ": " + reason);
        return 2;
    }
    StepDrivers drivers(options.seconds > 0 ? frameForSeconds(options.seconds) : UINT64_MAX);
    if (!addAskedDrivers(options, drivers))
        return 2;
    // A player's run keeps its log for the bug report; headless runs are tests and tools.
    if (const std::string stateDirectory = eng::SavePaths::stateDirectory(); !stateDirectory.empty()) {
        const std::string logFile = eng::Log::openRotatedFile(stateDirectory, LOG_FILE, LOG_RUNS_KEPT);
        if (!logFile.empty())
            eng::Log::info("log: writing to " + logFile);
    }
    eng::WindowOptions windowOptions;
    windowOptions.title = "Totembound";
    windowOptions.fullscreen = options.windowMode == CommandLineOptions::WindowMode::Fullscreen;
    windowOptions.scale = options.scale;
    windowOptions.scaleMode = eng::parseScaleMode(options.scaleMode).value_or(eng::ScaleMode::Letterbox);
    std::unique_ptr<eng::SdlWindow> window = eng::SdlWindow::create(windowOptions);
    if (!window) {
        eng::Log::error("no window could be opened (is there a display?); --headless runs without one");
        return 1;
    }
    // The build tree keeps the icons among the data; an install puts them in the icon theme
    // beside the data folder.
    const std::string iconInTheme = "icons/hicolor/64x64/apps/totembound.png";
    window->setIconFromFirst({eng::FileUtils::getAssetRoot() + "/" + iconInTheme,
                              eng::FileUtils::getAssetRoot() + "/../" + iconInTheme});
    std::unique_ptr<eng::SdlAudioEngine> audioEngine = eng::SdlAudioEngine::create();
    eng::SdlAudioEngine* audio = audioEngine.get();
    eng::AudioEngine::setShared(std::move(audioEngine));

    HelpPanel::setOpensOnNewGame(opensHelpOnNewGame(options));
    AppDelegate application;
    if (!application.applicationDidFinishLaunching())
        return 1;
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(&window->getRenderer());
    if (options.stressSeconds > 0)
        drivers.add(makeWindowedStress(options.stressSeconds, options.seed));
    std::unique_ptr<InputRecorder> recorder;
    if (!options.recordFile.empty())
        recorder = std::make_unique<InputRecorder>();

    eng::SdlHost host(*window, *director);
    host.screenshotDirectory = eng::SavePaths::dataDirectory(options.dataDir);
    host.getGamepads().hooks = gamepadHooksForGame();
#ifdef __EMSCRIPTEN__
    if (options.dev)
        eng::PageCommands::setHandler(runPageCommand);
#endif
    if (const std::string bindingsFile = eng::SavePaths::keyBindingsFile(); !bindingsFile.empty())
        host.getInput().setKeyBindings(eng::KeyBindings::load(bindingsFile));
    host.onHostPause = [&application, audio] {
        audio->setMuted(true);
        application.applicationDidEnterBackground();
        eng::HostBridge::getInstance().notifyPause();
    };
    host.onHostResume = [&application, audio] {
        audio->setMuted(false);
        application.applicationWillEnterForeground();
        eng::HostBridge::getInstance().notifyResume();
    };
    // Closing the window is the player's quit: keep his progress.
    host.onQuitRequested = [] { CPopupManager::quitFromWindow(); };
    // A frame later than one and a half steps is a stall the player sees.
    eng::FrameGapLog frameGaps(1.5 * eng::kStepSeconds, describeActivity);
    if (options.logFrameGaps)
        host.onFrameShown = [&frameGaps](double seconds) { frameGaps.onFrameShown(seconds); };
    if (!drivers.isEmpty()) {
        // The drivers play on while the world is paused (a menu open); a driver's end or
        // --seconds ends the run.
        host.keepsSteppingWhilePaused = true;
        host.onBeforeStep = [&drivers, director] {
            if (!drivers.beforeStep(director->getTotalFrames()))
                director->end();
        };
    }
    const int exitCode = host.run();

    bool ok = dumpStateIfAsked(options);
    ok = drivers.finish(director->getTotalFrames(), std::cout) && ok;
    ok = flushSaveStore() && ok;
    if (recorder)
        ok = recorder->save(options.recordFile) && ok;
    recorder.reset();
    director->setRenderer(nullptr);
    eng::Director::reset();
    eng::AudioEngine::setShared(nullptr);
    eng::Log::closeFile();
    return ok ? exitCode : 1;
}

bool flushSaveStore() { return eng::KeyValueStore::getShared()->flush(); }
