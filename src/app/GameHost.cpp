#include "app/GameHost.h"

#include <cmath>
#include <filesystem>

#include "app/AppDelegate.h"
#include "app/HostEntryPoints.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SavePaths.h"
#include "engine/store/MemoryKeyValueStore.h"
#include "engine/store/SqliteKeyValueStore.h"

#ifndef TB_INSTALL_DATADIR
#define TB_INSTALL_DATADIR "/usr/local/share/totembound"
#endif

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60.0;
constexpr double DEFAULT_HEADLESS_SECONDS = 2.0;

/// --assets, else assets/ beside the executable, else the installed share directory.
std::string findAssetRoot(const std::string& chosen, const std::string& executablePath)
{
    namespace fs = std::filesystem;
    if (!chosen.empty())
        return fs::absolute(chosen).string();
    std::error_code ec;
    fs::path executable = fs::canonical("/proc/self/exe", ec);
    if (ec)
        executable = fs::absolute(executablePath);
    const fs::path beside = executable.parent_path() / "assets";
    if (fs::is_directory(beside, ec))
        return beside.string();
    return TB_INSTALL_DATADIR;
}

/// Headless runs keep saves in memory unless a data directory was given, so tests and replays
/// never touch the player's own save.
void openSaveStore(const CommandLineOptions& options)
{
    if (options.headless && options.dataDir.empty()) {
        eng::KeyValueStore::setShared(std::make_unique<eng::MemoryKeyValueStore>());
        return;
    }
    const std::string directory = eng::SavePaths::dataDirectory(options.dataDir);
    if (directory.empty()) {
        eng::Log::error("saves: no data directory; this session's progress is kept in memory only");
        eng::KeyValueStore::setShared(std::make_unique<eng::MemoryKeyValueStore>());
        return;
    }
    eng::SqliteKeyValueStore::OpenReport report;
    auto store = eng::SqliteKeyValueStore::open(eng::SavePaths::storeFile(directory), &report);
    if (!report.message.empty())
        eng::Log::warning(report.message);
    if (!store) {
        eng::Log::error("saves: this session's progress is kept in memory only");
        eng::KeyValueStore::setShared(std::make_unique<eng::MemoryKeyValueStore>());
        return;
    }
    eng::KeyValueStore::setShared(std::move(store));
}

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
    if (options.language == "ko")
        eng::Device::setLanguageOverride(eng::LanguageType::Korean);
    else if (options.language == "en")
        eng::Device::setLanguageOverride(eng::LanguageType::English);
    openSaveStore(options);
    connectToHost();
    return true;
}

int runHeadless(const CommandLineOptions& options)
{
    AppDelegate application;
    if (!application.applicationDidFinishLaunching())
        return 1;
    const double seconds = options.seconds > 0 ? options.seconds : DEFAULT_HEADLESS_SECONDS;
    const auto frames = static_cast<uint64_t>(std::llround(seconds / FRAME_SECONDS));
    eng::Director* director = eng::Director::getInstance();
    eng::HeadlessRenderer renderer;
    director->setRenderer(&renderer);
    while (!director->isEnded() && director->getTotalFrames() < frames)
        director->step();
    const bool saved = flushSaveStore();
    // Tear the scenes down before exit so nothing is left waiting in the autorelease pool.
    eng::Director::reset();
    return saved ? 0 : 1;
}

bool flushSaveStore() { return eng::KeyValueStore::getShared()->flush(); }
