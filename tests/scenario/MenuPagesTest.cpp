/*
 * Plays the item, shop and totem pages of the running game with simulated touches and checks what
 * the pages, the details panel and the player's data then hold. The fixture turns a node into a
 * screen point and sends a finger down and up there through the event dispatcher, so a check
 * covers the path from touch to widget. Belongings are set up straight through the user data
 * manager before a category is opened, and the outcome is read back through the menu manager's
 * getters. Loops that open the menu once per case hide it at the end of each round, because the
 * opening helper starts from a closed menu.
 */
#include "support/GameHarness.h"

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "hud/DropedItemSprite.h"
#include "menus/MenuCategorySprite.h"
#include "menus/MenuColors.h"
#include "menus/MenuItemImageFont.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CUserDataManager.h"
#include "world/TNpcObject.h"

namespace {

// A fixed point on the screen, not a node's place. It opens the menu only while the menu is
// closed, since an open menu has its Close tab there.
const eng::Vec2 MENU_BUTTON(18, 347);
constexpr ItemID SWORD = static_cast<ItemID>(2);
constexpr ItemID GOBLINS_CLUB = static_cast<ItemID>(3); ///< class level 3
constexpr ItemID SAPPHIRE_RING = static_cast<ItemID>(26);
constexpr MobID GOBLIN = static_cast<MobID>(0);
constexpr MobID GOBLIN_CHIEFTAIN = static_cast<MobID>(2);

/// The real game's Item and Totem pages, worked with fingers.
class MenuPages : public GameHarness {
  protected:
    static eng::EventDispatcher* events() { return eng::Director::getInstance()->getEventDispatcher(); }
    // Both halves carry touch id 1 and the same point, so the dispatcher sees one finger pressed
    // and lifted without moving.
    static void tap(const eng::Vec2& at)
    {
        events()->dispatchTouchBegan(eng::Touch(1, at));
        events()->dispatchTouchEnded(eng::Touch(1, at));
    }
    // Works from the node's present place: half the content size is a point in the node's own
    // space, and the conversion carries it to the screen. A node of 40 by 20 gives the local point
    // (20, 10).
    static eng::Vec2 centreOf(const eng::Node* node)
    {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
    }
    static void tapNode(const eng::Node* node) { tap(centreOf(node)); }
    /// Presses a button of the dialog now shown, where it stands on the screen.
    static void tapDialogButton(int tag)
    {
        const eng::Node* button = CPopupManager::getButtonMenu()->getChildByTag(tag);
        // A failed ASSERT returns from this helper alone, so the calling test carries on with its
        // own checks. The null check has to come first because the next line reads through the
        // pointer.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        tapNode(button);
    }

