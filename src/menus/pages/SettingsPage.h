#pragma once
#include <array>

#include "menus/pages/MenuPage.h"

class MenuItemImageFont;
namespace eng {
class Label;
}

/// The Settings page: a row per setting with the button that changes it, samples of what two of
/// them show, and the help picture beside it. Its nodes belong to the Settings and Help panels.
class SettingsPage : public MenuPage {
public:
    static constexpr int VOLUME_BUTTON_TAG = 42;
    static constexpr int LANGUAGE_BUTTON_TAG = 43;
    static constexpr int JOYSTICK_DIRECTION_BUTTON_TAG = 44;
    static constexpr int TECH_STRING_BUTTON_TAG = 45;
    static constexpr int FIRST_TAG = VOLUME_BUTTON_TAG;
    static constexpr int LAST_TAG = TECH_STRING_BUTTON_TAG;

    void init(CMenuManager* menu, ICallToScene* scene);
    /// Volume and language ask in a dialog; the two switches flip and the menu is captioned again.
    void onButton(int tag) override;
    /// Every text of the settings panel from the current settings.
    void bindContents();

private:
    static constexpr int ROW_COUNT = 4;

    void initHelp();

    std::array<eng::Label*, ROW_COUNT> m_captionLabels{};
    std::array<MenuItemImageFont*, ROW_COUNT> m_buttons{};
};
