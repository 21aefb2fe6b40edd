// The game menu and the dialogs worked by keys alone: arrows, Tab and Shift+Tab move the focus,
// Enter presses the focused control as a finger would.
#include "support/GameHarness.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "catalogs/CItemManager.h"
#include "engine/audio/HeadlessAudioEngine.h"
#include "engine/scene/Label.h"
#include "menus/CMenuManager.h"
#include "menus/MenuCategorySprite.h"
#include "menus/MenuFocus.h"
#include "menus/MenuItemImageFont.h"
#include "menus/ThumbnailSprite.h"

namespace {

using Key = eng::KeyCode;

constexpr ItemID SAPPHIRE_RING = static_cast<ItemID>(24);
constexpr MobID GOBLIN = static_cast<MobID>(0);

/// The real game with a ring and a goblin totem besides what a new hero has, played by keys.
class MenuFocusScene : public GameHarness {
  public:
    void SetUp() override
    {
        // The game has to be running first: the player's data and the menu filled below are
        // reached through `m_game`.
        GameHarness::SetUp();
        ASSERT_TRUE(userData().addItem(CItemManager::getNewSdItemData(SAPPHIRE_RING)));
        userData().addMonster(GOBLIN);
        // These two goods are the "goods2" and "goods33" that the shop's reading order lists.
        menu().setShopBuyItems({{0, static_cast<ItemID>(2), 1, 0}, {0, static_cast<ItemID>(33), 1, 0}});
    }

    CUserDataManager& userData() { return *m_game->getUserDataManager(); }
    CMenuManager& menu() { return *m_game->getMenuManager(); }
    static void strike(Key key)
    {
        press(key);
        release(key);
    }
    static eng::HeadlessAudioEngine& audio()
    {
        // The reference cast throws std::bad_cast if the shared engine is of another kind, so a
        // wrong setup ends the test at once.
        return dynamic_cast<eng::HeadlessAudioEngine&>(*eng::AudioEngine::getShared());
    }

