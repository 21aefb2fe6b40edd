/*
 * Follows damage numbers from a pool of labels onto a unit and back. Showing a number moves a
 * label from the hidden pool node to the unit, where it rises for 0.7 s before returning. The
 * tests count labels on both sides, since the idle count and the pool node's children must agree.
 * They also cover the two ways the number of labels changes: a new one is made when the pool is
 * empty, and one is lost with a unit removed in mid-flight.
 */
#include "hud/DisplayNumberOfDamage.h"

#include <algorithm>
#include <set>

#include "HudFixture.h"
#include "core/AppConstants.h"

namespace {

// 0.7 s at 60 steps a second; the tests halve it, so it should stay even.
constexpr int RISE_FRAMES = 42; // 0.7 s
const eng::Color4B RED{255, 0, 0, 255};
const eng::Color4B WHITE{255, 255, 255, 255};

class DamageNumbers : public HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        damage.init(scene);
    }
    /// The one label a unit carries, or null.
    static eng::Label* numberOn(const UnitSprite* unit)
    {
        // No label and several labels both give null, so one null check in a test rules out either
        // mistake.
        const std::vector<eng::Label*> labels = labelsOn(unit);
        return labels.size() == 1 ? labels.front() : nullptr;
    }

    // GoogleTest builds a new fixture for each test, so each starts with a full pool of its own.
    DisplayNumberOfDamage damage;
};

TEST_F(DamageNumbers, StartsWithTwentyBlankBoldWhiteLabelsOnAHiddenPoolNode)
{
    eng::Node* pool = damage.getPoolNode();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->getParent(), scene);
    // Idle labels stay in the scene as children of this node, and its being hidden keeps them from
    // being drawn.
    EXPECT_FALSE(pool->isVisible());
    EXPECT_EQ(pool->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(damage.getIdleLabelCount(), 20u);
    const std::vector<eng::Label*> labels = labelsOn(pool);
    ASSERT_EQ(labels.size(), 20u);
    for (const eng::Label* label : labels) {
        EXPECT_EQ(label->getString(), " ");
        EXPECT_EQ(label->getFontFile(), FONT_BOLD);
        EXPECT_FLOAT_EQ(label->getFontSize(), 14.f);
        EXPECT_EQ(label->getTextColor(), WHITE);
        EXPECT_TRUE(label->isOutlined()) << "white on the light floor needs its edge";
    }
}

TEST_F(DamageNumbers, TheNumberIsRedOnThePlayersSideAndWhiteOnAnyoneElse)
{
    const struct {
        UnitTeam team;
        eng::Color4B color;
    } cases[] = {{UserTeam, RED}, {MonsterTeam, WHITE}, {Neutral, WHITE}, {UserTeam, RED}};
    // Each number waits until the previous one is back, so every case reuses the label the
    // one before coloured.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "team " << c.team);
        // The order red, white, white, red makes the reused label change colour in both
        // directions, so a colour left from the previous number would show.
        UnitSprite* unit = addUnit(c.team);
        damage.display(unit, 57);
        const eng::Label* label = numberOn(unit);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "57");
        EXPECT_EQ(label->getTextColor(), c.color);
        steps(RISE_FRAMES);
    }
}

TEST_F(DamageNumbers, RisesThirtyTwoPixelsOverTheUnitThenGoesBackToThePoolAfterSevenTenths)
{
    UnitSprite* unit = addUnit(MonsterTeam);
    damage.display(unit, 120);
    eng::Label* label = numberOn(unit);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getLocalZOrder(), 1);
    const eng::Size size = unit->getContentSize();
    // The position is in the unit's own coordinates, as the label is its child: on a unit of 60 x
    // 90 the number would start at (30, 60) and end at (30, 92).
    const eng::Vec2 start(size.width * 0.5f, size.height / 3.f * 2.f);
    EXPECT_NEAR(label->getPositionX(), start.x, 1e-3);
    EXPECT_NEAR(label->getPositionY(), start.y, 1e-3);
    EXPECT_EQ(damage.getIdleLabelCount(), 19u);

    steps(RISE_FRAMES / 2);
    // The margins of one pixel only require the label to be clearly under way at half time; they
    // don't fix the shape of the motion.
    EXPECT_GT(label->getPositionY(), start.y + 1.f);
    EXPECT_LT(label->getPositionY(), start.y + 31.f);

    steps(RISE_FRAMES / 2 - 1);
    EXPECT_EQ(label->getParent(), unit) << "still rising one frame before the end";

    steps(1);
    EXPECT_EQ(label->getParent(), damage.getPoolNode());
    // The label keeps its raised position in the pool, so the next display() has to set the start
    // position again.
    EXPECT_NEAR(label->getPositionY(), start.y + 32.f, 1e-3);
    EXPECT_EQ(damage.getIdleLabelCount(), 20u);
    EXPECT_TRUE(labelsOn(unit).empty());

    UnitSprite* next = addUnit(MonsterTeam);
    damage.display(next, 3);
    EXPECT_EQ(numberOn(next), label) << "a returned label goes to the back of the pool, taken first";
}

