/*
 * Works the frame of the in-game menu with simulated touches: opening and closing it, choosing
 * tabs, entering the shop through a merchant, and changing language and settings. The helpers
 * collect the visible panels and tabs into sets, so a comparison also catches something shown that
 * should be hidden. Opening and closing are followed beyond the menu itself, to the paused
 * director and the calls recorded by the host bridge. Those records build up, so they are cleared
 * before the step whose calls are to be checked.
 */
#include "support/GameHarness.h"

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/platform/HostBridge.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Texture2D.h"
#include "menus/CPopupManager.h"
#include "menus/LabelWithBackLayer.h"
#include "menus/MenuCategorySprite.h"
#include "menus/MenuColors.h"
#include "menus/ThumbnailSprite.h"
#include "world/TNpcObject.h"

namespace {

using P = MenuPanel;

// Lies inside the Close tab's place: that tab's lower edge is at 50 + 270 = 320 on the screen.
const eng::Vec2 MENU_BUTTON(18, 347);
// The Stat and Shop tabs share one place. Their lower edge is at 50 + 192 = 242 and the strip is
// 64 wide, so this point is 32 in from the left and 32 above that edge.
const eng::Vec2 STAT_OR_SHOP_TAB(32, 274);
const char* const SELECTED_BACKGROUND = "Images/menuCategoryBackground_selected.png";
const eng::Color4B ORANGE{255, 127, 0, 255};

/// The real game with fingers on its menu.
class MenuScene : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // Must follow the base set-up, so that calls made while the game starts do not count among
        // those a test expects.
        eng::HostBridge::getInstance().clearCalls();
    }

    static eng::EventDispatcher* events() { return eng::Director::getInstance()->getEventDispatcher(); }
    static void tap(const eng::Vec2& at)
    {
        events()->dispatchTouchBegan(eng::Touch(1, at));
        events()->dispatchTouchEnded(eng::Touch(1, at));
    }
    /// The middle of a tab on the screen.
    static eng::Vec2 middleOf(const MenuCategorySprite* tab)
    {
        // The tab's own origin is its lower-left corner. Half the content size is added after the
        // conversion, so the result is the middle as long as the tab is drawn unscaled.
        const eng::Vec2 corner = tab->convertToWorldSpace(eng::Vec2());
        return corner + eng::Vec2(tab->getContentSize().width / 2, tab->getContentSize().height / 2);
    }
    // Keeps the method names in the order of the calls and drops the rest of each record, so an
    // exact comparison also shows extra or repeated calls.
    static std::vector<std::string> hostCalls()
    {
        std::vector<std::string> names;
        for (const auto& call : eng::HostBridge::getInstance().getCalls())
            names.push_back(call.methodName);
        return names;
    }
    CMenuManager& menu() { return *m_game->getMenuManager(); }
    MenuCategorySprite* tab(MenuTag tag) { return menu().getTab(tag); }
    // Asks each panel in turn, relying on Count being the last value of the enumeration. Equality
    // with an expected set then proves the other panels hidden.
    std::set<P> shownPanels()
    {
        std::set<P> shown;
        for (int i = 0; i < static_cast<int>(P::Count); ++i)
            if (menu().getPanel(static_cast<P>(i))->isVisible())
                shown.insert(static_cast<P>(i));
        return shown;
    }
    std::set<MenuTag> shownTabs()
    {
        std::set<MenuTag> shown;
        // Covers the tags from Close to Shop, which have to be consecutive, with Close first and
        // Shop last.
        for (int tag = CategoryClose; tag <= CategoryShop; ++tag)
            if (tab(static_cast<MenuTag>(tag))->isVisible())
                shown.insert(static_cast<MenuTag>(tag));
        return shown;
    }
    /// Whether only `tag`'s tab is highlighted among the five category tabs.
    void expectHighlighted(MenuTag highlighted)
    {
        // Starts after the Close tab, which is not a category. Both marks, background and caption
        // colour, are checked on each tab, so one still lit from the previous category fails too.
        for (int tag = CategoryStat; tag <= CategoryShop; ++tag) {
            const MenuCategorySprite* t = tab(static_cast<MenuTag>(tag));
            const bool on = tag == highlighted;
            EXPECT_EQ(t->getTexture()->getPath() == SELECTED_BACKGROUND, on) << "tab " << tag;
            EXPECT_EQ(t->getCaptionLabel()->getTextColor() == ORANGE, on) << "tab " << tag;
        }
    }
    // A panel's title is its first child of the label type; a panel without one gives an empty
    // string.
    static std::string titleOf(const eng::LayerColor* panel)
    {
        for (eng::Node* child : panel->getChildren())
            if (auto* title = dynamic_cast<LabelWithBackLayer*>(child))
                return title->getString();
        return "";
    }
};

