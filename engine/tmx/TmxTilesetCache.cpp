/*
 * Keeps parsed tilesets in one process-wide map and hands out copies while the files behind them
 * still match. store() admits an entry only when the tileset file and its images have settled, and
 * find() checks their identities again before each hit. Both, like setSettleTime(), hold the one
 * mutex, which guards the map and the settle time.
 */
#include "engine/tmx/TmxTilesetCache.h"

#include <chrono>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace eng::TmxTilesetCache {
namespace {

/// A game names a handful of tilesets; more means a tool walking many maps, not worth holding.
constexpr size_t MaxEntries = 64;

struct Entry {
    FileUtils::FileIdentity identity;
    std::vector<Image> images;
    TmxTileset tileset;
};

struct Cache {
    std::mutex mutex;
    std::unordered_map<std::string, Entry> entries;
    int64_t settledNs = 2'000'000'000;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

/// Keyed by the file the path reaches now, so a new asset root never meets an old entry.
std::string keyOf(const std::string& path, TmxFileScope scope)
{
    // The prefix keeps one file's entries in different scopes apart, since only the asset-root
    // scope requires the images to lie inside the root.
    return (scope == TmxFileScope::AssetRoot ? "a:" : "w:") + FileUtils::fullPathFor(path);
}

bool isSettled(const FileUtils::FileIdentity& identity, int64_t nowNs, int64_t settledNs)
{
    // The comparison is strict: with 2 s to settle, a file changed at 5 s is still unsettled at 7
    // s. A file that does not exist has no times to wait for.
    return !identity.exists ||
           (identity.modifiedNs + settledNs < nowNs && identity.changedNs + settledNs < nowNs);
}

/// The checks the loader makes of an image a tileset names, and that it is the one read.
bool isUnchanged(const Image& image, TmxFileScope scope)
{
    std::string reason;
    FileUtils::FileIdentity identity;
    if (scope == TmxFileScope::AssetRoot && !FileUtils::isInsideAssetRoot(image.path, reason))
        return false;
    return FileUtils::checkFile(image.path, FileUtils::FileKind::Image, true, reason, identity) &&
           identity == image.identity;
}

} // namespace

std::optional<TmxTileset> find(const std::string& path, TmxFileScope scope)
{
    Cache& kept = cache();
    const std::lock_guard lock(kept.mutex);
    const auto it = kept.entries.find(keyOf(path, scope));
    if (it == kept.entries.end())
        return std::nullopt;
    std::string reason;
    FileUtils::FileIdentity identity;
    // A stale entry stays in the map until a store() accepted under the same key replaces it or a
    // full cache is cleared.
    if (!FileUtils::checkFile(path, FileUtils::FileKind::Tileset, false, reason, identity) ||
        identity != it->second.identity)
        return std::nullopt;
    for (const Image& image : it->second.images)
        if (!isUnchanged(image, scope))
            return std::nullopt;
    return it->second.tileset;
}

void store(const std::string& path, TmxFileScope scope, const FileUtils::FileIdentity& identity,
           std::vector<Image> images, const TmxTileset& tileset)
{
    const int64_t nowNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    Cache& kept = cache();
    const std::lock_guard lock(kept.mutex);
    if (!identity.exists || !isSettled(identity, nowNs, kept.settledNs))
        return;
    for (const Image& image : images)
        if (!isSettled(image.identity, nowNs, kept.settledNs))
            return;
    // Drops everything, not just the oldest: with 64 entries held, the next accepted store leaves
    // one. Tilesets already handed out are copies and survive.
    if (kept.entries.size() >= MaxEntries)
        kept.entries.clear();
    kept.entries.insert_or_assign(keyOf(path, scope), Entry{identity, std::move(images), tileset});
}

std::chrono::nanoseconds setSettleTime(std::chrono::nanoseconds settle)
{
    Cache& kept = cache();
    const std::lock_guard lock(kept.mutex);
    return std::chrono::nanoseconds(std::exchange(kept.settledNs, settle.count()));
}

} // namespace eng::TmxTilesetCache
