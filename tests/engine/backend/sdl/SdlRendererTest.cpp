#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backend/sdl/OffscreenTarget.h"
#include "engine/base/Ref.h"
#include "engine/scene/Texture2D.h"
#include "support/GoldenFrame.h"
#include "support/TempDir.h"

using namespace eng;

namespace {

constexpr Color4B RED{255, 0, 0, 255};
constexpr Color4B GREEN{0, 255, 0, 255};
constexpr Color4B BLUE{0, 0, 255, 255};
constexpr Color4B WHITE{255, 255, 255, 255};
constexpr Color4B BLACK{0, 0, 0, 255};

testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 2)
{
    const auto close = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << actual << " is not " << expected;
}

/// A texture of four solid quadrants, `half` pixels square each: red top-left, green top-right,
/// blue bottom-left, white bottom-right (rows counted from the top, as an image file stores them).
/// Large enough that the software renderer's texel lookup is exact away from the seams.
RefPtr<Texture2D> makeQuadrants(int half)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2 * half, 2 * half, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 2 * half; ++y) {
        for (int x = 0; x < 2 * half; ++x) {
            const Color4B& c = y < half ? (x < half ? RED : GREEN) : (x < half ? BLUE : WHITE);
            uint8_t* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return RefPtr<Texture2D>(Texture2D::createWithSurface(surface, "quadrants"));
}

/// Scale by `s`, rotate clockwise by `degrees` about the origin, then move to `at`.
AffineTransform place(Vec2 at, float s, float degrees = 0.f)
{
    const float r = degrees * float(M_PI) / 180.f;
    const float c = std::cos(r) * s;
    const float n = std::sin(r) * s;
    return AffineTransform{c, -n, n, c, at.x, at.y};
}

class SdlRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        target = OffscreenTarget::create();
        ASSERT_TRUE(target);
        quadrants = makeQuadrants(16);
        target->getRenderer().beginFrame();
    }
    void TearDown() override
    {
        quadrants.reset();
        target.reset();
        AutoreleasePool::getInstance().drain();
    }

    /// The colour at a design point (origin bottom-left) of a 640 x 360 frame.
    Color4B at(float x, float y)
    {
        target->getRenderer().endFrame();
        return target->getPixel(int(x), int(360.f - y));
    }

    /// Draws the whole quadrant texture as a `side` x `side` quad, its origin corner at `origin`.
    void drawQuadrants(Vec2 origin, float side, bool flipX, bool flipY, const Color4B& color = WHITE,
                       float degrees = 0.f)
    {
        target->getRenderer().drawTexture(*quadrants, Rect(0, 0, 32, 32), Size(32, 32),
                                          place(origin, side / 32.f, degrees), color, flipX, flipY);
    }

    std::unique_ptr<OffscreenTarget> target;
    RefPtr<Texture2D> quadrants;
};

TEST_F(SdlRendererTest, ClearsToBlackAndDrawsImageTopRowAtTheTop)
{
    drawQuadrants(Vec2(100, 100), 100, false, false);
    EXPECT_TRUE(near(at(125, 175), RED));
    EXPECT_TRUE(near(at(175, 175), GREEN));
    EXPECT_TRUE(near(at(125, 125), BLUE));
    EXPECT_TRUE(near(at(175, 125), WHITE));
    EXPECT_TRUE(near(at(95, 125), BLACK));
    EXPECT_TRUE(near(at(125, 205), BLACK));
}

struct FlipCase {
    bool flipX, flipY;
    Color4B topLeft, topRight, bottomLeft;
};

class SdlRendererFlipTest : public SdlRendererTest, public testing::WithParamInterface<FlipCase> {};

TEST_P(SdlRendererFlipTest, MirrorsAroundTheQuadCentre)
{
    const FlipCase& c = GetParam();
    drawQuadrants(Vec2(100, 100), 100, c.flipX, c.flipY);
    EXPECT_TRUE(near(at(125, 175), c.topLeft));
    EXPECT_TRUE(near(at(175, 175), c.topRight));
    EXPECT_TRUE(near(at(125, 125), c.bottomLeft));
}

INSTANTIATE_TEST_SUITE_P(Flips, SdlRendererFlipTest,
                         testing::Values(FlipCase{true, false, GREEN, RED, WHITE},
                                         FlipCase{false, true, BLUE, WHITE, RED},
                                         FlipCase{true, true, WHITE, BLUE, GREEN}));

