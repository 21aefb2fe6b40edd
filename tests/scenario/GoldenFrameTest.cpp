// The running game drawn off-screen and compared with stored frames: the HUD over the Prairie
// and the save question, in English and in Korean.
#include "support/GameHarness.h"
#include "support/GoldenFrame.h"

#include "menus/CPopupManager.h"

namespace {

struct FrameCase {
    Language language;
    const char* name;
};

class GoldenFrame : public GameHarness, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        CSettings::setLanguage(GetParam().language);
        target = eng::OffscreenTarget::create();
        ASSERT_NE(target, nullptr);
        eng::Director::getInstance()->setRenderer(&target->getRenderer());
        // Past the world's name, whose box fades out five seconds after the scene starts.
        step(6 * 60);
    }
    void TearDown() override
    {
        eng::Director::getInstance()->setRenderer(nullptr);
        GameHarness::TearDown();
    }

    std::unique_ptr<eng::OffscreenTarget> target;
};

TEST_P(GoldenFrame, TheHudOverThePrairie)
{
    golden::expectMatchesStoredFrame(*target, std::string("hud_") + GetParam().name);
}

TEST_P(GoldenFrame, TheSaveQuestion)
{
    m_game->onSave();
    step();
    golden::expectMatchesStoredFrame(*target, std::string("dialog_save_") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GoldenFrame,
                         ::testing::Values(FrameCase{English, "en"}, FrameCase{Korean, "ko"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