    /// What the player sees framed: a tab's caption, a button's caption ("<" and ">" for the page
    /// arrows), or a thumbnail's place and the catalog number of what it shows; "" for none.
    std::string focused()
    {
        // Asks for the shown focus, not the remembered one: after a touch the menu still knows its
        // place, yet this gives null and the result is "".
        const eng::Node* node = m_game->getMenuFocus().getShownFocus();
        if (!node)
            return "";
        // The casts go from the particular kinds to the general MenuItem. A captioned button that
        // is also a MenuItem has to be caught before the general test, or its tag would have it
        // read as a page arrow.
        if (const auto* tab = dynamic_cast<const MenuCategorySprite*>(node))
            return tab->getMenuTag() == CategoryClose ? "Close" : tab->getCaptionLabel()->getString();
        if (const auto* button = dynamic_cast<const MenuItemImageFont*>(node))
            return button->getLabel()->getString();
        if (dynamic_cast<const eng::MenuItem*>(node))
            return node->getTag() % 2 == 0 ? "<" : ">"; // the arrows: left even, right odd
        const auto* thumbnail = dynamic_cast<const ThumbnailSprite*>(node);
        if (!thumbnail)
            return "?";
        // Known by identity and checked before the type, because the details thumbnail shows the
        // same thing as an entry of the list. With the ring selected, "item24" is the list's entry
        // and "details" is this one.
        if (thumbnail == menu().getDetailsWidgets().thumbnail)
            return "details";
        static const std::map<DetailsType, std::string> places = {
            {DetailsEquipedItem, "worn"}, {DetailsInventoryItem, "item"}, {DetailsShopItem, "goods"},
            {DetailsSellItem, "sell"},    {DetailsEquipedTotem, "slot"},  {DetailsTotem, "totem"}};
        const DetailsType type = thumbnail->getDetailsType();
        // The comparison relies on DetailsType placing the totem kinds from DetailsEquipedTotem
        // on, after the item kinds. A shop thumbnail holding item 33 takes the item branch and
        // becomes "goods33"; a worn goblin takes the totem branch and becomes "slot0".
        const int id = type >= DetailsEquipedTotem ? int(thumbnail->getSdMonsterData().mobID)
                                                   : int(thumbnail->getSdItemData().itemID);
        // `at` throws for a kind missing from the table, so a new kind of thumbnail needs an entry
        // above.
        return places.at(type) + std::to_string(id);
    }
    /// Tabs on until `name` is framed; false when a whole round never frames it.
    bool focusOn(const std::string& name)
    {
        if (focused().empty())
            strike(Key::Tab); // the first key shows the focus
        // The limit ends the search for a name that is not on the page. The longest round listed
        // below has 25 stops, so 64 strokes go round it more than twice. If a name occurs twice,
        // as "Show" does on the settings page, the search stops at the first one met from the
        // current focus.
        for (int i = 0; i < 64 && focused() != name; ++i)
            strike(Key::Tab);
        return focused() == name;
    }
    std::vector<std::string> playedSounds()
    {
        // Lists the effects in the order played since the last `audio().clear()`; a test that
        // wants only its own sounds has to clear first.
        std::vector<std::string> names;
        for (const auto& effect : audio().getPlayed())
            names.push_back(effect.path);
        return names;
    }
};

// One page or dialog: `open` brings it up, and `order` names each stop of one full round of Tab,
// beginning with the stop that is focused on opening.
struct OrderCase {
    const char* name;
    std::function<void(MenuFocusScene&)> open;
    std::vector<std::string> order;
};

// Walks each case one full round forwards, then over the seam once in both directions. The menu
// stays open throughout, so the focus is carried from one case into the next and the order of the
// cases matters.
TEST_F(MenuFocusScene, TabGoesThroughEveryPageAndDialogInReadingOrderAndComesRound)
{
    const auto page = [](MenuTag tag) {
        return [tag](MenuFocusScene& scene) { scene.menu().onSelectMenuCategory(tag); };
    };
    // Tabs and page controls read together, row by row from the top; empty thumbnails and the
    // hidden details buttons take no focus. The Close tab is first on every page, so the focus
    // stays on it from page to page.
    const OrderCase cases[] = {
        {"stat page", page(CategoryStat), {"Close", "Stat", "Item", "Totem", "Settings"}},
        {"item page",
         page(CategoryItem),
         {"Close", "worn2", "Stat", "Sort", "Filter", "item24", "item1", "item2", "Item", "Totem", "Settings",
          "<", ">"}},
        {"item page with the ring selected",
         [](MenuFocusScene& scene) {
             // Selects the ring without choosing a page, so this case has to follow the item page.
             // There the ring is the first entry, as "item24" in the order above shows.
             scene.menu().selectDetailsByItemUid(
                 scene.menu().getItemPage().thumbnails[0]->getSdItemData().uid);
         },
         {"Close", "worn2", "Stat", "Sort", "Filter", "item24", "item1", "item2", "Item", "details", "Totem",
          "Settings", "Equip", "Abandon", "<", ">"}},
        {"totem page",
         page(CategoryTotem),
         {"Close",   "slot0",   "Stat",    "Sort",    "Filter",   "totem0", "totem1", "totem2", "totem3",
          "totem4",  "Item",    "totem5",  "totem6",  "totem7",   "totem8", "totem9", "Totem",  "totem10",
          "totem11", "totem12", "totem13", "totem14", "Settings", "<",      ">"}},
        {"settings page",
         page(CategorySettings),
         {"Close", "3 (Max)", "Stat", "English", "Item", "Show", "Show", "Totem", "Settings"}},
        {"shop",
         page(CategoryShop),
         {"Close", "goods2", "goods33", "Shop", "Sort", "Filter", "<", ">", "sell24", "sell1", "sell2", "<",
          ">"}},
        {"item filter dialog over the menu",
         [](MenuFocusScene&) { CPopupManager::showSelectTypeOfFilterItemInventory(); },
         {"All", "Weapon", "Necklace", "Helmet", "Ring", "Armer", "Charm", "Shield", "Etc"}},
        {"save question", [](MenuFocusScene&) { CPopupManager::showSave(); }, {"Yes", "No"}},
    };
    m_game->showMenu();
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.open(*this);
        // At the first case the mark is still hidden, and this Tab only shows it without moving
        // on.
        if (focused().empty())
            strike(Key::Tab);
        std::vector<std::string> order{focused()};
        // The first stop is already recorded, so a round of n stops takes n - 1 strokes: the
        // settings page has nine stops and takes eight. An extra control at the end of a page
        // would be caught by the next Tab, which must land on the first stop again.
        for (size_t i = 1; i < c.order.size(); ++i) {
            strike(Key::Tab);
            order.push_back(focused());
        }
        EXPECT_EQ(order, c.order);
        strike(Key::Tab);
        EXPECT_EQ(focused(), c.order.front()) << "Tab comes round to the first";
        strike(Key::BackTab);
        EXPECT_EQ(focused(), c.order.back()) << "Shift+Tab goes back round";
        // Steps from the last stop back to the first, so that the next page is entered with the
        // focus on Close.
        strike(Key::Tab);
        // A dialog left open would keep taking the keys meant for the next case.
        if (CPopupManager::isShowPopup())
            strike(Key::Back);
    }
}

