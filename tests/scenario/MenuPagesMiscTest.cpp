/*
 * Taps through the menu's Stat, Settings and Shop pages and reads the results back from the nodes
 * of their panels. A label is found by its exact place and described in one string of text,
 * colour, size and anchor, which is compared with the row expected there. Settings are changed
 * through their buttons and dialogs, then checked both as stored and as captioned. The shop is
 * entered by talking to a merchant, after which a test can put in goods of its own and turn the
 * pages.
 */
#include "support/GameHarness.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "menus/CPopupManager.h"
#include "menus/LabelWithBackLayer.h"
#include "menus/MenuCategorySprite.h"
#include "menus/MenuColors.h"
#include "menus/MenuItemImageFont.h"
#include "menus/ThumbnailSprite.h"
#include "playerdata/CUserDataManager.h"
#include "world/TNpcObject.h"

namespace {

using P = MenuPanel;

// A point on the screen inside the HUD's menu button, which hangs from the top left corner.
const eng::Vec2 MENU_BUTTON(18, 347);
// The content area starts at (64, 50); the settings panel at (16, 0) in it, the shop list at (16, 165).
const eng::Vec2 SETTINGS_PANEL(80, 50);
// The sum of the offsets above: 64 + 16 and 50 + 165.
const eng::Vec2 SHOP_PANEL(80, 215);
// Panel corner plus place in the panel, here (80 + 150, 50 + 255) = (230, 305). The corners must
// be declared above these constants, which are initialised in order and read them.
const eng::Vec2 VOLUME_BUTTON = SETTINGS_PANEL + eng::Vec2(150, 255);
const eng::Vec2 LANGUAGE_BUTTON = SETTINGS_PANEL + eng::Vec2(150, 205);
const eng::Vec2 JOYSTICK_BUTTON = SETTINGS_PANEL + eng::Vec2(150, 155);
const eng::Vec2 TECH_BUTTON = SETTINGS_PANEL + eng::Vec2(150, 105);
// The arrows stand at 150 and 210 in the panel, on either side of the page label at 180.
const eng::Vec2 SHOP_LEFT_ARROW = SHOP_PANEL + eng::Vec2(150, 30);
const eng::Vec2 SHOP_RIGHT_ARROW = SHOP_PANEL + eng::Vec2(210, 30);
// The colours that tell captions from values. describeLabelAt turns them into the words "key" and
// "value"; another colour reads "other" and so matches no expected row.
const eng::Color4B KEY{255, 0, 0, 255};
const eng::Color4B VALUE{0, 0, 255, 255};

void tap(const eng::Vec2& at)
{
    // Press and lift come at the same point with no frame between them. The tests read the outcome
    // straight after a tap, so whatever it causes has to be done by then.
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    events->dispatchTouchBegan(eng::Touch(1, at));
    events->dispatchTouchEnded(eng::Touch(1, at));
}

/// The middle of a node on the screen.
eng::Vec2 middleOf(const eng::Node* node)
{
    // Tabs, thumbnails and dialog buttons sit inside other nodes, so their own position is not a
    // screen point; the conversion goes through all their parents.
    return node->convertToWorldSpace(eng::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
}

/// The label standing at `at` in a panel; null when none does.
const eng::Label* labelAt(const eng::Node* panel, const eng::Vec2& at)
{
    // Only direct children are searched and the place must match exactly, so a label moved by a
    // single pixel counts as missing. If two labels share a place, the first child wins.
    for (const eng::Node* child : panel->getChildren())
        if (auto* label = dynamic_cast<const eng::Label*>(child); label && label->getPosition() == at)
            return label;
    return nullptr;
}

/// Text, colour, size and anchor of the label at `at`; "(none)" when no label stands there.
std::string describeLabelAt(const eng::Node* panel, const eng::Vec2& at)
{
    const eng::Label* label = labelAt(panel, at);
    if (!label)
        return "(none)";
    // Everything a row can get wrong goes into one string, so a failure prints the whole
    // difference. A caption reads, for example, "Mana key 14 (0.000000, 0.500000)". The font size
    // is cut to a whole number, so 14.5 would read as 14.
    const eng::Color4B c = label->getTextColor();
    return label->getString() + " " + (c == KEY ? "key" : c == VALUE ? "value" : "other") + " " +
           std::to_string(static_cast<int>(label->getFontSize())) + " (" +
           std::to_string(label->getAnchorPoint().x) + ", " + std::to_string(label->getAnchorPoint().y) + ")";
}
std::string row(const std::string& text, const char* colour)
{
    // Must match the format of describeLabelAt character for character, which is why the anchor
    // also goes through std::to_string. It covers rows of size 14 anchored at the middle of their
    // left edge.
    return text + " " + colour + " 14 (" + std::to_string(0.f) + ", " + std::to_string(0.5f) + ")";
}

/// The real game with fingers on its Stat, Settings and Shop pages.
class MenuPagesScene : public GameHarness {
protected:
    void SetUp() override
    {
        GameHarness::SetUp();
        // The expected captions are English, while the language test switches to Korean, so each
        // test sets the language itself.
        CSettings::setLanguage(English);
    }
    CMenuManager& menu() { return *m_game->getMenuManager(); }
    eng::LayerColor* panel(P which) { return menu().getPanel(which); }
    void openSettings()
    {
        // The menu button comes first because the tab can be touched only while the menu is shown.
        tap(MENU_BUTTON);
        tap(middleOf(menu().getTab(CategorySettings)));
        ASSERT_EQ(menu().getMenuCategory(), CategorySettings);
    }
    void openShop()
    {
        // The talk itself opens the menu on the shop page, so no tap is needed.
        const TNpcObject merchant{0, eng::Vec2(100, 100)};
        m_game->onNpcCommunication(&merchant);
        ASSERT_EQ(menu().getMenuCategory(), CategoryShop);
    }
    static void tapDialogButton(int tag)
    {
        const eng::Node* button = CPopupManager::getButtonMenu()->getChildByTag(tag);
        // A failed assertion leaves only this helper, before middleOf would read the null button;
        // the calling test goes on.
        ASSERT_NE(button, nullptr) << "dialog button " << tag;
        tap(middleOf(button));
    }
    std::string settingsButtonText(int tag)
    {
        // The buttons lie two levels down: a Menu among the panel's children, then the item with
        // the tag. A Menu without that tag is passed over, and when none has it the text returned
        // matches no expected caption.
        for (const eng::Node* child : panel(P::Settings)->getChildren())
            if (auto* buttons = dynamic_cast<const eng::Menu*>(child))
                if (auto* button = dynamic_cast<const MenuItemImageFont*>(buttons->getChildByTag(tag)))
                    return button->getLabel()->getString();
        return "(no button)";
    }
    std::vector<const ThumbnailSprite*> shopThumbnails()
    {
        // Collected in child order, which the tests take as the order of the places from 0 to 5.
        // The panel keeps the thumbnails; these are only pointers to them.
        std::vector<const ThumbnailSprite*> thumbnails;
        for (const eng::Node* child : panel(P::ShopBuy)->getChildren())
            if (auto* thumbnail = dynamic_cast<const ThumbnailSprite*>(child))
                thumbnails.push_back(thumbnail);
        return thumbnails;
    }
    std::string shopPageLabel() { return describeLabelAt(panel(P::ShopBuy), eng::Vec2(180, 30)); }
};

// A hero to show on the page: prepare changes him before the menu opens, and mainRow is the index
// of the one row that must carry "(Main)".
struct StatCase {
    const char* hero;
    std::function<void(HelloWorld&)> prepare;
    int mainRow; // of strength, vitality, mana, defence, fire, water, wind
};
std::ostream& operator<<(std::ostream& out, const StatCase& c) { return out << c.hero; }

TEST_F(MenuPagesScene, TheStatRowsShowTheHerosFinalStatWithHisMainAttribute)
{
    const char* const captions[] = {"Strength",       "Vitality",        "Mana",          "Defence",
                                    "Fire attribute", "Water attribute", "Wind attribute"};
    // Captions, fields and row heights are matched by index, so the three arrays must keep the
    // same order.
    int TStat::*const fields[] = {&TStat::strength, &TStat::vitality, &TStat::mana, &TStat::defence,
                                  &TStat::fire,     &TStat::water,    &TStat::wind};
    const float rowY[] = {258, 226, 194, 162, 130, 98, 66};
    // The key under which a case adds its stats and the loop removes them. The first case adds
    // none, so the removal also runs for a key that is not there.
    const int buff = 1000;
    // The main row follows the strongest attribute: fire 8 marks row 4, and wind 2 against water 1
    // marks row 6. Without any attribute the mark falls on strength, row 0.
    const StatCase cases[] = {
        {"a new hero, without attribute", [](HelloWorld&) {}, 0},
        {"a fire hero with extra stats",
         [buff](HelloWorld& game) {
             game.getUserUnit()->getStatManager().addStat(buff, TStat(0, 0, 0, 8, 0, 0, 0, 3, 10, 0));
         },
         4},
        {"a wind hero",
         [buff](HelloWorld& game) {
             game.getUserUnit()->getStatManager().addStat(buff, TStat(0, 0, 0, 0, 1, 2, 0, 0, 0, 0));
         },
         6},
    };
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c);
        c.prepare(*m_game);
        tap(MENU_BUTTON);
        ASSERT_EQ(menu().getMenuCategory(), CategoryStat);
        // The expected numbers come from the hero himself, so this checks what the page shows and
        // not how the stat is worked out.
        const TStat stat = hero().getStatManager().getFinalStat();
        const eng::LayerColor* finalPanel = panel(P::StatFinal);
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(captions[i]);
            EXPECT_EQ(describeLabelAt(finalPanel, eng::Vec2(10, rowY[i])), row(captions[i], "key"));
            // A value of 8 is expected as "8 (Main)" on the main row and as plain "8" elsewhere,
            // so a mark on a second row fails too.
            const std::string value = std::to_string(stat.*fields[i]) + (i == c.mainRow ? " (Main)" : "");
            EXPECT_EQ(describeLabelAt(finalPanel, eng::Vec2(170, rowY[i])), row(value, "value"));
        }
        EXPECT_EQ(describeLabelAt(finalPanel, eng::Vec2(10, 25)), row(stat.getAndStatString(), "value"));
        tap(middleOf(menu().getTab(CategoryClose)));
        // Without this the wind hero would keep the 8 fire of the case before him, and the fire
        // row would be the main one.
        hero().getStatManager().removeStat(buff);
    }
    // The extra stats of the fire hero, as the line reads them.
    hero().getStatManager().addStat(buff, TStat(0, 0, 0, 8, 0, 0, 0, 3, 10, 0));
    tap(MENU_BUTTON);
    // Spelled out here because the loop compared the line with getAndStatString() itself, which
    // cannot reveal a change in its wording. The 3 and the 10 are the eighth and ninth values
    // given to TStat.
    EXPECT_EQ(labelAt(panel(P::StatFinal), eng::Vec2(10, 25))->getString(), "HP recov. 3, HP Absob. 10%");
}

