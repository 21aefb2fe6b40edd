/*
 * Shows the player's worn equipment, owned items, item count and gold, and holds the request that
 * decides how the items are sorted and filtered. The base class does the paging and calls back
 * into fillPage, which runs the request for the current page. A new sort or filter is written into
 * the request and rebinds everything from the first page, whereas resetRequest and
 * setPageByItemUid change state only and need a bind afterwards to be seen. init must come first,
 * as it attaches the menu and scene and builds the nodes.
 */
#include "menus/pages/ItemListPage.h"

#include <algorithm>
#include <limits>
#include <string>

#include "catalogs/CItemManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "menus/CMenuManager.h"
#include "menus/CPopupManager.h"
#include "menus/MenuColors.h"
#include "menus/MenuHelpers.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CUserDataManager.h"

namespace {

// Here it is only the right-hand figure of the count label; nothing on this page enforces it.
constexpr int MAX_ITEM_COUNT = 100;
// The offset and count are placeholders in practice: showPageOf overwrites both before each fetch.
constexpr TGetItemInfo DEFAULT_REQUEST{TGetItemInfo::SORT_BY_ORDER, ItemTypeNone, 0,
                                       InventoryListPage::PER_PAGE};

/// Where an equipment slot sits and what it shows while empty.
struct TEquipSlotPlace {
    ItemSlot slot;
    eng::Vec2 position;
    const char* emptyPicture;
};
// The order of the rows is free, because init files each thumbnail under its slot value. Those
// values index an array of eight, so a new slot needs a larger array as well.
const TEquipSlotPlace EQUIP_SLOT_PLACES[] = {
    {ItemSlotWeapon, {35.f, 95.f}, "Images/itemIcon/emptyWeapon.png"},
    {ItemSlotHelmet, {90.f, 95.f}, "Images/itemIcon/emptyHelmet.png"},
    {ItemSlotNecklace, {145.f, 95.f}, "Images/itemIcon/emptyNecklace.png"},
    {ItemSlotCharm, {200.f, 95.f}, "Images/itemIcon/emptyCharm.png"},
    {ItemSlotShield, {35.f, 40.f}, "Images/itemIcon/emptyShield.png"},
    {ItemSlotArmour, {90.f, 40.f}, "Images/itemIcon/emptyArmer.png"},
    {ItemSlotRing, {145.f, 40.f}, "Images/itemIcon/emptyRing.png"},
    {ItemSlotRing2, {200.f, 40.f}, "Images/itemIcon/emptyRing.png"},
};

} // namespace

// The popup functions are passed as plain function pointers, which the base calls when Filter or
// Sort is tapped.
ItemListPage::ItemListPage()
    : InventoryListPage(DetailsInventoryItem, FIRST_TAG, &CPopupManager::showSelectTypeOfFilterItemInventory,
                        &CPopupManager::showSelectTypeOfSortItemInventory),
      m_request(DEFAULT_REQUEST)
{
}

void ItemListPage::init(CMenuManager* menu, ICallToScene* scene)
{
    attach(menu, scene);
    eng::LayerColor* equipPanel = menu->getPanel(MenuPanel::EquipedItem);
    eng::LayerColor* listPanel = menu->getPanel(MenuPanel::ItemInventory);
    eng::LayerColor* etcPanel = menu->getPanel(MenuPanel::ItemEtc);
    // Without all three panels nothing is built. The node pointers stay null, and the bind methods
    // test for that.
    if (!equipPanel || !listPanel || !etcPanel)
        return;
    for (const TEquipSlotPlace& place : EQUIP_SLOT_PLACES) {
        ThumbnailSprite* thumbnail = makeListThumbnail(menu, DetailsEquipedItem, place.position);
        if (!thumbnail)
            continue;
        thumbnail->setPngNameOfEmpty(place.emptyPicture);
        // makeListThumbnail has already drawn the thumbnail, before this slot's own empty picture
        // was known, so it is drawn again.
        thumbnail->updateImageBySdData();
        equipPanel->addChild(thumbnail);
        m_equipThumbnails[place.slot] = thumbnail;
    }
    initList(listPanel);
    // Anchored at its right edge, so a longer count grows leftwards from x = 270 and stays clear
    // of the panel's edge.
    m_countLabel = makeMenuLabel(" ", 12.f, VALUE_FONT_COLOR, eng::Vec2(1.f, 0.5f), eng::Vec2(270.f, 15.f));
    if (m_countLabel)
        listPanel->addChild(m_countLabel);

    const TItemData* gold = CItemManager::getItemData(ItemGold);
    // The picture is left out when the catalog has no gold entry or the sprite cannot be made; the
    // amount beside it does not depend on it.
    if (eng::Sprite* goldPicture = gold ? eng::Sprite::create(gold->icon) : nullptr) {
        goldPicture->setScale(0.7f);
        goldPicture->setPosition(30.f, 25.f);
        etcPanel->addChild(goldPicture);
    }
    m_goldLabel = makeMenuLabel(" ", 14.f, VALUE_FONT_COLOR, eng::Vec2(0.f, 0.5f), eng::Vec2(60.f, 25.f));
    if (m_goldLabel)
        etcPanel->addChild(m_goldLabel);
}

