#include "menus/CMenuManager.h"

#include "scene/ICallToScene.h"

// The frame, its tabs and the pages come with the menus; until then the menu only keeps the
// world paused and remembers what it was asked.

void CMenuManager::init(ICallToScene* scene) { m_scene = scene; }

void CMenuManager::showMenu()
{
    if (!m_scene)
        return;
    m_scene->showAdmob();
    m_scene->pauseWorld();
    m_shown = true;
    if (m_menuCategory == CategoryShop)
        m_menuCategory = CategoryItem;
    onSelectMenuCategory(m_menuCategory);
}

void CMenuManager::hideMenu()
{
    if (!m_scene)
        return;
    m_scene->hideAdmob();
    m_scene->resumeWorld();
    m_shown = false;
}

void CMenuManager::refresh() { onSelectMenuCategory(m_menuCategory); }

void CMenuManager::onSelectMenuCategory(MenuTag tag) { m_menuCategory = tag; }

void CMenuManager::setShopBuyItems(const std::vector<TsdItemData>& items) { m_shopItems = items; }

void CMenuManager::abandonItem() {}
void CMenuManager::onChangeSortOfItemInventory(int) {}
void CMenuManager::onChangeFilterOfItemInventory(ItemType) {}
void CMenuManager::onChangeSortOfTotemInventory(int) {}
void CMenuManager::onChangeFilterOfTotemInventory(int) {}