// A key to strike and the control that must be framed afterwards; the steps run in sequence, each
// starting where the one before ended.
struct ArrowStep {
    Key key;
    const char* to;
};

TEST_F(MenuFocusScene, ArrowsGoToTheNearestControlThatWayAndLeaveTheHeroWhereHeStands)
{
    // Taken before the menu opens, to compare with the hero's place and command once all the
    // arrows have been struck.
    const eng::Vec2 heroAt = hero().getCoordPosition();
    const TCommandData heroDoes = hero().getNowCommandData();
    m_game->showMenu();
    menu().onSelectMenuCategory(CategoryItem);
    // Unlike Tab, the arrows do not come round: a second Right on Filter stays on Filter. Down
    // from there reaches "item2", the control below it, although Tab would go to "item24" next.
    const ArrowStep steps[] = {
        {Key::Down, "Close"}, // the first key only shows the focus
        {Key::Down, "Stat"},  {Key::Right, "worn2"},  {Key::Right, "item24"},
        {Key::Up, "Sort"},    {Key::Right, "Filter"}, {Key::Right, "Filter"}, // nothing further right
        {Key::Down, "item2"},
    };
    for (const ArrowStep& s : steps) {
        strike(s.key);
        EXPECT_EQ(focused(), s.to) << "after key " << int(s.key);
    }
    CPopupManager::showSave();
    // The dialog holds at its edge too, so the second Right stays on No and one Left is enough to
    // return to Yes.
    const ArrowStep inTheDialog[] = {{Key::Right, "No"}, {Key::Right, "No"}, {Key::Left, "Yes"}};
    EXPECT_EQ(focused(), "Yes") << "a new dialog starts on its first button";
    for (const ArrowStep& s : inTheDialog) {
        strike(s.key);
        EXPECT_EQ(focused(), s.to) << "after key " << int(s.key);
    }
    // Gives an arrow that had slipped through to the hero sixty frames to show in his position or
    // his command.
    step(60);
    EXPECT_EQ(hero().getCoordPosition(), heroAt);
    EXPECT_EQ(hero().getNowCommandData(), heroDoes);
    EXPECT_TRUE(eng::Director::getInstance()->isPaused());
}

// `control` is a name as `focused()` gives it, and `expectDone` checks what the press on it must
// have changed.
struct PressCase {
    const char* name;
    MenuTag page;
    const char* control;
    std::function<void(MenuFocusScene&)> expectDone;
};