TEST_F(MenuPagesScene, MyInfoShowsClassExperienceAndVitalsAndTheTopClass)
{
    const eng::Vec2 captions[] = {{10, 258}, {10, 226}, {10, 194}, {10, 162}};
    const eng::Vec2 values[] = {{60, 258}, {60, 226}, {60, 194}, {60, 162}};
    // A reference to the live data, so the reads after setClassLv below see the new class.
    const CUserDataManager& user = *m_game->getUserDataManager();
    tap(MENU_BUTTON);
    // The panel pointer is used again after the menu has been closed and reopened; the labels are
    // looked up anew each time.
    const eng::LayerColor* info = panel(P::StatInfo);
    const char* const names[] = {"Class:", "Exp:", "HP:", "MP:"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(describeLabelAt(info, captions[i]), row(names[i], "key"));
    const UnitSprite& h = hero();
    // No frame is stepped between opening the page and these checks, so the vitals read here have
    // had no time to move away from those shown.
    EXPECT_EQ(describeLabelAt(info, values[0]), row(std::to_string(user.getClassLv()), "value"));
    EXPECT_EQ(describeLabelAt(info, values[1]),
              row(to_comma_string(user.getClassExp()) + "/" + to_comma_string(user.getClassNextExp()), "value"));
    EXPECT_EQ(describeLabelAt(info, values[2]),
              row(to_comma_string(h.getHp()) + "/" + to_comma_string(h.getMaxHp()), "value"));
    EXPECT_EQ(describeLabelAt(info, values[3]),
              row(to_comma_string(h.getMp()) + "/" + to_comma_string(h.getMaxMp()), "value"));
    EXPECT_EQ(labelAt(info, values[0])->getString(), "1") << "a new game starts at class 1";
    tap(middleOf(menu().getTab(CategoryClose)));

    // A hero of class 100 tops out, and so does the experience he still needs. His larger vitals
    // get their thousands commas.
    m_game->getUserDataManager()->setClassLv(100);
    // Brings the current HP up to the maximum, so both halves of the HP text are expected to be
    // the same number.
    hero().setHPtoMax();
    tap(MENU_BUTTON);
    EXPECT_EQ(labelAt(info, values[0])->getString(), "100 (Max)");
    const std::string exp = labelAt(info, values[1])->getString();
    EXPECT_EQ(exp, to_comma_string(user.getClassExp()) + "/0");
    // Under 1000 no comma would be due, and the search for one below would prove nothing.
    ASSERT_GE(hero().getMaxHp(), 1000);
    EXPECT_EQ(labelAt(info, values[2])->getString(),
              to_comma_string(hero().getMaxHp()) + "/" + to_comma_string(hero().getMaxHp()));
    EXPECT_NE(labelAt(info, values[2])->getString().find(','), std::string::npos);
}

TEST_F(MenuPagesScene, TheSettingsRowsShowTheirCaptionsSamplesAndHelp)
{
    // Set before the page opens so that its buttons show known values. The joystick switch is not
    // set here and is expected to start as "Show".
    CSettings::setVolume(2);
    CSettings::setIsShowTechString(false);
    openSettings();
    const eng::LayerColor* settings = panel(P::Settings);
    const char* const captions[] = {"Sound volume", "Language: ", "Joystick direction", "Tech string"};
    const float captionY[] = {250, 200, 150, 100};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(describeLabelAt(settings, eng::Vec2(10, captionY[i])), row(captions[i], "key"));
    EXPECT_EQ(settingsButtonText(CMenuManager::VOLUME_BUTTON_TAG), "2");
    EXPECT_EQ(settingsButtonText(CMenuManager::LANGUAGE_BUTTON_TAG), "English");
    EXPECT_EQ(settingsButtonText(CMenuManager::JOYSTICK_DIRECTION_BUTTON_TAG), "Show");
    EXPECT_EQ(settingsButtonText(CMenuManager::TECH_STRING_BUTTON_TAG), "Hide");
    EXPECT_NE(labelAt(settings, eng::Vec2(220, 113)), nullptr);
    EXPECT_EQ(labelAt(settings, eng::Vec2(220, 113))->getString(), "Combo");
    EXPECT_EQ(labelAt(settings, eng::Vec2(220, 97))->getString(), "Great");

    // The two pictures share one place and one scale, so they are counted instead of looked up.
    // The scale is compared as a float, since 0.6f does not equal the double 0.6.
    int joystickPictures = 0;
    for (const eng::Node* child : settings->getChildren())
        if (auto* sprite = dynamic_cast<const eng::Sprite*>(child);
            sprite && sprite->getPosition() == eng::Vec2(220, 155) && sprite->getScaleX() == 0.6f)
            ++joystickPictures;
    EXPECT_EQ(joystickPictures, 2) << "the ring and the direction marker";

    const eng::Sprite* help = nullptr;
    for (const eng::Node* child : panel(P::Help)->getChildren())
        if (auto* sprite = dynamic_cast<const eng::Sprite*>(child))
            help = sprite;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getTexture()->getPath(), "Images/help.png");
    // The corner of the box is checked rather than the position, so the result does not depend on
    // the picture's anchor.
    EXPECT_EQ(help->getBoundingBox().origin, eng::Vec2(0, 0));
}