TEST_F(MenuScene, TheMenuButtonOpensTheFrameOverThePausedWorldWithTheBanner)
{
    eng::Node* root = menu().getMenuRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getParent(), m_game);
    EXPECT_EQ(root->getLocalZOrder(), 0);
    EXPECT_FALSE(root->isVisible());
    EXPECT_FALSE(m_game->isShowMenu());
    EXPECT_FALSE(eng::Director::getInstance()->isPaused());

    // The button lies under the Close tab's place: a closed menu lets the touch through.
    tap(MENU_BUTTON);
    EXPECT_TRUE(m_game->isShowMenu());
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    // The exact list shows that opening asks the host for the banner once and for nothing else.
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"ShowAdmobCalledByNative"});
    EXPECT_EQ(menu().getMenuCategory(), CategoryStat);
    EXPECT_EQ(shownPanels(), (std::set<P>{P::StatFinal, P::StatInfo}));
    EXPECT_EQ(shownTabs(), (std::set<MenuTag>{CategoryClose, CategoryStat, CategoryItem, CategoryTotem,
                                              CategorySettings}));
    expectHighlighted(CategoryStat);

    // The dim sheet under the strip and the content area.
    ASSERT_EQ(root->getChildren().size(), 3u);
    auto* sheet = dynamic_cast<eng::LayerColor*>(root->getChildren()[0]);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getContentSize(), eng::Size(640, 360));
    EXPECT_EQ(sheet->getColor(), eng::Color3B::BLACK);
    EXPECT_EQ(sheet->getOpacity(), 180);
    const eng::Node* strip = tab(CategoryStat)->getParent();
    EXPECT_EQ(root->getChildren()[1], strip);
    EXPECT_EQ(strip->getBoundingBox(), eng::Rect(0, 50, 64, 306));
    EXPECT_EQ(root->getChildren()[2], menu().getContentsArea());
    // The area begins at x 64, where the strip ends, and reaches 64 + 556 = 620 across and 50 +
    // 310 = 360 up, the full height of the dim sheet.
    EXPECT_EQ(menu().getContentsArea()->getBoundingBox(), eng::Rect(64, 50, 556, 310));

    // Indexed by tab tag, from Close to Shop. Stat and Shop both have 192, which works because the
    // two are not shown together.
    const float tabY[] = {270, 192, 128, 64, 0, 192};
    for (int tag = CategoryClose; tag <= CategoryShop; ++tag) {
        const MenuCategorySprite* t = tab(static_cast<MenuTag>(tag));
        EXPECT_EQ(t->getPosition(), eng::Vec2(0, tabY[tag])) << "tab " << tag;
        EXPECT_EQ(t->getAnchorPoint(), eng::Vec2(0, 0)) << "tab " << tag;
    }
}

// Besides the full set of panels, each case names one of them whose title is read as a sample.
struct CategoryCase {
    MenuTag tag;
    std::set<P> panels;
    P titled;
    const char* title;
};
std::ostream& operator<<(std::ostream& out, const CategoryCase& c) { return out << "category " << c.tag; }

