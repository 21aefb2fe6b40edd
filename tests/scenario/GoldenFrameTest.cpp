// The running game drawn off-screen and compared with stored frames: the HUD over the Prairie,
// the save and enchant questions, the help panel, every page of the menu, the details of a
// mastered totem and the keyboard's focus mark, in English and in Korean; a crowded town, the
// frame that costs most to draw; and damage numbers and the counters over the floor.
#include "support/GoldenFrame.h"
#include "support/GameHarness.h"

#include "catalogs/CItemManager.h"
#include "dev/commands/DevCommands.h"
#include "menus/CMenuManager.h"
#include "menus/CPopupManager.h"
#include "menus/MenuFocus.h"
#include "menus/ThumbnailSprite.h"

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

TEST_P(GoldenFrame, TheHelpPanel)
{
    m_game->getHelpPanel().show();
    step();
    golden::expectMatchesStoredFrame(*target, std::string("help_") + GetParam().name);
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

TEST_P(GoldenFrame, TheEnchantQuestionOfALongName)
{
    CPopupManager::showEnchantItem({7, static_cast<ItemID>(20), 10, 0}); // Temple knight's helmet +9
    step();
    golden::expectMatchesStoredFrame(*target, std::string("dialog_enchant_") + GetParam().name);
}

TEST_P(GoldenFrame, TheDetailsOfATotemAtTheTopLevel)
{
    constexpr MobID GOBLIN_ARCHER = static_cast<MobID>(1);
    ASSERT_EQ(runDevCommand(m_game, {"totem", std::to_string(GOBLIN_ARCHER), "30"}), "");
    m_game->showMenu();
    CMenuManager& menu = *m_game->getMenuManager();
    menu.onSelectMenuCategory(CategoryTotem);
    menu.selectDetailsByMonsterId(GOBLIN_ARCHER);
    step();
    golden::expectMatchesStoredFrame(*target, std::string("menu_totem_details_") + GetParam().name);
}

TEST_P(GoldenFrame, TheFocusMarkOnTheItemPage)
{
    ASSERT_TRUE(
        m_game->getUserDataManager()->addItem(CItemManager::getNewSdItemData(static_cast<ItemID>(24))));
    m_game->showMenu();
    CMenuManager& menu = *m_game->getMenuManager();
    menu.onSelectMenuCategory(CategoryItem);
    const ThumbnailSprite* ring = menu.getItemPage().thumbnails[0];
    for (int key = 0; key < 10 && m_game->getMenuFocus().getShownFocus() != ring; ++key) {
        press(eng::KeyCode::Tab);
        release(eng::KeyCode::Tab);
    }
    ASSERT_EQ(m_game->getMenuFocus().getShownFocus(), ring);
    step();
    golden::expectMatchesStoredFrame(*target, std::string("menu_focus_") + GetParam().name);
}

/// Sixty monsters of ten kinds around the hero, one of them dead and fading, the fever on: every
/// kind of drawing a busy frame does (shadows and cell markers faded, bars, the map, the HUD).
class BusyGoldenFrame : public GameHarness {
protected:
    void TearDown() override
    {
        eng::Director::getInstance()->setRenderer(nullptr);
        GameHarness::TearDown();
    }
};

TEST_F(BusyGoldenFrame, SixtyMonstersAroundTheHeroInFever)
{
    auto target = eng::OffscreenTarget::create();
    ASSERT_NE(target, nullptr);
    eng::Director::getInstance()->setRenderer(&target->getRenderer());
    step(6 * 60);
    const eng::Vec2 centre = hero().getPosition();
    for (int i = 0; i < 60; ++i) {
        const float x = centre.x - 240.f + float(i % 12) * 44.f;
        const float y = centre.y - 150.f + float(i / 12) * 64.f;
        ASSERT_EQ(runDevCommand(m_game, {"spawn", std::to_string(i % 10), std::to_string(x), std::to_string(y)}), "");
    }
    step(30);
    const std::vector<UnitSprite*> monsters = m_game->getAutoRemovableUnits();
    ASSERT_GE(monsters.size(), 60u);
    ASSERT_EQ(runDevCommand(m_game, {"kill", std::to_string(monsters[25]->getTag())}), "");
    CPopupManager::hideFromExternal(); // the totem the kill brought would hide the crowd
    for (int blow = 0; blow < 10 && !hero().isReadyFever(); ++blow)
        hero().increaseFeverAtkCount();
    ASSERT_TRUE(m_game->useFever());
    step(20);
    golden::expectMatchesStoredFrame(*target, "busy_town");
}

TEST_F(BusyGoldenFrame, DamageNumbersAndTheCountersOverTheFloor)
{
    auto target = eng::OffscreenTarget::create();
    ASSERT_NE(target, nullptr);
    eng::Director::getInstance()->setRenderer(&target->getRenderer());
    step(6 * 60);
    const eng::Vec2 at = hero().getPosition() + eng::Vec2(64.f, 0.f);
    ASSERT_EQ(runDevCommand(m_game, {"spawn", "0", std::to_string(at.x), std::to_string(at.y)}), "");
    step();
    const std::vector<UnitSprite*> monsters = m_game->getAutoRemovableUnits();
    ASSERT_FALSE(monsters.empty());
    m_game->displayDamage(monsters.back(), 1234);
    m_game->displayDamage(&hero(), 56);
    m_game->displayCombo(17);
    m_game->displayMultiShot(3);
    step(15);
    golden::expectMatchesStoredFrame(*target, "hud_damage_and_combo");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GoldenFrame,
                         ::testing::Values(FrameCase{English, "en"}, FrameCase{Korean, "ko"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