// One button of the page. Those with a dialog title have no setting function, and those without a
// title must have one.
struct SettingsButtonCase {
    const char* button;
    eng::Vec2 at;
    const char* dialogTitle; // null for a switch
    std::function<bool()> setting;
    int tag;
};
std::ostream& operator<<(std::ostream& out, const SettingsButtonCase& c) { return out << c.button; }

TEST_F(MenuPagesScene, TheVolumeAndLanguageButtonsOpenTheirDialogsAndTheSwitchesFlipAtOnce)
{
    const SettingsButtonCase cases[] = {
        {"volume", VOLUME_BUTTON, "Volume control", nullptr, CMenuManager::VOLUME_BUTTON_TAG},
        {"language", LANGUAGE_BUTTON, "Select language", nullptr, CMenuManager::LANGUAGE_BUTTON_TAG},
        {"joystick direction", JOYSTICK_BUTTON, nullptr, [] { return CSettings::getIsShowJoystickDirection(); },
         CMenuManager::JOYSTICK_DIRECTION_BUTTON_TAG},
        {"tech string", TECH_BUTTON, nullptr, [] { return CSettings::getIsShowTechString(); },
         CMenuManager::TECH_STRING_BUTTON_TAG},
    };
    openSettings();
    for (const SettingsButtonCase& c : cases) {
        SCOPED_TRACE(c);
        // The dialog cases have to leave the loop body here: their setting is empty, and calling
        // an empty std::function throws.
        if (c.dialogTitle) {
            tap(c.at);
            EXPECT_TRUE(CPopupManager::isShowPopup());
            EXPECT_EQ(CPopupManager::getTitle(), c.dialogTitle);
            // Closed so that the next tap reaches the page and not the dialog.
            CPopupManager::hideFromExternal();
            continue;
        }
        // Each switch is tapped twice, off and on again. The order presumes that both start
        // switched on, and it leaves them as they were.
        for (const bool expected : {false, true}) {
            tap(c.at);
            EXPECT_EQ(c.setting(), expected);
            EXPECT_EQ(settingsButtonText(c.tag), expected ? "Show" : "Hide");
            EXPECT_EQ(menu().getMenuCategory(), CategorySettings) << "the page stays";
            EXPECT_TRUE(panel(P::Settings)->isVisible());
        }
    }

    // The volume chosen in its dialog shows on its button at once.
    tap(VOLUME_BUTTON);
    tapDialogButton(32); // "1"
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_EQ(CSettings::getVolume(), 1);
    EXPECT_EQ(settingsButtonText(CMenuManager::VOLUME_BUTTON_TAG), "1");
    tap(VOLUME_BUTTON);
    // Volume 0 has a wording of its own, so the button must show more than the number.
    tapDialogButton(33);
    EXPECT_EQ(settingsButtonText(CMenuManager::VOLUME_BUTTON_TAG), "0 (Mute)");
}

