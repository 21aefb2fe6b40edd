/*
 * Pins the JSON text that dumpTmxAsJson makes of a map, and the exit code, output and log lines of
 * runDumpTmx. Whole strings are compared for two of the maps, so field order, number format and
 * escaping count as part of the result. The command runs on fixture files: a good map is printed
 * with code 0, while a malformed map and a directory each give code 1, no output and a single log
 * line.
 */
#include "engine/tmx/TmxJson.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace eng;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

TEST(TmxJsonTest, DumpKeepsItsFieldOrderAndTypes)
{
    TmxMapData map;
    map.width = 2;
    map.height = 2;
    map.tileWidth = 32;
    map.tileHeight = 16;
    TmxTileLayer layer;
    layer.name = "Walls";
    layer.visible = false;
    layer.width = 2;
    layer.height = 2;
    // The flat list is printed in rows of the layer's width: [1,2] and [0,4]. In TMX the top bit
    // of a gid marks a horizontal flip, so 0x80000002 comes out as tile 2.
    layer.gids = {1, 0x80000002u, 0, 4};
    map.layers.push_back(layer);
    TmxObject object;
    object.id = 5;
    object.name = "Say \"hi\"\n";
    object.className = "npc";
    object.x = 1.5f;
    object.y = -2.f;
    object.width = 3.f;
    // Listed out of alphabetical order on purpose of the check: the dump gives count, on, ratio,
    // text, each with its own JSON type.
    object.properties = {
        {"count", Value(3)}, {"ratio", Value(0.25f)}, {"on", Value(true)}, {"text", Value("a\\b")}};
    TmxObjectGroup group;
    group.name = "Objects";
    group.objects.push_back(object);
    map.objectGroups.push_back(group);

    EXPECT_EQ(dumpTmxAsJson(map),
              R"({"width":2,"height":2,"tileWidth":32,"tileHeight":16,"infinite":false,)"
              R"("originX":0,"originY":0,)"
              R"("layers":[{"name":"Walls","visible":false,"width":2,"height":2,)"
              R"("gids":[[1,2],[0,4]]}],)"
              R"("objectGroups":[{"name":"Objects","objects":[{"id":5,"name":"Say \"hi\"\n",)"
              R"("class":"npc","x":1.5,"y":-2,"width":3,"height":0,"gid":0,)"
              R"("properties":{"count":3,"on":true,"ratio":0.25,"text":"a\\b"}}]}]})");
}

TEST(TmxJsonTest, NamesThatAreNotUtf8StillGiveValidJson)
{
    TmxMapData map;
    TmxObjectGroup group;
    // A lone 0xE9 byte is no complete UTF-8 sequence, so the dump must put U+FFFD, the bytes EF BF
    // BD, in its place.
    group.name = "Caf\xE9";
    map.objectGroups.push_back(group);
    EXPECT_NE(dumpTmxAsJson(map).find("\"objectGroups\":[{\"name\":\"Caf\xEF\xBF\xBD\",\"objects\":[]}]"),
              std::string::npos);
}

TEST(TmxJsonTest, EmptyMapIsStillOneObject)
{
    EXPECT_EQ(dumpTmxAsJson(TmxMapData{}),
              R"({"width":0,"height":0,"tileWidth":0,"tileHeight":0,"infinite":false,)"
              R"("originX":0,"originY":0,"layers":[],"objectGroups":[]})");
}

TEST(TmxJsonTest, RunDumpPrintsTheMapOrFailsWithOneLine)
{
    const std::string fixtures = TB_TEST_FIXTURES;
    LogCapture log;
    // Each run gets its own capture, and its text is fetched before the next capture starts.
    testing::internal::CaptureStdout();
    EXPECT_EQ(runDumpTmx(fixtures + "/tmx/features/town.tmx"), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_THAT(out, StartsWith(R"({"width":4,"height":3,"tileWidth":16,"tileHeight":16,)"));
    EXPECT_THAT(out, HasSubstr(R"({"id":1,"name":"WarpPoint0","class":"warp","x":32,"y":32,)"));
    EXPECT_TRUE(log.lines().empty());

    testing::internal::CaptureStdout();
    EXPECT_EQ(runDumpTmx(fixtures + "/tmx/malformed/bad_zlib.tmx"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].second, HasSubstr("bad_zlib.tmx"));

    // Drops the line from the malformed map, so the count of one below belongs to the directory
    // case alone.
    log.clear();
    testing::internal::CaptureStdout();
    EXPECT_EQ(runDumpTmx(fixtures + "/tmx/features"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].second, HasSubstr("tmx/features: is a directory, not a regular map file"));
}

} // namespace