TEST_F(MenuScene, EachTabSelectsItsCategoryAndShowsOnlyItsPanels)
{
    // The menu opens on Stat, so Stat comes last here; that way each touch really changes the
    // category.
    const CategoryCase cases[] = {
        {CategoryItem, {P::Details, P::EquipedItem, P::ItemInventory, P::ItemEtc}, P::EquipedItem, "Equipments"},
        {CategoryTotem, {P::Details, P::EquipedTotem, P::TotemInventory, P::TotemEtc}, P::TotemInventory,
         "Inventory"},
        {CategorySettings, {P::Settings, P::Help}, P::Help, "Help"},
        {CategoryStat, {P::StatFinal, P::StatInfo}, P::StatFinal, "Total stat"},
    };
    m_game->showMenu();
    // The cast to a reference throws if the shared engine is of another kind, so the test cannot
    // go on without a record of the sounds.
    auto& audio = dynamic_cast<eng::HeadlessAudioEngine&>(*eng::AudioEngine::getShared());
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c);
        // Cleared in each round, so the single effect expected below belongs to this touch.
        audio.clear();
        tap(middleOf(tab(c.tag)));
        EXPECT_EQ(menu().getMenuCategory(), c.tag);
        EXPECT_EQ(shownPanels(), c.panels);
        expectHighlighted(c.tag);
        const eng::LayerColor* titled = menu().getPanel(c.titled);
        EXPECT_EQ(titleOf(titled), c.title);
        ASSERT_EQ(audio.getPlayed().size(), 1u);
        EXPECT_EQ(audio.getPlayed()[0], (eng::AudioEngine::PlayedEffect{"Sounds/button_4.mp3"}));
    }
    EXPECT_TRUE(m_game->isShowMenu()) << "choosing a category keeps the menu open";
}

TEST_F(MenuScene, EveryPanelIsAWhitePanelAtItsPlaceInTheContentArea)
{
    // Indexed by panel number, so the order must follow the enumeration. Rectangles recur because
    // panels of different categories take the same place: {16, 165, 255, 145} stands here three
    // times.
    const eng::Rect places[] = {
        {16, 0, 255, 310},  {276, 0, 280, 310}, {16, 165, 255, 145}, {276, 0, 280, 235},
        {276, 240, 280, 70}, {16, 165, 255, 145}, {276, 0, 280, 235}, {276, 240, 280, 70},
        {16, 165, 255, 145}, {16, 0, 255, 160},  {16, 0, 280, 310},  {285, 0, 255, 310},
    };
    m_game->showMenu();
    menu().onSelectMenuCategory(CategoryItem);
    // Goes over hidden panels as well; place, parent and colour do not depend on which category is
    // chosen.
    for (int i = 0; i < static_cast<int>(P::Count); ++i) {
        const eng::LayerColor* panel = menu().getPanel(static_cast<P>(i));
        EXPECT_EQ(panel->getParent(), menu().getContentsArea()) << "panel " << i;
        EXPECT_EQ(panel->getBoundingBox(), places[i]) << "panel " << i;
        EXPECT_EQ(panel->getColor(), eng::Color3B::WHITE) << "panel " << i;
    }
    // A title tag hangs from its panel's top-left corner.
    const eng::LayerColor* details = menu().getPanel(P::Details);
    for (eng::Node* child : details->getChildren())
        if (auto* title = dynamic_cast<LabelWithBackLayer*>(child)) {
            EXPECT_EQ(title->getString(), "Details");
            EXPECT_EQ(title->getPosition().x, 0);
            // The Details panel is 160 high and y grows upwards, so the title's lower edge plus
            // its height must come to 160 to touch the panel's top.
            EXPECT_EQ(title->getPosition().y + title->getContentSize().height, 160);
        }
}

struct CloseCase {
    const char* how;
    bool byCloseTab;
};
std::ostream& operator<<(std::ostream& out, const CloseCase& c) { return out << c.how; }