/// Every caption and title the Stat, Settings and Shop pages show, page by page, in order.
std::vector<std::string> captionsOfPanels(const CMenuManager& menu, std::initializer_list<P> panels)
{
    // Keeps only titles and labels in the caption colour, since values follow the game and not
    // just the language. The result runs panel by panel in child order, so two lists made from the
    // same panels can be compared index by index.
    std::vector<std::string> captions;
    for (P which : panels)
        for (const eng::Node* child : menu.getPanel(which)->getChildren()) {
            if (auto* title = dynamic_cast<const LabelWithBackLayer*>(child))
                captions.push_back(title->getString());
            else if (auto* label = dynamic_cast<const eng::Label*>(child); label && label->getTextColor() == KEY)
                captions.push_back(label->getString());
        }
    return captions;
}

TEST_F(MenuPagesScene, ALanguageChosenInItsDialogRecaptionsEveryPageButLanguageAndShop)
{
    // The shop is collected separately because it is entered through the merchant and its title is
    // expected to stay the same.
    const std::initializer_list<P> userPages = {P::StatFinal, P::StatInfo, P::Settings, P::Help};
    // Every page is bound once in English: the shop, then the Stat and Settings pages.
    openShop();
    const std::vector<std::string> englishShop = captionsOfPanels(menu(), {P::ShopBuy});
    tap(middleOf(menu().getTab(CategoryClose)));
    tap(MENU_BUTTON);
    tap(middleOf(menu().getTab(CategoryStat)));
    tap(middleOf(menu().getTab(CategorySettings)));
    ASSERT_EQ(menu().getMenuCategory(), CategorySettings);
    const std::vector<std::string> english = captionsOfPanels(menu(), userPages);

    tap(LANGUAGE_BUTTON);
    // The tag picks the Korean entry of the dialog. The checks that follow come without leaving
    // the page, so its buttons and the tabs must have been recaptioned in place.
    tapDialogButton(30); // 한국어
    EXPECT_EQ(CSettings::getLanguage(), Korean);
    EXPECT_EQ(menu().getMenuCategory(), CategorySettings);
    EXPECT_EQ(settingsButtonText(CMenuManager::LANGUAGE_BUTTON_TAG), "한국어");
    EXPECT_EQ(settingsButtonText(CMenuManager::JOYSTICK_DIRECTION_BUTTON_TAG), "보임");
    EXPECT_EQ(menu().getTab(CategoryStat)->getCaptionLabel()->getString(), "능력치");
    // Both tabs are visited again, so the Korean list is gathered along the same path as the
    // English one.
    tap(middleOf(menu().getTab(CategoryStat)));
    tap(middleOf(menu().getTab(CategorySettings)));
    ASSERT_EQ(menu().getMenuCategory(), CategorySettings);
    const std::vector<std::string> korean = captionsOfPanels(menu(), userPages);
    tap(middleOf(menu().getTab(CategoryClose)));
    openShop();
    const std::vector<std::string> koreanShop = captionsOfPanels(menu(), {P::ShopBuy});

    // The same in both languages: "Language: ", the shop's title, and the HP and MP captions.
    const std::vector<std::string> alike = {"Language: ", "HP:", "MP:"};
    // The lists are compared by index below, so a caption missing in one language has to stop the
    // test here.
    ASSERT_EQ(korean.size(), english.size());
    // The sum is 19: seven stat rows, four info rows, four settings rows and four titles. A
    // caption added to one of these pages changes it.
    EXPECT_EQ(english.size(), 7u + 2u + 4u + 4u + 2u) << "stat rows, info rows, settings rows and four titles";
    for (size_t i = 0; i < english.size(); ++i) {
        // Works in both directions: a caption outside the list must differ, so one left
        // untranslated fails, and a listed one must stay the same.
        const bool same = std::find(alike.begin(), alike.end(), english[i]) != alike.end();
        if (same)
            EXPECT_EQ(korean[i], english[i]);
        else
            EXPECT_NE(korean[i], english[i]) << "caption " << i << " " << english[i];
    }
    EXPECT_EQ(englishShop, std::vector<std::string>{"Shop"});
    EXPECT_EQ(koreanShop, std::vector<std::string>{"Shop"});
}

