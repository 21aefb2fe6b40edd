// A small scene drawn off-screen through the node tree and compared with a stored frame.
// TB_UPDATE_GOLDEN=1 rewrites the stored frame from this run; look at it before committing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/backend/Renderer.h"
#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/tmx/TmxGid.h"
#include "engine/tmx/TmxLayerNode.h"
#include "support/EngineFixture.h"
#include "support/GoldenFrame.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

const std::string FONTS = std::string(TB_TEST_ASSETS) + "/fonts/";

/// A plain coloured rectangle over its content size.
class ColorRect : public Node {
public:
    static ColorRect* create(const Size& size, const Color4B& color)
    {
        auto* rect = createRef<ColorRect>();
        rect->setContentSize(size);
        rect->m_color = color;
        return rect;
    }
    void draw(Renderer& renderer, const AffineTransform& transform, uint8_t opacity) override
    {
        renderer.drawSolidRect(getContentSize(), transform,
                               Color4B{m_color.r, m_color.g, m_color.b, uint8_t(m_color.a * opacity / 255)});
    }

private:
    Color4B m_color;
};

/// 48 x 48: an orange arrow pointing up the image, a red square in its top-left corner and a
/// green one in its bottom-left corner, so every flip and turn reads at a glance.
RefPtr<Texture2D> makeArrow()
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 48, 48, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            Color4B c{0, 0, 0, 0};
            const bool head = y >= 4 && y < 22 && std::abs(x - 24) <= (y - 4);
            const bool shaft = y >= 22 && y < 44 && std::abs(x - 24) <= 5;
            if (head || shaft)
                c = {255, 160, 40, 255};
            if (x < 10 && y < 10)
                c = {230, 30, 30, 255};
            if (x < 10 && y >= 38)
                c = {40, 200, 60, 255};
            uint8_t* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return RefPtr<Texture2D>(Texture2D::createWithSurface(surface, "arrow"));
}

class SdlRendererGoldenTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        target = OffscreenTarget::create();
        ASSERT_TRUE(target);
        director().setRenderer(&target->getRenderer());
    }
    void TearDown() override
    {
        director().setRenderer(nullptr);
        target.reset();
        EngineFixture::TearDown();
        TextureCache::getInstance().removeAllTextures();
    }

    /// Adds the arrow at `position` and returns it for the test to turn, tint or mirror.
    Sprite* arrow(Node* parent, float x, float y)
    {
        Sprite* sprite = Sprite::createWithTexture(arrowTexture.get());
        sprite->setPosition(x, y);
        parent->addChild(sprite);
        return sprite;
    }

    /// A 32 x 32 grid with a two-tile atlas: grass, and a path stone marked on its left edge.
    TmxMapData groundMap() const
    {
        SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                Color4B c = ((x / 4 + y / 4) % 2) ? Color4B{76, 120, 62, 255} : Color4B{88, 134, 70, 255};
                if (x >= 32)
                    c = x < 40 ? Color4B{230, 220, 160, 255} : Color4B{150, 140, 120, 255};
                uint8_t* p = static_cast<uint8_t*>(atlas->pixels) + y * atlas->pitch + x * 4;
                p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
            }
        }
        const std::string path = atlasDir.file("ground_atlas.png");
        EXPECT_EQ(IMG_SavePNG(atlas, path.c_str()), 0);
        SDL_FreeSurface(atlas);
        TmxMapData map;
        map.tileWidth = map.tileHeight = 32;
        TmxTileset tileset;
        tileset.firstGid = 1;
        tileset.tileWidth = tileset.tileHeight = 32;
        tileset.columns = 2;
        tileset.tileCount = 2;
        tileset.imageSource = path;
        map.tilesets.push_back(tileset);
        return map;
    }

    void buildScene()
    {
        scene->addChild(ColorRect::create(Size(640, 360), Color4B{28, 36, 64, 255}), -1);
        // Two rows of ground tiles along the bottom, every fourth path tile mirrored.
        std::vector<uint32_t> gids;
        for (int i = 0; i < 40; ++i) {
            const uint32_t flip = i % 4 == 3 ? TmxGid::FlippedHorizontally : 0;
            gids.push_back((i % 20) % 3 == 0 ? (2 | flip) : 1);
        }
        TmxTileLayer ground;
        ground.name = "Ground";
        ground.width = 20;
        ground.height = 2;
        ground.gids = gids;
        TmxMapData map = groundMap();
        map.width = ground.width;
        map.height = ground.height;
        map.layers.push_back(ground);
        TmxLayerNode* tiles = TmxLayerNode::create(std::make_shared<const TmxMapData>(std::move(map)), 0);
        ASSERT_NE(tiles, nullptr);
        scene->addChild(tiles, -1);

        // Top row: as drawn, mirrored across x, mirrored across y, a quarter turn, 30 degrees.
        arrow(scene, 50, 300);
        arrow(scene, 120, 300)->setFlippedX(true);
        arrow(scene, 190, 300)->setFlippedY(true);
        arrow(scene, 260, 300)->setRotation(90.f);
        arrow(scene, 330, 300)->setRotation(30.f);
        // Tinted red, half faded, stretched.
        arrow(scene, 400, 300)->setColor(Color3B{255, 90, 90});
        arrow(scene, 470, 300)->setOpacity(128);
        Sprite* wide = arrow(scene, 570, 300);
        wide->setScaleX(2.f);
        wide->setScaleY(0.75f);

        // Nested: a parent turned 45 degrees and scaled 1.5 carries a child turned another 45.
        Node* parent = Node::create();
        parent->setPosition(90, 170);
        parent->setRotation(45.f);
        parent->setScale(1.5f);
        scene->addChild(parent);
        arrow(parent, 0, 0);
        arrow(parent, 40, 0)->setRotation(45.f);

        // A translucent panel over part of the row, as the menu's background is.
        auto* panel = ColorRect::create(Size(180, 70), Color4B{255, 255, 255, 96});
        panel->setPosition(380, 255);
        scene->addChild(panel);

        Label* english = Label::createWithTTF("Totembound: Hello, traveller!", FONTS + "NanumGothic.ttf", 22);
        english->setAnchorPoint(Vec2(0, 0.5f));
        english->setPosition(200, 190);
        scene->addChild(english);
        Label* korean = Label::createWithTTF("토템바운드에 오신 것을 환영합니다", FONTS + "NanumGothicExtraBold.ttf", 24);
        korean->setAnchorPoint(Vec2(0, 0.5f));
        korean->setPosition(200, 140);
        korean->setTextColor(Color4B{255, 220, 90, 255});
        scene->addChild(korean);
        Label* boxed = Label::createWithTTF("가운데 정렬 centred in a box", FONTS + "NanumGothic.ttf", 16, Size(200, 50),
                                            TextHAlignment::Center, TextVAlignment::Center);
        boxed->setPosition(520, 80);
        boxed->setColor(Color3B{150, 220, 255});
        scene->addChild(boxed);
    }

    std::unique_ptr<OffscreenTarget> target;
    RefPtr<Texture2D> arrowTexture = makeArrow();
    TempDir atlasDir; ///< holds the ground atlas while the frame is drawn
};

TEST_F(SdlRendererGoldenTest, SceneMatchesTheStoredFrame)
{
    buildScene();
    director().step();

    golden::expectMatchesStoredFrame(*target, "sdl_renderer_scene");
}

TEST_F(SdlRendererGoldenTest, KoreanGlyphsAreDrawn)
{
    // Guards the font more than the renderer: a font without Hangul would draw empty boxes or
    // nothing, and the stored frame would have been made that way too.
    Label* korean = Label::createWithTTF("한글", FONTS + "NanumGothicExtraBold.ttf", 40);
    korean->setPosition(320, 180);
    scene->addChild(korean);
    director().step();
    int lit = 0;
    for (int y = 150; y < 210; ++y)
        for (int x = 270; x < 370; ++x)
            lit += target->getPixel(x, y).r > 128 ? 1 : 0;
    EXPECT_GT(korean->getContentSize().width, 60.f);
    EXPECT_GT(lit, 400);
}

} // namespace
