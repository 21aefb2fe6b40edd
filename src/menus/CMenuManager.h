#pragma once
#include <array>
#include <functional>
#include <vector>

#include "catalogs/TItemData.h"
#include "catalogs/TsdItemData.h"
#include "core/TStat.h"
#include "menus/DetailsType.h"
#include "playerdata/TGetItemInfo.h"
#include "playerdata/TGetMonsterInfo.h"
#include "playerdata/TsdMonsterEquipData.h"

class ICallToScene;
class LabelWithBackLayer;
class MenuCategorySprite;
class MenuItemImageFont;
class ThumbnailSprite;
class MenuItemImageFont;
namespace eng {
class Label;
class LayerColor;
class MenuItem;
class MenuItemImage;
class Node;
} // namespace eng

/// The category of a menu tab.
enum MenuTag : int {
    CategoryClose = 0,
    CategoryStat = 1,
    CategoryItem = 2,
    CategoryTotem = 3,
    CategorySettings = 4,
    CategoryShop = 5,
};

/// The white panels of the pages, in the order they are built (later ones draw on top).
enum class MenuPanel : int {
    StatFinal,
    StatInfo,
    EquipedItem,
    ItemInventory,
    ItemEtc,
    EquipedTotem,
    TotemInventory,
    TotemEtc,
    ShopBuy,
    Details,
    Settings,
    Help,
    Count,
};

/// The full-screen in-game menu over the paused world: a column of category tabs and the pages
/// beside it. The scene owns it by value; its nodes belong to the scene layer, which keeps them
/// alive for the scene's whole life.
class CMenuManager {
public:
    /// Builds the frame, the tabs and the panels under the scene layer, all hidden.
    void init(ICallToScene* scene);
    /// Banner, paused world, then the category last shown (a shop comes back as the items).
    void showMenu();
    /// Banner off, world resumed, selection cleared, item sort and filter back to their defaults.
    void hideMenu();
    [[nodiscard]] bool isShowMenu() const;
    /// Asks the scene to close the menu, so the scene's own closing runs too.
    void hideMenuRequestToScene();
    /// Captions again, after a language or display setting changed.
    void refresh();
    void onSelectMenuCategory(MenuTag tag);
    [[nodiscard]] MenuTag getMenuCategory() const { return m_menuCategory; }
    /// The Stat, Item, Totem and Settings tabs; the Shop tab hidden.
    void setCategoryToUserMenu();
    /// Only the Shop tab beside the Close tab.
    void setCategoryToShop();
    /// The callback of every button of the pages; acts by the sender's tag.
    void menuCallback(eng::MenuItem* sender);

    /// The goods the merchant offers.
    void setShopBuyItems(const std::vector<TsdItemData>& items);
    [[nodiscard]] const std::vector<TsdItemData>& getShopBuyItems() const { return m_shopItems; }