TEST_F(MenuFocusScene, EnterPressesTheFocusedControlAsATapWould)
{
    // Remembered before the press, so the case checks that the switch flips whatever value it
    // started from.
    const bool joystickShown = CSettings::getIsShowJoystickDirection();
    const PressCase cases[] = {
        {"a settings switch", CategorySettings, "Show",
         [joystickShown](MenuFocusScene& scene) {
             EXPECT_EQ(CSettings::getIsShowJoystickDirection(), !joystickShown);
             EXPECT_EQ(scene.focused(), "Hide") << "the page is bound again and keeps the focus";
         }},
        {"an inventory thumbnail", CategoryItem, "item24",
         [](MenuFocusScene& scene) {
             EXPECT_EQ(scene.menu().getDetailsType(), DetailsInventoryItem);
             EXPECT_EQ(scene.menu().getSdItemDataOfDetails().itemID, SAPPHIRE_RING);
             // The selection has to show in the list as well as in the details; the ring is the
             // list's first entry.
             EXPECT_TRUE(scene.menu().getItemPage().thumbnails[0]->isSelected());
         }},
        {"a category tab", CategoryItem, "Totem",
         [](MenuFocusScene& scene) { EXPECT_EQ(scene.menu().getMenuCategory(), CategoryTotem); }},
        {"the Sort button", CategoryItem, "Sort",
         [](MenuFocusScene&) { EXPECT_EQ(CPopupManager::getTitle(), "Sort"); }},
        {"the Close tab", CategoryStat, "Close",
         [](MenuFocusScene& scene) {
             EXPECT_FALSE(scene.m_game->isShowMenu());
             EXPECT_FALSE(eng::Director::getInstance()->isPaused());
         }},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The menu is down before the first case and would be down after a case that closes it, as
        // the Close tab does.
        if (!m_game->isShowMenu())
            m_game->showMenu();
        menu().onSelectMenuCategory(c.page);
        ASSERT_TRUE(focusOn(c.control));
        // Cleared after the focus has been moved, so that only sounds made by Enter are left to
        // compare.
        audio().clear();
        strike(Key::Enter);
        c.expectDone(*this);
        // The whole list is compared, so a press without a sound fails, and so does a control
        // pressed twice by one key.
        EXPECT_EQ(playedSounds(), std::vector<std::string>{"Sounds/button_4.mp3"});
        if (CPopupManager::isShowPopup())
            strike(Key::Back);
    }
}

// Opens the filter dialog twice from the same button, leaving it once by a choice and once by
// Back. Both ways must return the focus to Filter, and only the choice may change the list's
// request.
TEST_F(MenuFocusScene, ADialogTakesTheFocusAndGivesItBackToTheMenuWhenItCloses)
{
    m_game->showMenu();
    menu().onSelectMenuCategory(CategoryItem);
    ASSERT_TRUE(focusOn("Filter"));
    strike(Key::Enter);
    ASSERT_TRUE(CPopupManager::isShowPopup());
    EXPECT_EQ(focused(), "All");
    // Moves off the first button on purpose: the choice then differs from the default stop, and
    // the second opening can show that the dialog does not remember "Weapon".
    strike(Key::Down);
    EXPECT_EQ(focused(), "Weapon");
    strike(Key::Enter);
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_EQ(menu().getItemListRequest().itemType, ItemTypeWeapon);
    EXPECT_EQ(focused(), "Filter") << "the menu has its focus back";

    strike(Key::Enter);
    EXPECT_EQ(focused(), "All") << "the dialog shown again starts afresh";
    strike(Key::Back);
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_EQ(focused(), "Filter");
    // The item type chosen in the first round must still stand, so Back neither picks the focused
    // "All" nor clears the filter.
    EXPECT_EQ(menu().getItemListRequest().itemType, ItemTypeWeapon) << "Back chose nothing";
}

// The focus has a place and a mark that shows it. Navigation keys bring up the mark, a touch hides
// it, and the place outlives the hiding.
TEST_F(MenuFocusScene, TheMarkWaitsForANavigationKeyAndGoesWithATouch)
{
    m_game->showMenu();
    strike(Key::Enter);
    EXPECT_EQ(focused(), "");
    EXPECT_TRUE(m_game->isShowMenu()) << "Enter without a focus presses nothing in the menu";
    strike(Key::Tab);
    EXPECT_EQ(focused(), "Close") << "the first key shows where the focus is";
    strike(Key::Tab);
    EXPECT_EQ(focused(), "Stat");

    const MenuCategorySprite* itemTab = menu().getTab(CategoryItem);
    // A point given in the tab's own coordinates is turned into world coordinates, so the touch
    // follows the tab if the layout moves it.
    const eng::Vec2 onItemTab = itemTab->convertToWorldSpace(eng::Vec2(32, 32));
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    // Both halves carry the same touch id and the same point, which makes them one tap.
    events->dispatchTouchBegan(eng::Touch(1, onItemTab));
    events->dispatchTouchEnded(eng::Touch(1, onItemTab));
    EXPECT_EQ(menu().getMenuCategory(), CategoryItem) << "the touch still reaches the tab";
    EXPECT_EQ(focused(), "");
    // The focus was on Stat before the touch. This Tab only shows it again; had it also moved on,
    // another name would be framed.
    strike(Key::Tab);
    EXPECT_EQ(focused(), "Stat") << "shown again where it was";
}

} // namespace
