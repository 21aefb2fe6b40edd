/*
 * Builds one tab of the menu strip and turns a tap or a keyboard press into a request to the menu
 * manager. A tab is made in two steps: create loads the background and stores the manager, then
 * one of the init methods adds the picture and caption and starts listening. Touch and keyboard
 * share acceptsFocus as the test and pressByFocus as the action, so both obey the same conditions.
 * The caption's language and the selected look are changed later through refresh, select and
 * deselect.
 */
#include "menus/MenuCategorySprite.h"

#include "core/AppConstants.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "menus/CMenuManager.h"
#include "menus/MenuHelpers.h"
#include "playerdata/CSettings.h"

namespace {

const char* const BACKGROUND = "Images/menuCategoryBackground.png";
const char* const BACKGROUND_SELECTED = "Images/menuCategoryBackground_selected.png";
const char* const CLOSE_BACKGROUND = "Images/closeMenuBackground.png";
constexpr float CAPTION_SIZE = 14.f;
const eng::Vec2 ICON_AT(32.f, 32.f);
constexpr float CAPTION_X = 32.f;
constexpr float CAPTION_Y = 8.f;
constexpr float CLOSE_CAPTION_Y = 20.f;
const eng::Color4B CAPTION_SELECTED{255, 127, 0, 255};
const eng::Color4B CAPTION_NORMAL{255, 255, 255, 255};
const eng::Color4B CLOSE_CAPTION{0, 0, 255, 255};

/// What each tab shows, by tag: its picture and its caption in both languages.
struct TCategoryLook {
    const char* icon;
    const char* english;
    const char* korean;
};
// The tag is the index into this table, so the rows must stay in the order of the MenuTag values;
// a new category needs its row at its own value.
const TCategoryLook LOOKS[] = {
    {"Images/emptyOfCategory.png", "Close", "닫기"},
    {"Images/statOfCategory.png", "Stat", "능력치"},
    {"Images/itemIcon/itemOfCategory.png", "Item", "아이템"},
    {"Images/monsterIcon/totemOfCategory.png", "Totem", "토템"},
    {"Images/settingsOfCategory.png", "Settings", "설정"},
    {"Images/shopOfCategory.png", "Shop", "상점"},
};
constexpr int LOOK_COUNT = static_cast<int>(std::size(LOOKS));

} // namespace

MenuCategorySprite* MenuCategorySprite::create(CMenuManager* manager)
{
    auto* tab = new MenuCategorySprite();
    if (!tab->initWithFile(BACKGROUND) || !tab->initOptions(manager)) {
        delete tab;
        return nullptr;
    }
    tab->autorelease();
    return tab;
}

bool MenuCategorySprite::initOptions(CMenuManager* manager)
{
    m_manager = manager;
    setAnchorPoint(eng::Vec2(0.f, 0.f));
    setPosition(0.f, 0.f);
    return true;
}

// Call it once per tab, because each call adds another picture, caption and listener. When it
// fails, the tab has no tap action yet and so refuses every press.
bool MenuCategorySprite::init(MenuTag tag, const std::string& iconPath, const std::string& caption)
{
    m_menuTag = tag;
    if (!addIconAndCaption(iconPath, caption, CAPTION_Y))
        return false;
    listenForTouches(false);
    // For a tag that has a row in LOOKS this replaces the caption passed in with the one in the
    // current language.
    refresh();
    return true;
}

bool MenuCategorySprite::initToStat() { return initToCategory(CategoryStat); }
bool MenuCategorySprite::initToItem() { return initToCategory(CategoryItem); }
bool MenuCategorySprite::initToTotem() { return initToCategory(CategoryTotem); }
bool MenuCategorySprite::initToSettings() { return initToCategory(CategorySettings); }
bool MenuCategorySprite::initToShop() { return initToCategory(CategoryShop); }

bool MenuCategorySprite::initToCategory(MenuTag tag)
{
    const TCategoryLook& look = LOOKS[tag];
    return init(tag, look.icon, look.english);
}

