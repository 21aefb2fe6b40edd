/*
 * Checks how a tile layer is composed into one texture and then drawn as a single node. The
 * fixture writes two small PNGs and describes them as tilesets in `map`; the tests hand that map
 * and a layer built by layer() to TmxLayerNode::create. Composition is checked by reading pixels
 * back from the texture's surface. Drawing is checked by adding the node to the scene, stepping
 * the director and looking at what a HeadlessRenderer recorded. Tests may change `map` freely,
 * since each gets a new fixture object.
 */
#include "engine/tmx/TmxLayerNode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"
#include "engine/tmx/TmxGid.h"

using namespace eng;

namespace {

constexpr Color4B RED{200, 30, 30, 255};
constexpr Color4B MARK{255, 255, 255, 255};
constexpr Color4B GLASS{0, 0, 255, 128};
constexpr Color4B NONE{0, 0, 0, 0};
constexpr Color4B TALL{20, 180, 20, 255};

void setPixel(SDL_Surface* s, int x, int y, const Color4B& c)
{
    // The bytes are written in the order R, G, B, A, which is what SDL_PIXELFORMAT_RGBA32 means on
    // either byte order.
    uint8_t* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

// Row 0 is the top row. The surface must have the same R, G, B, A byte order that setPixel writes,
// or the channels would come back swapped.
Color4B pixel(const Texture2D& t, int x, int y)
{
    const auto* p = static_cast<const uint8_t*>(t.getSurface()->pixels) + y * t.getSurface()->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

/// Writes a PNG of `width` x `height` filled by `paint(x, y)` and returns its path.
template <class Paint>
std::string writeImage(const std::string& name, int width, int height, Paint paint)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            setPixel(s, x, y, paint(x, y));
    const std::string path = testing::TempDir() + name;
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
}

/// An 8 x 8 grid. Atlas tiles: 1 red with a white mark at (2, 0), 2 translucent blue. An image
/// collection adds tile 3, 8 wide and 16 tall (it reaches into the row above its cell).
class TmxLayerNodeTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The images are written anew under the same paths for each test, so textures cached
        // earlier have to go.
        TextureCache::getInstance().removeAllTextures();
        map.tileWidth = map.tileHeight = 8;
        TmxTileset atlas;
        atlas.firstGid = 1;
        atlas.name = "atlas";
        atlas.tileWidth = atlas.tileHeight = 8;
        atlas.columns = 2;
        atlas.tileCount = 2;
        // Columns 0 to 7 become tile 1 and columns 8 to 15 tile 2. The white pixel sits off centre
        // and off the diagonal, so each mirroring or transposition puts it somewhere else.
        atlas.imageSource = writeImage("tmx_layer_atlas.png", 16, 8, [](int x, int y) {
            if (x >= 8)
                return GLASS;
            return x == 2 && y == 0 ? MARK : RED;
        });
        atlas.imageWidth = 16;
        atlas.imageHeight = 8;
        TmxTileset collection;
        collection.firstGid = 3;
        collection.name = "collection";
        collection.tileWidth = 8;
        collection.tileHeight = 16;
        collection.tileCount = 1;
        TmxTileset::Tile tall;
        tall.imageSource = writeImage("tmx_layer_tall.png", 8, 16, [](int, int) { return TALL; });
        tall.imageWidth = 8;
        tall.imageHeight = 16;
        // The key is the id inside the tileset: 0 plus the first gid 3 gives gid 3.
        collection.tiles[0] = tall;
        map.tilesets = {atlas, collection};
    }
    void TearDown() override
    {
        TextureCache::getInstance().removeAllTextures();
        EngineFixture::TearDown();
    }

    /// A layer `columns` wide from row-major ids, top row first.
    static TmxTileLayer layer(int columns, std::vector<uint32_t> gids)
    {
        TmxTileLayer l;
        l.name = "Ground";
        l.width = columns;
        // `columns` must not be 0 and should divide the number of ids: 8 ids in 4 columns make 2
        // rows.
        l.height = int(gids.size()) / columns;
        l.gids = std::move(gids);
        return l;
    }

    TmxMapData map;
};

// Within an 8-pixel tile a horizontal flip moves the mark from x 2 to 7 - 2 = 5, a vertical one
// from y 0 to 7, and a diagonal one swaps (2, 0) into (0, 2). Both mirrorings together give (5,
// 7). In the checks the first summand is the cell's left or top edge, the second the place inside
// the tile.
TEST_F(TmxLayerNodeTest, ComposesEachTileIntoItsCellWithTheFlipBits)
{
    using namespace TmxGid;
    TmxLayerNode* node = TmxLayerNode::create(
        map, layer(4, {1, 0, 2, 0, //
                       1 | FlippedHorizontally, 1 | FlippedVertically, 1 | FlippedDiagonally,
                       1 | FlippedHorizontally | FlippedVertically}));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getContentSize(), Size(32, 16));
    Texture2D* texture = node->getTexture();
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->getPixelsWide(), 32);
    ASSERT_EQ(texture->getPixelsHigh(), 16);
    // Top row: as drawn, empty, translucent.
    EXPECT_EQ(pixel(*texture, 2, 0), MARK);
    EXPECT_EQ(pixel(*texture, 3, 0), RED);
    EXPECT_EQ(pixel(*texture, 10, 4), NONE);
    // The tile's colour and alpha must arrive unchanged; blending it onto transparent black would
    // darken the blue.
    EXPECT_EQ(pixel(*texture, 20, 4), GLASS);
    // Bottom row: the mark at (2, 0) of each tile lands mirrored, mirrored, transposed, turned.
    EXPECT_EQ(pixel(*texture, 0 + 5, 8 + 0), MARK);
    EXPECT_EQ(pixel(*texture, 8 + 2, 8 + 7), MARK);
    EXPECT_EQ(pixel(*texture, 16 + 0, 8 + 2), MARK);
    EXPECT_EQ(pixel(*texture, 24 + 5, 8 + 7), MARK);
    // The mark's unflipped place now shows plain red, so the mark was moved and not merely added.
    EXPECT_EQ(pixel(*texture, 0 + 2, 8 + 0), RED);
}

