/*
 * Builds the settings panel from a table of rows and keeps its texts in step with CSettings. init
 * makes the captions, buttons and samples once, without row texts; bindContents then writes the
 * captions in the current language and the current value on each button. A tap reaches onButton by
 * tag: volume and language open a dialog, while the two switches store the opposite value and
 * refresh the menu. The table, the caption array and the button array share one row index.
 */
#include "menus/pages/SettingsPage.h"

#include <string>

#include "core/AppConstants.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "menus/CMenuManager.h"
#include "menus/CPopupManager.h"
#include "menus/MenuColors.h"
#include "menus/MenuHelpers.h"
#include "menus/MenuItemImageFont.h"
#include "playerdata/CSettings.h"

namespace {

constexpr float TEXT_SIZE = 14.f;
const char* const BUTTON_IMAGE = "Images/menuBackground.png";
const char* const HELP_IMAGE = "Images/help.png";

/// One row of the settings panel: its caption and the button beside it, 5 points higher.
struct TSettingsRow {
    float y;
    const char* english;
    const char* korean;
    int buttonTag;
};
// init and bindContents walk this table by row up to ROW_COUNT, so the two must agree in length.
// The tag ties a row to its text in settingsButtonText and its action in onButton, so a new row
// needs a case in both.
constexpr TSettingsRow SETTINGS_ROWS[] = {
    {250.f, "Sound volume", "소리 볼륨", SettingsPage::VOLUME_BUTTON_TAG},
    {200.f, "Language: ", "Language: ", SettingsPage::LANGUAGE_BUTTON_TAG},
    {150.f, "Joystick direction", "조이스틱 방향", SettingsPage::JOYSTICK_DIRECTION_BUTTON_TAG},
    {100.f, "Tech string", "기술 문자", SettingsPage::TECH_STRING_BUTTON_TAG},
};
constexpr float SETTINGS_CAPTION_X = 10.f;
constexpr float SETTINGS_BUTTON_X = 150.f;
constexpr float SETTINGS_BUTTON_RISE = 5.f;
/// The least room between a caption and the button beside it.
constexpr float SETTINGS_CAPTION_GAP = 6.f;
// Shared left edge of the word samples and position of the joystick pictures, to the right of the
// buttons.
constexpr float SAMPLE_X = 220.f;
constexpr float JOYSTICK_SAMPLE_Y = 155.f;
constexpr float JOYSTICK_SAMPLE_SCALE = 0.6f;
/// The counters the tech-string switch hides, drawn as the HUD draws them.
struct TTextSample {
    const char* text;
    float y;
    eng::Color4B color;
};
// The two words lie 16 points apart around the tech-string button, whose y is 100 + 5 = 105.
constexpr TTextSample TECH_SAMPLES[] = {
    {"Combo", 113.f, {255, 127, 0, 255}},
    {"Great", 97.f, {40, 150, 40, 255}},
};

std::string showOrHide(bool shown)
{
    return shown ? CSettings::Loc("Show", "보임") : CSettings::Loc("Hide", "숨김");
}

/// What the button of a settings row says now.
std::string settingsButtonText(int tag)
{
    // Reads the stored setting on every call and keeps no copy, so a rebind is enough to show a
    // change.
    switch (tag) {
    case SettingsPage::VOLUME_BUTTON_TAG:
        return VolumeToString(CSettings::getVolume());
    case SettingsPage::LANGUAGE_BUTTON_TAG:
        return LanguageToString(CSettings::getLanguage());
    case SettingsPage::JOYSTICK_DIRECTION_BUTTON_TAG:
        return showOrHide(CSettings::getIsShowJoystickDirection());
    case SettingsPage::TECH_STRING_BUTTON_TAG:
        return showOrHide(CSettings::getIsShowTechString());
    default:
        return " ";
    }
}

} // namespace