    // --- item and totem pages
    /// One page of an owned list: fifteen thumbnails, the arrows, the page number, Sort and Filter.
    struct TInventoryPage {
        std::array<ThumbnailSprite*, 15> thumbnails{};
        eng::Label* pageLabel = nullptr;
        MenuItemImageFont* sortButton = nullptr;
        MenuItemImageFont* filterButton = nullptr;
        eng::MenuItemImage* leftButton = nullptr;
        eng::MenuItemImage* rightButton = nullptr;
        int page = 0;
        int lastPage = 0;
    };
    /// The gold, the equipment and the current page of the item list.
    void bindItemContetns();
    /// The totem summary, the monster slots and the current page of the totem list.
    void bindTotemContetns();
    /// The index of the last page for `count` entries, `perPage` to a page (0 for none).
    [[nodiscard]] static int getPageByIdx(int count, int perPage);
    void goLeftPageOfItemInventory();
    void goRightPageOfItemInventory();
    void goLeftPageOfTotemInventory();
    void goRightPageOfTotemInventory();
    // Sort and filter choices go back to the first page and clear the selection.
    void onChangeSortOfItemInventory(int order);
    void onChangeFilterOfItemInventory(ItemType type);
    void onChangeSortOfTotemInventory(int order);
    void onChangeFilterOfTotemInventory(int episode);
    /// The page of the filtered, sorted item list that holds the uid (the first page when none).
    void setItemPageByItemUid(int uid);
    /// The marks of every item thumbnail of the menu (lists, slots, shop), all but `keep`.
    void deselectItemThumbnailAll() { deselectItemThumbnailExcept(nullptr); }
    void deselectItemThumbnailExcept(const ThumbnailSprite* keep);
    /// The marks of every totem and monster slot thumbnail, all but `keep`.
    void deselectTotemThumbnailAll() { deselectTotemThumbnailExcept(nullptr); }
    void deselectTotemThumbnailExcept(const ThumbnailSprite* keep);
    /// The fifteen item list thumbnails act as the user's inventory or as the goods to sell.
    void setDetailsTypeToItemThumbnailsAll(DetailsType type);
    [[nodiscard]] const TGetItemInfo& getItemListRequest() const { return m_itemListRequest; }
    [[nodiscard]] const TGetMonsterInfo& getTotemListRequest() const { return m_totemListRequest; }
    [[nodiscard]] const TInventoryPage& getItemPage() const { return m_itemPage; }
    [[nodiscard]] const TInventoryPage& getTotemPage() const { return m_totemPage; }
    [[nodiscard]] ThumbnailSprite* getEquipItemThumbnail(ItemSlot slot) const;
    [[nodiscard]] ThumbnailSprite* getEquipTotemThumbnail(MonsterSlot slot) const;
    [[nodiscard]] const eng::Label* getItemCountLabel() const { return m_itemCountLabel; }
    [[nodiscard]] const eng::Label* getGoldLabel() const { return m_goldLabel; }
    [[nodiscard]] const eng::Label* getTotalLevelLabel() const { return m_totalLevelLabel; }
    [[nodiscard]] const eng::Label* getBonusLabel() const { return m_bonusLabel; }

    // --- details panel
    /// The widgets of the details panel.
    struct TDetailsWidgets {
        ThumbnailSprite* thumbnail = nullptr;
        eng::Label* nameLabel = nullptr;
        eng::Label* classLabel = nullptr;
        eng::Node* levelBlock = nullptr;
        eng::Label* levelKeyLabel = nullptr;
        eng::Label* levelLabel = nullptr;
        eng::Label* expKeyLabel = nullptr;
        eng::Label* expLabel = nullptr;
        eng::Node* statBlock = nullptr;
        /// strength, vitality, mana, defence, fire, water, wind
        std::array<eng::Label*, 7> statLabels{};
        eng::Label* andStatLabel = nullptr;
        std::array<MenuItemImageFont*, 3> buttons{};
    };
    /// A touched thumbnail becomes the record of the details; touched again, it clears them.
    void selectDetails(const ThumbnailSprite* thumbnail);
    /// Selects the item (or totem) list thumbnail of this page holding the uid (or kind), as a touch
    /// would; nothing when the page has none.
    void selectDetailsByItemUid(int uid);
    void selectDetailsByMonsterId(MobID mob);
    /// Clears every mark and empties the shown records; the type of the last selection stays.
    void deselectDetails();
    /// Shows the selected record: picture, name, requirement or level, stats and actions.
    void bindDetailsContents();
    /// Called when the abandon question is confirmed: the shown item goes to the ground at the hero.
    void abandonItem();
    /// The return stone asks to be used; other items do nothing.
    void tryToUseItem();
    [[nodiscard]] DetailsType getDetailsType() const { return m_detailsType; }
    [[nodiscard]] const TsdItemData& getSdItemDataOfDetails() const { return m_detailsItem; }
    /// The totem shown in the details panel; the empty record when none.
    [[nodiscard]] TsdMonsterData getSdMonsterDataOfDetails() const { return m_detailsMonster; }
    [[nodiscard]] const TDetailsWidgets& getDetailsWidgets() const { return m_details; }

    [[nodiscard]] eng::Node* getMenuRoot() const { return m_menuRoot; }
    [[nodiscard]] eng::LayerColor* getContentsArea() const { return m_contentsArea; }
    /// The tab of a category (the Close tab for `CategoryClose`); null for any other tag.
    [[nodiscard]] MenuCategorySprite* getTab(MenuTag tag) const;
    [[nodiscard]] eng::LayerColor* getPanel(MenuPanel panel) const;

private:
    static constexpr int TAB_COUNT = 6;
    static constexpr int PANEL_COUNT = static_cast<int>(MenuPanel::Count);
    static constexpr int ITEMS_PER_PAGE = 15;

