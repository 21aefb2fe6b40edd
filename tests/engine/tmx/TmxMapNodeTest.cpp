#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/backend/headless/HeadlessRenderer.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TextureCache.h"
#include "engine/tmx/TmxMapNode.h"
#include "engine/tmx/TmxPiecePool.h"

namespace {

struct Pixel {
    uint8_t r, g, b, a;
    bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
std::ostream& operator<<(std::ostream& os, const Pixel& p)
{
    return os << '(' << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a) << ')';
}

const Pixel RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255};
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
        eng::TextureCache::getInstance().removeAllTextures();
        map = eng::RefPtr<eng::TmxMapNode>(eng::TmxMapNode::create("layers/flips.tmx"));
        ASSERT_TRUE(map);
    }
    void TearDown() override
    {
        map.reset();
        eng::TextureCache::getInstance().removeAllTextures();
        eng::FileUtils::setAssetRoot(previousRoot);
        eng::Director::reset();
    }

    const eng::HeadlessRenderer::Frame& drawFrame()
    {
        renderer.beginFrame();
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
    EXPECT_EQ(eng::TmxMapNode::create("TileMaps/epi1_dungeon_1_001001.tmx"), nullptr);
}

TEST_F(TmxMapNodeTest, VisibleLayersAreOneQuadComposedOnFirstDraw)
{
    // Nothing is composed (and no tileset image read) before the map is drawn.
    EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey("layers/corners.png"), nullptr);
    map->setPosition(100, 50);

    const eng::HeadlessRenderer::Frame& first = drawFrame();
    ASSERT_EQ(first.texturedDraws(), 1u) << "only Tiles is visible and drawable";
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
        const int x = cell.column * 2, y = cell.row * 2;
        EXPECT_EQ(pixel(*texture, x, y), cell.topLeft);
        EXPECT_EQ(pixel(*texture, x + 1, y), cell.topRight);
        EXPECT_EQ(pixel(*texture, x, y + 1), cell.bottomLeft);
        EXPECT_EQ(pixel(*texture, x + 1, y + 1), cell.bottomRight);
    }
    EXPECT_EQ(map->getLayer("Empty")->getTexture(), nullptr);
}


/// A chunk's layers composed onto one canvas of the chunk's size, the reference the pieces are
/// held to.
SDL_Surface* composeWhole(const eng::TmxMapNode& chunk)
{
    const eng::TmxMapData& data = chunk.getMapData();
    SDL_Surface* canvas = eng::makeTmxCanvas(data.width * data.tileWidth, data.height * data.tileHeight, "reference");
    eng::TmxTileImages tiles(data);
    for (const eng::TmxTileLayer& layer : data.layers) {
        const eng::TmxLayerNode* node = chunk.getLayer(layer.name);
        if (node && node->isVisible())
            eng::drawTmxLayerInto(data, layer, tiles, canvas, 0, 0, node->getOpacity());
    }
    return canvas;
}

uint32_t pixelOf(const SDL_Surface* surface, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
}

/// Each drawn piece's pixels against the reference at the place the piece is drawn.
void expectPiecesMatch(const eng::HeadlessRenderer::Frame& frame, const SDL_Surface* whole, eng::Vec2 chunkAt)
{
    for (const eng::HeadlessRenderer::Draw& draw : frame.draws) {
        ASSERT_NE(draw.texture, nullptr);
        const SDL_Surface* piece = draw.texture->getSurface();
        const eng::Vec2 bottomLeft = draw.transform.apply(eng::Vec2()) - chunkAt;
        const int left = int(bottomLeft.x), top = whole->h - int(bottomLeft.y) - piece->h;
        int wrong = 0;
        for (int y = 0; y < piece->h; ++y)
            for (int x = 0; x < piece->w; ++x)
                wrong += pixelOf(piece, x, y) != pixelOf(whole, left + x, top + y);
        EXPECT_EQ(wrong, 0) << "piece at " << left << ", " << top;
    }
}

TEST_F(TmxMapNodeTest, ChunkIsDrawnAsThePiecesInViewComposedAheadAFewPerFrame)
{
    auto pool = std::make_shared<eng::TmxPiecePool>(eng::TmxMapNode::PIECE_SIZE, 64);
    map = eng::RefPtr<eng::TmxMapNode>(eng::TmxMapNode::create("TileMaps/epi1_town_000000.tmx"));
    ASSERT_TRUE(map);
    map->setPiecePool(pool);
    ASSERT_NE(map->getLayer("Walls"), nullptr);
    map->getLayer("Walls")->setVisible(false);
    SDL_Surface* whole = composeWhole(*map);
    ASSERT_NE(whole, nullptr);

    // The 640 x 360 view shows x 300 … 940 and y 500 … 860 (rows 164 … 524 from the top):
    // columns 1 … 3 and rows 0 … 2 of 256-pixel pieces.
    const eng::Vec2 at(-300, -500);
    map->setPosition(at);
    const eng::HeadlessRenderer::Frame first = drawFrame();
    EXPECT_EQ(first.texturedDraws(), 9u);
    expectPiecesMatch(first, whole, at);
    EXPECT_EQ(map->getComposedPieceCount(), 9 + eng::TmxMapNode::PIECES_AHEAD_PER_DRAW);
    drawFrame();
    EXPECT_EQ(map->getComposedPieceCount(), 9 + 2 * eng::TmxMapNode::PIECES_AHEAD_PER_DRAW);
    // All sixteen pieces lie within one piece of the view, so they are all ready in time.
    for (int frame = 0; frame < 16; ++frame)
        drawFrame();
    EXPECT_EQ(map->getComposedPieceCount(), 16);

    // A view two pieces away lets the far pieces go back to the pool; coming back composes
    // them again from reused, formerly dirty canvases, with the same pixels.
    map->setPosition(-300, 1100);
    EXPECT_EQ(drawFrame().texturedDraws(), 0u);
    EXPECT_LT(map->getComposedPieceCount(), 16);
    EXPECT_GT(pool->getSpareCount(), 0u);
    map->setPosition(at);
    expectPiecesMatch(drawFrame(), whole, at);

    // Showing only the walls composes the seen pieces anew, on the ground's old canvases: what
    // has no wall is transparent again.
    map->getLayer("Walls")->setVisible(true);
    map->getLayer("Ground")->setVisible(false);
    SDL_FreeSurface(whole);
    whole = composeWhole(*map);
    map->setPosition(0, 0);
    const eng::HeadlessRenderer::Frame withWalls = drawFrame();
    EXPECT_GT(withWalls.texturedDraws(), 0u);
    expectPiecesMatch(withWalls, whole, eng::Vec2());
    SDL_FreeSurface(whole);
    EXPECT_GT(map->composeAllPieces(), 0);
}

} // namespace
