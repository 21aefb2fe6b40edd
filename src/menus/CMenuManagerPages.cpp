/*
 * Builds the Stat, Settings, Help and shop pages and fills in what they show. Constant tables
 * describe the rows, and one row number serves the table, the caption labels and the value labels
 * or buttons, so building and binding walk the same indices. Building creates labels with blank
 * text; the bind methods later write captions in the current language and values from the hero,
 * the player's data or the settings. The shop works on its own copy of the goods, which has to be
 * set before its page is bound.
 */
#include "menus/CMenuManager.h"

#include <string>

#include "core/AppConstants.h"
#include "core/TStat.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuColors.h"
#include "menus/MenuItemImageFont.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

// The Stat page (total stats and profile), the Settings page with its help picture, and the
// shop's list of goods.

namespace {

constexpr float TEXT_SIZE = 14.f;
const char* const BUTTON_IMAGE = "Images/menuBackground.png";
const char* const PAGE_ARROW_IMAGE = "Images/goPage.png";
const char* const HELP_IMAGE = "Images/help.png";

/// One row of the total-stat panel: the caption, its picture and the field it shows.
struct TStatRow {
    float y;
    const char* english;
    const char* korean;
    const char* picture;
    // A pointer to the member, so one loop can read any stat, and the main stat can be found by
    // comparing pointers.
    int TStat::*field;
};
// The loops run to STAT_ROW_COUNT, so the table must have at least that many rows. Rows stand 32
// points apart.
constexpr TStatRow STAT_ROWS[] = {
    {258.f, "Strength", "힘", "Images/strengthOfStat.png", &TStat::strength},
    {226.f, "Vitality", "생명력", "Images/constitutionOfStat.png", &TStat::vitality},
    {194.f, "Mana", "마나", "Images/wisdomOfStat.png", &TStat::mana},
    {162.f, "Defence", "방어력", "Images/deffenceOfStat.png", &TStat::defence},
    {130.f, "Fire attribute", "불 속성", "Images/fireOfStat.png", &TStat::fire},
    {98.f, "Water attribute", "물 속성", "Images/waterOfStat.png", &TStat::water},
    {66.f, "Wind attribute", "바람 속성", "Images/woodOfStat.png", &TStat::wind},
};
constexpr float STAT_CAPTION_X = 10.f;
constexpr float STAT_PICTURE_X = 130.f;
// The picture sits this much lower than the text of its row.
constexpr float STAT_PICTURE_DROP = 4.f;
constexpr float STAT_VALUE_X = 170.f;
const eng::Vec2 STAT_AND_LINE(10.f, 25.f);

/// One row of the my-info panel; its value is built in `bindEtcStatContents`.
struct TCaptionRow {
    float y;
    const char* english;
    const char* korean;
};
// The order has to match the values array in bindEtcStatContents, which is paired with these rows
// by index alone.
constexpr TCaptionRow INFO_ROWS[] = {
    {258.f, "Class:", "클래스:"},
    {226.f, "Exp:", "경험치:"},
    {194.f, "HP:", "HP:"},
    {162.f, "MP:", "MP:"},
};
constexpr float INFO_CAPTION_X = 10.f;
constexpr float INFO_VALUE_X = 60.f;
// Levels above this are shown as the maximum, so 99 still has a next level on screen and 100 does
// not.
constexpr int MAX_CLASS_LV = 99;

/// One row of the settings panel: its caption and the button beside it, 5 points higher.
struct TSettingsRow {
    TCaptionRow caption;
    int buttonTag;
};
// The tag links a row to its text: a new row also needs a case in settingsButtonText, or its
// button stays blank.
constexpr TSettingsRow SETTINGS_ROWS[] = {
    {{250.f, "Sound volume", "소리 볼륨"}, CMenuManager::VOLUME_BUTTON_TAG},
    {{200.f, "Language: ", "Language: "}, CMenuManager::LANGUAGE_BUTTON_TAG},
    {{150.f, "Joystick direction", "조이스틱 방향"}, CMenuManager::JOYSTICK_DIRECTION_BUTTON_TAG},
    {{100.f, "Tech string", "기술 문자"}, CMenuManager::TECH_STRING_BUTTON_TAG},
};
constexpr float SETTINGS_CAPTION_X = 10.f;
constexpr float SETTINGS_BUTTON_X = 150.f;
constexpr float SETTINGS_BUTTON_RISE = 5.f;
/// The least room between a caption and the button beside it.
constexpr float SETTINGS_CAPTION_GAP = 6.f;
constexpr float SAMPLE_X = 220.f;
constexpr float JOYSTICK_SAMPLE_Y = 155.f;
constexpr float JOYSTICK_SAMPLE_SCALE = 0.6f;
/// The counters the tech-string switch hides, drawn as the HUD draws them.
struct TTextSample {
    const char* text;
    float y;
    eng::Color4B color;
};
constexpr TTextSample TECH_SAMPLES[] = {
    {"Combo", 113.f, {255, 127, 0, 255}},
    {"Great", 97.f, {40, 150, 40, 255}},
};

const eng::Vec2 SHOP_LEFT_ARROW(150.f, 30.f);
const eng::Vec2 SHOP_PAGE_LABEL(180.f, 30.f);
const eng::Vec2 SHOP_RIGHT_ARROW(210.f, 30.f);
constexpr int SHOP_COLUMNS = 4;

/// Where thumbnail i of the shop lies: four on the upper row, two below.
eng::Vec2 shopThumbnailPlace(int index)
{
    // Place 5 is column 1 of row 1, so it lies at (35 + 55, 95 - 55) = (90, 40).
    return eng::Vec2(35.f + 55.f * static_cast<float>(index % SHOP_COLUMNS),
                     95.f - 55.f * static_cast<float>(index / SHOP_COLUMNS));
}


/// A 14-point caption or value, left-aligned on its row.
eng::Label* addRowLabel(eng::Node* parent, const eng::Vec2& at, const eng::Color3B& color)
{
    eng::Label* label = eng::Label::createWithTTF(" ", FONT_REGULAR, TEXT_SIZE);
    // Callers store the null as it is; setLabel ignores it later, so a missing panel or font costs
    // only the text.
    if (!label || !parent)
        return nullptr;
    label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
    label->setPosition(at);
    label->setTextColor(opaqueColor(color));
    parent->addChild(label);
    return label;
}

void setLabel(eng::Label* label, const std::string& text)
{
    // The counterpart of addRowLabel: a row that could not be built is passed over.
    if (label)
        label->setString(text);
}

/// A picture at a place of a panel; logged and skipped when the file is missing.
eng::Sprite* addPicture(eng::Node* parent, const char* path, const eng::Vec2& at)
{
    eng::Sprite* picture = eng::Sprite::create(path);
    // A missing panel takes the same path as a missing file, so the message names the picture in
    // both cases.
    if (!picture || !parent) {
        eng::Log::error(std::string("CMenuManager: the picture ") + path + " could not be shown");
        return nullptr;
    }
    picture->setPosition(at);
    parent->addChild(picture);
    return picture;
}

/// The stat field that the hero's attribute makes his main one.
int TStat::*mainFieldOf(Attribute attribute)
{
    switch (attribute) {
    case Fire: return &TStat::fire;
    case Water: return &TStat::water;
    case Wind: return &TStat::wind;
    // A hero without an attribute counts strength as his main stat, through the return below the
    // switch. Leaving out a default case lets compilers warn when an attribute is added but not
    // handled.
    case NoAttribute: break;
    }
    return &TStat::strength;
}

std::string showOrHide(bool shown)
{
    return shown ? CSettings::Loc("Show", "보임") : CSettings::Loc("Hide", "숨김");
}

/// What the button of a settings row says now.
std::string settingsButtonText(int tag)
{
    // The settings are read on each call, so the text is current whenever the row is bound.
    switch (tag) {
    case CMenuManager::VOLUME_BUTTON_TAG: return VolumeToString(CSettings::getVolume());
    case CMenuManager::LANGUAGE_BUTTON_TAG: return LanguageToString(CSettings::getLanguage());
    case CMenuManager::JOYSTICK_DIRECTION_BUTTON_TAG: return showOrHide(CSettings::getIsShowJoystickDirection());
    case CMenuManager::TECH_STRING_BUTTON_TAG: return showOrHide(CSettings::getIsShowTechString());
    default: return " ";
    }
}

} // namespace