    void initRootNode();
    /// The dim sheet, the tab strip and the content area; false when one cannot be made.
    [[nodiscard]] bool initBackLayers();
    void initCategory();
    void initContents();
    /// One white panel of a page with its title tag, hidden.
    void initPanel(MenuPanel panel);
    void deselectMenuCategoryAll();
    void selectMenuCategory(MenuTag tag);
    void showPanel(MenuPanel panel);

    // --- item and totem pages
    void initItemPages();
    void initTotemPages();
    /// The fifteen thumbnails, the arrows, Sort, Filter and the page label of a list panel; the
    /// buttons carry the tags left, right, filter, sort from `firstTag` on.
    void initInventoryPage(TInventoryPage& page, eng::LayerColor* panel, DetailsType type, int firstTag);
    /// One monster slot group: a grey box with its caption written down its left side.
    void initMonsterSlotBox(eng::LayerColor* panel, const eng::Rect& box, const char* caption);
    void bindItemEtcContents();
    void bindEquipItemContents();
    void bindItemInventoryContents();
    void bindTotemEtcContents();
    void bindEquipTotemContents();
    void bindTotemInventoryContents();
    /// Fills a list page through `fillPage` (which returns the list's length), clamps a page left
    /// past the end of a shorter list, and writes the page number, Sort and Filter.
    void bindListPage(TInventoryPage& page, const std::function<int()>& fillPage);
    static void checkAndAdjustPage(TInventoryPage& page);
    void checkAndAdjustPageOfItemInventory() { checkAndAdjustPage(m_itemPage); }
    void checkAndAdjustPageOfTotemInventory() { checkAndAdjustPage(m_totemPage); }
    /// Turns a page of the item (or totem) list; a change rebinds it and drops a selection made in it.
    void turnItemPage(int delta);
    void turnTotemPage(int delta);
    /// Every thumbnail of the menu, the details one included.
    [[nodiscard]] std::vector<ThumbnailSprite*> getAllThumbnails() const;

    // --- details panel
    void initDetails();
    /// Acts on a details action button (tags 19 to 28); false for any other tag.
    bool onDetailsButton(int tag);
    void setDetailsBySdItemData(const TsdItemData& item, DetailsType type);
    void setDetailsBySdMonsterData(const TsdMonsterData& monster, DetailsType type);
    void setDetailsToEmpty();
    void bindMonsterDetails();
    void bindItemDetails();
    void updateDetailsButtons();
    void updateStatOfDetails();
    void setDetailStats(const TStat& stat);
    void setDetailStatsToUnchecked();
    void hideDetailContents();
    /// Shows the first `count` (1 to 3) buttons in a centred row; any other count changes nothing.
    void showAndRepositionOfButtonsOfDetails(int count);
    /// The action tags the shown record offers, left to right.
    [[nodiscard]] std::vector<int> getDetailsActions() const;
    [[nodiscard]] std::vector<int> getEquipedItemActions() const;
    /// Gives a button an action's tag and caption.
    static void setDetailButtonTo(MenuItemImageFont* button, int actionTag);
    void equipDetailsItem();
    void unequipDetailsItem();
    void unequipDetailsMonster();
    void sellDetailsItem();

    ICallToScene* m_scene = nullptr;
    MenuTag m_menuCategory = CategoryStat;
    eng::Node* m_menuRoot = nullptr;
    eng::LayerColor* m_dimSheet = nullptr;
    eng::LayerColor* m_categoryStrip = nullptr;
    eng::LayerColor* m_contentsArea = nullptr;
    /// By `MenuTag`: Close, Stat, Item, Totem, Settings, Shop.
    std::array<MenuCategorySprite*, TAB_COUNT> m_tabs{};
    std::array<eng::LayerColor*, PANEL_COUNT> m_panels{};
    std::array<LabelWithBackLayer*, PANEL_COUNT> m_panelTitles{};
    std::vector<TsdItemData> m_shopItems;