TEST_F(TmxLayerNodeTest, TallTilesReachUpAndOffsetsMoveThem)
{
    // The layer is 16 pixels high, so the tall tile would cover x 0..7 and y 0..15. The offset
    // shifts it to x 1..8 and y -2..13, and its two top rows fall outside the texture.
    map.tilesets[1].tileOffset = Vec2(1, 2); // right 1, up 2
    TmxLayerNode* node = TmxLayerNode::create(map, layer(2, {0, 0, 3, 0}));
    ASSERT_NE(node, nullptr);
    Texture2D* texture = node->getTexture();
    ASSERT_NE(texture, nullptr);
    // Standing on the bottom of cell (0, 1), moved: covers x 1..8, y 0..13 (clipped at the top).
    EXPECT_EQ(pixel(*texture, 1, 0), TALL);
    EXPECT_EQ(pixel(*texture, 8, 13), TALL);
    EXPECT_EQ(pixel(*texture, 0, 5), NONE);
    EXPECT_EQ(pixel(*texture, 4, 14), NONE);
}

TEST_F(TmxLayerNodeTest, DrawsOneQuadAFrameAtTheLayersOffsetAndOpacity)
{
    TmxTileLayer ground = layer(2, {1, 2, 2, 1});
    ground.offset = Vec2(16, -8);
    ground.opacity = 0.5f;
    TmxLayerNode* node = TmxLayerNode::create(map, ground);
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    HeadlessRenderer renderer;
    director().setRenderer(&renderer);
    // Two frames are stepped but only the last is inspected: one draw there means that the four
    // tiles are not drawn singly.
    steps(2);
    ASSERT_EQ(renderer.getLastFrame().draws.size(), 1u);
    const HeadlessRenderer::Draw& draw = renderer.getLastFrame().draws[0];
    EXPECT_EQ(draw.texture, node->getTexture());
    EXPECT_EQ(draw.size, Size(16, 16));
    EXPECT_EQ(draw.transform.apply(Vec2()), Vec2(16, -8));
    // Half of 255 is 127.5, expected rounded up.
    EXPECT_EQ(draw.color.a, 128);
    // The renderer is a local of this test, so the director must drop its pointer before the
    // renderer is destroyed.
    director().setRenderer(nullptr);
}

TEST_F(TmxLayerNodeTest, AHiddenLayerDrawsOnlyOnceShown)
{
    TmxTileLayer walls = layer(1, {1});
    // A hidden layer still gives a node, so showing it later takes no more than setVisible.
    walls.visible = false;
    TmxLayerNode* node = TmxLayerNode::create(map, walls);
    ASSERT_NE(node, nullptr);
    scene->addChild(node);
    HeadlessRenderer renderer;
    director().setRenderer(&renderer);
    steps(1);
    EXPECT_TRUE(renderer.getLastFrame().draws.empty());
    node->setVisible(true);
    steps(1);
    EXPECT_EQ(renderer.getLastFrame().draws.size(), 1u);
    director().setRenderer(nullptr);
}

TEST_F(TmxLayerNodeTest, RefusesWhatItCannotDrawAndSkipsMissingImages)
{
    std::vector<std::string> errors;
    Log::setSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error)
            errors.push_back(line);
    });
    TmxMapData isometric = map;
    isometric.orientation = TmxOrientation::Isometric;
    EXPECT_EQ(TmxLayerNode::create(isometric, layer(1, {1})), nullptr);
    TmxTileLayer huge = layer(1, {1});
    huge.height = 1000; // 8000 pixels tall
    // The ids grow along with the height, so size and data still agree and the size alone is the
    // reason to refuse.
    huge.gids.resize(1000);
    EXPECT_EQ(TmxLayerNode::create(map, huge), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("'Ground'"), std::string::npos) << errors[1];

    map.tilesets[0].imageSource = "/nonexistent/atlas.png";
    TmxLayerNode* node = TmxLayerNode::create(map, layer(2, {1, 3}));
    ASSERT_NE(node, nullptr);
    Texture2D* texture = node->getTexture();
    ASSERT_NE(texture, nullptr); // the collection's tile still shows
    EXPECT_EQ(pixel(*texture, 0, 4), NONE);
    // Tile 3 stands in the second column, x 8..15. The layer is one row high, so 8 of the tile's
    // 16 rows fit and y 4 lies among them.
    EXPECT_EQ(pixel(*texture, 12, 4), TALL);
    // With nothing but a tile of the lost atlas there is nothing to compose: the node exists but
    // has no texture.
    EXPECT_EQ(TmxLayerNode::create(map, layer(1, {2}))->getTexture(), nullptr);
    // The sink refers to the local `errors`, so it has to be replaced before that vector goes.
    Log::setSink({});
}

} // namespace