// --- building ---------------------------------------------------------------------------------

void CMenuManager::initStatSettingsAndShopPages()
{
    initStatPage();
    initSettingsPage();
    initHelpPage();
    initShopPage();
}

void CMenuManager::initStatPage()
{
    // There is no early return here: without a panel each helper gives null, the pictures are
    // logged, and the labels of the rows stay null.
    eng::LayerColor* finalPanel = getPanel(MenuPanel::StatFinal);
    for (int row = 0; row < STAT_ROW_COUNT; ++row) {
        const TStatRow& place = STAT_ROWS[row];
        m_statCaptionLabels[row] = addRowLabel(finalPanel, eng::Vec2(STAT_CAPTION_X, place.y), KEY_FONT_COLOR);
        addPicture(finalPanel, place.picture, eng::Vec2(STAT_PICTURE_X, place.y - STAT_PICTURE_DROP));
        m_statValueLabels[row] = addRowLabel(finalPanel, eng::Vec2(STAT_VALUE_X, place.y), VALUE_FONT_COLOR);
    }
    m_statAndLabel = addRowLabel(finalPanel, STAT_AND_LINE, VALUE_FONT_COLOR);

    eng::LayerColor* infoPanel = getPanel(MenuPanel::StatInfo);
    for (int row = 0; row < INFO_ROW_COUNT; ++row) {
        const float y = INFO_ROWS[row].y;
        m_infoCaptionLabels[row] = addRowLabel(infoPanel, eng::Vec2(INFO_CAPTION_X, y), KEY_FONT_COLOR);
        m_infoValueLabels[row] = addRowLabel(infoPanel, eng::Vec2(INFO_VALUE_X, y), VALUE_FONT_COLOR);
    }
}