    CMenuManager& menu() { return *m_game->getMenuManager(); }
    CUserDataManager& userData() { return *m_game->getUserDataManager(); }
    // Expects a closed menu and goes in two steps: the menu button opens the frame, then the tab's
    // own centre is tapped. It suits the categories of the ordinary menu; the shop is reached
    // through a merchant instead, as its tab is hidden here.
    void openCategory(MenuTag tag)
    {
        tap(MENU_BUTTON);
        ASSERT_TRUE(m_game->isShowMenu());
        tapNode(menu().getTab(tag));
        ASSERT_EQ(menu().getMenuCategory(), tag);
    }
    /// Leaves the player with `count` new pieces of `id` and nothing else; returns their uids.
    std::vector<int> ownOnly(ItemID id, int count)
    {
        // The count is raised to the largest int so that a page size cannot cut the list short and
        // leave old items behind.
        TGetItemInfo all;
        all.count = std::numeric_limits<int>::max();
        int total = 0;
        for (const TsdItemData& item : userData().getItems(all, total)) {
            // A worn item is taken off before its uid is removed, so that no slot goes on holding
            // something the player has lost.
            if (userData().isEquipedItem(item))
                userData().unequipItem(item);
            userData().removeItem(item.uid);
        }
        // The uids run from oldest to newest, the reverse of the list's default order. With 16
        // swords uids[15] leads the first page and uids[0] stands alone on the second. A count of
        // 0 gives an empty vector and an empty inventory.
        std::vector<int> uids;
        for (int i = 0; i < count; ++i) {
            const TsdItemData item = CItemManager::getNewSdItemData(id);
            EXPECT_TRUE(userData().addItem(item));
            uids.push_back(item.uid);
        }
        return uids;
    }
    // The index counts places on the page now shown, not in the whole inventory, so after a page
    // turn the same index leads to another item.
    ThumbnailSprite* itemThumbnail(int index)
    {
        return menu().getItemPage().thumbnails[static_cast<size_t>(index)];
    }
    // Compares the kind alone, so it also finds a totem the player does not own: such a thumbnail
    // keeps its mobID although its data is not valid. The result is null when the page has no
    // thumbnail of that kind, which callers check with an ASSERT where it matters.
    ThumbnailSprite* totemThumbnailOf(MobID mob)
    {
        for (ThumbnailSprite* thumbnail : menu().getTotemPage().thumbnails)
            if (thumbnail->getSdMonsterData().mobID == mob)
                return thumbnail;
        return nullptr;
    }
    // Places without an item keep their sprite and hold invalid item data, so validity rather than
    // the length of the vector tells how many are filled.
    static int filledCount(const CMenuManager::TInventoryPage& page)
    {
        int filled = 0;
        for (const ThumbnailSprite* thumbnail : page.thumbnails)
            filled += thumbnail->getSdItemData().isValid() ? 1 : 0;
        return filled;
    }
    // Adds up the marks in both places where an item can be selected, the list's page and the
    // equipment slots, so 0 means that neither has one left. The slot loop relies on ItemSlotNone
    // coming right after the last real slot.
    int selectedCount()
    {
        int selected = 0;
        for (const ThumbnailSprite* thumbnail : menu().getItemPage().thumbnails)
            selected += thumbnail->isSelected() ? 1 : 0;
        for (int slot = ItemSlotWeapon; slot < ItemSlotNone; ++slot)
            selected += menu().getEquipItemThumbnail(static_cast<ItemSlot>(slot))->isSelected() ? 1 : 0;
        return selected;
    }
    /// The captions of the details buttons shown, left to right.
    std::vector<std::string> detailsButtons()
    {
        std::vector<std::string> captions;
        // The widgets hold a fixed row of buttons that are shown or hidden to fit the selection,
        // so a hidden one must not count as offered.
        for (const MenuItemImageFont* button : menu().getDetailsWidgets().buttons)
            if (button->isVisible())
                captions.push_back(button->getLabel()->getString());
        return captions;
    }
    // The values come in the order of the labels: strength, vitality, mana, defence, fire, water,
    // wind.
    std::vector<std::string> detailsStats()
    {
        std::vector<std::string> values;
        for (const eng::Label* label : menu().getDetailsWidgets().statLabels)
            values.push_back(label->getString());
        return values;
    }
    // A hidden button does not match even if its caption does. A miss records a failure that names
    // the wanted caption, which tells more than the null result would.
    MenuItemImageFont* detailsButton(const std::string& caption)
    {
        for (MenuItemImageFont* button : menu().getDetailsWidgets().buttons)
            if (button->isVisible() && button->getLabel()->getString() == caption)
                return button;
        ADD_FAILURE() << "no details button " << caption;
        return nullptr;
    }
};

// One inventory size with what the pager should read on opening and after one touch on the right
// arrow.
struct PagingCase {
    int owned;
    const char* firstLabel;
    const char* afterRightLabel;
    int filledAfterRight;
};
// SCOPED_TRACE streams the case through this, so a failure inside the loop names the inventory
// size it came from.
std::ostream& operator<<(std::ostream& out, const PagingCase& c)
{
    return out << c.owned << " items";
}

TEST_F(MenuPages, TheItemListShowsPagesOfFifteenAndTheArrowsStopAtItsEnds)
{
    // The page total is the item count divided by 15 and rounded up, but at least 1. So 0 and 15
    // items both give "1/1", while 16 give "1/2" with a single item on the second page. The sizes
    // sit on both sides of that edge.
    const PagingCase cases[] = {
        {0, "1/1", "1/1", 0},
        {15, "1/1", "1/1", 15},
        {16, "1/2", "2/2", 1},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c);
        ownOnly(SWORD, c.owned);
        openCategory(CategoryItem);
        // A reference, so the checks after each tap read the page as it stands then and not a copy
        // from before the touch.
        const CMenuManager::TInventoryPage& page = menu().getItemPage();
        EXPECT_EQ(page.pageLabel->getString(), c.firstLabel);
        EXPECT_EQ(filledCount(page), std::min(c.owned, 15));
        EXPECT_EQ(menu().getItemCountLabel()->getString(), std::to_string(c.owned) + "/100");
        // With 0 or 15 items the first page is also the last, so this touch has to leave the label
        // and the filled places as they were.
        tapNode(page.rightButton);
        EXPECT_EQ(page.pageLabel->getString(), c.afterRightLabel);
        EXPECT_EQ(filledCount(page), c.filledAfterRight);
        // With 16 items this turns back from "2/2"; in the other cases it tries the lower end of a
        // single page, which must hold as well.
        tapNode(page.leftButton);
        EXPECT_EQ(page.pageLabel->getString(), c.firstLabel);
        // The next round changes the inventory and opens the menu anew, which needs it closed.
        m_game->hideMenu();
    }
}

