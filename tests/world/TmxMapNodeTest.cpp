/*
 * Checks how a TMX map node loads, exposes and draws its layers, using small map files and a
 * headless renderer whose frames can be inspected. The fixture resets the shared director, asset
 * root and texture cache around each test and loads one map. Tests then look at it in three ways:
 * through its accessors, through the draws of a frame, and through the pixels of a layer's
 * composed texture.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"
#include "engine/tmx/TmxMapNode.h"

namespace {

struct Pixel {
    uint8_t r, g, b, a;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
// The casts matter because a uint8_t prints as a character. With them a failed comparison shows
// RED as (255, 0, 0, 255).
std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << '(' << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ')';
}

const Pixel RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255};
// HALF tells straight from premultiplied alpha: premultiplying by 128 / 255 would turn 200, 100,
// 50 into about 100, 50, 25, and the comparison would fail.
const Pixel MAGENTA{255, 0, 255, 255}, HALF{200, 100, 50, 128}, NOTHING{0, 0, 0, 0};

/// layers/flips.tmx: 6 x 2 tiles of 2 x 2 pixels. Row 0 holds the corner tile (red, green over
/// blue, white) plain and flipped H, V, D and H+D; row 1 an image-collection tile and a half
/// transparent one. "Hidden" is hidden in the file, "Empty" has no tile.
class TmxMapNodeTest : public testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        previousRoot = eng::FileUtils::getAssetRoot();
        eng::FileUtils::setAssetRoot(std::string(TB_TEST_FIXTURES) + "/world");
        // The cache is shared by all tests, and one of them checks that a tileset image has not
        // been read yet, so each test starts with it empty.
        eng::TextureCache::getInstance().removeAllTextures();
        map = eng::RefPtr<eng::TmxMapNode>(eng::TmxMapNode::create("layers/flips.tmx"));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use map
        // without a null check.
        ASSERT_TRUE(map);
    }
    void TearDown() override
    {
        // Lets go of the map while the asset root and director it was created under are still in
        // place.
        map.reset();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::setAssetRoot(previousRoot);
        eng::Director::reset();
    }

    const eng::HeadlessRenderer::Frame& drawFrame()
    {
        renderer.beginFrame();
        // With an identity parent transform and full opacity, the position seen in a draw comes
        // from the map alone.
        map->visit(renderer, eng::AffineTransform::identity(), 255);
        renderer.endFrame();
        return renderer.getLastFrame();
    }
    static Pixel pixel(const eng::Texture2D& texture, int x, int y)
    {
        const eng::Color4B texel = texture.getPixel(x, y);
        return {texel.r, texel.g, texel.b, texel.a};
    }

    std::string previousRoot;
    eng::RefPtr<eng::TmxMapNode> map;
    eng::HeadlessRenderer renderer;
};

TEST_F(TmxMapNodeTest, MapSizeLayersPropertiesAndObjectGroups)
{
    EXPECT_EQ(map->getContentSize(), eng::Size(12, 4));
    EXPECT_EQ(map->getFileName(), "layers/flips.tmx");
    ASSERT_NE(map->getLayer("Tiles"), nullptr);
    EXPECT_EQ(map->getLayer("Tiles")->getContentSize(), eng::Size(12, 4));
    EXPECT_TRUE(map->getLayer("Tiles")->isVisible());
    ASSERT_NE(map->getLayer("Hidden"), nullptr);
    // A layer hidden in the file is still created and can be found by name; a name the map lacks
    // gives null, as "Walls" does below.
    EXPECT_FALSE(map->getLayer("Hidden")->isVisible());
    EXPECT_EQ(map->getLayer("Walls"), nullptr);
    EXPECT_EQ(map->getPropertiesForGID(1), nullptr);
    EXPECT_EQ(map->getObjectGroup("Objects"), nullptr);
    EXPECT_EQ(map->getMapData().layers.size(), 3u);
}

TEST_F(TmxMapNodeTest, ChunkPropertiesAndObjectsReachTheNode)
{
    eng::RefPtr<eng::TmxMapNode> chunk(eng::TmxMapNode::create("TileMaps/epi1_town_000000.tmx"));
    ASSERT_TRUE(chunk);
    EXPECT_EQ(chunk->getContentSize(), eng::Size(1024, 1024));
    // The top bit is the TMX flag for a horizontal flip. A flipped tile 1 must still find the
    // properties of tile 1, so the lookup has to leave the flag out.
    const eng::ValueMap* wall = chunk->getPropertiesForGID(1 | 0x80000000u);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->at("Wall").asString(), "YES");
    EXPECT_EQ(chunk->getPropertiesForGID(3), nullptr);
    const eng::TmxObjectGroup* objects = chunk->getObjectGroup("Objects");
    ASSERT_NE(objects, nullptr);
    ASSERT_NE(objects->getObject("WarpPoint0"), nullptr);
    EXPECT_EQ(objects->getObject("WarpPoint0")->y, 64.f);
}

TEST_F(TmxMapNodeTest, MissingOrBrokenFileGivesNull)
{
    EXPECT_EQ(eng::TmxMapNode::create("TileMaps/no_such_chunk.tmx"), nullptr);
    // Unlike the file above, this one exists but is broken; the caller sees null in both cases.
    EXPECT_EQ(eng::TmxMapNode::create("TileMaps/epi1_dungeon_1_001001.tmx"), nullptr);
}

TEST_F(TmxMapNodeTest, VisibleLayersAreOneQuadComposedOnFirstDraw)
{
    // Nothing is composed (and no tileset image read) before the map is drawn.
    EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey("layers/corners.png"), nullptr);
    map->setPosition(100, 50);

    const eng::HeadlessRenderer::Frame& first = drawFrame();
    ASSERT_EQ(first.texturedDraws(), 1u) << "only Tiles is visible and drawable";
    // Copied rather than referenced, because drawFrame() runs again below while this draw is still
    // needed for comparison.
    const eng::HeadlessRenderer::Draw draw = first.draws[0];
    EXPECT_EQ(draw.size, eng::Size(12, 4));
    EXPECT_EQ(draw.textureRect, eng::Rect(0, 0, 12, 4));
    EXPECT_EQ(draw.transform.apply(eng::Vec2()), eng::Vec2(100, 50));
    EXPECT_NE(eng::TextureCache::getInstance().getTextureForKey("layers/corners.png"), nullptr);

    // Later frames draw the same picture again; showing a layer composes it anew, still as one
    // quad; with nothing visible nothing is drawn.
    EXPECT_EQ(drawFrame().draws.at(0).texture, draw.texture);
    map->getLayer("Hidden")->setVisible(true);
    EXPECT_EQ(drawFrame().texturedDraws(), 1u);
    map->getLayer("Tiles")->setVisible(false);
    map->getLayer("Hidden")->setVisible(false);
    EXPECT_EQ(drawFrame().texturedDraws(), 0u);
}

TEST_F(TmxMapNodeTest, ComposedPixelsHonourFlipsCollectionsAndAlpha)
{
    // No frame is drawn in this test: asking the layer for its texture is enough to have it
    // composed.
    const eng::Texture2D* texture = map->getLayer("Tiles")->getTexture();
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->getPixelsWide(), 12);
    ASSERT_EQ(texture->getPixelsHigh(), 4);

    // The corner tile is red green / blue white; each cell's four pixels, top row first.
    struct Cell {
        const char* flips;
        int column, row;
        Pixel topLeft, topRight, bottomLeft, bottomRight;
    };
    // H swaps the columns and V the rows. D mirrors across the line from top left to bottom right,
    // so RED and WHITE stay while GREEN and BLUE change places. For H+D the diagonal comes first:
    // red blue / green white, then the column swap gives blue red / white green. The other order
    // would give green white / red blue.
    const Cell cells[] = {
        {"none", 0, 0, RED, GREEN, BLUE, WHITE},
        {"horizontal", 1, 0, GREEN, RED, WHITE, BLUE},
        {"vertical", 2, 0, BLUE, WHITE, RED, GREEN},
        {"diagonal", 3, 0, RED, BLUE, GREEN, WHITE},
        {"horizontal + diagonal (a quarter turn clockwise)", 4, 0, BLUE, RED, WHITE, GREEN},
        {"no tile", 5, 0, NOTHING, NOTHING, NOTHING, NOTHING},
        {"image collection", 0, 1, MAGENTA, MAGENTA, MAGENTA, MAGENTA},
        {"half transparent, kept as it is", 1, 1, HALF, HALF, HALF, HALF},
    };
    for (const Cell& cell : cells) {
        SCOPED_TRACE(cell.flips);
        // Tiles are 2 pixels wide and high, so the cell at column 4, row 0 covers x 8 to 9 and y 0
        // to 1.
        const int x = cell.column * 2, y = cell.row * 2;
        EXPECT_EQ(pixel(*texture, x, y), cell.topLeft);
        EXPECT_EQ(pixel(*texture, x + 1, y), cell.topRight);
        EXPECT_EQ(pixel(*texture, x, y + 1), cell.bottomLeft);
        EXPECT_EQ(pixel(*texture, x + 1, y + 1), cell.bottomRight);
    }
    // A layer without tiles has no texture at all, not a transparent one.
    EXPECT_EQ(map->getLayer("Empty")->getTexture(), nullptr);
}

} // namespace