void ItemListPage::bindContents()
{
    bindGold();
    bindEquipment();
    bindListPage();
}

void ItemListPage::bindGold()
{
    const CUserDataManager* userData = getUserData();
    if (userData && m_goldLabel)
        m_goldLabel->setString(CItemManager::getNameWithVar(ItemGold, userData->getGold()));
}

// Slots with nothing worn are passed on as null records, which returns their thumbnails to the
// empty picture.
void ItemListPage::bindEquipment()
{
    if (const CUserDataManager* userData = getUserData())
        showSlots(m_equipThumbnails, *userData, &CUserDataManager::getSdItemDataBySlot);
}

int ItemListPage::fillPage(const CUserDataManager& userData)
{
    // The total reported for this request drives the paging, while the label takes its figure from
    // getItemCount.
    const int total = showPageOf(m_request, userData, &CUserDataManager::getItems);
    if (m_countLabel)
        m_countLabel->setString(std::to_string(userData.getItemCount()) + "/" +
                                std::to_string(MAX_ITEM_COUNT));
    return total;
}

// The member pointer tells changeRequest which field to write; the base then goes to page 0,
// rebinds and clears the details.
void ItemListPage::onChangeSort(int order) { changeRequest(m_request, &TGetItemInfo::sortType, order); }

void ItemListPage::onChangeFilter(ItemType type) { changeRequest(m_request, &TGetItemInfo::itemType, type); }

void ItemListPage::resetRequest()
{
    // The page number and the thumbnails are left as they are until the next bind.
    m_request = DEFAULT_REQUEST;
}

void ItemListPage::setPageByItemUid(int uid)
{
    m_page.page = 0;
    const CUserDataManager* userData = getUserData();
    if (!userData)
        return;
    // Works on a copy that spans the whole list, keeping the same sort and filter so that
    // positions match what the pages show.
    TGetItemInfo whole = m_request;
    whole.offset = 0;
    whole.count = std::numeric_limits<int>::max();
    int total = 0;
    const std::vector<TsdItemData> items = userData->getItems(whole, total);
    const auto found =
        std::find_if(items.begin(), items.end(), [uid](const TsdItemData& item) { return item.uid == uid; });
    // Integer division turns a position into a page: the item at index 31 is on page 31 / 15 = 2.
    // An item hidden by the filter is not found and leaves page 0.
    if (found != items.end())
        m_page.page = static_cast<int>(found - items.begin()) / PER_PAGE;
}

void ItemListPage::setDetailsTypeOfList(DetailsType type)
{
    for (ThumbnailSprite* thumbnail : m_page.thumbnails)
        if (thumbnail)
            thumbnail->setDetailsType(type);
}

ThumbnailSprite* ItemListPage::getEquipThumbnail(ItemSlot slot) const
{
    // The range test keeps ItemSlotNone and other outside values from indexing the array. A valid
    // slot can still give null if its thumbnail could not be made.
    return slot >= ItemSlotWeapon && slot < ItemSlotNone ? m_equipThumbnails[static_cast<size_t>(slot)]
                                                         : nullptr;
}
