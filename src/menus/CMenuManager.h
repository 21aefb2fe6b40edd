#pragma once
#include <array>
#include <vector>

#include "catalogs/TItemData.h"
#include "menus/DetailsType.h"
#include "playerdata/TGetItemInfo.h"
#include "playerdata/TGetMonsterInfo.h"
#include "playerdata/TsdItemData.h"
#include "playerdata/TsdMonsterData.h"

class ICallToScene;
class LabelWithBackLayer;
class MenuCategorySprite;
class ThumbnailSprite;
namespace eng {
class LayerColor;
class MenuItem;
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
    void abandonItem();
    void onChangeSortOfItemInventory(int order);
    void onChangeFilterOfItemInventory(ItemType type);
    void onChangeSortOfTotemInventory(int order);
    void onChangeFilterOfTotemInventory(int episode);
    [[nodiscard]] const TGetItemInfo& getItemListRequest() const { return m_itemListRequest; }
    [[nodiscard]] const TGetMonsterInfo& getTotemListRequest() const { return m_totemListRequest; }

    /// A touched thumbnail becomes the record of the details; touched again, it clears them.
    void selectDetails(const ThumbnailSprite* thumbnail);
    /// Empties the shown records; the type of the last selection stays.
    void deselectDetails();
    [[nodiscard]] DetailsType getDetailsType() const { return m_detailsType; }
    [[nodiscard]] const TsdItemData& getSdItemDataOfDetails() const { return m_detailsItem; }
    /// The totem shown in the details panel; the empty record when none.
    [[nodiscard]] TsdMonsterData getSdMonsterDataOfDetails() const { return m_detailsMonster; }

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
    void setDetailsBySdItemData(const TsdItemData& item, DetailsType type);
    void setDetailsBySdMonsterData(const TsdMonsterData& monster, DetailsType type);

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
    TGetItemInfo m_itemListRequest{TGetItemInfo::SORT_BY_ORDER, ItemTypeNone, 0, ITEMS_PER_PAGE};
    TGetMonsterInfo m_totemListRequest{0, TGetMonsterInfo::ALL_EPISODES, 0, ITEMS_PER_PAGE};
    DetailsType m_detailsType = DetailsNone;
    TsdItemData m_detailsItem;
    TsdMonsterData m_detailsMonster;
};
