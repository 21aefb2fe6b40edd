#pragma once
#include "engine/input/KeyCode.h"
#include "engine/scene/FocusRing.h"

class CMenuManager;
class ICallToScene;
namespace eng {
class Node;
}

/// The keyboard's way through the game menu and the dialogs: arrows, Tab and Shift+Tab move a
/// focus among the controls of what is in front (a shown dialog, else the menu) and the confirm
/// key presses the focused one as a tap would. Each keeps its own focus, so the menu has it back
/// when a dialog closes; a new dialog starts on its first button. The mark appears with the
/// first navigation key, which only shows where the focus is, and goes with the next touch, so
/// games played by touch look as they always did. One per scene; the mark is the scene's child.
class MenuFocus {
  public:
    /// Puts the mark over the menu and the dialog box; call it after CPopupManager::init.
    void init(ICallToScene* scene, const CMenuManager* menu);
    /// Moves the focus for a navigation key while the menu or a dialog is shown; false for any
    /// other key or when neither is shown, so the key stays the scene's.
    bool onKeyPressed(eng::KeyCode key);
    /// Presses the focused control; false when none is shown (no navigation key since the last
    /// touch, or neither menu nor dialog in front).
    bool pressFocused();
    /// The control the mark frames, null when it is not shown.
    [[nodiscard]] const eng::Node* getShownFocus() const;

  private:
    /// A dialog's focus is its own: it is forgotten when another dialog takes the box.
    [[nodiscard]] bool isFocusOfShownDialog() const;
    /// What is in front, the dialog or the menu, with the focus it keeps; no root when neither is shown.
    struct Front {
        eng::FocusRing* ring = nullptr;
        const eng::Node* root = nullptr;
    };
    [[nodiscard]] Front getFront();

    const CMenuManager* m_menu = nullptr;
    eng::FocusRing m_menuRing;
    eng::FocusRing m_dialogRing;
    /// The dialog (by CPopupManager's show count) the dialog focus belongs to.
    int m_dialogOfFocus = -1;
    bool m_shown = false;
};