TEST_F(MenuPages, TurningThePageClearsASelectionOfTheListButNotOneOfTheSlots)
{
    const std::vector<int> uids = ownOnly(SWORD, 16);
    // Wearing the oldest sword makes one and the same item reachable from two places, the second
    // page of the list and the weapon slot.
    userData().equipItem(*userData().getSdItemDataByUid(uids[0]));
    openCategory(CategoryItem);
    const CMenuManager::TInventoryPage& page = menu().getItemPage();

    // Newest first: the second page holds the first sword, the worn one.
    tapNode(page.rightButton);
    ASSERT_EQ(page.pageLabel->getString(), "2/2");
    tapNode(itemThumbnail(0));
    EXPECT_EQ(menu().getSdItemDataOfDetails().uid, uids[0]);
    // The list already stands on its last page. A touch that turns nothing must not clear the
    // selection either.
    tapNode(page.rightButton);
    EXPECT_EQ(menu().getSdItemDataOfDetails().uid, uids[0]) << "the last page does not turn";
    EXPECT_TRUE(itemThumbnail(0)->isSelected());
    tapNode(page.leftButton);
    EXPECT_EQ(page.pageLabel->getString(), "1/2");
    EXPECT_FALSE(menu().getSdItemDataOfDetails().isValid());
    // The slots are counted too: although the sword is still worn, clearing the list's selection
    // must not leave a mark on its slot.
    EXPECT_EQ(selectedCount(), 0);

    // The item is the same as before, so the difference that follows comes from where it was
    // selected: in the slot it outlasts a page turn, in the list it did not.
    tapNode(menu().getEquipItemThumbnail(ItemSlotWeapon));
    ASSERT_EQ(menu().getDetailsType(), DetailsEquipedItem);
    tapNode(page.rightButton);
    EXPECT_EQ(page.pageLabel->getString(), "2/2");
    EXPECT_EQ(menu().getSdItemDataOfDetails().uid, uids[0]) << "the slot's selection stays";
    EXPECT_TRUE(menu().getEquipItemThumbnail(ItemSlotWeapon)->isSelected());
}