void SettingsPage::init(CMenuManager* menu, ICallToScene* scene)
{
    attach(menu, scene);
    // Runs ahead of the panel check, so the help picture does not depend on the settings panel. It
    // uses m_menu and therefore follows attach.
    initHelp();
    eng::LayerColor* panel = menu->getPanel(MenuPanel::Settings);
    eng::Menu* buttons = eng::Menu::create();
    if (!panel || !buttons)
        return;
    buttons->setPosition(0.f, 0.f);
    panel->addChild(buttons);
    for (int row = 0; row < ROW_COUNT; ++row) {
        const TSettingsRow& place = SETTINGS_ROWS[row];
        m_captionLabels[row] = addRowLabel(panel, eng::Vec2(SETTINGS_CAPTION_X, place.y), KEY_FONT_COLOR);
        MenuItemImageFont* button = MenuItemImageFont::create(BUTTON_IMAGE, BUTTON_IMAGE, buttonCallback());
        if (!button) {
            eng::Log::error(std::string("CMenuManager: the settings button ") +
                            std::to_string(place.buttonTag) + " could not be built from " + BUTTON_IMAGE);
            // The row keeps its caption but has no button; its entry stays null and bindContents
            // skips it.
            continue;
        }
        button->setTag(place.buttonTag);
        button->setPosition(SETTINGS_BUTTON_X, place.y + SETTINGS_BUTTON_RISE);
        buttons->addChild(button);
        m_buttons[row] = button;
        // A caption longer than the room before its button wraps onto a second line.
        if (eng::Label* caption = m_captionLabels[row]) {
            // The anchor share of the width lies left of the button's position. A button 80 wide
            // anchored at its middle starts at 150 - 40 = 110, which leaves the caption 110 - 6 -
            // 10 = 94. Without a button the caption keeps its natural width.
            const float buttonLeft =
                SETTINGS_BUTTON_X - button->getContentSize().width * button->getAnchorPoint().x;
            caption->setDimensions(buttonLeft - SETTINGS_CAPTION_GAP - SETTINGS_CAPTION_X, 0.f);
        }
    }
    // Both pictures share one centre and scale; the direction is added second, so that it lies
    // over the boundary.
    for (const char* picture : {"Images/boundaryOfJoystick.png", "Images/directionOfJoystick.png"})
        if (eng::Sprite* sample = addPicture(panel, picture, eng::Vec2(SAMPLE_X, JOYSTICK_SAMPLE_Y)))
            sample->setScale(JOYSTICK_SAMPLE_SCALE);
    for (const TTextSample& sample : TECH_SAMPLES)
        if (eng::Label* label = eng::Label::createWithTTF(sample.text, FONT_BOLD, TEXT_SIZE)) {
            // Anchored on the left so that words of different length start at the same x.
            label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
            label->setPosition(SAMPLE_X, sample.y);
            label->setTextColor(sample.color);
            panel->addChild(label);
        }
}

void SettingsPage::initHelp()
{
    // With its lower left corner as the anchor, the picture starts at the panel's origin and not
    // centred on it.
    if (eng::Sprite* help = addPicture(m_menu->getPanel(MenuPanel::Help), HELP_IMAGE, eng::Vec2()))
        help->setAnchorPoint(eng::Vec2(0.f, 0.f));
}

void SettingsPage::bindContents()
{
    for (int row = 0; row < ROW_COUNT; ++row) {
        const TSettingsRow& place = SETTINGS_ROWS[row];
        // The language is looked up at each bind, so captions follow a language change only once
        // this runs again.
        setLabel(m_captionLabels[row], CSettings::Loc(place.english, place.korean));
        if (m_buttons[row])
            m_buttons[row]->setString(settingsButtonText(place.buttonTag));
    }
}

void SettingsPage::onButton(int tag)
{
    switch (tag) {
    case VOLUME_BUTTON_TAG:
        // The dialog only opens here; nothing has changed yet, so there is no refresh as in the
        // switch cases below.
        CPopupManager::showChangeVolumeOfSettings();
        break;
    case LANGUAGE_BUTTON_TAG:
        CPopupManager::showChangeLanguageOfSettings();
        break;
    case JOYSTICK_DIRECTION_BUTTON_TAG:
        CSettings::setIsShowJoystickDirection(!CSettings::getIsShowJoystickDirection());
        // Comes after the setter, since the refreshed texts are read back from the settings.
        m_menu->refresh();
        break;
    case TECH_STRING_BUTTON_TAG:
        CSettings::setIsShowTechString(!CSettings::getIsShowTechString());
        m_menu->refresh();
        break;
    default:
        break;
    }
}
