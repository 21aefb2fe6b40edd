// The running game drawn off-screen and compared with stored frames: the HUD over the Prairie,
// the save question and every page of the menu, in English and in Korean.
#include "support/GameHarness.h"
#include "support/GoldenFrame.h"

#include "catalogs/CItemManager.h"
#include "menus/CMenuManager.h"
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
        // As the settings page changes it: every caption of the HUD and the menu follows.
        m_game->onChangeLanguageOfSettings(GetParam().language);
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

TEST_P(GoldenFrame, EveryPageOfTheMenu)
{
    // A few possessions, so the lists and slots have something to draw.
    CUserDataManager& userData = *m_game->getUserDataManager();
    ASSERT_TRUE(userData.addItem(CItemManager::getNewSdItemData(static_cast<ItemID>(24))));
    userData.addMonster(static_cast<MobID>(0));
    const std::pair<MenuTag, const char*> pages[] = {{CategoryStat, "stat"},
                                                     {CategoryItem, "item"},
                                                     {CategoryTotem, "totem"},
                                                     {CategorySettings, "settings"},
                                                     {CategoryShop, "shop"}};
    m_game->showMenu();
    CMenuManager& menu = *m_game->getMenuManager();
    menu.setShopBuyItems({{0, static_cast<ItemID>(2), 1, 0}, {0, static_cast<ItemID>(33), 1, 0}});
    for (const auto& [tag, name] : pages) {
        menu.onSelectMenuCategory(tag);
        step();
        golden::expectMatchesStoredFrame(*target, std::string("menu_") + name + "_" + GetParam().name);
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GoldenFrame,
                         ::testing::Values(FrameCase{English, "en"}, FrameCase{Korean, "ko"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
