/*
 * Receives presses of the menu's buttons and routes them by the sender's tag: first to
 * onDetailsButton, then through a switch to paging, popups and settings. The tag is read at the
 * moment of the press, so a button can change its meaning between presses. A tag known to neither
 * has no effect beyond the sound.
 */
#include "menus/CMenuManager.h"

#include "engine/scene/MenuItem.h"
#include "menus/CPopupManager.h"
#include "menus/MenuHelpers.h"
#include "playerdata/CSettings.h"

// The buttons of the pages.

void CMenuManager::menuCallback(eng::MenuItem* sender)
{
    playMenuButtonSound();
    if (!sender)
        return;
    const int tag = sender->getTag();
    // The details actions go first, so a page button with a tag from 19 to 28 would not reach the
    // switch.
    if (onDetailsButton(tag))
        return;
    switch (tag) {
    case 6: goLeftPageOfItemInventory(); break;
    case 7: goRightPageOfItemInventory(); break;
    case 8: CPopupManager::showSelectTypeOfFilterItemInventory(); break;
    case 9: CPopupManager::showSelectTypeOfSortItemInventory(); break;
    case 10: goLeftPageOfTotemInventory(); break;
    case 11: goRightPageOfTotemInventory(); break;
    case 12: CPopupManager::showSelectTypeOfFilterTotemInventory(); break;
    case 13: CPopupManager::showSelectTypeOfSortTotemInventory(); break;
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

