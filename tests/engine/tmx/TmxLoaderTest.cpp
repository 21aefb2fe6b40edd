/*
 * Drives the TMX map loader from file to result: a test hands TmxLoader::load a map, taken from
 * the fixture tree or written on the spot, and compares the returned TmxMapData or the captured
 * log lines with values worked out by hand. The asset root is shared global state, so the fixture
 * class swaps it in before a test and puts it back afterwards, and the plain tests that need a
 * root of their own do the same by hand. A good map is expected to load in silence and a bad one
 * to return nothing and log a single error, which is why a LogCapture has to exist before the load
 * it watches. The first half covers decoding and the shape of the data, the second half refusals,
 * file access rules and corrupted input.
 */
#include "engine/tmx/TmxLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/tmx/TmxGid.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace eng;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// These bits share the 32-bit GID with the tile id, so `2 | H` is tile 2 mirrored left to right.
// In the comments of the position tests further down, H stands for the map's height in pixels
// instead.
constexpr uint32_t H = TmxGid::FlippedHorizontally;
constexpr uint32_t V = TmxGid::FlippedVertically;
constexpr uint32_t D = TmxGid::FlippedDiagonally;
constexpr uint32_t HEX = TmxGid::RotatedHexagonal120;

// The map generate_fixtures.py writes in every encoding, top row first.
// clang-format off
const std::vector<uint32_t> kGrid = {
    1, 2 | H,         3 | V,     4 | D,
    0, 5 | H | V | D, 6 | H | V, 7,
    8, 0,             1 | H | D, 2,
};
// clang-format on

/// Loads fixtures by their path under tests/fixtures, as the game loads assets under its root.
class TmxLoaderTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Has to be read before the next line overwrites it, or TearDown would restore the fixture
        // root itself.
        m_previousRoot = FileUtils::getAssetRoot();
        FileUtils::setAssetRoot(TB_TEST_FIXTURES);
    }
    // GoogleTest runs this even when an ASSERT ended the test early, so the fixture root does not
    // leak into later tests.
    void TearDown() override { FileUtils::setAssetRoot(m_previousRoot); }

    /// Loads a map that must load without any log line.
    static TmxMapData loadClean(const std::string& path)
    {
        // Must be alive before the load, since the check below is about what the load logs.
        LogCapture log;
        std::optional<TmxMapData> map = TmxLoader::load(path);
        // The streamed text is evaluated only when the expectation fails, so `front()` is not
        // called on an empty list.
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().second;
        // ASSERT macros need a function returning void, so the failure is recorded by hand and an
        // empty map handed back.
        if (!map) {
            ADD_FAILURE() << path << " did not load";
            return {};
        }
        // `*map` is not a plain local variable, so without the move the return would copy all
        // layers and tilesets.
        return std::move(*map);
    }

    // Looks in the group "Objects" alone. The result refers into `map`, so the caller must keep
    // the map in a variable for as long as it uses the object.
    static const TmxObject& objectNamed(const TmxMapData& map, const std::string& name)
    {
        // Static, so that a reference to it stays valid after the return when the name is not
        // found.
        static const TmxObject none;
        const TmxObjectGroup* group = map.getObjectGroup("Objects");
        const TmxObject* object = group ? group->getObject(name) : nullptr;
        if (!object)
            ADD_FAILURE() << "no object " << name;
        // Both arms are lvalues, so this yields a reference to the stored object and not to a
        // temporary copy.
        return object ? *object : none;
    }

  private:
    // The root that was set before the test, held from SetUp to TearDown.
    std::string m_previousRoot;
};

// The parameter is the base name of a fixture under tmx/encodings; the same grid is stored there
// once per encoding.
class TmxEncodingTest : public TmxLoaderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TmxEncodingTest, EveryEncodingGivesTheSameGidsWithFlagsKept)
{
    const TmxMapData map = loadClean(std::string("tmx/encodings/") + GetParam() + ".tmx");
    // Fatal on purpose: `layers[0]` below needs the layer to exist.
    ASSERT_EQ(map.layers.size(), 1u);
    const TmxTileLayer& ground = map.layers[0];
    EXPECT_EQ(ground.width, 4);
    EXPECT_EQ(ground.height, 3);
    // Compares raw values, flag bits included, in file order: row by row from the top. Cell (x, y)
    // is entry y * 4 + x, so (1, 1) is entry 5, the 5 with three flags.
    EXPECT_EQ(ground.gids, kGrid);
}

