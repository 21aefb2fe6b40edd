#pragma once
#include <array>
#include <vector>

#include "menus/pages/DetailsPanel.h"
#include "menus/pages/ItemListPage.h"
#include "menus/pages/SettingsPage.h"
#include "menus/pages/ShopPage.h"
#include "menus/pages/StatPage.h"
#include "menus/pages/TotemListPage.h"

class LabelWithBackLayer;
class MenuCategorySprite;
namespace eng {
class LayerColor;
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
/// beside it. The frame, the tabs and the panels are its own; each page (the item and totem lists,
/// the details, the shop, the stat and settings pages) owns its widgets and acts on its buttons,
/// which the menu hands it by tag. The scene owns it by value; its nodes belong to the scene
/// layer, which keeps them alive for the scene's whole life.
class CMenuManager {
public:
    using TInventoryPage = ::TInventoryPage;
    using TDetailsWidgets = ::TDetailsWidgets;
    /// Tags of the settings buttons, as `menuCallback` reads them.
    static constexpr int VOLUME_BUTTON_TAG = SettingsPage::VOLUME_BUTTON_TAG;
    static constexpr int LANGUAGE_BUTTON_TAG = SettingsPage::LANGUAGE_BUTTON_TAG;
    static constexpr int JOYSTICK_DIRECTION_BUTTON_TAG = SettingsPage::JOYSTICK_DIRECTION_BUTTON_TAG;
    static constexpr int TECH_STRING_BUTTON_TAG = SettingsPage::TECH_STRING_BUTTON_TAG;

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
    /// The callback of every button of the pages: the button sound, then the page whose tags hold
    /// the sender's acts on it.
    void menuCallback(eng::MenuItem* sender);

    [[nodiscard]] eng::Node* getMenuRoot() const { return m_menuRoot; }
    [[nodiscard]] eng::LayerColor* getContentsArea() const { return m_contentsArea; }
    /// The tab of a category (the Close tab for `CategoryClose`); null for any other tag.
    [[nodiscard]] MenuCategorySprite* getTab(MenuTag tag) const;
    [[nodiscard]] eng::LayerColor* getPanel(MenuPanel panel) const;

    // --- the item and totem pages
    /// The gold, the equipment and the current page of the item list.
    void bindItemContetns() { m_itemList.bindContents(); }
    /// The totem summary, the monster slots and the current page of the totem list.
    void bindTotemContetns() { m_totemList.bindContents(); }
    /// The index of the last page for `count` entries, `perPage` to a page (0 for none).
    [[nodiscard]] static int getPageByIdx(int count, int perPage) { return ::getPageByIdx(count, perPage); }
    void goLeftPageOfItemInventory() { m_itemList.turnPage(-1); }
    void goRightPageOfItemInventory() { m_itemList.turnPage(1); }
    void goLeftPageOfTotemInventory() { m_totemList.turnPage(-1); }
    void goRightPageOfTotemInventory() { m_totemList.turnPage(1); }
    // Sort and filter choices go back to the first page and clear the selection.
    void onChangeSortOfItemInventory(int order) { m_itemList.onChangeSort(order); }
    void onChangeFilterOfItemInventory(ItemType type) { m_itemList.onChangeFilter(type); }
    void onChangeSortOfTotemInventory(int order) { m_totemList.onChangeSort(order); }
    void onChangeFilterOfTotemInventory(int episode) { m_totemList.onChangeFilter(episode); }
    /// The page of the filtered, sorted item list that holds the uid (the first page when none).
    void setItemPageByItemUid(int uid) { m_itemList.setPageByItemUid(uid); }
    /// The marks of every item thumbnail of the menu (lists, slots, shop), all but `keep`.
    void deselectItemThumbnailAll() { deselectItemThumbnailExcept(nullptr); }
    void deselectItemThumbnailExcept(const ThumbnailSprite* keep)
    {
        m_details.deselectItemThumbnailsExcept(keep);
    }
    /// The marks of every totem and monster slot thumbnail, all but `keep`.
    void deselectTotemThumbnailAll() { deselectTotemThumbnailExcept(nullptr); }
    void deselectTotemThumbnailExcept(const ThumbnailSprite* keep)
    {
        m_details.deselectTotemThumbnailsExcept(keep);
    }
    /// The fifteen item list thumbnails act as the user's inventory or as the goods to sell.
    void setDetailsTypeToItemThumbnailsAll(DetailsType type) { m_itemList.setDetailsTypeOfList(type); }
    [[nodiscard]] const TGetItemInfo& getItemListRequest() const { return m_itemList.getRequest(); }
    [[nodiscard]] const TGetMonsterInfo& getTotemListRequest() const { return m_totemList.getRequest(); }
    [[nodiscard]] const TInventoryPage& getItemPage() const { return m_itemList.getPage(); }
    [[nodiscard]] const TInventoryPage& getTotemPage() const { return m_totemList.getPage(); }
    [[nodiscard]] ThumbnailSprite* getEquipItemThumbnail(ItemSlot slot) const
    {
        return m_itemList.getEquipThumbnail(slot);
    }
    [[nodiscard]] ThumbnailSprite* getEquipTotemThumbnail(MonsterSlot slot) const
    {
        return m_totemList.getEquipThumbnail(slot);
    }
    [[nodiscard]] const eng::Label* getItemCountLabel() const { return m_itemList.getCountLabel(); }
    [[nodiscard]] const eng::Label* getGoldLabel() const { return m_itemList.getGoldLabel(); }
    [[nodiscard]] const eng::Label* getTotalLevelLabel() const { return m_totemList.getTotalLevelLabel(); }
    [[nodiscard]] const eng::Label* getBonusLabel() const { return m_totemList.getBonusLabel(); }

