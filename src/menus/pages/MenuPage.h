#pragma once
#include "engine/scene/MenuItem.h"
#include "menus/DetailsType.h"

class CMenuManager;
class CUserDataManager;
class ICallToScene;

/// A page of the menu that has buttons of its own: the menu hands it every tap on a tag of its
/// range. Does not own the menu or the scene.
class MenuPage {
public:
    MenuPage() = default;
    MenuPage(const MenuPage&) = delete;
    MenuPage& operator=(const MenuPage&) = delete;
    virtual ~MenuPage() = default;

    /// Acts on a tap of one of the page's buttons.
    virtual void onButton(int tag) = 0;

protected:
    void attach(CMenuManager* menu, ICallToScene* scene);
    /// What the page's buttons call: the menu's callback, which plays the sound and dispatches by tag.
    [[nodiscard]] eng::MenuItem::Callback buttonCallback() const;
    /// Null when there is no scene or it has no player data.
    [[nodiscard]] CUserDataManager* getUserData() const;
    /// Clears the details when they show a record of this kind (one that was in a page turned away).
    void dropSelectionOf(DetailsType type) const;

    CMenuManager* m_menu = nullptr;
    ICallToScene* m_scene = nullptr;
};
