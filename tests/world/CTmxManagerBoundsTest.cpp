// Chunks whose numbers are out of bounds: each is read within the bounds, or refused, with a line
// that names the chunk file and what is wrong.
#include <filesystem>
#include <fstream>

#include "MapManagerFixture.h"
#include "support/TempDir.h"
#include "world/TmxObjectReader.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* CHUNK_FILE = "TileMaps/epi1_temple_000000.tmx";

// The text goes into the markup as it is, without escaping, so a value must not hold a quote, an
// ampersand or an angle bracket.
std::string property(const std::string& name, const std::string& type, const std::string& value)
{
    return "<property name=\"" + name + "\" type=\"" + type + "\" value=\"" + value + "\"/>";
}

// The count is text rather than a number, so a case can put in exactly what a file would hold,
// such as "-5" or "2147483647".
std::string spawnPoint(const std::string& name, const std::string& mobCount)
{
    return "<object name=\"" + name + "\" x=\"64\" y=\"64\"><properties>" +
           property("MobGroupID", "int", "1") + property("MobCount", "int", mobCount) +
           property("MobRegenProbability", "float", "0.5") + "</properties><point/></object>\n";
}

// The numbers run from 0 without a gap, because spawn points are read in sequence and reading
// stops at the first number that is not there.
std::string spawnPoints(size_t count)
{
    std::string objects;
    for (size_t k = 0; k < count; ++k)
        objects += spawnPoint("SpawnPoint" + std::to_string(k), "1");
    return objects;
}

/// A chunk of `tiles` x 32 tiles of `tilePixels` pixels whose "Objects" group holds `objects`.
std::string chunkTmx(int tiles, int tilePixels, const std::string& objects)
{
    // Only the width follows `tiles`; the height stays at 32. The case built with 40 therefore
    // expects "40 x 32 tiles", while `tilePixels` sets both sides and 16 gives "16 x 16 pixels".
    const std::string size = "width=\"" + std::to_string(tiles) + "\" height=\"32\" tilewidth=\"" +
                             std::to_string(tilePixels) + "\" tileheight=\"" + std::to_string(tilePixels) +
                             "\"";
    // The map has no tile layer and so no wall, which leaves the chunk's walkability to depend on
    // whether it was loaded.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" " +
           size + " infinite=\"0\">\n<objectgroup id=\"1\" name=\"Objects\">\n" + objects +
           "</objectgroup>\n</map>\n";
}

/// World 3 (the temple, one chunk) read from a chunk file the test writes.
class CTmxManagerBoundsTest : public MapManagerFixture {
  protected:
    void loadTempleChunk(const std::string& tmx)
    {
        fs::create_directories(m_root / "TileMaps");
        // The unnamed stream closes at the end of this statement, so the text is written out
        // before the load below reads it. The file of the case before is overwritten.
        std::ofstream(m_root / CHUNK_FILE) << tmx;
        eng::FileUtils::setAssetRoot(m_root.string());
        loadWorldAround(3, 16, 16);
    }

    // Declared before m_root, since members are initialised in order of declaration and m_root
    // takes its path from this one.
    const TempDir m_dir;
    const fs::path m_root = m_dir.getPath();
};

TEST_F(CTmxManagerBoundsTest, NumbersOutOfBoundsAreBroughtWithinThemOrTheChunkIsRefused)
{
    const int most = TmxObjectReader::MAX_MOB_COUNT;
    const size_t cap = TmxObjectReader::MAX_NUMBERED_OBJECTS;
    struct Case {
        const char* name;
        std::string tmx;
        bool loaded;
        std::vector<int> mobCounts;         ///< of the spawn points read, when loaded
        std::vector<std::string> complaint; ///< words of the one line expected; none when empty
    };
    const Case cases[] = {
        {"an ordinary count", chunkTmx(32, 32, spawnPoint("SpawnPoint0", "3")), true, {3}, {}},
        {"no draws at all", chunkTmx(32, 32, spawnPoint("SpawnPoint0", "0")), true, {0}, {}},
        {"the most draws",
         chunkTmx(32, 32, spawnPoint("SpawnPoint0", std::to_string(most))),
         true,
         {most},
         {}},
        {"a huge count",
         chunkTmx(32, 32, spawnPoint("SpawnPoint0", "2147483647")),
         true,
         {most},
         {CHUNK_FILE, "'SpawnPoint0'", "MobCount 2147483647", "using " + std::to_string(most)}},
        {"a negative count",
         chunkTmx(32, 32, spawnPoint("SpawnPoint0", "-5")),
         true,
         {0},
         {CHUNK_FILE, "'SpawnPoint0'", "MobCount -5", "using 0"}},
        {"a name given twice: the first counts",
         chunkTmx(32, 32, spawnPoint("SpawnPoint0", "2") + spawnPoint("SpawnPoint0", "7")),
         true,
         {2},
         {}},
        {"as many spawn points as a chunk may number",
         chunkTmx(32, 32, spawnPoints(cap)),
         true,
         std::vector<int>(cap, 1),
         {}},
        {"one spawn point too many",
         chunkTmx(32, 32, spawnPoints(cap + 1)),
         true,
         std::vector<int>(cap, 1),
         {CHUNK_FILE, "more than " + std::to_string(cap), "'SpawnPoint" + std::to_string(cap) + "'"}},
        {"16-pixel tiles",
         chunkTmx(32, 16, spawnPoints(1)),
         false,
         {},
         {CHUNK_FILE, "16 x 16 pixels", "blocked"}},
        {"40 tiles wide",
         chunkTmx(40, 32, spawnPoints(1)),
         false,
         {},
         {CHUNK_FILE, "40 x 32 tiles", "blocked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes the same chunk of the same world, so the loaded one is dropped first;
        // otherwise the manager would keep it and not read the new file.
        manager.onChangedNowWorldID();
        // Emptied before the load, as is the log, because the checks below count what this case
        // alone produces.
        scene->regenCalls.clear();
        log.clear();
        loadTempleChunk(c.tmx);

        EXPECT_EQ(manager.getLoadedChunks().size(), c.loaded ? 1u : 0u);
        EXPECT_EQ(manager.isMovableToPoint({{112, 112}}), c.loaded) << "a refused chunk's area is blocked";
        // A refused chunk runs no spawn points, so this list stays empty and matches the empty one
        // in its case.
        std::vector<int> mobCounts;
        for (const FakeMapScene::RegenCall& call : scene->regenCalls)
            for (const TRegenMobData& spawn : call.spawns)
                mobCounts.push_back(spawn.mobCount);
        EXPECT_EQ(mobCounts, c.mobCounts);
        // The total is checked as well as the match below, so an extra line fails the case even
        // when the expected one is there.
        EXPECT_EQ(log.lines().size(), c.complaint.empty() ? 0u : 1u) << log.text();
        if (!c.complaint.empty()) {
            EXPECT_EQ(log.count(c.complaint), 1u) << log.text();
        }
    }
}

} // namespace
