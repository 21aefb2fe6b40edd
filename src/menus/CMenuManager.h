#pragma once
#include <vector>

#include "catalogs/TItemData.h"
#include "playerdata/TsdItemData.h"
#include "playerdata/TsdMonsterData.h"

class ICallToScene;

/// The category of a menu tab.
enum MenuTag : int {
    CategoryClose = 0,
    CategoryStat = 1,
    CategoryItem = 2,
    CategoryTotem = 3,
    CategorySettings = 4,
    CategoryShop = 5,
};

/// The full-screen in-game menu over the paused world: a column of category tabs and the pages
/// beside it. The scene owns it by value; its nodes belong to the scene layer.
class CMenuManager {
public:
    void init(ICallToScene* scene);
    void showMenu();
    void hideMenu();
    [[nodiscard]] bool isShowMenu() const { return m_shown; }
    /// Captions again, after a language or display setting changed.
    void refresh();
    void onSelectMenuCategory(MenuTag tag);
    [[nodiscard]] MenuTag getMenuCategory() const { return m_menuCategory; }
    /// The goods the merchant offers.
    void setShopBuyItems(const std::vector<TsdItemData>& items);
    void abandonItem();
    void onChangeSortOfItemInventory(int order);
    void onChangeFilterOfItemInventory(ItemType type);
    void onChangeSortOfTotemInventory(int order);
    void onChangeFilterOfTotemInventory(int episode);
    /// The totem shown in the details panel; the empty record when none.
    [[nodiscard]] TsdMonsterData getSdMonsterDataOfDetails() const { return m_detailsMonster; }

private:
    ICallToScene* m_scene = nullptr;
    MenuTag m_menuCategory = CategoryStat;
    bool m_shown = false;
    std::vector<TsdItemData> m_shopItems;
    TsdMonsterData m_detailsMonster;
};
