#pragma once
#include <array>
#include <vector>

#include "catalogs/TsdItemData.h"
#include "menus/pages/MenuPage.h"

class ItemListPage;
class ThumbnailSprite;
namespace eng {
class Label;
}

/// The merchant's goods in pages of six beside the owned items to sell. Its nodes belong to the
/// Shop panel; does not own the item list it shows beside them.
class ShopPage : public MenuPage {
public:
    static constexpr int LEFT_ARROW_TAG = 14;
    static constexpr int RIGHT_ARROW_TAG = 15;
    static constexpr int ITEMS_PER_PAGE = 6;

    /// The six thumbnails, the arrows and the page label; `sellList` is the list shown beside them.
    void init(CMenuManager* menu, ICallToScene* scene, ItemListPage* sellList);
    void onButton(int tag) override;

    void setGoods(const std::vector<TsdItemData>& items);
    [[nodiscard]] const std::vector<TsdItemData>& getGoods() const { return m_goods; }
    /// The first page of goods, the gold and the list to sell from.
    void bindContents();
    /// The goods of the current page, each under a negative uid so it never meets an owned item.
    void bindGoods();
    /// One step left (−1) or right (+1) through the goods; a real change rebinds them.
    void turnPage(int step);
    /// Keeps the page within 0 … the last page.
    void checkAndAdjustPage();
    void deselectThumbnailsExcept(const ThumbnailSprite* keep);
    [[nodiscard]] int getPage() const { return m_page; }
    [[nodiscard]] int getLastPage() const { return m_lastPage; }

private:
    ItemListPage* m_sellList = nullptr;
    std::vector<TsdItemData> m_goods;
    std::array<ThumbnailSprite*, ITEMS_PER_PAGE> m_thumbnails{};
    eng::Label* m_pageLabel = nullptr;
    int m_page = 0;
    int m_lastPage = 0;
};