TEST_F(DamageNumbers, TwentyOneAtOnceUseTheTwentyPooledLabelsAndOneNew)
{
    // Taken before any number is shown, so that pooled labels can later be told from a newly made
    // one by their address.
    const std::vector<eng::Label*> pooled = labelsOn(damage.getPoolNode());
    const std::set<eng::Label*> original(pooled.begin(), pooled.end());
    UnitSprite* unit = addUnit(MonsterTeam);
    for (int i = 1; i <= 21; ++i)
        damage.display(unit, i);

    const std::vector<eng::Label*> flying = labelsOn(unit);
    ASSERT_EQ(flying.size(), 21u);
    EXPECT_EQ(std::count_if(flying.begin(), flying.end(), [&](eng::Label* l) { return original.count(l) == 1; }),
              20);
    EXPECT_EQ(flying.back()->getString(), "21");
    EXPECT_TRUE(labelsOn(damage.getPoolNode()).empty());
    EXPECT_EQ(damage.getIdleLabelCount(), 0u);

    steps(RISE_FRAMES);
    EXPECT_EQ(labelsOn(damage.getPoolNode()).size(), 21u);
    // Both counts are now 21: the extra label joins the pool instead of being discarded after its
    // flight.
    EXPECT_EQ(damage.getIdleLabelCount(), 21u) << "labels are never destroyed: the pool keeps the new one";
}

TEST_F(DamageNumbers, AUnitRemovedMidFlightTakesItsLabelAndThePoolGrowsBackOnDemand)
{
    UnitSprite* doomed = addUnit(MonsterTeam);
    steps(1); // only the scene holds the unit now
    damage.display(doomed, 9);
    const eng::Label* label = numberOn(doomed);
    ASSERT_NE(label, nullptr);
    // One more reference, held by the pool or by a running action, would keep the label alive
    // after its unit is gone.
    EXPECT_EQ(label->getReferenceCount(), 1u) << "the flying label must be held by its unit alone";

    steps(10);
    // This destroys the label along with the unit, so it never makes its way back, and 19 remain
    // even after the full flight time.
    doomed->removeFromParent();
    steps(RISE_FRAMES);
    EXPECT_EQ(damage.getIdleLabelCount(), 19u);
    EXPECT_EQ(labelsOn(damage.getPoolNode()).size(), 19u);

    UnitSprite* unit = addUnit(UserTeam);
    // Twenty numbers against 19 idle labels: the last one needs a new label, which brings the pool
    // back to 20 once all have landed.
    for (int i = 0; i < 20; ++i)
        damage.display(unit, i);
    EXPECT_EQ(labelsOn(unit).size(), 20u);
    steps(RISE_FRAMES);
    EXPECT_EQ(damage.getIdleLabelCount(), 20u);
    EXPECT_EQ(labelsOn(damage.getPoolNode()).size(), 20u);
}

TEST_F(DamageNumbers, NoUnitOrNoSceneShowsNothing)
{
    // Without a unit no label may leave the pool, or it would be missing from the idle count.
    damage.display(nullptr, 5);
    EXPECT_EQ(damage.getIdleLabelCount(), 20u);

    DisplayNumberOfDamage unready;
    unready.init(nullptr);
    UnitSprite* unit = addUnit(MonsterTeam);
    // A display initialised without a scene must leave the unit untouched, even though the unit
    // itself is valid.
    unready.display(unit, 5);
    EXPECT_TRUE(labelsOn(unit).empty());
}

} // namespace
