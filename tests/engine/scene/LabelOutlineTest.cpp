// The outline of a label: a 1-pixel contrasting edge drawn under the glyphs, baked into the
// label's texture, that changes neither where the text sits nor its colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

const std::string FONT = std::string(TB_TEST_ASSETS) + "/fonts/NanumGothicExtraBold.ttf";
constexpr Color4B WHITE{255, 255, 255, 255};
constexpr Color4B BLACK{0, 0, 0, 255};

class LabelOutline : public EngineFixture {
  protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        target = OffscreenTarget::create();
        // A fatal failure here ends SetUp and makes gtest skip the test body, so no test uses a
        // null target.
        ASSERT_NE(target, nullptr);
        director().setRenderer(&target->getRenderer());
        // Mid grey behind everything lies far from both the dark and the white thresholds below,
        // so edge and glyph pixels each stand out from it.
        scene->addChild(LayerColor::create(Color4B{128, 128, 128, 255}, 640, 360), -1);
    }
    void TearDown() override
    {
        // The director holds a plain pointer into `target`, which is destroyed after TearDown, so
        // it has to be detached first.
        director().setRenderer(nullptr);
        EngineFixture::TearDown();
    }

    Label* addLabel(const Vec2& at, bool outlined)
    {
        Label* label = Label::createWithTTF("Hi 한글 30", FONT, 20);
        // With the anchor at the lower-left corner, `at` is where the text starts, which the pixel
        // arithmetic in the tests relies on.
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(at);
        label->setOutlined(outlined);
        scene->addChild(label);
        return label;
    }
    /// Fully inside a glyph: its fringe mixes with whatever lies under it.
    static bool isGlyphCore(const Color4B& c) { return c.r > 253 && c.g > 253 && c.b > 253; }
    // Looser than isGlyphCore, so a core pixel may differ a little between the two labels without
    // counting as moved.
    static bool isWhite(const Color4B& c) { return c.r > 245 && c.g > 245 && c.b > 245; }
    static bool isDark(const Color4B& c) { return c.r < 40 && c.g < 40 && c.b < 40; }

    std::unique_ptr<OffscreenTarget> target;
};

TEST_F(LabelOutline, KeepsTheTextInPlaceAndInItsColourInsideAOnePixelDarkEdge)
{
    // The same text is drawn twice, 300 pixels apart, so pixel x of the plain label matches x +
    // 300 of the outlined one.
    constexpr int SHIFT = 300;
    const Label* plain = addLabel(Vec2(20, 200), false);
    const Label* outlined = addLabel(Vec2(20 + SHIFT, 200), true);
    director().step();
    // The edge is not part of the reported size, so turning it on shifts no layout.
    EXPECT_EQ(plain->getContentSize(), outlined->getContentSize());

    // The labels' rows on screen (origin top-left), one pixel more on every side for the edge.
    const int width = int(plain->getContentSize().width);
    // Scene y runs up and pixel rows run down: a label 24 high at y 200 covers rows 136 to 159,
    // and the loop scans 135 to 160.
    const int top = 360 - 200 - int(plain->getContentSize().height);
    const int bottom = 360 - 200;
    int whites = 0;
    int edges = 0;
    for (int y = top - 1; y <= bottom; ++y) {
        for (int x = 19; x <= 20 + width; ++x) {
            const Color4B before = target->getPixel(x, y);
            const Color4B after = target->getPixel(x + SHIFT, y);
            EXPECT_FALSE(isDark(before)) << "no edge without the outline, at " << x << ", " << y;
            if (isGlyphCore(before)) {
                ++whites;
                EXPECT_TRUE(isWhite(after))
                    << "glyph pixel " << x << ", " << y << " moved or changed colour: " << after;
            }
            if (!isDark(after))
                continue;
            ++edges;
            bool nextToGlyph = false;
            // Looks at the plain label, where the background is exactly 128, so any greater red
            // has some glyph in it. Diagonal neighbours count as touching.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    nextToGlyph = nextToGlyph || target->getPixel(x + dx, y + dy).r > 128;
            EXPECT_TRUE(nextToGlyph) << "edge pixel " << x + SHIFT << ", " << y
                                     << " is more than 1 pixel out";
        }
    }
    // Guards against an empty pass: with nothing drawn, the checks in the loop would hardly be
    // reached.
    EXPECT_GT(whites, 100);
    EXPECT_GT(edges, whites / 2) << "the glyphs are ringed";
}

TEST_F(LabelOutline, TheEdgeIsDarkUnderLightTextAndLightUnderDarkText)
{
    struct Case {
        Color4B text;
        Color4B edge;
    };
    // Pure red and pure blue have the same average and the same maximum, yet need opposite edges,
    // so the choice must weigh the channels differently.
    const Case cases[] = {
        {WHITE, BLACK},              // damage numbers on monsters
        {{255, 255, 0, 255}, BLACK}, // the combo
        {{255, 0, 0, 255}, BLACK},   // damage numbers on the hero's side
        {{255, 127, 0, 255}, BLACK}, // a selected tab
        {BLACK, WHITE},              // level digits
        {{59, 59, 59, 255}, WHITE},  // the pet countdown
        {{0, 0, 255, 255}, WHITE},   // "Lv.0" on a silhouette
    };
    // One label goes through all the colours, so the edge must follow each change and not stay as
    // first chosen.
    Label* label = addLabel(Vec2(20, 200), true);
    for (const Case& c : cases) {
        label->setTextColor(c.text);
        EXPECT_EQ(label->getOutlineColor(), c.edge) << "text " << c.text;
    }
}

TEST_F(LabelOutline, ANewTextColourIsBakedIntoTheTextureAgain)
{
    Label* label = addLabel(Vec2(20, 200), true);
    for (const Color4B colour : {Color4B{255, 255, 0, 255}, Color4B{0, 0, 255, 255}}) {
        label->setTextColor(colour);
        // Fetched again after each colour, since baking anew may replace the texture object.
        const Texture2D* texture = label->getTexture();
        ASSERT_NE(texture, nullptr);
        const Size& size = label->getContentSize();
        EXPECT_EQ(texture->getContentSize(), Size(size.width + 2, size.height + 2)) << "room for the edge";
        int inside = 0;
        // Counts only opaque pixels of exactly the text colour. The edge is black or white and can
        // match neither yellow nor blue, so in the second round a stale yellow texture would count
        // 0.
        for (int y = 0; y < texture->getPixelsHigh(); ++y)
            for (int x = 0; x < texture->getPixelsWide(); ++x)
                if (const Color4B c = texture->getPixel(x, y);
                    c.a == 255 && c.r == colour.r && c.g == colour.g && c.b == colour.b)
                    ++inside;
        EXPECT_GT(inside, 50) << "glyph cores in " << colour;
    }
}

} // namespace
