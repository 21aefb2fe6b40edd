/*
 * Checks the gauge, duration and random skill choice of a fever, and the counter of successive
 * hits. Blows fill the gauge, useFever spends a full one, and update lets the fever run out; only
 * blows struck during it report that a skill may be cast. The choice of skill draws from the
 * game's shared generator, so its test seeds that first.
 */
#include <gtest/gtest.h>

#include "core/GameRandom.h"
#include "units/CComboManager.h"
#include "units/CFeverManager.h"
#include "support/QuietScene.h"

namespace {

// The period and probability are fillers: the draw tested below depends on the weight alone.
TMobSkillData skill(EffectID effect, float weight) { return TMobSkillData{effect, 5, 0.5f, weight}; }

TEST(CFeverManagerTest, FiveBlowsFillTheGaugeAndAFeverEmptiesIt)
{
    CFeverManager fever;
    // One blow more than needed, to show that the count stops at 0 instead of going to -1.
    for (int blow = 1; blow <= 6; ++blow) {
        EXPECT_FALSE(fever.attacked()) << "blows outside a fever only fill the gauge";
        EXPECT_EQ(fever.getRemainAtkCount(), std::max(0, 5 - blow)) << "blow " << blow;
    }
    EXPECT_TRUE(fever.isReadyFever());
    EXPECT_FLOAT_EQ(fever.getAttackCountRatioToFever(), 1.f);

    ASSERT_TRUE(fever.useFever());
    EXPECT_TRUE(fever.isFever());
    EXPECT_EQ(fever.getRemainAtkCount(), 5) << "the gauge starts empty for after the fever";
    EXPECT_FALSE(fever.useFever()) << "no second fever during one";
    EXPECT_TRUE(fever.attacked()) << "a blow during a fever may cast a fever fire";
    EXPECT_EQ(fever.getRemainAtkCount(), 5) << "and does not fill the gauge";

    // A fever lasts 60 seconds, so 30 leave half of it and the next 30 end it.
    fever.update(30.f);
    EXPECT_FLOAT_EQ(fever.getRemainTimeRatio(), 0.5f);
    fever.update(30.f);
    EXPECT_FALSE(fever.isFever());
    EXPECT_FLOAT_EQ(fever.getRemainTimeRatio(), 0.f);
}

TEST(CFeverManagerTest, AnEmptyGaugeRefusesAFeverAndADisabledOneCountsNothing)
{
    CFeverManager fever;
    EXPECT_FALSE(fever.useFever());
    fever.setEnable(false);
    for (int blow = 0; blow < 5; ++blow)
        EXPECT_FALSE(fever.attacked());
    EXPECT_EQ(fever.getRemainAtkCount(), 5);
}

TEST(CFeverManagerTest, SuspendingEndsTheFeverAndEmptiesTheGauge)
{
    CFeverManager fever;
    for (int blow = 0; blow < 5; ++blow)
        fever.attacked();
    fever.useFever();
    for (int blow = 0; blow < 3; ++blow)
        fever.attacked();
    fever.suspendFeverAndInitRemainAttack();
    EXPECT_FALSE(fever.isFever());
    EXPECT_EQ(fever.getRemainAtkCount(), 5);
}

TEST(CFeverManagerTest, FeverFiresAreDrawnByTheirCumulativeWeights)
{
    CFeverManager fever;
    fever.setFeverFireSkill(skill(FeverFire1, 0.1f));   // Main
    fever.setFeverFireSkill(skill(NoEffect, 0.5f));     // an empty skill adds nothing
    fever.setFeverFireSkill(skill(FeverFire2, 0.2f));   // Sub 2
    fever.setFeverFireSkill(skill(HealCast, 0.3f));     // Sub 1
    ASSERT_EQ(fever.getFeverFireSkills().size(), 3u);
    EXPECT_FLOAT_EQ(fever.getFeverFireSkills()[1].cumulativeWeight, 0.3f);
    EXPECT_FLOAT_EQ(fever.getFeverFireSkills()[2].cumulativeWeight, 0.6f);

    // Draws in [0, 1) land on the skill whose share of the line holds them.
    seedGameRandom(11);
    // The draws are recorded first and replayed from the same seed, which works only while each
    // choice takes exactly one number.
    std::vector<double> draws(2000);
    for (double& draw : draws)
        draw = drawGameRandom();
    seedGameRandom(11);
    for (const double draw : draws) {
        const EffectID expected = draw < 0.1 ? FeverFire1 : draw < 0.3 ? FeverFire2 : draw < 0.6 ? HealCast : NoEffect;
        ASSERT_EQ(fever.getFeverFireSkillsAppliedProb(), expected) << "draw " << draw;
    }
    fever.clearFeverFireSkill();
    EXPECT_EQ(fever.getFeverFireSkillsAppliedProb(), NoEffect);
}

class ComboScene : public QuietScene {
public:
    std::vector<int> shown;
    void displayCombo(int combo) override { shown.push_back(combo); }
};

TEST(CComboManagerTest, CountsFromThreeAreShown)
{
    ComboScene scene;
    CComboManager combo;
    combo.init(&scene);
    for (int hit = 0; hit < 4; ++hit)
        combo.addCombo();
    EXPECT_EQ(scene.shown, (std::vector<int>{3, 4}));
    combo.clearCombo();
    // Counting restarts at 1, not at the old total.
    EXPECT_EQ(combo.addCombo(), 1);
}

} // namespace