    // --- item and totem pages
    TGetItemInfo m_itemListRequest{TGetItemInfo::SORT_BY_ORDER, ItemTypeNone, 0, ITEMS_PER_PAGE};
    TGetMonsterInfo m_totemListRequest{0, TGetMonsterInfo::ALL_EPISODES, 0, ITEMS_PER_PAGE};
    TInventoryPage m_itemPage;
    TInventoryPage m_totemPage;
    /// By `ItemSlot` and by `MonsterSlot`.
    std::array<ThumbnailSprite*, 8> m_equipItemThumbnails{};
    std::array<ThumbnailSprite*, 5> m_equipTotemThumbnails{};
    eng::Label* m_itemCountLabel = nullptr;
    eng::Label* m_goldLabel = nullptr;
    eng::Label* m_totalLevelKeyLabel = nullptr;
    eng::Label* m_totalLevelLabel = nullptr;
    eng::Label* m_bonusKeyLabel = nullptr;
    eng::Label* m_bonusLabel = nullptr;

    // --- details panel
    DetailsType m_detailsType = DetailsNone;
    TsdItemData m_detailsItem;
    TsdMonsterData m_detailsMonster;
    TDetailsWidgets m_details;

    // --- stat, settings, help and shop pages
public:
    /// Tags of the buttons of these pages, as `menuCallback` reads them.
    static constexpr int SHOP_LEFT_ARROW_TAG = 14;
    static constexpr int SHOP_RIGHT_ARROW_TAG = 15;
    static constexpr int VOLUME_BUTTON_TAG = 42;
    static constexpr int LANGUAGE_BUTTON_TAG = 43;
    static constexpr int JOYSTICK_DIRECTION_BUTTON_TAG = 44;
    static constexpr int TECH_STRING_BUTTON_TAG = 45;
    static constexpr int SHOP_ITEMS_PER_PAGE = 6;

    /// The hero's total stats, then his class, experience and vitals.
    void bindStatContents();
    void bindFinalStatContents();
    void bindEtcStatContents();
    /// Every text of the settings and help panels from the current settings.
    void bindSettingsContents();
    /// The shop's first page of goods.
    void bindShopContents();
    /// The goods of the current page, each under a negative uid so it never meets an owned item.
    void bindShopBuyContents();
    void goLeftPageOfItemBuy();
    void goRightPageOfItemBuy();
    /// Keeps the shop page within 0 … the last page.
    void checkAndAdjustPageOfItemBuy();
    void deselectItemBuyThumbnailAll();
    void deselectItemBuyThumbnailExcept(const ThumbnailSprite* keep);
    [[nodiscard]] int getShopPage() const { return m_shopPage; }
    [[nodiscard]] int getShopLastPage() const { return m_shopLastPage; }

private:
    static constexpr int STAT_ROW_COUNT = 7;
    static constexpr int INFO_ROW_COUNT = 4;
    static constexpr int SETTINGS_ROW_COUNT = 4;

    /// The rows, buttons and pictures inside the stat, settings, help and shop panels.
    void initStatSettingsAndShopPages();
    void initStatPage();
    void initSettingsPage();
    void initHelpPage();
    void initShopPage();
    /// One step left (−1) or right (+1) through the goods; a real change rebinds the list.
    void turnPageOfItemBuy(int step);

    std::array<eng::Label*, STAT_ROW_COUNT> m_statCaptionLabels{};
    std::array<eng::Label*, STAT_ROW_COUNT> m_statValueLabels{};
    eng::Label* m_statAndLabel = nullptr;
    std::array<eng::Label*, INFO_ROW_COUNT> m_infoCaptionLabels{};
    std::array<eng::Label*, INFO_ROW_COUNT> m_infoValueLabels{};
    std::array<eng::Label*, SETTINGS_ROW_COUNT> m_settingsCaptionLabels{};
    std::array<MenuItemImageFont*, SETTINGS_ROW_COUNT> m_settingsButtons{};
    std::array<ThumbnailSprite*, SHOP_ITEMS_PER_PAGE> m_shopThumbnails{};
    eng::Label* m_shopPageLabel = nullptr;
    int m_shopPage = 0;
    int m_shopLastPage = 0;
};
