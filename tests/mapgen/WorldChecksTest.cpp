// The map tool's checks on small open worlds: a world that breaks a rule is refused with a
// message that names the file, the line and what is wrong.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "WorldChecks.h"

namespace {

constexpr int WORLD_ID = 0;
constexpr int SPAWN_LINE = 9;

struct SpawnCase {
    const char* what;
    int x, y;
    std::vector<std::string> faults; ///< none when the point is accepted
};

std::ostream& operator<<(std::ostream& out, const SpawnCase& c)
{
    return out << c.what << " at (" << c.x << ", " << c.y << ")";
}

/// A meadow of one chunk with nothing on it but the start, a resurrection point and one spawn point.
std::vector<std::string> checkMeadowWithSpawnAt(int x, int y)
{
    WorldMap meadow(WORLD_ID, "meadow", 32, 32);
    meadow.heroPoints.push_back({HeroPoint::Kind::Start, 4, 4, 1});
    meadow.heroPoints.push_back({HeroPoint::Kind::Resurrection, 20, 20, 2});
    SpawnPoint spawn;
    spawn.x = x;
    spawn.y = y;
    spawn.line = SPAWN_LINE;
    meadow.spawns.push_back(spawn);
    std::map<int, WorldMap> worlds;
    worlds.emplace(WORLD_ID, meadow);
    return checkWorlds(worlds, {{WORLD_ID, "0_meadow.txt"}});
}

TEST(WorldChecks, SpawnPointsKeepEightTilesFromWhereTheHeroAppears)
{
    const SpawnCase cases[] = {
        {"seven tiles east of the start",
         11,
         4,
         {"0_meadow.txt:9: the spawn point (11, 4) of world 0 is 7 tiles from the start (4, 4); spawn points "
          "keep at least 8 tiles away"}},
        {"eight tiles east of the start", 12, 4, {}},
        // Nearly ten tiles apart in a straight line, but seven on each axis: a square view sees it.
        {"seven tiles diagonally from the start",
         11,
         11,
         {"0_meadow.txt:9: the spawn point (11, 11) of world 0 is 7 tiles from the start (4, 4); spawn "
          "points keep at least 8 tiles away"}},
        {"six tiles north of the resurrection point",
         20,
         26,
         {"0_meadow.txt:9: the spawn point (20, 26) of world 0 is 6 tiles from the resurrection point "
          "(20, 20); spawn points keep at least 8 tiles away"}},
        {"eight tiles from both", 12, 12, {}},
    };
    for (const SpawnCase& c : cases) {
        SCOPED_TRACE(c);
        EXPECT_EQ(checkMeadowWithSpawnAt(c.x, c.y), c.faults);
    }
}

} // namespace