// The parameter becomes the test's name unchanged, so a new encoding must be spelt with letters,
// digits or underscores; GoogleTest rejects a dash or a dot.
INSTANTIATE_TEST_SUITE_P(Tiled, TmxEncodingTest,
                         ::testing::Values("xml", "csv", "base64", "zlib", "gzip", "zstd"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(TmxLoaderTest, GidAccessorsSplitTheIdFromTheFourFlagBits)
{
    const TmxMapData map = loadClean("tmx/encodings/csv.tmx");
    const TmxTileLayer& ground = *map.getLayer("Ground");
    // The raw entry is `2 | H`; getGid gives the part below the flags and getFlags the flags
    // alone.
    EXPECT_EQ(ground.getGid(1, 0), 2u);
    EXPECT_EQ(ground.getFlags(1, 0), H);
    EXPECT_EQ(ground.getGid(1, 1), 5u);
    EXPECT_EQ(ground.getFlags(1, 1), H | V | D);
    EXPECT_EQ(ground.getGid(0, 2), 8u); // row 2 is the bottom row of the file
    EXPECT_EQ(ground.getFlags(0, 2), 0u);
    // x = 4 is one past the last column and y = -1 is above the first row: cells outside the layer
    // read as 0, the same as an empty cell.
    EXPECT_EQ(ground.getGid(4, 0), 0u);
    EXPECT_EQ(ground.getGid(0, -1), 0u);

    // The fourth flag, the 120 degree turn, has a meaning on hexagonal maps, so it needs a map of
    // that kind. The second cell shows that it combines with a flip.
    const TmxMapData hexagonal = loadClean("tmx/features/hexagonal.tmx");
    const TmxTileLayer& hex = *hexagonal.getLayer("Ground");
    EXPECT_EQ(hex.getGid(0, 0), 3u);
    EXPECT_EQ(hex.getFlags(0, 0), HEX);
    EXPECT_EQ(hex.getGid(1, 0), 4u);
    EXPECT_EQ(hex.getFlags(1, 0), HEX | H);
}

TEST_F(TmxLoaderTest, MapHeaderAndOrientation)
{
    const TmxMapData map = loadClean("tmx/features/town.tmx");
    EXPECT_EQ(map.orientation, TmxOrientation::Orthogonal);
    EXPECT_EQ(map.width, 4);
    EXPECT_EQ(map.height, 3);
    // The map size is in tiles and the tile size in pixels, so this map measures 64 x 48 pixels.
    // The object position test counts from that 48.
    EXPECT_EQ(map.tileWidth, 16);
    EXPECT_EQ(map.tileHeight, 16);
    EXPECT_FALSE(map.infinite);
    EXPECT_EQ(loadClean("tmx/features/hexagonal.tmx").orientation, TmxOrientation::Hexagonal);
}

TEST_F(TmxLoaderTest, PathsAreResolvedAgainstTheFileThatNamesThem)
{
    // The embedded tileset's image is relative to the map, the external one's to the .tsx.
    const TmxMapData embedded = loadClean("tmx/encodings/csv.tmx");
    ASSERT_EQ(embedded.tilesets.size(), 1u);
    // An empty source marks a tileset that is written inside the map itself.
    EXPECT_EQ(embedded.tilesets[0].source, "");
    EXPECT_EQ(embedded.tilesets[0].imageSource, "tmx/images/terrain.png");

    const TmxMapData town = loadClean("tmx/features/town.tmx");
    ASSERT_EQ(town.tilesets.size(), 2u);
    const TmxTileset& terrain = town.tilesets[0];
    // Holds the path from the asset root, with the map's own folder already worked in, so it can
    // be compared or opened without knowing which map named it.
    EXPECT_EQ(terrain.source, "tmx/tilesets/terrain.tsx");
    EXPECT_EQ(terrain.imageSource, "tmx/images/terrain.png");
    EXPECT_EQ(terrain.name, "terrain");
    EXPECT_EQ(terrain.firstGid, 1u);
    // Eight tiles are 64 / 16 = 4 columns by 32 / 16 = 2 rows. They take GIDs 1 to 8, which is why
    // the next tileset starts at 9.
    EXPECT_EQ(terrain.tileCount, 8u);
    EXPECT_EQ(terrain.columns, 4);
    EXPECT_EQ(terrain.imageWidth, 64);
    EXPECT_EQ(terrain.imageHeight, 32);
    // getTile takes the id inside the tileset, not a GID: id 3 here is GID 9 + 3 = 12 on the map.
    EXPECT_EQ(town.tilesets[1].getTile(3)->imageSource, "tmx/images/props/lamp.png");
}

TEST_F(TmxLoaderTest, TilePropertiesAreFoundByGidWhateverItsFlags)
{
    const TmxMapData map = loadClean("tmx/features/town.tmx");
    // A GID becomes a tile id by taking off the tileset's firstGid, so GID 2 is tile 1 of the
    // first tileset.
    ASSERT_NE(map.getPropertiesForGid(2), nullptr);
    EXPECT_EQ(map.getPropertiesForGid(2)->at("Wall"), Value("YES"));
    // A flipped cell must find the same tile, so the lookup has to drop all four flags first; with
    // them left in, the number would lie far beyond any tileset here.
    ASSERT_NE(map.getPropertiesForGid(2 | H | V | D | HEX), nullptr);
    EXPECT_EQ(map.getPropertiesForGid(2 | H | V | D | HEX)->at("Wall"), Value("YES"));
    EXPECT_EQ(map.getPropertiesForGid(3)->at("Wall"), Value("NO"));
    // Null has two causes: tile 1 exists but has no properties, and GID 0 is no tile at all.
    // Callers test for null and need not tell them apart.
    EXPECT_EQ(map.getPropertiesForGid(1), nullptr);
    EXPECT_EQ(map.getPropertiesForGid(0), nullptr);

    // GID 5 is tile 4, the one whose class is checked below. Its properties keep the type given in
    // the file, and 0.25 is exact in binary, so plain equality will do for the float.
    const ValueMap& water = *map.getPropertiesForGid(5);
    EXPECT_EQ(water.at("depth"), Value(3));
    EXPECT_EQ(water.at("friction"), Value(0.25f));
    EXPECT_EQ(water.at("swimmable"), Value(true));
    EXPECT_EQ(map.tilesets[0].getTile(4)->className, "Water");

    // The game's wall rule, read off the "Walls" layer.
    const TmxTileLayer& walls = *map.getLayer("Walls");
    // The order of the tests matters: an empty cell gives GID 0 and so a null pointer, and a tile
    // may have properties without a "Wall" entry, which `at` requires.
    const auto isWall = [&](int x, int y) {
        const ValueMap* properties = map.getPropertiesForGid(walls.getGid(x, y));
        return properties && properties->count("Wall") && properties->at("Wall").asString() == "YES";
    };
    EXPECT_TRUE(isWall(1, 0));
    EXPECT_FALSE(isWall(0, 1)); // "Wall" is "NO"
    EXPECT_FALSE(isWall(0, 0)); // empty
}

TEST_F(TmxLoaderTest, ImageCollectionKeepsItsIdsWithGaps)
{
    const TmxMapData map = loadClean("tmx/features/town.tmx");
    const TmxTileset& props = map.tilesets[1];
    // In an image collection a tile has a picture of its own, and ids may be missing where tiles
    // were removed in the editor.
    EXPECT_TRUE(props.isImageCollection());
    EXPECT_EQ(props.firstGid, 9u);
    std::vector<uint32_t> ids;
    for (const auto& [id, tile] : props.tiles)
        ids.push_back(id);
    // ElementsAre also checks the order, so the tiles must come out by rising id. The ids must not
    // be renumbered to 0, 1, 2, or GIDs stored in maps would point at other tiles.
    EXPECT_THAT(ids, ElementsAre(0u, 3u, 7u));
    EXPECT_TRUE(props.hasTile(7));
    EXPECT_FALSE(props.hasTile(1));

    const TmxTileset::Tile& sign = *props.getTile(7);
    EXPECT_EQ(sign.imageSource, "tmx/images/props/sign.png");
    EXPECT_EQ(sign.imageWidth, 32);
    EXPECT_EQ(sign.imageHeight, 16);
    // 16 is 9 + 7, the last id of the collection, and 8 is the last tile of the tileset before it,
    // so the two checks sit on either side of the border. Comparing addresses proves that the
    // map's own tileset is returned, not a copy.
    EXPECT_EQ(map.getTilesetForGid(16), &props);
    EXPECT_EQ(map.getTilesetForGid(8), &map.tilesets[0]);
    EXPECT_EQ(map.getPropertiesForGid(12)->at("radius"), Value(40));
    EXPECT_EQ(props.getTile(3)->className, "Light");

    const TmxTileLayer& shade = *map.getLayer("Shade");
    // GID 9 is id 0 and GID 16 is id 7 of the collection.
    EXPECT_EQ(shade.getGid(0, 2), 9u);
    EXPECT_EQ(shade.getGid(2, 2), 16u);
}

TEST_F(TmxLoaderTest, GroupsAreFlattenedAndAHiddenGroupHidesWhatItHolds)
{
    const TmxMapData map = loadClean("tmx/features/town.tmx");
    std::vector<std::string> names;
    for (const TmxTileLayer& layer : map.layers)
        names.push_back(layer.name);
    // Layers inside groups join the same flat list in drawing order, and object groups do not
    // appear in it.
    EXPECT_THAT(names, ElementsAre("Ground", "Hidden", "DeepHidden", "Shade", "Walls"));

    EXPECT_TRUE(map.getLayer("Ground")->visible);
    EXPECT_FALSE(map.getLayer("Hidden")->visible);
    // Its own group "Inner" is visible, but "Decor" around it is not.
    const TmxTileLayer& deep = *map.getLayer("DeepHidden");
    EXPECT_FALSE(deep.visible);
    // The path runs from the outermost group inwards; a layer outside any group has an empty one.
    EXPECT_THAT(deep.groupPath, ElementsAre("Decor", "Inner"));
    EXPECT_TRUE(map.getLayer("Walls")->groupPath.empty());

    // Opacities multiply, offsets add (file y down, ours up).
    const TmxTileLayer& shade = *map.getLayer("Shade");
    EXPECT_TRUE(shade.visible);
    // The values checked here already include those of the enclosing groups, so code that draws
    // the layer must not apply the groups again.
    EXPECT_FLOAT_EQ(shade.opacity, 0.25f);
    EXPECT_EQ(shade.offset, Vec2(10.f, 2.f));

    // Object groups take part in the same nesting: this one is hidden and keeps the name of the
    // group around it.
    const TmxObjectGroup& secret = *map.getObjectGroup("HiddenObjects");
    EXPECT_FALSE(secret.visible);
    EXPECT_THAT(secret.groupPath, ElementsAre("Secret"));
    EXPECT_TRUE(map.getObjectGroup("Objects")->visible);
}

// Expected place and size of one object, in pixels, with y counted upwards from the bottom of the
// map.
struct ObjectCase {
    const char* name;
    TmxShape shape;
    float x, y, width, height;
};

// SCOPED_TRACE streams the case into its message, so it needs this operator.
std::ostream& operator<<(std::ostream& os, const ObjectCase& c)
{
    return os << c.name;
}

TEST_F(TmxLoaderTest, ObjectPositionsCountFromTheBottomLeft)
{
    const TmxMapData map = loadClean("tmx/features/town.tmx"); // 4 x 3 tiles of 16: H = 48
    // The y values are spelt out as map height - file y - object height, since the file gives the
    // top edge and counts down: WarpPoint0 is 48 - 8 - 8 = 32. A tile object's file y is already
    // its bottom edge, so SpawnPoint0 is 48 - 40 = 8 with nothing taken off for its 32 pixels.
    // Points and polygons have no size to take off.
    const ObjectCase cases[] = {
        {"WarpPoint0", TmxShape::Rectangle, 32, 48 - 8 - 8, 16, 8},
        {"NPC0", TmxShape::Point, 20, 48 - 30, 0, 0},
        {"SpawnPoint0", TmxShape::Tile, 0, 48 - 40, 16, 32}, // file y is its bottom
        {"Pond", TmxShape::Ellipse, 4, 48 - 4 - 6, 8, 6},
        {"Fence", TmxShape::Polygon, 8, 48 - 40, 0, 0},
    };
    for (const ObjectCase& c : cases) {
        // Adds the object's name to any failure in this pass of the loop.
        SCOPED_TRACE(c);
        const TmxObject& object = objectNamed(map, c.name);
        EXPECT_EQ(object.shape, c.shape);
        EXPECT_FLOAT_EQ(object.x, c.x);
        EXPECT_FLOAT_EQ(object.y, c.y);
        EXPECT_FLOAT_EQ(object.width, c.width);
        EXPECT_FLOAT_EQ(object.height, c.height);
    }
    const TmxObject& fence = objectNamed(map, "Fence");
    // Polygon points are relative to the object's position, with y upwards as well, so the last
    // one lies 8 pixels above the first.
    EXPECT_THAT(fence.points, ElementsAre(Vec2(0, 0), Vec2(16, 0), Vec2(16, 8)));
    EXPECT_FLOAT_EQ(fence.rotation, 90.f);
    // GID 12 is tile 3 of the second tileset, 9 + 3.
    EXPECT_EQ(objectNamed(map, "SpawnPoint0").gid, 12u);
}

TEST_F(TmxLoaderTest, ObjectsAreFoundByNameFirstOneFirst)
{
    const TmxMapData map = loadClean("tmx/features/town.tmx");
    const TmxObjectGroup& objects = *map.getObjectGroup("Objects");
    ASSERT_NE(objects.getObject("SpawnPoint0"), nullptr);
    // The id tells which object was returned, which the name alone could not.
    EXPECT_EQ(objects.getObject("SpawnPoint0")->id, 3);
    EXPECT_EQ(objects.getObject("SpawnPoint1"), nullptr);
    EXPECT_EQ(map.getObjectGroup("Nope"), nullptr);
    // Tile layers and object groups are searched separately: "Objects" exists, but as an object
    // group.
    EXPECT_EQ(map.getLayer("Objects"), nullptr);
    // The class comes from `type` before Tiled 1.9 and from `class` after.
    EXPECT_EQ(objects.getObject("WarpPoint0")->className, "warp");
    EXPECT_EQ(objects.getObject("NPC0")->className, "npc");
}

TEST_F(TmxLoaderTest, CustomPropertiesKeepTheirTypes)
{
    const TmxMapData map = loadClean("tmx/features/town.tmx");
    const ValueMap& warp = objectNamed(map, "WarpPoint0").properties;
    EXPECT_EQ(warp.at("WarpID"), Value(3));
    EXPECT_EQ(warp.at("WorldIdToGo"), Value(2));
    // A custom property that happens to be called "visible" stays in the map of properties and is
    // separate from the object's own `visible` field.
    EXPECT_EQ(warp.at("visible"), Value(1));
    EXPECT_EQ(warp.at("speed"), Value(1.5f));
    EXPECT_EQ(warp.at("locked"), Value(true));
    // Colours stay text in the file's own form, alpha first.
    EXPECT_EQ(warp.at("tint"), Value("#ff112233"));
    // A file property comes out as a path from the asset root, whereas a plain string such as
    // "music" below is left as written.
    EXPECT_EQ(warp.at("script"), Value("tmx/scripts/warp.lua"));
    EXPECT_EQ(warp.at("target"), Value(2)); // object reference: the object's id
    EXPECT_EQ(warp.at("label"), Value("To the dungeon"));

    const ValueMap& mapProperties = map.properties;
    EXPECT_EQ(mapProperties.at("music"), Value("town.mp3"));
    EXPECT_EQ(mapProperties.at("level"), Value(-7));
    EXPECT_EQ(mapProperties.at("gravity"), Value(9.5f));
    EXPECT_EQ(mapProperties.at("indoor"), Value(false));
    EXPECT_EQ(mapProperties.at("sky"), Value("#ff336699"));
    EXPECT_EQ(mapProperties.at("spawn"), Value(4));
    // The line break inside the value must survive. XML turns a break in an attribute into a
    // space, so Tiled writes such a string as the element's text.
    EXPECT_EQ(mapProperties.at("notes"), Value("first line\nsecond line"));
}

TEST_F(TmxLoaderTest, TemplateIsMergedUnderTheInstance)
{
    const TmxMapData map = loadClean("tmx/features/town.tmx");
    // The template names gid 7 of its own tileset (firstgid 5), flipped: tile 3 of the map's.
    const TmxObject& chest1 = objectNamed(map, "Chest1");
    // The id belongs to the placed object, not to its template: the two chests have 6 and 7.
    EXPECT_EQ(chest1.id, 6);
    EXPECT_EQ(chest1.className, "chest");
    // Worked out as 7 - 5 = 2 within the template's tileset, then 2 + 1 = 3 with the map's
    // firstgid. The flip bit has to be set aside for the sum and put back afterwards.
    EXPECT_EQ(chest1.gid, 3u | H);
    EXPECT_EQ(chest1.shape, TmxShape::Tile);
    EXPECT_FLOAT_EQ(chest1.width, 16.f);
    EXPECT_FLOAT_EQ(chest1.x, 48.f);
    EXPECT_FLOAT_EQ(chest1.y, 0.f);
    // Chest1 has 50 where the other chest below has 10: a property given on the instance wins over
    // the template's property of the same name.
    EXPECT_EQ(chest1.properties.at("gold"), Value(50));
    EXPECT_EQ(chest1.properties.at("locked"), Value(true));

    const TmxObject& plain = objectNamed(map, "Chest");
    EXPECT_EQ(plain.id, 7);
    EXPECT_FALSE(plain.visible);
    EXPECT_FLOAT_EQ(plain.y, 16.f);
    EXPECT_EQ(plain.properties.at("gold"), Value(10));
}

TEST_F(TmxLoaderTest, InfiniteMapSpansTheBoundingBoxOfItsChunks)
{
    const TmxMapData map = loadClean("tmx/features/infinite.tmx");
    EXPECT_TRUE(map.infinite);
    // Ground's chunks at (-4,-4) and (0,0), Top's at (4,-4): 12 x 8 tiles from (-4,-4).
    EXPECT_EQ(map.width, 12);
    EXPECT_EQ(map.height, 8);
    EXPECT_EQ(map.originX, -4);
    EXPECT_EQ(map.originY, -4);

    const TmxTileLayer& ground = *map.getLayer("Ground");
    // A layer gets the box of the whole map and not of its own chunks; Ground alone would span 8 x
    // 8. This way the same (x, y) means the same place in every layer.
    EXPECT_EQ(ground.width, 12);
    EXPECT_EQ(ground.height, 8);
    EXPECT_EQ(ground.originX, -4);
    EXPECT_EQ(ground.originY, -4);
    EXPECT_EQ(ground.getGid(0, 0), 1u); // tile (-4,-4)
    EXPECT_EQ(ground.getGid(3, 0), 4u);
    EXPECT_EQ(ground.getGid(0, 1), 2u);
    // Cell = tile - origin, so tile (0, 0) is at 0 - (-4) = 4 in both directions.
    EXPECT_EQ(ground.getGid(4, 4), 5u); // tile (0,0)
    EXPECT_EQ(ground.getGid(5, 4), 6u);
    EXPECT_EQ(ground.getGid(4, 0), 0u); // no chunk there
    EXPECT_EQ(ground.getGid(8, 0), 0u); // only Top has a chunk there

    const TmxTileLayer& top = *map.getLayer("Top");
    EXPECT_EQ(top.getGid(9, 1), 8u); // tile (5,-3)
    EXPECT_EQ(top.getFlags(9, 1), H);
    EXPECT_EQ(top.getGid(4, 4), 0u);

    // Object positions count from the box's bottom-left corner, tile (-4, 4) in Tiled's terms.
    EXPECT_FLOAT_EQ(objectNamed(map, "Box").x, -16.f + 64.f);
    EXPECT_FLOAT_EQ(objectNamed(map, "Box").y, 128.f - (-16.f + 64.f) - 16.f);
    EXPECT_FLOAT_EQ(objectNamed(map, "Tree").x, 64.f);
    EXPECT_FLOAT_EQ(objectNamed(map, "Tree").y, 128.f - (32.f + 64.f));
}

TEST_F(TmxLoaderTest, OldFilesGetTileCountAndTileObjectSizeWorkedOut)
{
    const TmxMapData map = loadClean("tmx/features/old_format.tmx"); // 4 x 3 tiles of 14: H = 42
    const TmxTileset& old = map.tilesets[0];
    // 64 x 32 pixels, margin 1, spacing 2, tiles of 14: (64 - 2 + 2) / 16 by (32 - 2 + 2) / 16.
    EXPECT_EQ(old.tileCount, 8u);
    EXPECT_EQ(old.columns, 4);
    // GID 8 is the last tile that exists, so a count worked out too low would make the load itself
    // fail.
    EXPECT_EQ(map.getLayer("Ground")->getGid(0, 0), 8u);

    const TmxObject& rock = objectNamed(map, "Rock");
    // The object takes the tile's size. Its file y of 32 is the bottom edge, so the height found
    // this way must not be subtracted again: 42 - 32 = 10.
    EXPECT_FLOAT_EQ(rock.width, 14.f);
    EXPECT_FLOAT_EQ(rock.height, 14.f);
    EXPECT_FLOAT_EQ(rock.y, 42.f - 32.f);
}

TEST_F(TmxLoaderTest, ImagesWithoutASizeAreMeasuredFromTheirPng)
{
    const TmxMapData map = loadClean("tmx/features/image_without_size.tmx");
    ASSERT_EQ(map.tilesets.size(), 2u);
    const TmxTileset& atlas = map.tilesets[0];
    // The map gives no size for this picture, so these numbers can come only from the PNG, and the
    // tile count follows from them.
    EXPECT_EQ(atlas.imageWidth, 64);
    EXPECT_EQ(atlas.imageHeight, 32);
    EXPECT_EQ(atlas.tileCount, 8u) << "4 x 2 tiles of 16 in a 64 x 32 picture";
    EXPECT_EQ(atlas.columns, 4);
    EXPECT_EQ(map.getLayer("Ground")->getGid(0, 0), 8u);

    const TmxTileset::Tile* barrel = map.tilesets[1].getTile(0);
    ASSERT_NE(barrel, nullptr);
    // The second tileset is an image collection, where the size is measured for a single tile's
    // picture.
    EXPECT_EQ(barrel->imageWidth, 16);
    EXPECT_EQ(barrel->imageHeight, 24);
    EXPECT_FLOAT_EQ(objectNamed(map, "Barrel").height, 24.f) << "a tile object takes its image's size";
}

// `reason` is a std::string because one of the cases below builds its text at run time.
struct MalformedCase {
    const char* file;
    std::string reason; ///< part of the log line
};

// GoogleTest prints a parameter with this operator; without it a failing case would show up as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const MalformedCase& c)
{
    return os << c.file;
}

class TmxMalformedTest : public TmxLoaderTest, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(TmxMalformedTest, FailsWithOneLineNamingTheFileAndTheReason)
{
    const std::string path = std::string("tmx/malformed/") + GetParam().file;
    LogCapture log;
    EXPECT_FALSE(TmxLoader::load(path).has_value());
    // Fatal, because the lines below read entry 0. It also catches an error reported once where it
    // arises and again by its caller.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].first, LogLevel::Error);
    // The map's path is required even when the fault lies in a tileset or template it names, so
    // the reader of the log learns which map pulled that file in.
    EXPECT_THAT(log.lines()[0].second, HasSubstr(path));
    EXPECT_THAT(log.lines()[0].second, HasSubstr(GetParam().reason));
}

// The sizes in the messages come from 4 bytes per GID: 12 tiles are 48 bytes, 11 tiles are 44.
// 4294967296 is 2^32, one more than a 32-bit id can hold, and a span of 4000000001 does not fit a
// 32-bit int, so the loader has to measure it in a wider type. Overlong names are cut before they
// are quoted: 40 letters of the root element, then dots.
INSTANTIATE_TEST_SUITE_P(
    Files, TmxMalformedTest,
    ::testing::Values(
        MalformedCase{"missing.tmx", "missing.tmx: file not found"},
        MalformedCase{"empty.tmx", "file is empty"}, MalformedCase{"truncated.tmx", "not valid XML"},
        MalformedCase{"not_xml.tmx", "not valid XML"},
        MalformedCase{"wrong_root.tmx", "root element is <tileset>, expected <map>"},
        MalformedCase{"bad_base64.tmx", "bad_base64.tmx:7: layer 'Ground': bad base64 data"},
        MalformedCase{"bad_zlib.tmx", "corrupt compressed data"},
        MalformedCase{"truncated_gzip.tmx", "truncated compressed data"},
        MalformedCase{"zlib_wrong_size.tmx", "decompressed size wrong (44 bytes, expected 48)"},
        MalformedCase{"zstd_wrong_size.tmx", "decompressed size wrong"},
        MalformedCase{"base64_wrong_length.tmx", "tile data size wrong (44 bytes, expected 48)"},
        MalformedCase{"csv_wrong_count.tmx", "tile count wrong (11 tiles, expected 12)"},
        MalformedCase{"xml_wrong_count.tmx", "tile count wrong (13 tiles, expected 12)"},
        MalformedCase{"unknown_encoding.tmx", "unknown encoding 'hex'"},
        MalformedCase{"unknown_compression.tmx", "unknown compression 'lzma'"},
        MalformedCase{"csv_gid_too_big.tmx", "bad tile id '4294967296'"},
        MalformedCase{"gid_without_tileset.tmx", "GID 1 has no tileset"},
        MalformedCase{"gid_beyond_tilecount.tmx", "GID 9 is beyond tileset 'terrain' (8 tiles)"},
        MalformedCase{"gid_in_collection_gap.tmx", "GID 2 names no tile of image collection 'props'"},
        MalformedCase{"huge_size.tmx", "bad size: 5000 x 5000"},
        MalformedCase{"overflow_size.tmx", "bad size"},
        MalformedCase{"negative_size.tmx", "bad size: width '-4'"},
        MalformedCase{"bad_width_text.tmx", "bad width 'four'"},
        MalformedCase{"zero_tile_size.tmx", "bad size: tilewidth '0'"},
        MalformedCase{"missing_tileset.tmx", "tmx/tilesets/nope.tsx: file not found"},
        MalformedCase{"broken_tileset.tmx", "tmx/malformed/broken.tsx:2: not valid XML"},
        MalformedCase{"missing_template.tmx", "tmx/malformed/nope.tx: file not found"},
        MalformedCase{"template_tileset_not_in_map.tmx",
                      "template tileset 'tmx/tilesets/terrain.tsx' is not used by the map"},
        MalformedCase{"bad_int_property.tmx", "bad int value 'three' of property 'WarpID'"},
        MalformedCase{"chunk_count_mismatch.tmx", "tile count wrong (15 tiles, expected 16)"},
        MalformedCase{"chunk_span_too_large.tmx", "bad size: the chunks span 4000000001 x 1"},
        MalformedCase{
            "image_without_size_missing.tmx",
            "image_without_size_missing.tmx:4: tileset 'lost': image 'tmx/images/nope.png' has no size "
            "given and its own cannot be read: file not found"},
        MalformedCase{
            "image_without_size_not_png.tmx",
            "image 'tmx/tilesets/terrain.tsx' has no size given and its own cannot be read: not a PNG"},
        MalformedCase{"tileset_climbs_out.tmx",
                      "tileset_climbs_out.tmx:3: path '../../../terrain.tsx' climbs out of the asset root"},
        MalformedCase{"tileset_absolute.tmx",
                      "path '/usr/share/terrain.tsx' is an absolute path, outside the asset root"},
        MalformedCase{"template_climbs_out.tmx", "path '../../../chest.tx' climbs out of the asset root"},
        MalformedCase{"image_climbs_out.tmx", "path '../../../terrain.png' climbs out of the asset root"},
        MalformedCase{"long_tileset_path.tmx",
                      "path 'a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/a/...' is longer than 4096 bytes"},
        MalformedCase{"long_root_name.tmx", "root element is <" + std::string(40, 'm') + "...>, expected <map>"}),
    [](const auto& info) {
        // Test names may not contain a dot, so the extension goes. The part before the first dot
        // must therefore differ from case to case.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        return name;
    });

/// A 1 x 1 map whose only outside file is `reference`, named as a tileset, a template or an image.
std::string mapNaming(const std::string& how, const std::string& reference)
{
    // `reference` is pasted into an XML attribute as it is, so it must hold no quote, ampersand or
    // angle bracket. Any other `how` than the first two makes an image tileset, and all but
    // "image" itself leave out width and height, so that the loader has to open the picture to
    // learn its size.
    std::string body;
    if (how == "tileset")
        body = "<tileset firstgid=\"1\" source=\"" + reference + "\"/>";
    else if (how == "template")
        body = "<objectgroup id=\"1\" name=\"Objects\"><object id=\"1\" template=\"" + reference +
               "\"/></objectgroup>";
    else
        body = "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\"><image source=\"" +
               reference + (how == "image" ? "\" width=\"16\" height=\"16\"/>" : "\"/>") + "</tileset>";
    return "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">" +
           body + "</map>";
}

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next line loads it. An existing file is replaced; the directory must exist.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// One unusual file, the way a map refers to it, and the text the log line must contain.
struct BadFileCase {
    const char* file;   ///< in the test's directory
    const char* namedAs; ///< tileset, template, image (size given) or sizeless image
    std::string reason;
};

std::ostream& operator<<(std::ostream& os, const BadFileCase& c) { return os << c.namedAs << " " << c.file; }

/// Files that are no regular file, or too large for their kind, are refused without being read:
/// before the fix a FIFO hung the load and a device filled the memory.
TEST(TmxLoaderFileTest, OnlyRegularFilesWithinTheLimitAreRead)
{
    namespace fs = std::filesystem;
    const TempDir dir;
    // Opening a FIFO for reading waits until someone opens it for writing, so its type has to be
    // known before a blocking open.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // Reached through a link, so the type must be taken from the target; reading /dev/zero never
    // comes to an end.
    fs::create_symlink("/dev/zero", dir.file("zero"));
    fs::create_directory(dir.file("directory"));
    // One byte over the limit in both cases: 8 * 1024 * 1024 + 1 = 8388609 and 64 * 1024 * 1024 +
    // 1 = 67108865, the numbers the messages below must show.
    for (const auto& [name, bytes] : {std::pair{"huge.tsx", FileUtils::MaxMapTextBytes + 1},
                                      std::pair{"huge.png", FileUtils::MaxImageBytes + 1}}) {
        // resize_file needs a file that exists, so an empty one is made first.
        writeText(dir.file(name), "");
        fs::resize_file(dir.file(name), bytes); // sparse: nothing is written
    }

    const std::vector<BadFileCase> cases = {
        {"fifo", "tileset", "is a FIFO, not a regular tileset file"},
        {"zero", "tileset", "is a device, not a regular tileset file"},
        {"directory", "tileset", "is a directory, not a regular tileset file"},
        {"huge.tsx", "tileset", "is larger than the 8 MiB limit for tileset files (8388609 bytes)"},
        {"fifo", "template", "is a FIFO, not a regular template file"},
        {"zero", "template", "is a device, not a regular template file"},
        {"fifo", "image", "image '" + dir.file("fifo") + "' is a FIFO, not a regular image file"},
        {"zero", "sizeless image", "image '" + dir.file("zero") + "' is a device, not a regular image file"},
        {"huge.png", "image", "is larger than the 64 MiB limit for image files (67108865 bytes)"},
    };
    for (const BadFileCase& c : cases) {
        const std::string map = dir.file("map.tmx");
        writeText(map, mapNaming(c.namedAs, dir.file(c.file)));
        LogCapture log;
        // The temporary directory is not under the asset root and the paths are absolute, so
        // without Anywhere the load would be refused for its location before the file's type was
        // looked at.
        EXPECT_FALSE(TmxLoader::load(map, TmxFileScope::Anywhere)) << c;
        ASSERT_EQ(log.lines().size(), 1u) << c;
        EXPECT_THAT(log.lines()[0].second, HasSubstr(dir.file(c.file))) << c;
        EXPECT_THAT(log.lines()[0].second, HasSubstr(c.reason)) << c;
    }

    // The same rule for the map file itself, with no map around it. Both loads share this capture,
    // hence two lines in the order of the calls.
    LogCapture log;
    EXPECT_FALSE(TmxLoader::load(dir.file("fifo"), TmxFileScope::Anywhere));
    EXPECT_FALSE(TmxLoader::load(dir.file("directory"), TmxFileScope::Anywhere));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_THAT(log.lines()[0].second, HasSubstr(dir.file("fifo") + ": is a FIFO, not a regular map file"));
    EXPECT_THAT(log.lines()[1].second, HasSubstr(dir.file("directory") + ": is a directory, not a regular map file"));
}

/// A map the game loads may name files only inside the asset root, also through symlinks; the
/// user's own map (--dump-tmx) is followed wherever it points, as the editor does.
TEST(TmxLoaderFileTest, GameMapsStayInsideTheAssetRootAndUserMapsMayNot)
{
    namespace fs = std::filesystem;
    const TempDir dir;
    const std::string root = dir.file("assets");
    fs::create_directories(root + "/maps");
    fs::create_directories(root + "/real");
    fs::create_directories(dir.file("outside"));
    // The same valid tileset is put outside and inside the root, so a refusal can be due only to
    // where the file lies, not to a missing or broken one.
    fs::copy_file(std::string(TB_TEST_FIXTURES) + "/tmx/tilesets/terrain.tsx", dir.file("outside/t.tsx"));
    fs::copy_file(std::string(TB_TEST_FIXTURES) + "/tmx/tilesets/terrain.tsx", root + "/real/t.tsx");
    // `away` leads out of the root and `near` to another folder inside it; by their text alone the
    // two paths look equally harmless.
    fs::create_directory_symlink(dir.file("outside"), root + "/away");
    fs::create_directory_symlink(root + "/real", root + "/near");
    ASSERT_EQ(::mkfifo((root + "/real/fifo.tsx").c_str(), 0600), 0);
    writeText(root + "/maps/away.tmx", mapNaming("tileset", "../away/t.tsx"));
    writeText(root + "/maps/near.tmx", mapNaming("tileset", "../near/t.tsx"));
    writeText(root + "/maps/fifo.tmx", mapNaming("tileset", "../real/fifo.tsx"));
    // From maps/, the first `..` reaches the root and the second leaves it, which can be told from
    // the text without touching the disk.
    writeText(root + "/maps/up.tmx", mapNaming("tileset", "../../outside/t.tsx"));

    // This test has no fixture class, so it saves the root here and puts it back at the end.
    const std::string previousRoot = FileUtils::getAssetRoot();
    FileUtils::setAssetRoot(root);
    LogCapture log;
    const std::optional<TmxMapData> near = TmxLoader::load("maps/near.tmx");
    ASSERT_TRUE(near) << "a symlink that stays inside the root is followed";
    EXPECT_EQ(near->tilesets.at(0).name, "terrain");
    EXPECT_TRUE(log.lines().empty());
    // Pairs of a map to load and the reason expected. The last two refuse the path given to load
    // itself: one passes through a link, the other is absolute and is refused although it points
    // at the very map that loaded above.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"maps/away.tmx", "path '../away/t.tsx' leads outside the asset root through a symlink"},
        {"maps/up.tmx", "path '../../outside/t.tsx' climbs out of the asset root"},
        {"maps/fifo.tmx", "real/fifo.tsx: is a FIFO, not a regular tileset file"},
        {"away/t.tsx", "away/t.tsx: the path leads outside the asset root through a symlink"},
        {root + "/maps/near.tmx", "the path is an absolute path, outside the asset root"},
    };
    for (const auto& [map, reason] : refused) {
        // Empties the shared capture so that the count of one applies to this load alone.
        log.clear();
        EXPECT_FALSE(TmxLoader::load(map)) << map;
        ASSERT_EQ(log.lines().size(), 1u) << map;
        EXPECT_THAT(log.lines()[0].second, HasSubstr(reason)) << map;
    }

    FileUtils::setAssetRoot("");
    log.clear();
    // The same two maps that were refused above: with Anywhere they load and reach the tileset
    // outside.
    for (const char* map : {"/maps/away.tmx", "/maps/up.tmx"}) {
        const std::optional<TmxMapData> own = TmxLoader::load(root + map, TmxFileScope::Anywhere);
        ASSERT_TRUE(own) << map;
        EXPECT_EQ(own->tilesets.at(0).name, "terrain");
    }
    EXPECT_TRUE(log.lines().empty());
    FileUtils::setAssetRoot(previousRoot);
}

/// Tile ids are checked by blocks that pass whole; one bad id anywhere in a long layer, after ids
/// that passed in its own block or in earlier ones, must still be found.
TEST(TmxLoaderFileTest, ABadTileIdIsFoundWhereverItLiesInALayer)
{
    const TempDir dir;
    constexpr int Tiles = 40;
    // -1 matches no index and gives the good layer for comparison; the others put the bad id at
    // the start, in between and at the very end.
    for (const int at : {-1, 0, 5, 16, 31, 39}) {
        SCOPED_TRACE(at);
        std::string csv;
        // i % 9 runs through 0 to 8, all valid with 8 tiles from GID 1, so the 9 at position `at`
        // is the one bad id. The last number gets no comma after it.
        for (int i = 0; i < Tiles; ++i)
            csv += std::to_string(i == at ? 9 : i % 9) + (i + 1 < Tiles ? "," : "");
        const std::string map = dir.file("map.tmx");
        // No t.png is written: with its width and height given, the picture need not be measured.
        writeText(map, "<map orientation=\"orthogonal\" width=\"" + std::to_string(Tiles) +
                           "\" height=\"1\" tilewidth=\"16\" tileheight=\"16\">"
                           "<tileset firstgid=\"1\" name=\"t\" tilewidth=\"16\" tileheight=\"16\" tilecount=\"8\" "
                           "columns=\"4\"><image source=\"t.png\" width=\"64\" height=\"32\"/></tileset>"
                           "<layer id=\"1\" name=\"Ground\" width=\"" + std::to_string(Tiles) +
                           "\" height=\"1\"><data encoding=\"csv\">" + csv + "</data></layer></map>");
        LogCapture log;
        const std::optional<TmxMapData> loaded = TmxLoader::load(map, TmxFileScope::Anywhere);
        // The load must fail exactly when a bad id was put in.
        EXPECT_EQ(loaded.has_value(), at < 0);
        if (at >= 0) {
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_THAT(log.lines()[0].second, HasSubstr("GID 9 is beyond tileset 't' (8 tiles)"));
        }
    }
}

/// A load asks once whether the root still names the directory held open for the containment
/// check; the next load asks again, so a root put in place of the first is never checked
/// through the old one, whose file of the same name was harmless.
TEST(TmxLoaderFileTest, ARootReplacedBetweenLoadsIsCheckedAsItIsNow)
{
    namespace fs = std::filesystem;
    const TempDir dir;
    const std::string root = dir.file("assets");
    fs::create_directories(root);
    fs::create_directories(dir.file("outside"));
    // A map without tilesets or layers is enough here. Both places get the same text, so the
    // second load cannot fail because of the contents.
    const std::string map = "<map orientation=\"orthogonal\" width=\"1\" height=\"1\" tilewidth=\"16\" tileheight=\"16\"/>";
    writeText(dir.file("outside/map.tmx"), map);
    writeText(root + "/map.tmx", map);

    const std::string previousRoot = FileUtils::getAssetRoot();
    FileUtils::setAssetRoot(root);
    LogCapture log;
    ASSERT_TRUE(TmxLoader::load("map.tmx"));
    // Renamed and not deleted, so a directory handle still held from the first load would go on
    // finding the old, ordinary map.tmx.
    fs::rename(root, dir.file("old assets"));
    fs::create_directories(root);
    // The same name now leads outside, which shows only if the new directory is the one checked.
    fs::create_symlink(dir.file("outside/map.tmx"), root + "/map.tmx");
    EXPECT_FALSE(TmxLoader::load("map.tmx"));
    // One capture covers both loads, so this also shows that the first one logged nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].second, HasSubstr("leads outside the asset root through a symlink"));
    FileUtils::setAssetRoot(previousRoot);
}

/// Every one-byte change of a good map either loads or fails with one error line; under the
/// sanitizers this also shows that no change makes the loader read out of bounds.
TEST_F(TmxLoaderTest, CorruptedBytesNeverCrashAndAlwaysLogOnce)
{
    namespace fs = std::filesystem;
    const TempDir dir;
    // The whole tree is copied because the maps name tilesets, images and templates by relative
    // paths, and because the files are overwritten below.
    const fs::path copy = fs::path(dir.getPath()) / "tmx";
    fs::copy(fs::path(TB_TEST_FIXTURES) / "tmx", copy, fs::copy_options::recursive);

    size_t failures = 0;
    for (const char* name : {"encodings/zlib.tmx", "encodings/gzip.tmx", "encodings/zstd.tmx",
                             "encodings/base64.tmx", "features/infinite.tmx", "features/town.tmx"}) {
        const std::string path = (copy / name).string();
        std::string reason;
        const std::string original = *FileUtils::readFile(path, FileUtils::FileKind::Map, reason);
        for (size_t i = 0; i < original.size(); ++i) {
            std::string corrupted = original;
            // XOR with a value other than zero always changes the byte: '1' (0x31) becomes '4'
            // (0x34) and '<' (0x3C) becomes '9' (0x39), so numbers and markup are both disturbed.
            corrupted[i] = static_cast<char>(corrupted[i] ^ 0x05);
            // Binary mode keeps the bytes as they are, and the stream closes at the end of the
            // statement, before the load.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << corrupted;
            LogCapture log;
            // A load that succeeds is accepted, since a changed letter in a name, for example,
            // leaves a valid map.
            if (!TmxLoader::load(path, TmxFileScope::Anywhere)) {
                ++failures;
                ASSERT_EQ(log.lines().size(), 1u) << name << " byte " << i;
                EXPECT_THAT(log.lines()[0].second, HasSubstr(path)) << name << " byte " << i;
            }
        }
        // Puts the good file back, so the copied tree is whole again before the next map's turn.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << original;
    }
    // Guards the test itself: if no change ever made a load fail, the checks inside the loop would
    // not have run once.
    EXPECT_GT(failures, 0u);
}

} // namespace
