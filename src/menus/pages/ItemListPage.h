#pragma once
#include <array>

#include "catalogs/TItemData.h"
#include "menus/pages/InventoryListPage.h"
#include "playerdata/TGetItemInfo.h"

/// The Item page: the equipment slots, the owned items in pages of fifteen (the shop shows them as
/// the goods to sell), the item count and the gold. Its nodes belong to its panels.
class ItemListPage : public InventoryListPage {
public:
    /// Tags of its buttons: left, right, Filter, Sort.
    static constexpr int FIRST_TAG = 6;
    static constexpr int LAST_TAG = FIRST_TAG + BUTTON_COUNT - 1;

    ItemListPage();
    /// The slots, the list and the labels in the Equipments, Inventory and gold panels.
    void init(CMenuManager* menu, ICallToScene* scene);
    /// The gold, the equipment and the current page of the list.
    void bindContents() override;
    void bindGold();
    void bindEquipment();
    void onChangeSort(int order);
    void onChangeFilter(ItemType type);
    /// The default sort and no filter.
    void resetRequest();
    /// The page of the filtered, sorted list that holds the uid (the first page when none).
    void setPageByItemUid(int uid);
    /// The fifteen list thumbnails act as the user's inventory or as the goods to sell.
    void setDetailsTypeOfList(DetailsType type);
    [[nodiscard]] const TGetItemInfo& getRequest() const { return m_request; }
    [[nodiscard]] ThumbnailSprite* getEquipThumbnail(ItemSlot slot) const;
    [[nodiscard]] const eng::Label* getCountLabel() const { return m_countLabel; }
    [[nodiscard]] const eng::Label* getGoldLabel() const { return m_goldLabel; }

private:
    int fillPage(const CUserDataManager& userData) override;

    TGetItemInfo m_request;
    /// By `ItemSlot`.
    std::array<ThumbnailSprite*, 8> m_equipThumbnails{};
    eng::Label* m_countLabel = nullptr;
    eng::Label* m_goldLabel = nullptr;
};