struct RotationCase {
    float degrees;
    Vec2 origin; ///< chosen so the turned quad covers (100..200, 100..200) again
    bool flipX;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

class SdlRendererRotationTest : public SdlRendererTest, public testing::WithParamInterface<RotationCase> {};

TEST_P(SdlRendererRotationTest, TurnsClockwise)
{
    const RotationCase& c = GetParam();
    drawQuadrants(c.origin, 100, c.flipX, false, WHITE, c.degrees);
    EXPECT_TRUE(near(at(125, 175), c.topLeft));
    EXPECT_TRUE(near(at(175, 175), c.topRight));
    EXPECT_TRUE(near(at(125, 125), c.bottomLeft));
    EXPECT_TRUE(near(at(175, 125), c.bottomRight));
}

INSTANTIATE_TEST_SUITE_P(
    QuarterTurns, SdlRendererRotationTest,
    testing::Values(RotationCase{90.f, {100, 200}, false, BLUE, RED, WHITE, GREEN},
                    RotationCase{180.f, {200, 200}, false, WHITE, BLUE, GREEN, RED},
                    RotationCase{270.f, {200, 100}, false, GREEN, WHITE, RED, BLUE},
                    RotationCase{90.f, {100, 200}, true, WHITE, GREEN, BLUE, RED}));

TEST_F(SdlRendererTest, RotationByAnyAngleIsClockwise)
{
    // Turned 30 degrees clockwise about the quad centre (150, 150). The image point (-10, 30) from
    // the centre (red) lands at (156, 181), where the unturned or anticlockwise image is green;
    // (10, -30) (white) lands at (144, 119), unturned blue; the top-right corner swings away.
    const AffineTransform aroundCentre = place(Vec2(150, 150), 1.f, 30.f).concat(place(Vec2(-50, -50), 100.f / 32.f));
    target->getRenderer().drawTexture(*quadrants, Rect(0, 0, 32, 32), Size(32, 32), aroundCentre, WHITE, false, false);
    EXPECT_TRUE(near(at(156, 181), RED));
    EXPECT_TRUE(near(at(144, 119), WHITE));
    EXPECT_TRUE(near(at(195, 195), BLACK));
}

TEST_F(SdlRendererTest, TintMultipliesAndOpacityBlendsStraightAlpha)
{
    target->getRenderer().drawSolidRect(Size(640, 360), AffineTransform::identity(), Color4B{0, 0, 200, 255});
    drawQuadrants(Vec2(100, 100), 100, false, false, Color4B{255, 128, 0, 128});
    // White texel tinted orange at half opacity over blue.
    EXPECT_TRUE(near(at(175, 125), Color4B{128, 64, 100, 255}, 3));
    // Red texel: red kept, green and blue removed by the tint, half over blue.
    EXPECT_TRUE(near(at(125, 175), Color4B{128, 0, 100, 255}, 3));
    EXPECT_TRUE(near(at(20, 20), Color4B{0, 0, 200, 255}));
}

TEST_F(SdlRendererTest, DrawsOnlyTheTextureRectangle)
{
    // The bottom-right quadrant alone, stretched over 40 x 40.
    target->getRenderer().drawTexture(*quadrants, Rect(16, 16, 16, 16), Size(16, 16), place(Vec2(300, 50), 2.5f),
                                      WHITE, false, false);
    EXPECT_TRUE(near(at(305, 55), WHITE));
    EXPECT_TRUE(near(at(335, 85), WHITE));
    EXPECT_TRUE(near(at(345, 95), BLACK));
}

TEST_F(SdlRendererTest, NestedTransformsCompose)
{
    // A parent moved to (200, 100) and scaled by 2 holds a child at (10, 10) of its space.
    const AffineTransform parent = place(Vec2(200, 100), 2.f);
    const AffineTransform child = parent.concat(place(Vec2(10, 10), 1.f));
    target->getRenderer().drawSolidRect(Size(20, 10), child, GREEN);
    EXPECT_TRUE(near(at(221, 121), GREEN));
    EXPECT_TRUE(near(at(259, 139), GREEN));
    EXPECT_TRUE(near(at(261, 121), BLACK));
    EXPECT_TRUE(near(at(221, 141), BLACK));
}

TEST_F(SdlRendererTest, UploadsEachTextureOncePerRenderer)
{
    for (int frame = 0; frame < 3; ++frame) {
        target->getRenderer().beginFrame();
        drawQuadrants(Vec2(100, 100), 100, false, false);
        drawQuadrants(Vec2(100, 100), 100, true, false);
        target->getRenderer().endFrame();
    }
    EXPECT_EQ(target->getRenderer().getUploadCount(), 1u);

    // A second renderer gets its own upload; the first one's goes away with it safely.
    auto other = OffscreenTarget::create();
    ASSERT_TRUE(other);
    other->getRenderer().beginFrame();
    other->getRenderer().drawTexture(*quadrants, Rect(0, 0, 32, 32), Size(32, 32), place(Vec2(0, 0), 20.f / 32.f),
                                     WHITE, false, false);
    other->getRenderer().endFrame();
    EXPECT_EQ(other->getRenderer().getUploadCount(), 1u);
    EXPECT_TRUE(near(other->getPixel(2, 357), BLUE));
    other.reset();
    target->getRenderer().beginFrame();
    drawQuadrants(Vec2(100, 100), 100, false, false);
    EXPECT_TRUE(near(at(125, 175), RED));
}

TEST(SdlRendererFit, LetterboxLeavesBlackBarsThatNothingSpillsInto)
{
    auto target = OffscreenTarget::create(400, 400, ScaleMode::Letterbox);
    ASSERT_TRUE(target);
    SdlRenderer& renderer = target->getRenderer();
    renderer.beginFrame();
    // Larger than the design area on every side.
    renderer.drawSolidRect(Size(800, 800), AffineTransform{1, 0, 0, 1, -80, -220}, RED);
    renderer.endFrame();
    // 640 x 360 scaled to 400 x 225, centred: bars of 87 rows above and 88 below.
    EXPECT_EQ(renderer.getViewport(), computeViewport(400, 400, 640, 360, ScaleMode::Letterbox));
    EXPECT_TRUE(near(target->getPixel(200, 80), BLACK));
    EXPECT_TRUE(near(target->getPixel(200, 90), RED));
    EXPECT_TRUE(near(target->getPixel(200, 310), RED));
    EXPECT_TRUE(near(target->getPixel(200, 320), BLACK));
}

TEST(SdlRendererFit, ExactFitStretchesBothAxes)
{
    auto target = OffscreenTarget::create(320, 360, ScaleMode::Exact);
    ASSERT_TRUE(target);
    SdlRenderer& renderer = target->getRenderer();
    renderer.beginFrame();
    // The right half of the design area lands on the right half of a window half as wide.
    renderer.drawSolidRect(Size(320, 360), AffineTransform{1, 0, 0, 1, 320, 0}, GREEN);
    renderer.endFrame();
    EXPECT_TRUE(near(target->getPixel(150, 180), BLACK));
    EXPECT_TRUE(near(target->getPixel(170, 180), GREEN));
    EXPECT_TRUE(near(target->getPixel(319, 0), GREEN));
}

/// A white background, then opaque pictures over it (the map over the scene), partly covering
/// it at whole, fractional and mirrored places, with blended drawing between them.
void drawBackgroundUnderPictures(SdlRenderer& renderer, const Texture2D& picture, bool drawBackgroundFirst)
{
    renderer.beginFrame();
    renderer.drawSolidRect(Size(640, 360), AffineTransform::identity(), WHITE);
    if (drawBackgroundFirst) // a faint square off the design area: it draws nothing but comes after
        renderer.drawSolidRect(Size(4, 4), AffineTransform{1, 0, 0, 1, -50, -50}, Color4B{0, 0, 0, 1});
    const struct {
        Vec2 at;
        float scale;
        bool flipX;
    } copies[] = {{{0, 0}, 8.f, false},           {{256, 0}, 4.5f, true},  {{10.5f, 300.25f}, 2.f, false},
                  {{-20.7f, 100.3f}, 3.3f, false}, {{600.2f, 330.9f}, 3.f, true}};
    for (const auto& copy : copies) {
        renderer.drawTexture(picture, Rect(0, 0, 32, 32), Size(32, 32), place(copy.at, copy.scale), WHITE,
                             copy.flipX, false);
        if (copy.flipX)
            renderer.drawSolidRect(Size(30, 30), place(copy.at + Vec2(5, 5), 1.f), Color4B{255, 0, 0, 128});
    }
    renderer.endFrame();
}

TEST(SdlRendererBackground, ACoveredBackgroundLeavesTheSamePixelsAsOneDrawnFirst)
{
    RefPtr<Texture2D> picture = makeQuadrants(16);
    for (const auto& [width, height] : {std::pair{640, 360}, {1280, 720}}) {
        auto deferred = OffscreenTarget::create(width, height);
        auto immediate = OffscreenTarget::create(width, height);
        ASSERT_TRUE(deferred && immediate);
        drawBackgroundUnderPictures(deferred->getRenderer(), *picture, false);
        drawBackgroundUnderPictures(immediate->getRenderer(), *picture, true);
        const golden::FrameDifference difference =
            golden::compareFrames(deferred->getSurface(), immediate->getSurface(), 0);
        EXPECT_EQ(difference.shareAlike, 1.0) << width << " x " << height << ": worst tile has "
                                              << difference.worstTileDiffering << " differing pixels";
        EXPECT_TRUE(near(deferred->getPixel(width - 1, height / 2), WHITE)) << "uncovered background stays";
    }
    picture.reset();
    AutoreleasePool::getInstance().drain();
}

TEST(OffscreenTarget, SavesAFrameThatReadsBackTheSame)
{
    auto target = OffscreenTarget::create(64, 36);
    ASSERT_TRUE(target);
    target->getRenderer().beginFrame();
    target->getRenderer().drawSolidRect(Size(320, 180), AffineTransform::identity(), BLUE);
    target->getRenderer().endFrame();
    const TempDir dir;
    const std::string path = dir.file("frame.png");
    ASSERT_TRUE(target->savePng(path));
    RefPtr<Texture2D> back(Texture2D::createWithFile(path));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->getPixelsWide(), 64);
    ASSERT_EQ(back->getPixelsHigh(), 36);
    for (auto [x, y] : {std::pair{0, 35}, {31, 18}, {32, 18}, {31, 17}, {63, 0}}) {
        EXPECT_TRUE(near(back->getPixel(x, y), target->getPixel(x, y))) << x << ", " << y;
    }
    EXPECT_TRUE(near(target->getPixel(0, 35), BLUE));
    EXPECT_TRUE(near(target->getPixel(63, 0), BLACK));
    AutoreleasePool::getInstance().drain();
}

