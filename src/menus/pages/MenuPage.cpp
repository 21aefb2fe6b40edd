/*
 * Gives menu pages their link to the menu and scene, through which they route taps, reach player
 * data and clear the details.
 */
#include "menus/pages/MenuPage.h"

#include "menus/CMenuManager.h"
#include "scene/ICallToScene.h"

void MenuPage::attach(CMenuManager* menu, ICallToScene* scene)
{
    m_menu = menu;
    m_scene = scene;
}

eng::MenuItem::Callback MenuPage::buttonCallback() const
{
    // Captures the menu pointer by value, not the page, so attach has to come first.
    return [menu = m_menu](eng::MenuItem* sender) { menu->menuCallback(sender); };
}

CUserDataManager* MenuPage::getUserData() const
{
    return m_scene ? m_scene->getUserDataManager() : nullptr;
}

void MenuPage::dropSelectionOf(DetailsType type) const
{
    if (m_menu->getDetailsType() == type)
        m_menu->deselectDetails();
}
