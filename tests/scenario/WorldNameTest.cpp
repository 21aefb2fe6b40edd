/*
 * Follows the world name box from the first world through its fade-out, then warps to another
 * world and expects the same box back with the new name at full opacity.
 */
#include "support/GameHarness.h"

#include "engine/scene/Label.h"
#include "menus/LabelWithBackLayer.h"
#include "world/TWarpObject.h"

namespace {

using WorldName = GameHarness;

LabelWithBackLayer* worldNameBox(HelloWorld& game)
{
    for (eng::Node* child : game.getChildren())
        if (auto* box = dynamic_cast<LabelWithBackLayer*>(child))
            return box;
    return nullptr;
}

TEST_F(WorldName, EnteringAWorldShowsItsNameCentredUnderTheTopThenFadesItOut)
{
    LabelWithBackLayer* box = worldNameBox(*m_game);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getString(), "Act 1 : Prairie");
    const eng::Size size = box->getContentSize();
    EXPECT_FLOAT_EQ(size.width, box->getLabel()->getContentSize().width + 2 * LabelWithBackLayer::margin);
    // Centred on x = 320 by its left edge: a box 200 wide would sit at x = 220.
    EXPECT_EQ(box->getPosition(), eng::Vec2(320 - size.width / 2, 288));

    // Five seconds at 60 steps each, plus 5 spare steps: 305.
    step(5 * 60 + 5);
    EXPECT_FALSE(box->isVisible()) << "two seconds shown, three fading";

    TWarpObject warp;
    warp.worldIdToGo = WorldID(3);
    warp.posToGo = eng::Vec2(528, 528);
    warp.isEnterable = true;
    m_game->onGoWarp(warp);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getString(), "Act 1 : Temple");
    EXPECT_EQ(box->getOpacity(), 255);
}

} // namespace