// How many goods the shop holds, with the page label and the number of filled places expected on
// the first and the last page.
struct ShopCase {
    int goods;
    const char* firstPage;
    int filledOnFirstPage;
    const char* lastPage;
    int filledOnLastPage;
};
std::ostream& operator<<(std::ostream& out, const ShopCase& c) { return out << c.goods << " goods"; }

TEST_F(MenuPagesScene, TheShopListsSixGoodsAPageUnderNegativeUidsAndItsArrowsTurnThePages)
{
    // Four goods fit on one page, seven put a single good on a second, and twelve fill two pages
    // exactly without opening a third.
    const ShopCase cases[] = {
        {4, "1/1", 4, "1/1", 4},
        {7, "1/2", 6, "2/2", 1},
        {12, "1/2", 6, "2/2", 6},
    };
    for (const ShopCase& c : cases) {
        SCOPED_TRACE(c);
        openShop();
        std::vector<TsdItemData> goods;
        // Each good gets an item id of its own, so a wrong page or order shows: the first place of
        // the second page must hold goods[6], item 8.
        for (int i = 0; i < c.goods; ++i)
            goods.push_back(TsdItemData{0, static_cast<ItemID>(2 + i), 1, 0});
        menu().setShopBuyItems(goods);
        // The category is chosen again after the goods are replaced, and the page is then expected
        // to list the new ones.
        menu().onSelectMenuCategory(CategoryShop);

        const std::vector<const ThumbnailSprite*> thumbnails = shopThumbnails();
        // There are six places even when only four goods are for sale; the spare ones hold invalid
        // data.
        ASSERT_EQ(thumbnails.size(), 6u);
        for (int i = 0; i < 6; ++i) {
            // Four places to a row, 55 pixels apart: place 3 is at (200, 95), and place 4 starts
            // the second row at (35, 40).
            EXPECT_EQ(thumbnails[i]->getPosition(), eng::Vec2(35 + 55 * (i % 4), 95 - 55 * (i / 4))) << i;
            EXPECT_EQ(thumbnails[i]->getDetailsType(), DetailsShopItem);
        }
        auto expectPage = [&](int page, int filled, const char* label) {
            SCOPED_TRACE(label);
            EXPECT_EQ(shopPageLabel(), std::string(label) + " value 14 (" + std::to_string(0.5f) + ", " +
                                           std::to_string(0.5f) + ")");
            for (int i = 0; i < 6; ++i) {
                const TsdItemData& shown = thumbnails[i]->getSdItemData();
                if (i < filled) {
                    // The uid counts from -1 again on each page, so it names a place and not a
                    // good. The item id, taken from page * 6 + i, tells which good it is.
                    EXPECT_EQ(shown.uid, -(i + 1)) << "place " << i;
                    EXPECT_EQ(shown.itemID, goods[page * 6 + i].itemID) << "place " << i;
                } else {
                    // On a last page with one good, places 1 to 5 must be emptied of what the
                    // first page showed there.
                    EXPECT_FALSE(shown.isValid()) << "place " << i;
                }
            }
        };
        expectPage(0, c.filledOnFirstPage, c.firstPage);
        // Left on the first page changes nothing, and neither does the second tap on the right
        // arrow once the last page is shown: the pages do not wrap round.
        tap(SHOP_LEFT_ARROW);
        expectPage(0, c.filledOnFirstPage, c.firstPage);
        tap(SHOP_RIGHT_ARROW);
        // Pages count from 0, so seven or twelve goods end on page 1, while four goods never leave
        // page 0.
        const int last = c.goods > 6 ? 1 : 0;
        expectPage(last, c.filledOnLastPage, c.lastPage);
        tap(SHOP_RIGHT_ARROW);
        expectPage(last, c.filledOnLastPage, c.lastPage);
        tap(SHOP_LEFT_ARROW);
        expectPage(0, c.filledOnFirstPage, c.firstPage);
        tap(middleOf(menu().getTab(CategoryClose)));
    }
}

