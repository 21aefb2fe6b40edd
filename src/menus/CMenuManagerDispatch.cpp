/*
 * Routes every button press of the menu by its tag: the page whose inclusive range holds the tag
 * handles the press itself.
 */
#include "menus/CMenuManager.h"

#include "engine/scene/MenuItem.h"
#include "menus/MenuHelpers.h"

// The buttons of the pages: each page answers for a range of tags.

MenuPage* CMenuManager::getPageOfButton(int tag)
{
    struct TButtonRange {
        int firstTag;
        int lastTag;
        MenuPage* page;
    };
    const TButtonRange ranges[] = {
        {ItemListPage::FIRST_TAG, ItemListPage::LAST_TAG, &m_itemList},
        {TotemListPage::FIRST_TAG, TotemListPage::LAST_TAG, &m_totemList},
        {ShopPage::LEFT_ARROW_TAG, ShopPage::RIGHT_ARROW_TAG, &m_shop},
        {DetailsPanel::FIRST_TAG, DetailsPanel::LAST_TAG, &m_details},
        {SettingsPage::FIRST_TAG, SettingsPage::LAST_TAG, &m_settings},
    };
    // Ranges are tried in order and the first match wins, so they must not overlap.
    for (const TButtonRange& range : ranges)
        if (tag >= range.firstTag && tag <= range.lastTag)
            return range.page;
    return nullptr;
}

void CMenuManager::menuCallback(eng::MenuItem* sender)
{
    // The sound comes before both checks, so a press that no page answers is still heard.
    playButtonSound();
    if (!sender)
        return;
    if (MenuPage* page = getPageOfButton(sender->getTag()))
        page->onButton(sender->getTag());
}