TEST_F(MenuPages, AbandoningTheOnlyItemOfTheLastPageDropsItAtTheHeroAndShowsTheLastPageLeft)
{
    const std::vector<int> uids = ownOnly(SWORD, 16);
    openCategory(CategoryItem);
    const CMenuManager::TInventoryPage& page = menu().getItemPage();
    // Of 16 swords the second page holds just the oldest, so giving it up empties the page being
    // shown.
    tapNode(page.rightButton);
    tapNode(itemThumbnail(0));
    ASSERT_EQ(menu().getSdItemDataOfDetails().uid, uids[0]);
    // Other items may already lie on the ground, so the later check compares with this count
    // instead of expecting exactly one.
    const size_t dropped = CItemManager::getDropedItemSprites().size();
    tapNode(detailsButton("Abandon"));
    EXPECT_EQ(CPopupManager::getTitle(), "Do you want to abandon this item?");
    // Button 30 accepts the question. The item then leaves the inventory and appears on the ground
    // as the newest dropped sprite, at the hero's place.
    tapDialogButton(30);
    EXPECT_EQ(userData().getSdItemDataByUid(uids[0]), nullptr);
    ASSERT_EQ(CItemManager::getDropedItemSprites().size(), dropped + 1);
    EXPECT_EQ(CItemManager::getDropedItemSprites().back()->getPosition(), hero().getCoordPosition());
    // Fifteen items fill exactly one page. The pager therefore has to fall back from page 2 to
    // page 1 and not stay on a page that no longer exists.
    EXPECT_EQ(page.pageLabel->getString(), "1/1");
    EXPECT_EQ(filledCount(page), 15);
    EXPECT_EQ(menu().getItemCountLabel()->getString(), "15/100");
    EXPECT_FALSE(menu().getSdItemDataOfDetails().isValid());
}

TEST_F(MenuPages, AfterAnEnchantingTheListShowsThePageOfThatItemWithItSelected)
{
    // Seventeen swords put two on the second page. Even if the attempt uses up one of the others,
    // 16 remain and uids[0] is still on page 2, so the expected label holds.
    const std::vector<int> uids = ownOnly(SWORD, 17);
    userData().addGold(1000000);
    openCategory(CategoryItem);
    ASSERT_EQ(menu().getItemPage().pageLabel->getString(), "1/2");
    // The oldest sword is the last of the list, whatever the attempt consumed.
    m_game->enchantItem(uids[0]);
    // The list stood on page 1 before the attempt, so "2/2" shows that it moved to the item.
    // Whether the enchanting succeeded is left open on purpose, as the checks hold either way.
    EXPECT_EQ(menu().getItemPage().pageLabel->getString(), "2/2");
    EXPECT_EQ(menu().getSdItemDataOfDetails().uid, uids[0]);
    EXPECT_EQ(menu().getDetailsType(), DetailsInventoryItem);
    // Counted by hand because the marked thumbnail must also carry the right uid; a bare count of
    // 1 would accept a mark on the wrong sword.
    int selected = 0;
    for (const ThumbnailSprite* thumbnail : menu().getItemPage().thumbnails)
        if (thumbnail->isSelected()) {
            ++selected;
            EXPECT_EQ(thumbnail->getSdItemData().uid, uids[0]);
        }
    EXPECT_EQ(selected, 1);
}

// The flag picks which of the page's two buttons opens the dialog; the number is the tag of the
// choice then pressed in it.
struct ChoiceCase {
    const char* what;
    bool sort;
    int dialogButton;
};
std::ostream& operator<<(std::ostream& out, const ChoiceCase& c)
{
    return out << c.what;
}

