/*
 * Drives the combo and multi-shot texts through their life on screen, frame by frame at 60 steps a
 * second. One parameterised test runs the same timeline for both: a pop in size, a pause, then a
 * fade while the text drifts upwards, with a second text cutting in. The remaining tests cover
 * what each counter writes, the setting that silences both, and a display without a scene.
 */
#include "hud/CounterTextDisplay.h"

#include <functional>
#include <ostream>
#include <string>

#include "HudFixture.h"
#include "core/AppConstants.h"
#include "hud/DisplayNumberOfCombo.h"
#include "hud/DisplayNumberOfMultiShot.h"

namespace {

// The members are public because the lambdas in the parameter list reach them from outside the
// class.
class CounterTexts : public HudFixture {
public:
    void SetUp() override
    {
        HudFixture::SetUp();
        combo.init(scene);
        multiShot.init(scene);
    }

    DisplayNumberOfCombo combo;
    DisplayNumberOfMultiShot multiShot;
};

// The parameters are built before a fixture exists, so a case holds functions that find its
// display in the running test instead of pointers to it.
struct CounterCase {
    const char* name;
    std::function<CounterTextDisplay&(CounterTexts&)> display;
    std::function<void(CounterTexts&)> show;
    std::string text;
    eng::Vec2 home;
    eng::Color4B color;
};

std::ostream& operator<<(std::ostream& os, const CounterCase& c) { return os << c.name; }

class CounterTextTimeline : public CounterTexts, public testing::WithParamInterface<CounterCase> {
public:
    void playShown() { GetParam().show(*this); }
};

TEST_P(CounterTextTimeline, PopsLingersThenDriftsUpFadingAndANewOneCutsItShort)
{
    const CounterCase& c = GetParam();
    // Fetched once and used to the end, so the test also requires that each new text reuses this
    // label.
    const eng::Label* label = c.display(*this).getLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), scene->getFrontUiNode());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(label->getPosition(), c.home);
    EXPECT_EQ(label->getFontFile(), FONT_BOLD);
    EXPECT_FLOAT_EQ(label->getFontSize(), 14.f);
    EXPECT_EQ(label->getTextColor(), c.color);
    EXPECT_TRUE(label->isOutlined()) << "it reads over grass and floor alike";

    playShown();
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), c.text);
    EXPECT_GT(label->getContentSize().width, 20.f) << "measured with the real font";
    EXPECT_EQ(label->getOpacity(), 255);

    // The scale peaks at 1.3 after 0.1 s and is back at 1 after 0.2 s.
    steps(6); // 0.1 s
    EXPECT_NEAR(label->getScale(), 1.3f, 1e-4);
    steps(6);
    EXPECT_NEAR(label->getScale(), 1.0f, 1e-4);
    steps(60); // 1.2 s: the pause is over
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(label->getPosition(), c.home);
    // Step 78, or 1.3 s: halfway through a fade that runs from 1.2 to 1.4 s.
    steps(6);
    EXPECT_GT(label->getOpacity(), 0);
    EXPECT_LT(label->getOpacity(), 255);
    steps(6); // 1.4 s: faded out while still rising
    EXPECT_EQ(label->getOpacity(), 0);
    EXPECT_LT(label->getPositionY(), c.home.y + 50.f);
    EXPECT_GT(label->getPositionY(), c.home.y);
    // The 50-pixel rise starts with the fade but ends at step 102, 0.3 s after the text has become
    // invisible.
    steps(18); // 1.7 s
    EXPECT_NEAR(label->getPositionX(), c.home.x, 1e-3);
    EXPECT_NEAR(label->getPositionY(), c.home.y + 50.f, 1e-3);

    // The finished run left the label transparent and 50 pixels up, so showing a text must restore
    // both opacity and position.
    playShown();
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(label->getPosition(), c.home);
    // 75 steps are 1.25 s, inside the fade. Actions left over from the interrupted text would go
    // on fading and moving the new one.
    steps(75);
    playShown(); // mid-fade
    EXPECT_EQ(label->getOpacity(), 255);
    EXPECT_EQ(label->getPosition(), c.home);
    EXPECT_FLOAT_EQ(label->getScale(), 1.f);
    steps(6);
    EXPECT_NEAR(label->getScale(), 1.3f, 1e-4) << "the new text starts its own pop";
}

// The explicit reference return types matter: without them the lambdas would return copies, not
// the fixture's displays. The case names become part of the test names, where GoogleTest allows no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    BothCounters, CounterTextTimeline,
    testing::Values(CounterCase{"Combo", [](CounterTexts& t) -> CounterTextDisplay& { return t.combo; },
                                [](CounterTexts& t) { t.combo.display(12); }, "Combo 12",
                                eng::Vec2(300, 347), eng::Color4B{255, 255, 0, 255}},
                    CounterCase{"MultiShot", [](CounterTexts& t) -> CounterTextDisplay& { return t.multiShot; },
                                [](CounterTexts& t) { t.multiShot.display(3); }, "Great",
                                eng::Vec2(360, 347), eng::Color4B{255, 0, 255, 255}}),
    [](const testing::TestParamInfo<CounterCase>& info) { return std::string(info.param.name); });

TEST_F(CounterTexts, ComboWritesItsCountAndIgnoresNegativeOnes)
{
    const eng::Label* label = combo.getLabel();
    // A negative count leaves the label hidden, whereas 0 counts as a real value and is shown.
    combo.display(-1);
    EXPECT_FALSE(label->isVisible());
    combo.display(0);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getString(), "Combo 0");
    combo.display(1234);
    EXPECT_EQ(label->getString(), "Combo 1234");
}

TEST_F(CounterTexts, MultiShotSaysGreatWhateverTheCount)
{
    for (const int count : {3, 0, 99}) {
        multiShot.display(count);
        EXPECT_EQ(multiShot.getLabel()->getString(), "Great") << count;
    }
}

TEST_F(CounterTexts, WithTheSettingOffNeitherTextShows)
{
    // Both displays were initialised before this change, so the setting has to be consulted when a
    // text is shown.
    CSettings::setIsShowTechString(false);
    combo.display(5);
    multiShot.display(3);
    steps(1);
    EXPECT_FALSE(combo.getLabel()->isVisible());
    EXPECT_FALSE(multiShot.getLabel()->isVisible());
    EXPECT_EQ(combo.getLabel()->getString(), " ");
    // The fallback of 1 differs from the expected 0, so a value that was never stored would fail
    // here.
    EXPECT_EQ(settings.store().getInteger("ST_SHOW_TEQH_STRING", 1), 0);

    CSettings::setIsShowTechString(true);
    combo.display(5);
    EXPECT_TRUE(combo.getLabel()->isVisible());
}

TEST_F(CounterTexts, NoFrontUiNodeMeansNoLabelAndNoCrash)
{
    DisplayNumberOfCombo orphan;
    // Without a scene there is no node to hold a label, and display() has to cope with the null
    // one.
    orphan.init(nullptr);
    orphan.display(4);
    EXPECT_EQ(orphan.getLabel(), nullptr);
}

} // namespace