TEST_F(MenuScene, TheCloseTabAndBackCloseTheMenuAndResumeTheWorld)
{
    // Each way of closing gets its own opening, so the second round also shows that the menu opens
    // again after the first.
    for (const CloseCase& c : {CloseCase{"Close tab", true}, CloseCase{"Back key", false}}) {
        SCOPED_TRACE(c);
        tap(MENU_BUTTON);
        ASSERT_TRUE(m_game->isShowMenu());
        // Drops the call made on opening, which leaves the one for closing alone in the list.
        eng::HostBridge::getInstance().clearCalls();
        if (c.byCloseTab) {
            tap(middleOf(tab(CategoryClose)));
        } else {
            // Press and release are both sent, as with a real key, so an action bound to either
            // half would show up in the checks.
            press(eng::KeyCode::Back);
            release(eng::KeyCode::Back);
        }
        EXPECT_FALSE(m_game->isShowMenu());
        EXPECT_FALSE(menu().getMenuRoot()->isVisible());
        EXPECT_FALSE(eng::Director::getInstance()->isPaused());
        EXPECT_EQ(hostCalls(), std::vector<std::string>{"HideAdmobCalledByNative"});
        EXPECT_FALSE(CPopupManager::isShowPopup()) << "Back closes only the menu";
    }
    // A tab's place under a closed menu does nothing: the category stays.
    menu().onSelectMenuCategory(CategoryStat);
    // The tab still has its place on the screen while the menu is hidden, so the touch lands where
    // Totem would be. Stat was chosen just before, so a touch taken by mistake would show as a
    // changed category.
    tap(middleOf(tab(CategoryTotem)));
    EXPECT_EQ(menu().getMenuCategory(), CategoryStat);
    EXPECT_FALSE(m_game->isShowMenu());
}

TEST_F(MenuScene, TheMerchantOpensTheShopAndTheNextMenuShowsTheItems)
{
    // A bare object made for the test takes the place of a merchant met in the world; the shop
    // opens straight from the call that reports the talk.
    const TNpcObject merchant{0, eng::Vec2(100, 100)};
    m_game->onNpcCommunication(&merchant);
    EXPECT_TRUE(m_game->isShowMenu());
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
    EXPECT_EQ(menu().getMenuCategory(), CategoryShop);
    EXPECT_EQ(shownTabs(), (std::set<MenuTag>{CategoryClose, CategoryShop}));
    expectHighlighted(CategoryShop);
    // Compared with the Item category, the shop keeps the details and the list but replaces the
    // equipment panel with the one for buying.
    EXPECT_EQ(shownPanels(), (std::set<P>{P::Details, P::ItemInventory, P::ItemEtc, P::ShopBuy}));
    EXPECT_EQ(menu().getShopBuyItems().size(), 4u);
    EXPECT_EQ(titleOf(menu().getPanel(P::ShopBuy)), "Shop");
    // The Stat tab shares the Shop tab's place but is hidden in the shop.
    tap(STAT_OR_SHOP_TAB);
    EXPECT_EQ(menu().getMenuCategory(), CategoryShop);

    tap(middleOf(tab(CategoryClose)));
    ASSERT_FALSE(m_game->isShowMenu());
    tap(MENU_BUTTON);
    // The shop does not remain the chosen category. The next ordinary opening lands on Item, not
    // on Stat as the first opening of a game does.
    EXPECT_EQ(menu().getMenuCategory(), CategoryItem);
    EXPECT_EQ(shownTabs(), (std::set<MenuTag>{CategoryClose, CategoryStat, CategoryItem, CategoryTotem,
                                              CategorySettings}));
    expectHighlighted(CategoryItem);
    // Now the hidden Shop tab lets the Stat tab have the touch.
    tap(STAT_OR_SHOP_TAB);
    EXPECT_EQ(menu().getMenuCategory(), CategoryStat);
}

