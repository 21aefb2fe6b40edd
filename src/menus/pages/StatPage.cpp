/*
 * Fills the two panels of the Stat page from constant row tables. `init` runs first: it builds a
 * caption and a value label for each row and keeps plain pointers to them, while the bind methods
 * later put text into those labels. `bindContents` refreshes both halves, and each half can also
 * be refreshed alone. Captions are set before the hero is looked up, so they appear even when
 * there is no hero; the values then stay as they were and an error is logged.
 */
#include "menus/pages/StatPage.h"

#include <string>

#include "core/TStat.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "menus/MenuColors.h"
#include "menus/MenuHelpers.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {

/// One row of the total-stat panel: the caption, its picture and the field it shows.
struct TStatRow {
    float y;
    const char* english;
    const char* korean;
    const char* picture;
    int TStat::*field;
};
// Rows sit 32 points apart from the top down. The label arrays and the loops use STAT_ROW_COUNT,
// so a row added here needs that count raised and a free y below 66.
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
constexpr float STAT_PICTURE_DROP = 4.f;
constexpr float STAT_VALUE_X = 170.f;
const eng::Vec2 STAT_AND_LINE(10.f, 25.f);

/// One row of the my-info panel; its value is built in `bindProfile`.
struct TInfoRow {
    float y;
    const char* english;
    const char* korean;
};
// The order matters beyond layout: `bindProfile` builds its values by position, so moving a row
// here means moving its value there too.
constexpr TInfoRow INFO_ROWS[] = {
    {258.f, "Class:", "클래스:"},
    {226.f, "Exp:", "경험치:"},
    {194.f, "HP:", "HP:"},
    {162.f, "MP:", "MP:"},
};
constexpr float INFO_CAPTION_X = 10.f;
constexpr float INFO_VALUE_X = 60.f;
// Compared with `>`, so level 99 is still shown plain and level 100 gets the "(Max)" mark, which
// agrees with the cap of 100 in CBasicData.
constexpr int MAX_CLASS_LV = 99;

/// The stat field that the hero's attribute makes his main one.
int TStat::*mainFieldOf(Attribute attribute)
{
    // Returns a pointer to a member rather than a value, so the caller can compare it with the
    // `field` of a table row. A hero without an attribute falls out of the switch and has strength
    // as his main stat.
    switch (attribute) {
    case Fire:
        return &TStat::fire;
    case Water:
        return &TStat::water;
    case Wind:
        return &TStat::wind;
    case NoAttribute:
        break;
    }
    return &TStat::strength;
}

} // namespace

void StatPage::init(ICallToScene* scene, eng::LayerColor* finalPanel, eng::LayerColor* infoPanel)
{
    // The scene is kept but not asked for anything yet; the hero is looked up afresh on each bind,
    // so he may appear or change after the page is built.
    m_scene = scene;
    for (int row = 0; row < STAT_ROW_COUNT; ++row) {
        const TStatRow& place = STAT_ROWS[row];
        m_statCaptionLabels[row] =
            addRowLabel(finalPanel, eng::Vec2(STAT_CAPTION_X, place.y), KEY_FONT_COLOR);
        addPicture(finalPanel, place.picture, eng::Vec2(STAT_PICTURE_X, place.y - STAT_PICTURE_DROP));
        m_statValueLabels[row] = addRowLabel(finalPanel, eng::Vec2(STAT_VALUE_X, place.y), VALUE_FONT_COLOR);
    }
    m_statAndLabel = addRowLabel(finalPanel, STAT_AND_LINE, VALUE_FONT_COLOR);

    for (int row = 0; row < INFO_ROW_COUNT; ++row) {
        const float y = INFO_ROWS[row].y;
        m_infoCaptionLabels[row] = addRowLabel(infoPanel, eng::Vec2(INFO_CAPTION_X, y), KEY_FONT_COLOR);
        m_infoValueLabels[row] = addRowLabel(infoPanel, eng::Vec2(INFO_VALUE_X, y), VALUE_FONT_COLOR);
    }
}

void StatPage::bindContents()
{
    bindFinalStat();
    bindProfile();
}

void StatPage::bindFinalStat()
{
    for (int row = 0; row < STAT_ROW_COUNT; ++row)
        setLabel(m_statCaptionLabels[row], CSettings::Loc(STAT_ROWS[row].english, STAT_ROWS[row].korean));
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (!hero) {
        eng::Log::error("CMenuManager: there is no hero whose stats the Stat page could show");
        return;
    }
    // One copy serves all seven rows and the line below them, so they show the same moment.
    const TStat stat = hero->getStatManager().getFinalStat();
    const int TStat::*mainField = mainFieldOf(stat.getAttribute());
    for (int row = 0; row < STAT_ROW_COUNT; ++row) {
        const TStatRow& place = STAT_ROWS[row];
        // `stat.*place.field` reads the member the row points to. With the Fire attribute and a
        // fire stat of 35, the fire row reads "35 (Main)" and the other rows show bare numbers.
        std::string value = std::to_string(stat.*place.field);
        if (place.field == mainField)
            value += " (Main)";
        setLabel(m_statValueLabels[row], value);
    }
    setLabel(m_statAndLabel, stat.getAndStatString());
}

void StatPage::bindProfile()
{
    for (int row = 0; row < INFO_ROW_COUNT; ++row)
        setLabel(m_infoCaptionLabels[row], CSettings::Loc(INFO_ROWS[row].english, INFO_ROWS[row].korean));
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    const CUserDataManager* user = m_scene ? m_scene->getUserDataManager() : nullptr;
    // The hero supplies HP and MP, the user data supplies level and experience; if either is
    // missing, none of the four values is changed.
    if (!hero || !user) {
        eng::Log::error("CMenuManager: there is no hero whose profile the Stat page could show");
        return;
    }
    const bool maxClass = user->getClassLv() > MAX_CLASS_LV;
    // In the order of INFO_ROWS. At the top class there is no next level to pay for, so the
    // experience needed is shown as 0.
    const std::string values[INFO_ROW_COUNT] = {
        std::to_string(user->getClassLv()) + (maxClass ? " (Max)" : ""),
        to_comma_string(user->getClassExp()) + "/" +
            (maxClass ? "0" : to_comma_string(user->getClassNextExp())),
        to_comma_string(hero->getHp()) + "/" + to_comma_string(hero->getMaxHp()),
        to_comma_string(hero->getMp()) + "/" + to_comma_string(hero->getMaxMp()),
    };
    for (int row = 0; row < INFO_ROW_COUNT; ++row)
        setLabel(m_infoValueLabels[row], values[row]);
}