void CMenuManager::initSettingsPage()
{
    eng::LayerColor* panel = getPanel(MenuPanel::Settings);
    eng::Menu* buttons = eng::Menu::create();
    // Without the panel or the menu the whole page is left out, captions included.
    if (!panel || !buttons)
        return;
    // The menu sits at the panel's origin, so buttons and captions share one set of coordinates.
    buttons->setPosition(0.f, 0.f);
    panel->addChild(buttons);
    for (int row = 0; row < SETTINGS_ROW_COUNT; ++row) {
        const TSettingsRow& place = SETTINGS_ROWS[row];
        m_settingsCaptionLabels[row] =
            addRowLabel(panel, eng::Vec2(SETTINGS_CAPTION_X, place.caption.y), KEY_FONT_COLOR);
        MenuItemImageFont* button = MenuItemImageFont::create(
            BUTTON_IMAGE, BUTTON_IMAGE, [this](eng::MenuItem* sender) { menuCallback(sender); });
        if (!button) {
            eng::Log::error(std::string("CMenuManager: the settings button ") + std::to_string(place.buttonTag) +
                            " could not be built from " + BUTTON_IMAGE);
            // Only this button is lost. Its caption has already been added, and
            // bindSettingsContents tests the button before writing to it.
            continue;
        }
        button->setTag(place.buttonTag);
        button->setPosition(SETTINGS_BUTTON_X, place.caption.y + SETTINGS_BUTTON_RISE);
        buttons->addChild(button);
        m_settingsButtons[row] = button;
        // A caption longer than the room before its button wraps onto a second line.
        if (eng::Label* caption = m_settingsCaptionLabels[row]) {
            // The left edge follows from the anchor: a button 80 wide, anchored at its middle,
            // starts at 150 - 40 = 110. Taking off the gap of 6 and the caption's own start at 10
            // leaves 94 points for the text.
            const float buttonLeft =
                SETTINGS_BUTTON_X - button->getContentSize().width * button->getAnchorPoint().x;
            caption->setDimensions(buttonLeft - SETTINGS_CAPTION_GAP - SETTINGS_CAPTION_X, 0.f);
        }
    }
    // Both pictures share one place and scale, so the direction marker lies on the joystick's
    // boundary.
    for (const char* picture : {"Images/boundaryOfJoystick.png", "Images/directionOfJoystick.png"})
        if (eng::Sprite* sample = addPicture(panel, picture, eng::Vec2(SAMPLE_X, JOYSTICK_SAMPLE_Y)))
            sample->setScale(JOYSTICK_SAMPLE_SCALE);
    // Fixed examples of what the switch controls. No pointer to them is kept, so binding the page
    // does not change them.
    for (const TTextSample& sample : TECH_SAMPLES)
        if (eng::Label* label = eng::Label::createWithTTF(sample.text, FONT_BOLD, TEXT_SIZE)) {
            label->setAnchorPoint(eng::Vec2(0.f, 0.5f));
            label->setPosition(SAMPLE_X, sample.y);
            label->setTextColor(sample.color);
            panel->addChild(label);
        }
}