TEST_F(MenuPages, SortAndFilterGoBackToTheFirstPageAndClearTheSelection)
{
    // Both cases press tag 31, but in different dialogs: in the sort dialog it means the total
    // stat, in the filter dialog it means weapons.
    const ChoiceCase cases[] = {
        {"sort by total stat", true, 31},
        {"filter weapons", false, 31},
    };
    // Twenty swords make pages of 15 and 5. They are all weapons, so the weapon filter drops none
    // and the label reads "1/2" after both choices.
    ownOnly(SWORD, 20);
    openCategory(CategoryItem);
    const CMenuManager::TInventoryPage& page = menu().getItemPage();
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c);
        // The menu stays open between the cases. Each choice leaves the list on page 1, which is
        // where the next round has to begin for this touch to reach page 2.
        tapNode(page.rightButton);
        ASSERT_EQ(page.pageLabel->getString(), "2/2");
        // The second page holds five swords, so index 2 is a filled place and the selection to be
        // cleared is a real one.
        tapNode(itemThumbnail(2));
        ASSERT_TRUE(menu().getSdItemDataOfDetails().isValid());

        tapNode(c.sort ? page.sortButton : page.filterButton);
        ASSERT_TRUE(CPopupManager::isShowPopup());
        tapDialogButton(c.dialogButton);
        EXPECT_FALSE(CPopupManager::isShowPopup());
        EXPECT_EQ(page.pageLabel->getString(), "1/2");
        EXPECT_EQ(filledCount(page), 15);
        EXPECT_FALSE(menu().getSdItemDataOfDetails().isValid());
        EXPECT_EQ(selectedCount(), 0);
        EXPECT_FALSE(menu().getDetailsWidgets().thumbnail->isVisible()) << "the panel is empty";
    }
    // Both settings are read after both rounds, which shows that choosing a filter leaves the
    // earlier sort in place.
    EXPECT_EQ(menu().getItemListRequest().sortType, TGetItemInfo::SORT_BY_STAT);
    EXPECT_EQ(menu().getItemListRequest().itemType, ItemTypeWeapon);

    // A filter that leaves nothing shows one empty page.
    tapNode(page.filterButton);
    tapDialogButton(36); // rings
    EXPECT_EQ(page.pageLabel->getString(), "1/1");
    EXPECT_EQ(filledCount(page), 0);
}

TEST_F(MenuPages, ASecondTouchOnTheSelectedThumbnailClearsTheSelection)
{
    const std::vector<int> uids = ownOnly(SWORD, 2);
    // The newer sword is worn, so it stands in the weapon slot and at the head of the list at
    // once. The last part of the test needs both.
    userData().equipItem(*userData().getSdItemDataByUid(uids[1]));
    openCategory(CategoryItem);
    ThumbnailSprite* listed = itemThumbnail(0); // newest first: uids[1]
    ASSERT_EQ(listed->getSdItemData().uid, uids[1]);

    tapNode(listed);
    EXPECT_TRUE(listed->isSelected());
    EXPECT_TRUE(menu().getDetailsWidgets().thumbnail->isVisible());
    EXPECT_EQ(menu().getDetailsWidgets().nameLabel->getString(), "Sword +0");
    // The same thumbnail with the same details type is touched again, and this is what counts as
    // taking the selection back. The mark, the item data and the widgets of the details panel must
    // then go together.
    tapNode(listed);
    EXPECT_FALSE(listed->isSelected());
    EXPECT_FALSE(menu().getSdItemDataOfDetails().isValid());
    EXPECT_FALSE(menu().getDetailsWidgets().thumbnail->isVisible());
    EXPECT_FALSE(menu().getDetailsWidgets().nameLabel->isVisible());
    EXPECT_TRUE(detailsButtons().empty());

    // The same item in its slot and then in the list: the types differ, so it stays selected.
    ThumbnailSprite* slot = menu().getEquipItemThumbnail(ItemSlotWeapon);
    tapNode(slot);
    EXPECT_EQ(menu().getDetailsType(), DetailsEquipedItem);
    tapNode(listed);
    EXPECT_EQ(menu().getDetailsType(), DetailsInventoryItem);
    EXPECT_EQ(menu().getSdItemDataOfDetails().uid, uids[1]);
    EXPECT_TRUE(listed->isSelected());
    EXPECT_FALSE(slot->isSelected()) << "one mark at a time";
}