TEST_F(MenuPagesScene, TouchingAGoodSelectsItForTheDetailsAndTurningThePageClearsIt)
{
    openShop();
    std::vector<TsdItemData> goods(7, TsdItemData{0, static_cast<ItemID>(2), 1, 0});
    // The seventh good is alone on the second page and differs from the other six. Its uid there
    // is -1, like that of the first good on the first page, so only the item id 69 tells them
    // apart.
    goods[6].itemID = static_cast<ItemID>(69);
    menu().setShopBuyItems(goods);
    menu().onSelectMenuCategory(CategoryShop);
    const std::vector<const ThumbnailSprite*> thumbnails = shopThumbnails();
    ASSERT_EQ(thumbnails.size(), 6u);

    // The right arrow's picture is the left one mirrored.
    for (const eng::Node* child : panel(P::ShopBuy)->getChildren())
        if (auto* arrows = dynamic_cast<const eng::Menu*>(child)) {
            // The two arrows are found by their tags, 14 for left and 15 for right.
            auto* left = dynamic_cast<const eng::MenuItemImage*>(arrows->getChildByTag(14));
            auto* right = dynamic_cast<const eng::MenuItemImage*>(arrows->getChildByTag(15));
            ASSERT_TRUE(left && right);
            EXPECT_FALSE(left->getNormalImage()->isFlippedX());
            EXPECT_TRUE(right->getNormalImage()->isFlippedX());
        }

    tap(middleOf(thumbnails[1]));
    EXPECT_TRUE(thumbnails[1]->isSelected());
    EXPECT_EQ(menu().getDetailsType(), DetailsShopItem);
    // Place 1 has the uid -(1 + 1), as the places are counted from -1 downwards.
    EXPECT_EQ(menu().getSdItemDataOfDetails().uid, -2);
    EXPECT_EQ(menu().getSdItemDataOfDetails().itemID, static_cast<ItemID>(2));

    tap(SHOP_RIGHT_ARROW);
    EXPECT_EQ(menu().getShopPage(), 1);
    EXPECT_FALSE(menu().getSdItemDataOfDetails().isValid()) << "a turned page clears the shop's selection";
    tap(middleOf(thumbnails[0]));
    EXPECT_EQ(menu().getSdItemDataOfDetails().uid, -1);
    EXPECT_EQ(menu().getSdItemDataOfDetails().itemID, static_cast<ItemID>(69));
    // An empty place takes no touch.
    tap(middleOf(thumbnails[3]));
    EXPECT_FALSE(thumbnails[3]->isSelected());
    // The touch on the empty place also leaves the earlier selection and its details as they were.
    EXPECT_EQ(menu().getSdItemDataOfDetails().uid, -1);

    menu().deselectItemBuyThumbnailAll();
    for (const ThumbnailSprite* thumbnail : thumbnails)
        EXPECT_FALSE(thumbnail->isSelected());
}

} // namespace
