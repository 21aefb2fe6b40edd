/*
 * Checks a bar sprite made of a background image and a filling, by reading back its size,
 * children, filling and position. The tests build their bars from the PNG fixtures with an empty
 * third image name, and the Director is reset before and after each one. The clamp suite runs one
 * test body over several ratios on the same fixture.
 */
#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "hud/RatioBarSprite.h"

namespace {

const std::string IMAGES = std::string(TB_TEST_FIXTURES) + "/tmx/images/";

class RatioBarSpriteTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::reset(); }
    void TearDown() override { eng::Director::reset(); }
};

TEST_F(RatioBarSpriteTest, FillingGrowsRightFromInsideTheLeftEdge)
{
    RatioBarSprite* bar = RatioBarSprite::create(IMAGES + "terrain.png", IMAGES + "props/sign.png", "");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getContentSize(), eng::Size(64, 32)) << "the sprite is the background";
    const eng::Sprite* fill = bar->getBar();
    EXPECT_EQ(fill->getAnchorPoint(), eng::Vec2(0.f, 0.5f));
    // The background is 32 high, so the filling sits at half of that, 16. Its anchor at x 0 keeps
    // the left end in place while the x scale grows.
    EXPECT_EQ(fill->getPosition(), eng::Vec2(1.f, 16.f));
    EXPECT_FLOAT_EQ(fill->getScaleX(), 0.f) << "a new bar is empty";
    EXPECT_EQ(bar->getChildrenCount(), 1u) << "no overlay without its image";
}

struct RatioCase {
    float given;
    float shown;
};

class RatioClampTest : public RatioBarSpriteTest, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(RatioClampTest, RatioIsClampedToTheBar)
{
    RatioBarSprite* bar = RatioBarSprite::create(IMAGES + "terrain.png", IMAGES + "props/sign.png", "");
    bar->setRatio(GetParam().given);
    EXPECT_FLOAT_EQ(bar->getRatio(), GetParam().shown);
    EXPECT_FLOAT_EQ(bar->getBar()->getScaleX(), GetParam().shown);
}

// One case above the range, one below it, and 0.25, which must come through unchanged.
INSTANTIATE_TEST_SUITE_P(Ratios, RatioClampTest,
                         ::testing::Values(RatioCase{1.4f, 1.f}, RatioCase{-0.2f, 0.f}, RatioCase{0.25f, 0.25f}));

TEST_F(RatioBarSpriteTest, NowOfMax)
{
    RatioBarSprite* bar = RatioBarSprite::create(IMAGES + "terrain.png", IMAGES + "props/sign.png", "");
    bar->setRatio(75, 150);
    EXPECT_FLOAT_EQ(bar->getRatio(), 0.5f);
    // Dividing 10 by 0 as floats would give infinity, so the zero maximum needs its own answer.
    bar->setRatio(10, 0);
    EXPECT_FLOAT_EQ(bar->getRatio(), 0.f) << "no maximum, nothing shown";
}

TEST_F(RatioBarSpriteTest, MissingBackgroundFailsMissingFillingDoesNot)
{
    EXPECT_EQ(RatioBarSprite::create(IMAGES + "absent.png", IMAGES + "props/sign.png", ""), nullptr);
    RatioBarSprite* bar = RatioBarSprite::create(IMAGES + "terrain.png", IMAGES + "absent.png", "");
    ASSERT_NE(bar, nullptr);
    bar->setRatio(0.5f);
    EXPECT_FLOAT_EQ(bar->getRatio(), 0.5f);
}

TEST_F(RatioBarSpriteTest, PlacementOverAUnit)
{
    RatioBarSprite* bar = RatioBarSprite::create(IMAGES + "terrain.png", IMAGES + "props/sign.png", "");
    bar->setPositionByGroundType(Ground2x2);
    EXPECT_EQ(bar->getPosition(), eng::Vec2(64.f, 112.f));
    // Only y moves: a height of 68 gives 83, which is 15 above it, while x keeps the 64 set by the
    // ground type.
    bar->setPositionYbySkinCharacterHeight(68.f);
    EXPECT_EQ(bar->getPosition(), eng::Vec2(64.f, 83.f));
}

} // namespace