bool MenuCategorySprite::initToCloseMenu()
{
    showWholePicture(this, CLOSE_BACKGROUND);
    m_menuTag = CategoryClose;
    if (!addIconAndCaption(LOOKS[CategoryClose].icon, "Close\nmenu", CLOSE_CAPTION_Y))
        return false;
    // The blue lasts until select or deselect is called, since both set a caption colour and
    // background of their own.
    m_captionLabel->setTextColor(CLOSE_CAPTION);
    listenForTouches(true);
    refresh();
    return true;
}

bool MenuCategorySprite::addIconAndCaption(const std::string& iconPath, const std::string& caption, float captionY)
{
    m_iconPicture = eng::Sprite::create(iconPath);
    m_captionLabel = eng::Label::createWithTTF(caption, FONT_BOLD, CAPTION_SIZE, eng::Size(),
                                               eng::TextHAlignment::Center, eng::TextVAlignment::Center);
    // Both are checked before either is added, so a failure leaves no half-built tab among the
    // children.
    if (!m_iconPicture || !m_captionLabel)
        return false;
    m_iconPicture->setPosition(ICON_AT);
    addChild(m_iconPicture);
    // The caption crosses the tab's picture.
    m_captionLabel->setOutlined(true);
    m_captionLabel->setPosition(CAPTION_X, captionY);
    addChild(m_captionLabel);
    return true;
}

void MenuCategorySprite::listenForTouches(bool closesMenu)
{
    // Set before the listener exists, because acceptsFocus answers false for as long as the action
    // is None.
    m_tapAction = closesMenu ? TapAction::CloseMenu : TapAction::SelectCategory;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](const eng::Touch& touch) {
        // The tab acts as the finger goes down, not when it lifts. Returning false leaves the
        // touch to the listeners behind; returning true claims it, and swallowing keeps it from
        // them.
        if (!acceptsFocus() || !containsTouch(touch.getLocation()))
            return false;
        pressByFocus();
        return true;
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

bool MenuCategorySprite::acceptsFocus() const
{
    // The manager is checked for null here and nowhere else, so pressByFocus may only be called
    // after this has returned true.
    if (m_tapAction == TapAction::None || !m_manager || !m_manager->isShowMenu())
        return false;
    // The Close tab is always there while the menu is; a category tab may be hidden.
    return m_tapAction == TapAction::CloseMenu || isVisible();
}

void MenuCategorySprite::pressByFocus()
{
    playButtonSound();
    if (m_tapAction == TapAction::CloseMenu)
        m_manager->hideMenuRequestToScene();
    else
        m_manager->onSelectMenuCategory(m_menuTag);
}

bool MenuCategorySprite::containsTouch(const eng::Vec2& location) const
{
    const eng::Size& size = getContentSize();
    // The touch is brought into the tab's own coordinates, where its lower-left corner is (0, 0).
    // With an unscaled parent at the origin, a tab at x 128 sees a touch at x 150 as 22, which is
    // inside if the tab is wider than that.
    return eng::Rect(0.f, 0.f, size.width, size.height).containsPoint(convertToNodeSpace(location));
}

// Changes only the look; the manager is not told. The caption may still be missing, so this also
// works on a tab that has no category yet.
void MenuCategorySprite::select()
{
    if (m_captionLabel)
        m_captionLabel->setTextColor(CAPTION_SELECTED);
    showWholePicture(this, BACKGROUND_SELECTED);
}

void MenuCategorySprite::deselect()
{
    if (m_captionLabel)
        m_captionLabel->setTextColor(CAPTION_NORMAL);
    showWholePicture(this, BACKGROUND);
}

void MenuCategorySprite::refresh()
{
    // The starting tag 29 lies beyond the six rows, so a tab without a category is left alone
    // instead of reading past the table.
    if (!m_captionLabel || m_menuTag < 0 || m_menuTag >= LOOK_COUNT)
        return;
    const TCategoryLook& look = LOOKS[m_menuTag];
    m_captionLabel->setString(CSettings::Loc(look.english, look.korean));
}
