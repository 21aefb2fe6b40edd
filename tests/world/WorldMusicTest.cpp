/*
 * Checks the music path that WorldMusic gives for each world id, and for ids outside the range.
 */
#include "world/WorldMusic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WorldMusic, EachWorldHasTheThemeOfItsActOrOfTheDepths)
{
    const std::string fields = "Sounds/music/fields.mp3";
    const std::string wilds = "Sounds/music/wilds.mp3";
    const std::string depths = "Sounds/music/depths.mp3";
    // The index is the world id, so a new world needs its entry at the matching position.
    const std::string expected[WorldCount] = {
        fields, // Prairie
        depths, // Dungeon 1 floor
        depths, // Dungeon 2 floor
        depths, // Temple
        wilds,  // Forest
        wilds,  // Old temple entrance
        depths, // old temple
        wilds,  // Cemetery
        wilds,  // Deep cemetery
    };
    for (int world = 0; world < WorldCount; ++world)
        EXPECT_EQ(WorldMusic::getThemeOfWorld(world), expected[world]) << "world " << world;
    // The ids just below and just past the valid range both fall back to the fields theme.
    EXPECT_EQ(WorldMusic::getThemeOfWorld(-1), fields);
    EXPECT_EQ(WorldMusic::getThemeOfWorld(WorldCount), fields);
}

} // namespace
