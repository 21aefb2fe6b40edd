#include "engine/tmx/TmxLoader.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "engine/platform/FileUtils.h"
#include "engine/tmx/TmxTilesetCache.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

using namespace eng;
using ::testing::HasSubstr;

namespace {

void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

std::string tilesetNamed(const std::string& name, const std::string& image)
{
    return "<tileset name=\"" + name + "\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"4\" columns=\"2\">"
           "<image source=\"" + image + "\" width=\"32\" height=\"32\"/></tileset>";
}

std::string mapNaming(const std::string& tileset, int firstGid)
{
    return "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
           "<tileset firstgid=\"" + std::to_string(firstGid) + "\" source=\"" + tileset + "\"/></map>";
}

} // namespace

/// A tileset kept from an earlier load must never hide an edit of its file, nor let through an
/// image that a fresh read would now refuse. Files are kept only once their times have settled:
/// the test shortens that to a microsecond and dates the tileset it edits an hour back, so the
/// edit shows in its times however soon it follows the write.
TEST(TmxTilesetCacheTest, KeptTilesetsFollowEditsAndStillPassEveryCheck)
{
    namespace fs = std::filesystem;
    const std::chrono::nanoseconds previousSettleTime = TmxTilesetCache::setSettleTime(std::chrono::microseconds(1));
    const TempDir dir;
    const std::string root = dir.file("assets");
    fs::create_directories(root);
    writeText(dir.file("outside.png"), "png");
    for (const char* name : {"edited", "fifo", "away"}) {
        writeText(root + "/" + name + ".png", "png");
        writeText(root + "/" + name + ".tsx", tilesetNamed(name, std::string(name) + ".png"));
        writeText(root + "/" + name + ".tmx", mapNaming(std::string(name) + ".tsx", 1));
    }
    writeText(root + "/later.tmx", mapNaming("edited.tsx", 7));
    fs::last_write_time(root + "/edited.tsx", fs::last_write_time(root + "/edited.tsx") - std::chrono::hours(1));

    const std::string previousRoot = FileUtils::getAssetRoot();
    FileUtils::setAssetRoot(root);
    LogCapture log;
    for (const char* map : {"edited.tmx", "fifo.tmx", "away.tmx"})
        ASSERT_TRUE(TmxLoader::load(map)) << map;
    for (const char* tileset : {"edited.tsx", "fifo.tsx", "away.tsx"})
        EXPECT_TRUE(TmxTilesetCache::find(tileset, TmxFileScope::AssetRoot)) << tileset << " was not kept";
    const std::optional<TmxMapData> later = TmxLoader::load("later.tmx");
    ASSERT_TRUE(later);
    EXPECT_EQ(later->tilesets.at(0).firstGid, 7u) << "each map places the kept tileset itself";
    EXPECT_EQ(later->tilesets.at(0).name, "edited");
    EXPECT_EQ(later->tilesets.at(0).tileCount, 4u);
    EXPECT_TRUE(log.lines().empty());

    // Same size, other content: only the file's times and inode tell.
    writeText(root + "/edited.tsx", tilesetNamed("editer", "edited.png"));
    const std::optional<TmxMapData> edited = TmxLoader::load("edited.tmx");
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->tilesets.at(0).name, "editer");

    fs::remove(root + "/fifo.png");
    ASSERT_EQ(::mkfifo((root + "/fifo.png").c_str(), 0600), 0);
    fs::remove(root + "/away.png");
    fs::create_symlink(dir.file("outside.png"), root + "/away.png");
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"fifo.tmx", "image 'fifo.png' is a FIFO, not a regular image file"},
        {"away.tmx", "path 'away.png' leads outside the asset root through a symlink"},
    };
    for (const auto& [map, reason] : refused) {
        log.clear();
        EXPECT_FALSE(TmxLoader::load(map)) << map;
        ASSERT_EQ(log.lines().size(), 1u) << map;
        EXPECT_THAT(log.lines()[0].second, HasSubstr(reason)) << map;
    }
    FileUtils::setAssetRoot(previousRoot);
    TmxTilesetCache::setSettleTime(previousSettleTime);
}