    // --- the details panel
    /// A touched thumbnail becomes the record of the details; touched again, it clears them.
    void selectDetails(const ThumbnailSprite* thumbnail) { m_details.select(thumbnail); }
    /// Selects the item (or totem) list thumbnail of this page holding the uid (or kind), as a touch
    /// would; nothing when the page has none.
    void selectDetailsByItemUid(int uid) { m_details.selectByItemUid(uid); }
    void selectDetailsByMonsterId(MobID mob) { m_details.selectByMonsterId(mob); }
    /// Clears every mark and empties the shown records; the type of the last selection stays.
    void deselectDetails() { m_details.deselect(); }
    /// Shows the selected record: picture, name, requirement or level, stats and actions.
    void bindDetailsContents() { m_details.bind(); }
    /// Called when the abandon question is confirmed: the shown item goes to the ground at the hero.
    void abandonItem() { m_details.abandonItem(); }
    /// The return stone asks to be used; other items do nothing.
    void tryToUseItem() { m_details.tryToUseItem(); }
    [[nodiscard]] DetailsType getDetailsType() const { return m_details.getType(); }
    [[nodiscard]] const TsdItemData& getSdItemDataOfDetails() const { return m_details.getItem(); }
    /// The totem shown in the details panel; the empty record when none.
    [[nodiscard]] TsdMonsterData getSdMonsterDataOfDetails() const { return m_details.getMonster(); }
    [[nodiscard]] const TDetailsWidgets& getDetailsWidgets() const { return m_details.getWidgets(); }

    // --- the stat, settings and shop pages
    /// The hero's total stats, then his class, experience and vitals.
    void bindStatContents() { m_stat.bindContents(); }
    void bindFinalStatContents() { m_stat.bindFinalStat(); }
    void bindEtcStatContents() { m_stat.bindProfile(); }
    /// Every text of the settings panel from the current settings.
    void bindSettingsContents() { m_settings.bindContents(); }
    /// The goods the merchant offers.
    void setShopBuyItems(const std::vector<TsdItemData>& items) { m_shop.setGoods(items); }
    [[nodiscard]] const std::vector<TsdItemData>& getShopBuyItems() const { return m_shop.getGoods(); }
    /// The shop's first page of goods.
    void bindShopContents() { m_shop.bindContents(); }
    /// The goods of the current page, each under a negative uid so it never meets an owned item.
    void bindShopBuyContents() { m_shop.bindGoods(); }
    void goLeftPageOfItemBuy() { m_shop.turnPage(-1); }
    void goRightPageOfItemBuy() { m_shop.turnPage(+1); }
    /// Keeps the shop page within 0 … the last page.
    void checkAndAdjustPageOfItemBuy() { m_shop.checkAndAdjustPage(); }
    void deselectItemBuyThumbnailAll() { deselectItemBuyThumbnailExcept(nullptr); }
    void deselectItemBuyThumbnailExcept(const ThumbnailSprite* keep)
    {
        m_shop.deselectThumbnailsExcept(keep);
    }
    [[nodiscard]] int getShopPage() const { return m_shop.getPage(); }
    [[nodiscard]] int getShopLastPage() const { return m_shop.getLastPage(); }

private:
    static constexpr int TAB_COUNT = 6;
    static constexpr int PANEL_COUNT = static_cast<int>(MenuPanel::Count);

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
    /// The page whose button tags hold `tag`; null for a tag no page uses.
    [[nodiscard]] MenuPage* getPageOfButton(int tag);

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

    ItemListPage m_itemList;
    TotemListPage m_totemList;
    DetailsPanel m_details;
    ShopPage m_shop;
    StatPage m_stat;
    SettingsPage m_settings;
};