TEST(OffscreenTarget, RefusesAnEmptySizeAndAnUnwritablePath)
{
    EXPECT_EQ(OffscreenTarget::create(0, 10), nullptr);
    auto target = OffscreenTarget::create(8, 8);
    ASSERT_TRUE(target);
    EXPECT_FALSE(target->savePng("/nonexistent-dir/frame.png"));
}

} // namespace

// A software renderer's copy is the texture's only pixels while it lives; they must outlive it.
TEST(SdlRendererSharedPixels, ATextureKeepsItsPixelsWhenTheRendererThatHeldThemGoes)
{
    RefPtr<Texture2D> quadrants = makeQuadrants(16);
    std::vector<Color4B> drawnFirst;
    for (int round = 0; round < 2; ++round) {
        auto target = OffscreenTarget::create();
        ASSERT_TRUE(target);
        target->getRenderer().beginFrame();
        target->getRenderer().drawTexture(*quadrants, Rect(0, 0, 32, 32), Size(32, 32), AffineTransform::identity(),
                                          WHITE, false, false);
        target->getRenderer().endFrame();
        std::vector<Color4B> drawn;
        for (int x : {8, 24})
            for (int y : {8, 24})
                drawn.push_back(target->getPixel(x, 360 - y));
        EXPECT_EQ(drawn, (std::vector<Color4B>{BLUE, RED, WHITE, GREEN}));
        if (round == 0)
            drawnFirst = drawn;
        else
            EXPECT_EQ(drawn, drawnFirst) << "drawn the same by the next renderer";
    }
    EXPECT_EQ(quadrants->getPixel(0, 0), RED);
    EXPECT_EQ(quadrants->getPixel(31, 0), GREEN);
    EXPECT_EQ(quadrants->getPixel(0, 31), BLUE);
    EXPECT_EQ(quadrants->getPixel(31, 31), WHITE);
    AutoreleasePool::getInstance().drain();
}