void CMenuManager::initHelpPage()
{
    // Placed at the origin and anchored at its own corner, so the picture starts at the corner of
    // the panel instead of being centred on it.
    if (eng::Sprite* help = addPicture(getPanel(MenuPanel::Help), HELP_IMAGE, eng::Vec2()))
        help->setAnchorPoint(eng::Vec2(0.f, 0.f));
}

void CMenuManager::initShopPage()
{
    eng::LayerColor* panel = getPanel(MenuPanel::ShopBuy);
    eng::Menu* arrows = eng::Menu::create();
    if (!panel || !arrows)
        return;
    for (int i = 0; i < SHOP_ITEMS_PER_PAGE; ++i) {
        ThumbnailSprite* thumbnail = ThumbnailSprite::create(this);
        // A failed thumbnail leaves its place unused, while the others keep their index and
        // position.
        if (!thumbnail)
            continue;
        // The type marks a selection as coming from the shop; turnPageOfItemBuy checks for it
        // before clearing the details.
        thumbnail->setDetailsType(DetailsShopItem);
        thumbnail->setPosition(shopThumbnailPlace(i));
        panel->addChild(thumbnail);
        m_shopThumbnails[i] = thumbnail;
    }
    arrows->setPosition(0.f, 0.f);
    panel->addChild(arrows);
    const auto callback = [this](eng::MenuItem* sender) { menuCallback(sender); };
    for (const int tag : {SHOP_LEFT_ARROW_TAG, SHOP_RIGHT_ARROW_TAG}) {
        eng::MenuItemImage* arrow = eng::MenuItemImage::create(PAGE_ARROW_IMAGE, PAGE_ARROW_IMAGE, callback);
        if (!arrow) {
            eng::Log::error(std::string("CMenuManager: the shop's page arrow could not be built from ") +
                            PAGE_ARROW_IMAGE);
            // One missing arrow does not stop the other from being built.
            continue;
        }
        const bool right = tag == SHOP_RIGHT_ARROW_TAG;
        // One picture serves both arrows: it is used as it is for the left one and mirrored for
        // the right one.
        arrow->getNormalImage()->setFlippedX(right);
        arrow->getSelectedImage()->setFlippedX(right);
        arrow->setTag(tag);
        // The position depends on the tag and not on the order of the loop.
        arrow->setPosition(right ? SHOP_RIGHT_ARROW : SHOP_LEFT_ARROW);
        arrows->addChild(arrow);
    }
    m_shopPageLabel = addRowLabel(panel, SHOP_PAGE_LABEL, VALUE_FONT_COLOR);
    // Centred between the two arrows, which stand 30 points either side of it.
    if (m_shopPageLabel)
        m_shopPageLabel->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
}