TEST_F(MenuPages, AnEquippedRingOffersUnequipAndUpgradeInTheListAsInItsSlot)
{
    const std::vector<int> uids = ownOnly(SAPPHIRE_RING, 1);
    userData().equipItem(*userData().getSdItemDataByUid(uids[0]));
    openCategory(CategoryItem);
    // The pair is expected twice, for the ring chosen in the list and for the ring chosen in its
    // slot, since being worn decides the buttons and not the place of the touch.
    const std::vector<std::string> worn = {"Un-equip", "Upgrade"};

    tapNode(itemThumbnail(0));
    EXPECT_EQ(detailsButtons(), worn);
    EXPECT_EQ(menu().getDetailsWidgets().buttons[0]->getPosition(), eng::Vec2(85, 15));
    EXPECT_EQ(menu().getDetailsWidgets().buttons[1]->getPosition(), eng::Vec2(165, 15));
    EXPECT_EQ(menu().getDetailsWidgets().classLabel->getString(), "classRequired: 1         (Evolvable)");
    EXPECT_EQ(menu().getDetailsWidgets().classLabel->getTextColor(), opaqueColor(VALUE_FONT_COLOR));
    tapNode(menu().getEquipItemThumbnail(ItemSlotRing));
    EXPECT_EQ(menu().getDetailsType(), DetailsEquipedItem);
    EXPECT_EQ(detailsButtons(), worn);

    // Upgrade asks about the enchantment; Un-equip takes it off and reselects it in the list.
    tapNode(detailsButton("Upgrade"));
    EXPECT_EQ(CPopupManager::getTitle(), "Enchant item.");
    // The dialog is left through button 31 with the ring still worn, and the Un-equip button
    // pressed next depends on that.
    tapDialogButton(31);
    tapNode(detailsButton("Un-equip"));
    EXPECT_FALSE(userData().isEquipedItem(*userData().getSdItemDataByUid(uids[0])));
    // The selection was of the slot, which is now empty. It moves to the same uid in the list, so
    // the details type changes and the buttons become those of an unworn item.
    EXPECT_EQ(menu().getDetailsType(), DetailsInventoryItem);
    EXPECT_EQ(menu().getSdItemDataOfDetails().uid, uids[0]);
    EXPECT_TRUE(itemThumbnail(0)->isSelected());
    EXPECT_EQ(detailsButtons(), (std::vector<std::string>{"Equip", "Abandon"}));
    // The slot's sprite remains and holds invalid item data once the ring is off.
    EXPECT_FALSE(menu().getEquipItemThumbnail(ItemSlotRing)->getSdItemData().isValid());
}

struct ClassCase {
    int classLv;
    bool equips;
};
std::ostream& operator<<(std::ostream& out, const ClassCase& c)
{
    return out << "class level " << c.classLv;
}

TEST_F(MenuPages, AnItemOneClassLevelTooHighIsRefusedWithTheClassNotice)
{
    // The club needs class level 3, so 2 is the highest level refused and 3 the lowest accepted.
    for (const ClassCase& c : {ClassCase{2, false}, ClassCase{3, true}}) {
        SCOPED_TRACE(c);
        // Each round starts from a new club, so nothing worn or selected in the earlier round can
        // decide the outcome.
        const std::vector<int> uids = ownOnly(GOBLINS_CLUB, 1);
        userData().setClassLv(c.classLv);
        openCategory(CategoryItem);
        tapNode(itemThumbnail(0));
        const eng::Color4B red{255, 0, 0, 255};
        // The requirement turns red as soon as the item is selected, before Equip is pressed.
        EXPECT_EQ(menu().getDetailsWidgets().classLabel->getTextColor(),
                  c.equips ? opaqueColor(VALUE_FONT_COLOR) : red);
        tapNode(detailsButton("Equip"));
        const TsdItemData& club = *userData().getSdItemDataByUid(uids[0]);
        EXPECT_EQ(userData().isEquipedItem(club), c.equips);
        // A popup appears exactly when the item is refused; a successful equip asks and announces
        // nothing.
        EXPECT_EQ(CPopupManager::isShowPopup(), !c.equips);
        if (c.equips) {
            EXPECT_EQ(menu().getEquipItemThumbnail(ItemSlotWeapon)->getSdItemData().uid, uids[0]);
            EXPECT_TRUE(itemThumbnail(0)->getEquipedLabel()->isVisible());
            EXPECT_EQ(detailsButtons(), (std::vector<std::string>{"Un-equip", "Upgrade"}));
        } else {
            EXPECT_EQ(CPopupManager::getTitle(), "Notifications");
            EXPECT_EQ(CPopupManager::getContent(), "Your class is insufficient.");
            tapDialogButton(30);
            // The refusal changes neither the selection nor its buttons, so the player can still
            // abandon the club.
            EXPECT_EQ(detailsButtons(), (std::vector<std::string>{"Equip", "Abandon"}));
        }
        m_game->hideMenu();
    }
}

