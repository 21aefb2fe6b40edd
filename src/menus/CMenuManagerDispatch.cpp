#include "menus/CMenuManager.h"

#include "engine/scene/MenuItem.h"
#include "menus/CPopupManager.h"
#include "menus/MenuHelpers.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CSettings.h"

// The buttons of the pages, the list requests their dialogs change and the record the details
// panel shows.

namespace {

bool isMonsterType(DetailsType type) { return type == DetailsEquipedTotem || type == DetailsTotem; }

} // namespace

void CMenuManager::menuCallback(eng::MenuItem* sender)
{
    playMenuButtonSound();
    if (!sender)
        return;
    switch (sender->getTag()) {
    case SHOP_LEFT_ARROW_TAG: goLeftPageOfItemBuy(); break;
    case SHOP_RIGHT_ARROW_TAG: goRightPageOfItemBuy(); break;
    case VOLUME_BUTTON_TAG: CPopupManager::showChangeVolumeOfSettings(); break;
    case LANGUAGE_BUTTON_TAG: CPopupManager::showChangeLanguageOfSettings(); break;
    case JOYSTICK_DIRECTION_BUTTON_TAG:
        CSettings::setIsShowJoystickDirection(!CSettings::getIsShowJoystickDirection());
        refresh();
        break;
    case TECH_STRING_BUTTON_TAG:
        CSettings::setIsShowTechString(!CSettings::getIsShowTechString());
        refresh();
        break;
    default: break;
    }
}

void CMenuManager::abandonItem() {}

void CMenuManager::onChangeSortOfItemInventory(int order)
{
    m_itemListRequest.sortType = order;
    deselectDetails();
}

void CMenuManager::onChangeFilterOfItemInventory(ItemType type)
{
    m_itemListRequest.itemType = type;
    deselectDetails();
}

void CMenuManager::onChangeSortOfTotemInventory(int order)
{
    m_totemListRequest.sortType = order;
    deselectDetails();
}

void CMenuManager::onChangeFilterOfTotemInventory(int episode)
{
    m_totemListRequest.episode = episode;
    deselectDetails();
}

void CMenuManager::selectDetails(const ThumbnailSprite* thumbnail)
{
    if (!thumbnail || thumbnail->getDetailsType() > DetailsTotem)
        return;
    const DetailsType type = thumbnail->getDetailsType();
    if (isMonsterType(type)) {
        const TsdMonsterData& monster = thumbnail->getSdMonsterData();
        if (monster.mobID == m_detailsMonster.mobID && type == m_detailsType)
            deselectDetails();
        else
            setDetailsBySdMonsterData(monster, type);
        return;
    }
    const TsdItemData& item = thumbnail->getSdItemData();
    if (item.uid == m_detailsItem.uid && type == m_detailsType)
        deselectDetails();
    else
        setDetailsBySdItemData(item, type);
}

void CMenuManager::deselectDetails()
{
    m_detailsItem = TsdItemData();
    m_detailsMonster = TsdMonsterData();
}

void CMenuManager::setDetailsBySdItemData(const TsdItemData& item, DetailsType type)
{
    m_detailsItem = item;
    m_detailsType = type;
}

void CMenuManager::setDetailsBySdMonsterData(const TsdMonsterData& monster, DetailsType type)
{
    m_detailsMonster = monster;
    m_detailsType = type;
}