// --- the Stat page ----------------------------------------------------------------------------

void CMenuManager::bindStatContents()
{
    bindFinalStatContents();
    bindEtcStatContents();
}

void CMenuManager::bindFinalStatContents()
{
    // The captions come before the check for the hero, so the rows are named even when no values
    // can be shown.
    for (int row = 0; row < STAT_ROW_COUNT; ++row)
        setLabel(m_statCaptionLabels[row], CSettings::Loc(STAT_ROWS[row].english, STAT_ROWS[row].korean));
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (!hero) {
        eng::Log::error("CMenuManager: there is no hero whose stats the Stat page could show");
        return;
    }
    // Fetched once, so that all rows, the main mark and the last line come from the same set of
    // stats.
    const TStat stat = hero->getStatManager().getFinalStat();
    const int TStat::*mainField = mainFieldOf(stat.getAttribute());
    for (int row = 0; row < STAT_ROW_COUNT; ++row) {
        const TStatRow& place = STAT_ROWS[row];
        std::string value = std::to_string(stat.*place.field);
        // Compares which field is meant, not its value, so exactly one row is marked even if
        // several stats are equal. For a Fire hero that is the fire row.
        if (place.field == mainField)
            value += " (Main)";
        setLabel(m_statValueLabels[row], value);
    }
    setLabel(m_statAndLabel, stat.getAndStatString());
}

void CMenuManager::bindEtcStatContents()
{
    for (int row = 0; row < INFO_ROW_COUNT; ++row)
        setLabel(m_infoCaptionLabels[row], CSettings::Loc(INFO_ROWS[row].english, INFO_ROWS[row].korean));
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    const CUserDataManager* user = m_scene ? m_scene->getUserDataManager() : nullptr;
    // The profile mixes two sources, level and experience from the player's data and HP and MP
    // from the hero, so both must be there. Otherwise the old values stay on screen.
    if (!hero || !user) {
        eng::Log::error("CMenuManager: there is no hero whose profile the Stat page could show");
        return;
    }
    const bool maxClass = user->getClassLv() > MAX_CLASS_LV;
    // In the order of INFO_ROWS. At level 100 the first row reads 100 (Max) and the experience is
    // shown over 0, without asking for a next level; at 99 it is shown over the amount for the
    // next one.
    const std::string values[INFO_ROW_COUNT] = {
        std::to_string(user->getClassLv()) + (maxClass ? " (Max)" : ""),
        to_comma_string(user->getClassExp()) + "/" + (maxClass ? "0" : to_comma_string(user->getClassNextExp())),
        to_comma_string(hero->getHp()) + "/" + to_comma_string(hero->getMaxHp()),
        to_comma_string(hero->getMp()) + "/" + to_comma_string(hero->getMaxMp()),
    };
    for (int row = 0; row < INFO_ROW_COUNT; ++row)
        setLabel(m_infoValueLabels[row], values[row]);
}

// --- the Settings page ------------------------------------------------------------------------

void CMenuManager::bindSettingsContents()
{
    for (int row = 0; row < SETTINGS_ROW_COUNT; ++row) {
        const TSettingsRow& place = SETTINGS_ROWS[row];
        // Written again on every bind, so that a new language reaches the captions as well as the
        // buttons.
        setLabel(m_settingsCaptionLabels[row], CSettings::Loc(place.caption.english, place.caption.korean));
        if (m_settingsButtons[row])
            m_settingsButtons[row]->setString(settingsButtonText(place.buttonTag));
    }
}