TEST_F(MenuScene, ClosingResetsTheItemSortAndFilterButKeepsTheTotemOnes)
{
    m_game->showMenu();
    // The change handlers are called directly, without the dialogs, because only what closing does
    // to the stored requests matters here.
    menu().onChangeSortOfItemInventory(TGetItemInfo::SORT_BY_STAT);
    menu().onChangeFilterOfItemInventory(ItemTypeRing);
    menu().onChangeSortOfTotemInventory(TGetMonsterInfo::SORT_BY_LEVEL);
    menu().onChangeFilterOfTotemInventory(0);
    m_game->hideMenu();
    m_game->showMenu();
    const TGetItemInfo& items = menu().getItemListRequest();
    // Order of adding and no type filter are the resting state of the item request, with the first
    // page of 15 to be fetched.
    EXPECT_EQ(items.sortType, TGetItemInfo::SORT_BY_ORDER);
    EXPECT_EQ(items.itemType, ItemTypeNone);
    EXPECT_EQ(items.offset, 0);
    EXPECT_EQ(items.count, 15);
    // The totem request is a separate object and comes through the same closing unchanged, filter
    // 0 included.
    EXPECT_EQ(menu().getTotemListRequest().sortType, TGetMonsterInfo::SORT_BY_LEVEL);
    EXPECT_EQ(menu().getTotemListRequest().episode, 0);
}

TEST_F(MenuScene, ALanguageChangeAndARefreshRecaptionTheTabsAndTitles)
{
    m_game->showMenu();
    CSettings::setLanguage(Korean);
    menu().refresh();
    // Indexed by tab tag, and the Shop tab is included although it is hidden in this menu: a
    // refresh has to reach hidden tabs too.
    const char* const korean[] = {"닫기", "능력치", "아이템", "토템", "설정", "상점"};
    for (int tag = CategoryClose; tag <= CategoryShop; ++tag)
        EXPECT_EQ(tab(static_cast<MenuTag>(tag))->getCaptionLabel()->getString(), korean[tag]) << "tab " << tag;
    EXPECT_EQ(titleOf(menu().getPanel(P::StatInfo)), "내 정보");
    EXPECT_EQ(menu().getMenuCategory(), CategoryStat) << "the page stays";
    expectHighlighted(CategoryStat);

    // The way back is checked as well, which also leaves the language setting in English at the
    // end.
    CSettings::setLanguage(English);
    menu().refresh();
    EXPECT_EQ(tab(CategoryClose)->getCaptionLabel()->getString(), "Close");
    EXPECT_EQ(tab(CategorySettings)->getCaptionLabel()->getString(), "Settings");
}

TEST_F(MenuScene, TheJoystickAndTechStringButtonsFlipTheirSettings)
{
    m_game->showMenu();
    // The item exists to carry a tag. The callback picks its action by that tag, so one object can
    // play several buttons, and the RefPtr keeps it alive through all the calls.
    eng::RefPtr<eng::MenuItem> button(eng::MenuItemImage::create("Images/menuBackground.png",
                                                                 "Images/menuBackground.png", {}));
    ASSERT_TRUE(button);
    // The starting values are read and not assumed, so the test holds for either setting; what
    // counts is that each one flips.
    const bool direction = CSettings::getIsShowJoystickDirection();
    const bool tech = CSettings::getIsShowTechString();
    button->setTag(44);
    menu().menuCallback(button.get());
    EXPECT_EQ(CSettings::getIsShowJoystickDirection(), !direction);
    // Tag 44 must turn the joystick setting alone, so the other one is compared with its old
    // value.
    EXPECT_EQ(CSettings::getIsShowTechString(), tech);
    button->setTag(45);
    menu().menuCallback(button.get());
    EXPECT_EQ(CSettings::getIsShowTechString(), !tech);
    // A tag no button carries changes nothing.
    button->setTag(99);
    menu().menuCallback(button.get());
    EXPECT_EQ(CSettings::getIsShowJoystickDirection(), !direction);
    EXPECT_EQ(CSettings::getIsShowTechString(), !tech);
}

} // namespace
