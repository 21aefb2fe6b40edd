// The headless renderer's record of what a frame drew.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRenderer.h"

using namespace eng;

namespace {

TEST(HeadlessRendererTest, KeepsTheLastFinishedFrame)
{
    // Textures are only identified by address; any object stands in for one.
    const int textureStandIn = 0;
    const auto& texture = reinterpret_cast<const Texture2D&>(textureStandIn);
    const AffineTransform moved{1.f, 0.f, 0.f, 1.f, 5.f, 6.f};

    HeadlessRenderer renderer;
    EXPECT_EQ(renderer.getFrameCount(), 0u);
    renderer.beginFrame();
    // The arguments differ from one another and from likely defaults, so a swapped or dropped
    // value shows up in the record. The first flag is the horizontal flip.
    renderer.drawTexture(texture, {0, 0, 32, 32}, {64.f, 64.f}, moved, {255, 128, 0, 200}, true, false);
    renderer.drawSolidRect({10.f, 20.f}, AffineTransform::identity(), {0, 0, 0, 128});
    renderer.drawSolidRect({1.f, 1.f}, AffineTransform::identity(), {0, 0, 0, 255});
    EXPECT_TRUE(renderer.getLastFrame().draws.empty()) << "a frame counts once it ends";
    renderer.endFrame();

    // This reference is read only until the next beginFrame; after that the test asks for the last
    // frame again instead of relying on the old one.
    const HeadlessRenderer::Frame& frame = renderer.getLastFrame();
    EXPECT_EQ(renderer.getFrameCount(), 1u);
    // Textured and solid draws are counted apart but share one list in call order, so index 0 is
    // the sprite and index 1 the first rectangle.
    EXPECT_EQ(frame.texturedDraws(), 1u);
    EXPECT_EQ(frame.solidDraws(), 2u);
    const HeadlessRenderer::Draw& sprite = frame.draws[0];
    EXPECT_EQ(sprite.texture, &texture);
    EXPECT_EQ(sprite.textureRect, Rect(0, 0, 32, 32));
    EXPECT_EQ(sprite.size, Size(64.f, 64.f));
    EXPECT_EQ(sprite.transform.tx, 5.f);
    EXPECT_EQ(sprite.color, (Color4B{255, 128, 0, 200}));
    EXPECT_TRUE(sprite.flipX);
    EXPECT_EQ(frame.draws[1].size, Size(10.f, 20.f));

    // A frame without draws still counts, and it replaces the earlier record rather than adding to
    // it.
    renderer.beginFrame();
    renderer.endFrame();
    EXPECT_TRUE(renderer.getLastFrame().draws.empty());
    EXPECT_EQ(renderer.getFrameCount(), 2u);
}

} // namespace