// --- the shop's list --------------------------------------------------------------------------

void CMenuManager::setShopBuyItems(const std::vector<TsdItemData>& items)
{
    // Keeps a copy of the list. The last page is worked out once here: with 6 places, 13 goods
    // give 2 and 12 give 1, counted from zero. Neither the page shown nor the thumbnails change
    // until bindShopContents runs.
    m_shopItems = items;
    m_shopLastPage = getPageByIdx(static_cast<int>(m_shopItems.size()), SHOP_ITEMS_PER_PAGE);
}

void CMenuManager::bindShopContents()
{
    // The shop opens at its first page each time, which also drops a page number left over from a
    // longer list. Gold and the player's own items are refreshed along with the goods.
    m_shopPage = 0;
    bindShopBuyContents();
    bindItemEtcContents();
    bindItemInventoryContents();
}

void CMenuManager::bindShopBuyContents()
{
    // All places are emptied first, because the loop below stops at the end of the goods and would
    // leave the rest as they were.
    for (ThumbnailSprite* thumbnail : m_shopThumbnails)
        if (thumbnail)
            thumbnail->setSdDataToEmpty();
    const int first = m_shopPage * SHOP_ITEMS_PER_PAGE;
    // With 8 goods, page 1 starts at index 6, so places 0 and 1 are filled and the other four stay
    // empty.
    for (int i = 0; i < SHOP_ITEMS_PER_PAGE && first + i < static_cast<int>(m_shopItems.size()); ++i) {
        if (!m_shopThumbnails[i])
            continue;
        // A copy, so the uid set on the next line does not reach the stored goods.
        TsdItemData good = m_shopItems[first + i];
        // The uid stands for the place on the page, -1 to -6, so no two goods on show share one.
        // The same place on another page gets the same number again, so it identifies a good only
        // together with the page.
        good.uid = -(i + 1);
        // The pointer refers to a local that ends with this round of the loop, so it must not be
        // used after the call.
        m_shopThumbnails[i]->setSdItemData(&good);
    }
    setLabel(m_shopPageLabel, std::to_string(m_shopPage + 1) + "/" + std::to_string(m_shopLastPage + 1));
}

void CMenuManager::goLeftPageOfItemBuy() { turnPageOfItemBuy(-1); }

void CMenuManager::goRightPageOfItemBuy() { turnPageOfItemBuy(+1); }

void CMenuManager::turnPageOfItemBuy(int step)
{
    const int before = m_shopPage;
    m_shopPage += step;
    checkAndAdjustPageOfItemBuy();
    // On the last of three pages a step to the right gives 3, which is cut back to 2. Nothing is
    // bound again then, and the selection stays.
    if (m_shopPage == before)
        return;
    bindShopBuyContents();
    // The selected place now shows another good. Details that belong to one of the player's own
    // items stay open.
    if (m_detailsType == DetailsShopItem)
        deselectDetails();
}

void CMenuManager::checkAndAdjustPageOfItemBuy()
{
    // The upper bound comes first and the lower one last, so the page is never left negative.
    if (m_shopPage > m_shopLastPage)
        m_shopPage = m_shopLastPage;
    if (m_shopPage < 0)
        m_shopPage = 0;
}

// Null matches no thumbnail, so none is kept.
void CMenuManager::deselectItemBuyThumbnailAll() { deselectItemBuyThumbnailExcept(nullptr); }

void CMenuManager::deselectItemBuyThumbnailExcept(const ThumbnailSprite* keep)
{
    // Goes through the shop's own places only, unlike the item and totem versions, which search
    // the whole contents area.
    for (ThumbnailSprite* thumbnail : m_shopThumbnails)
        if (thumbnail && thumbnail != keep)
            thumbnail->deselect();
}