// The last field tells a question with two buttons from a notice with one, and so decides which
// tag closes the dialog.
struct SellCase {
    const char* what;
    ItemID item;
    bool worn;
    const char* title;
    bool question;
};
std::ostream& operator<<(std::ostream& out, const SellCase& c)
{
    return out << c.what;
}

TEST_F(MenuPages, TheShopRefusesToBuyAWornItemOrOneWithoutPrice)
{
    // The two sword cases differ only in wearing, so the refusal of the first is due to that
    // alone. The spare sword shows that the same item can otherwise be offered for sale.
    const SellCase cases[] = {
        {"worn sword", SWORD, true, "The item can not be selled when equiped.", false},
        {"return stone", ItemReturnStone, false, "This item is can not be selled.", false},
        {"spare sword", SWORD, false, "Do you want to sell this item?", true},
    };
    // Declared outside the loop, so the pointer given to the game stays valid through all the
    // cases.
    const TNpcObject merchant{0, eng::Vec2(100, 100)};
    for (const SellCase& c : cases) {
        SCOPED_TRACE(c);
        const std::vector<int> uids = ownOnly(c.item, 1);
        if (c.worn)
            userData().equipItem(*userData().getSdItemDataByUid(uids[0]));
        const int gold = userData().getGold();
        // The shop keeps the list as the Item page bound it last.
        openCategory(CategoryItem);
        m_game->hideMenu();
        m_game->onNpcCommunication(&merchant);
        ASSERT_EQ(menu().getMenuCategory(), CategoryShop);
        tapNode(itemThumbnail(0));
        // The list is the one the Item page uses, but a touch in the shop gives its own details
        // type, and with it the single Sell button.
        ASSERT_EQ(menu().getDetailsType(), DetailsSellItem);
        EXPECT_EQ(detailsButtons(), std::vector<std::string>{"Sell"});
        tapNode(detailsButton("Sell"));
        EXPECT_EQ(CPopupManager::getTitle(), c.title);
        tapDialogButton(c.question ? 31 : 30); // "No", or the notice's "OK"
        EXPECT_FALSE(CPopupManager::isShowPopup());
        EXPECT_NE(userData().getSdItemDataByUid(uids[0]), nullptr) << "nothing was sold";
        // Even the sellable sword ends with a "No", so in all three cases the item and the gold
        // must be as before.
        EXPECT_EQ(userData().getGold(), gold);
        m_game->hideMenu();
    }
}

TEST_F(MenuPages, AnUnownedTotemIsUncheckedWithUnknownStatsAndNoButton)
{
    openCategory(CategoryTotem);
    ThumbnailSprite* chieftain = totemThumbnailOf(GOBLIN_CHIEFTAIN);
    ASSERT_NE(chieftain, nullptr);
    // The page lists kinds the player has not caught up with yet. Their data names the kind but is
    // not valid, and that state is what this test is about.
    ASSERT_FALSE(chieftain->getSdMonsterData().isValid());
    tapNode(chieftain);
    const CMenuManager::TDetailsWidgets& details = menu().getDetailsWidgets();
    EXPECT_EQ(details.nameLabel->getString(), CMobDataManager::getMobData(GOBLIN_CHIEFTAIN)->nameEN);
    EXPECT_EQ(details.levelKeyLabel->getString(), "Unchecked");
    // Labels with nothing to tell hold a single space, not an empty string, so the comparison has
    // to use the space as well.
    EXPECT_EQ(details.levelLabel->getString(), " ");
    EXPECT_EQ(details.expKeyLabel->getString(), " ");
    EXPECT_EQ(details.expLabel->getString(), " ");
    // Builds seven entries of "?", one for each stat label; the stats block stays visible while
    // its values are unknown.
    EXPECT_EQ(detailsStats(), std::vector<std::string>(7, "?"));
    EXPECT_TRUE(details.statBlock->isVisible());
    EXPECT_FALSE(details.classLabel->isVisible());
    EXPECT_TRUE(detailsButtons().empty());
}

TEST_F(MenuPages, ALevelThirtyTotemShowsMaxAndNoExperienceToGo)
{
    userData().addMonster(GOBLIN_CHIEFTAIN);
    // At level 30 the level label gains "Max" and the experience still needed becomes 0, whatever
    // the totem has gathered so far.
    userData().setMonsterLv(GOBLIN_CHIEFTAIN, 30);
    openCategory(CategoryTotem);
    ThumbnailSprite* chieftain = totemThumbnailOf(GOBLIN_CHIEFTAIN);
    ASSERT_NE(chieftain, nullptr);
    tapNode(chieftain);
    const CMenuManager::TDetailsWidgets& details = menu().getDetailsWidgets();
    const TsdMonsterData& owned = *userData().getSdMonsterDataByMobID(GOBLIN_CHIEFTAIN);
    EXPECT_EQ(details.levelKeyLabel->getString(), "Lv:");
    EXPECT_EQ(details.levelLabel->getString(), "30 Max");
    EXPECT_EQ(details.expLabel->getString(), std::to_string(owned.exp) + "/0");
    // The expected numbers come from the game's own stat calculation, so this checks that each
    // value lands in its label and not the formula behind it.
    const TStat stat = CMobDataManager::getStatWithLevel(&owned);
    EXPECT_EQ(detailsStats(),
              (std::vector<std::string>{std::to_string(stat.strength), std::to_string(stat.vitality),
                                        std::to_string(stat.mana), std::to_string(stat.defence),
                                        std::to_string(stat.fire), std::to_string(stat.water),
                                        std::to_string(stat.wind)}));
    EXPECT_EQ(details.andStatLabel->getString(), stat.getAndStatString());
    EXPECT_EQ(menu().getTotalLevelLabel()->getString(), std::to_string(userData().getTotalLevelOfMonsters()));
    // Adding a totem may put it on at once, so the expected button is worked out from the player's
    // state instead of being fixed.
    const bool worn = userData().isEquipedMonster(owned);
    EXPECT_EQ(detailsButtons(), std::vector<std::string>{worn ? "Un-equip" : "Equip"});
}

TEST_F(MenuPages, UnequippingATotemEmptiesItsSlotAndReselectsItInTheList)
{
    // A beginner wears a new kind at once; otherwise it goes on as a pet.
    userData().addMonster(GOBLIN);
    // After this step the goblin is worn in one of the two ways, and the search below can find its
    // slot.
    if (!userData().isEquipedMonster(*userData().getSdMonsterDataByMobID(GOBLIN)))
        userData().equipMonster(MonsterSlotPet1, *userData().getSdMonsterDataByMobID(GOBLIN));
    // Searches from the main slot upwards because the slot depends on which way was taken. The
    // loop stops at NoMonsterSlot, so it ends even if no slot holds the goblin.
    int worn = MonsterSlotMain;
    while (worn < NoMonsterSlot && userData().getMobIdBySlot(static_cast<MonsterSlot>(worn)) != GOBLIN)
        ++worn;
    openCategory(CategoryTotem);
    ThumbnailSprite* slot = menu().getEquipTotemThumbnail(static_cast<MonsterSlot>(worn));
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->getSdMonsterData().mobID, GOBLIN);
    EXPECT_TRUE(slot->getEquipedLabel()->isVisible());
    tapNode(slot);
    EXPECT_EQ(detailsButtons(), std::vector<std::string>{"Un-equip"});
    tapNode(detailsButton("Un-equip"));
    EXPECT_FALSE(userData().isEquipedMonster(*userData().getSdMonsterDataByMobID(GOBLIN)));
    // The slot's thumbnail is the same sprite as before, now bound to no kind, while the selection
    // passes to the goblin's entry in the list.
    EXPECT_EQ(slot->getSdMonsterData().mobID, NoMob);
    EXPECT_EQ(menu().getDetailsType(), DetailsTotem);
    EXPECT_EQ(menu().getSdMonsterDataOfDetails().mobID, GOBLIN);
    EXPECT_TRUE(totemThumbnailOf(GOBLIN)->isSelected());
    EXPECT_EQ(detailsButtons(), std::vector<std::string>{"Equip"});
}

} // namespace
