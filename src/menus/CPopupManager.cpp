/*
 * Drives the one dialog box from opening to closing. show() takes a row of the dialog table, joins
 * its texts with the caller's extras, stores the handler, sizes the box and places the buttons; a
 * pressed button then goes through pressButton() to that handler, which does its work and calls
 * hide(). The state is static and shared, so a new dialog replaces the texts and handler of the
 * last one. init() must run for a scene before a box can be drawn. Without one, the title,
 * content, handler and shown flag still work and the dialog is merely logged.
 */
#include "menus/CPopupManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/AppConstants.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "menus/MenuHelpers.h"
#include "menus/MenuItemImageFont.h"
#include "playerdata/CSettings.h"
#include "scene/ICallToScene.h"

namespace {

// The white box sits one step above the dark sheet, so the sheet dims the scene but not the box.
// Both are children of the scene, and these depths order them, not the order of the addChild
// calls.
constexpr int BULKHEAD_DEPTH = 20000;
constexpr int BACKGROUND_DEPTH = 20001;
constexpr float FONT_SIZE = 14.f;
const char* const BUTTON_IMAGE = "Images/menuBackground.png";
const char* const SHEET_IMAGE = "Images/3232None.png";
const eng::Color4B TEXT_BLUE{0, 0, 255, 255};
/// The least room between a dialog's texts and the sides of its box.
constexpr float TEXT_MARGIN = 10.f;
/// The least room between a dialog's box and the sides of the window.
constexpr float WINDOW_MARGIN = 16.f;

} // namespace

ICallToScene* CPopupManager::s_scene = nullptr;
eng::LayerColor* CPopupManager::s_bulkheadLayer = nullptr;
eng::LayerColor* CPopupManager::s_backgroundLayer = nullptr;
// init() does not clear the two label pointers, so they may outlive their scene. Test
// s_backgroundLayer before using them, as reset(), show() and the getters do.
eng::Label* CPopupManager::s_titleLabel = nullptr;
eng::Label* CPopupManager::s_contentLabel = nullptr;
eng::Menu* CPopupManager::s_buttonMenu = nullptr;
bool CPopupManager::s_shown = false;
int CPopupManager::s_showCount = 0;
std::string CPopupManager::s_title;
std::string CPopupManager::s_content;
CPopupManager::Handler CPopupManager::s_handler = [](int) {};
bool CPopupManager::s_saveTipPending = true;
bool CPopupManager::s_windowCloseRefused = false;
std::string CPopupManager::s_keptAsideSaveFile;
CPopupManager::Dialog CPopupManager::s_savesOffNotice = CPopupManager::Dialog::DialogCount;
int CPopupManager::s_shieldTipCount = 0;
int CPopupManager::s_absorptionTipCount = 0;

std::string CPopupManager::TDialogText::loc() const { return CSettings::Loc(english, korean); }

// Runs for each new scene, so it drops the nodes and the dialog of the scene before. The tip
// counters, the pending store notices and the show count are left as they are, because they must
// last from one scene to the next.
void CPopupManager::init(ICallToScene* scene)
{
    s_scene = scene;
    s_windowCloseRefused = false;
    s_shown = false;
    s_title.clear();
    s_content.clear();
    s_handler = [](int) {};
    s_bulkheadLayer = nullptr;
    s_backgroundLayer = nullptr;
    s_buttonMenu = nullptr;
    if (!scene)
        return;
    const eng::Size win = scene->getWinSize();
    s_bulkheadLayer = eng::LayerColor::create(eng::Color4B{0, 0, 0, 200}, win.width, win.height);
    s_backgroundLayer = eng::LayerColor::create(eng::Color4B{255, 255, 255, 255});
    s_titleLabel = eng::Label::createWithTTF(" ", FONT_BOLD, FONT_SIZE, eng::Size(), eng::TextHAlignment::Center,
                                             eng::TextVAlignment::Top);
    s_contentLabel = eng::Label::createWithTTF(" ", FONT_REGULAR, FONT_SIZE, eng::Size(),
                                               eng::TextHAlignment::Center, eng::TextVAlignment::Top);
    s_buttonMenu = eng::Menu::create();
    // All five nodes or none: with the pointers back at null, the other methods take their path
    // without a box and need not test each node.
    if (!s_bulkheadLayer || !s_backgroundLayer || !s_titleLabel || !s_contentLabel || !s_buttonMenu) {
        eng::Log::error("CPopupManager: the dialog box could not be built; dialogs are only logged");
        s_bulkheadLayer = nullptr;
        s_backgroundLayer = nullptr;
        s_buttonMenu = nullptr;
        return;
    }
    scene->addChild(s_backgroundLayer, BACKGROUND_DEPTH);
    scene->addChild(s_bulkheadLayer, BULKHEAD_DEPTH);
    if (eng::Sprite* sprite = eng::Sprite::create(SHEET_IMAGE)) {
        sprite->setAnchorPoint(eng::Vec2(0.f, 0.f));
        s_bulkheadLayer->addChild(sprite);
    }
    s_titleLabel->setTextColor(TEXT_BLUE);
    s_contentLabel->setTextColor(TEXT_BLUE);
    s_contentLabel->setAnchorPoint(eng::Vec2(0.5f, 1.f));
    s_backgroundLayer->addChild(s_titleLabel);
    s_backgroundLayer->addChild(s_contentLabel);
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        MenuItemImageFont* button = MenuItemImageFont::create(
            BUTTON_IMAGE, BUTTON_IMAGE, [](eng::MenuItem* sender) { pressButton(sender->getTag()); });
        if (!button) {
            eng::Log::error(std::string("CPopupManager: dialog button ") + std::to_string(i) +
                            " could not be built from " + BUTTON_IMAGE);
            // A missing button does not stop the dialog. getButtonByIdx() returns null for its tag
            // later, and placeButtons() skips it.
            continue;
        }
        button->setTag(FIRST_BUTTON_TAG + i);
        s_buttonMenu->addChild(button);
    }
    s_buttonMenu->setPosition(0.f, 0.f);
    s_backgroundLayer->addChild(s_buttonMenu);
    // The dark sheet takes every touch that misses the buttons, so nothing under a dialog reacts.
    auto* sheet = eng::EventListenerTouchOneByOne::create();
    sheet->setSwallowTouches(true);
    // Claims a touch only while a dialog is shown; otherwise it returns false and the touch goes
    // on to the game under the hidden sheet.
    sheet->onTouchBegan = [](const eng::Touch&) { return s_shown; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(sheet,
                                                                                              s_bulkheadLayer);
    reset();
    s_bulkheadLayer->setVisible(false);
    s_backgroundLayer->setVisible(false);
}

eng::Size CPopupManager::getBoxSize()
{
    return s_backgroundLayer ? s_backgroundLayer->getContentSize() : eng::Size();
}

void CPopupManager::forgetShownTips()
{
    s_saveTipPending = true;
    s_shieldTipCount = 0;
    s_absorptionTipCount = 0;
}

void CPopupManager::reset()
{
    s_title.clear();
    s_content.clear();
    if (!s_backgroundLayer)
        return;
    for (eng::Node* button : s_buttonMenu->getChildren())
        button->setVisible(false);
    s_titleLabel->setString(" ");
    s_contentLabel->setString(" ");
}

// The texts, the handler and the box are set before the pause and the shown flag. A row that does
// not pause leaves the world as it is, so a dialog that follows a pausing one inherits its pause.
void CPopupManager::show(Dialog dialog, const TExtras& extras, Handler handler)
{
    const TDialogData& data = getDialogData(dialog);
    // Hides the buttons of the last dialog; placeButtons() makes visible just those the new row
    // names.
    reset();
    const eng::Size tableSize = extras.size.width > 0.f ? extras.size : eng::Size(data.width, data.height);
    s_title = data.title.loc() + extras.title;
    s_content = data.content.loc() + extras.content;
    s_handler = std::move(handler);
    eng::Log::info("dialog: " + s_title);
    if (s_backgroundLayer && s_scene) {
        const eng::Size win = s_scene->getWinSize();
        s_titleLabel->setString(s_title.empty() ? " " : s_title);
        // Lifts the wrap width a former dialog may have left, so that fitBoxToTexts() measures the
        // natural width of the new text.
        s_contentLabel->setDimensions(0.f, 0.f);
        s_contentLabel->setString(s_content.empty() ? " " : s_content);
        const eng::Size size = fitBoxToTexts(tableSize, win.width);
        s_backgroundLayer->setContentSize(size);
        s_backgroundLayer->setPosition(win.width / 2.f - size.width / 2.f,
                                       win.height / 2.f - size.height / 2.f);
        s_titleLabel->setPosition(size.width / 2.f, size.height - 30.f);
        s_contentLabel->setPosition(size.width / 2.f, size.height - 60.f);
        placeButtons(data.buttons, size.width);
    }
    if (data.pauses)
        pauseWorld();
    if (data.showsBanner)
        showAdmob();
    s_shown = true;
    ++s_showCount;
    if (s_backgroundLayer) {
        s_bulkheadLayer->setVisible(true);
        s_backgroundLayer->setVisible(true);
    }
}

// Needs both texts set and the content unwrapped. With a table width of 200, a widest text of 230
// and a window of 480, needed is 2 * ceil(115 + 10) = 250, which lies between 200 and 448, so the
// box is 250 wide. In a window of 240 the limit is 208, the room is 188, and the content wraps.
eng::Size CPopupManager::fitBoxToTexts(const eng::Size& tableSize, float windowWidth)
{
    const float widest =
        std::max(s_titleLabel->getContentSize().width, s_contentLabel->getContentSize().width);
    // Never below the table's width, even in a very narrow window, since std::clamp needs its
    // lower bound to be no greater than its upper one.
    const float widestBox = std::max(tableSize.width, windowWidth - 2.f * WINDOW_MARGIN);
    eng::Size size = tableSize;
    // An even width keeps the box, centred in the window, on whole pixels.
    const float needed = 2.f * std::ceil(widest / 2.f + TEXT_MARGIN);
    size.width = std::clamp(needed, tableSize.width, widestBox);
    const float room = size.width - 2.f * TEXT_MARGIN;
    if (s_contentLabel->getContentSize().width > room) {
        const float unwrappedHeight = s_contentLabel->getContentSize().height;
        s_contentLabel->setDimensions(room, 0.f);
        // The table's height already covers the unwrapped text, so only the height gained by
        // wrapping is added.
        size.height += s_contentLabel->getContentSize().height - unwrappedHeight;
    }
    return size;
}

MenuItemImageFont* CPopupManager::getButtonByIdx(int index)
{
    if (!s_buttonMenu || index < 0 || index >= BUTTON_COUNT)
        return nullptr;
    auto* button = dynamic_cast<MenuItemImageFont*>(s_buttonMenu->getChildByTag(FIRST_BUTTON_TAG + index));
    if (button)
        button->setVisible(true);
    return button;
}

// The width is that of the fitted box, not of the table, so buttons spread with a widened box: x
// 0.25 stands at 50 in a box of 200 and at 75 in one of 300.
void CPopupManager::placeButtons(std::span<const TButtonData> buttons, float width)
{
    for (const TButtonData& data : buttons) {
        MenuItemImageFont* button = getButtonByIdx(data.tag - FIRST_BUTTON_TAG);
        if (!button)
            continue;
        button->setPosition(data.x * width, data.y);
        button->setString(data.caption.loc());
    }
}

int CPopupManager::getButtonValue(Dialog dialog, int tag, int fallback)
{
    for (const TButtonData& button : getDialogData(dialog).buttons)
        if (button.tag == tag)
            return button.value;
    return fallback;
}

void CPopupManager::hide()
{
    playButtonSound();
    // The title, content and handler stay stored after closing. The cleared flag is what keeps
    // pressButton() from running the old handler.
    s_shown = false;
    if (s_backgroundLayer) {
        s_bulkheadLayer->setVisible(false);
        s_backgroundLayer->setVisible(false);
    }
}

void CPopupManager::hideFromExternal()
{
    if (!s_scene)
        return;
    hideAdmob();
    resumeWorld();
    // The stored title is in the language it was shown in, so both are compared. They must match
    // the title of the GameOver row letter by letter; a change there has to be made here too.
    if (s_title == "Game over" || s_title == "게임오버")
        s_scene->onResurrectionUser();
    hide();
}

void CPopupManager::pressButton(int tag)
{
    if (!s_shown)
        return;
    // The handler may open the next dialog, which replaces the one stored here.
    const Handler handler = s_handler;
    // The local copy also keeps alive what the handler captured until it returns.
    handler(tag);
}

// The menu keeps the world paused and the banner up by itself while it is open, so dialogs
// opened from it leave both alone.

void CPopupManager::callSceneUnlessMenu(void (ICallToScene::*service)())
{
    // The menu is asked at the moment of each call, so a pause and its later resume are decided
    // separately.
    if (s_scene && !s_scene->isShowMenu())
        (s_scene->*service)();
}

void CPopupManager::pauseWorld() { callSceneUnlessMenu(&ICallToScene::pauseWorld); }

void CPopupManager::resumeWorld() { callSceneUnlessMenu(&ICallToScene::resumeWorld); }

void CPopupManager::showAdmob() { callSceneUnlessMenu(&ICallToScene::showAdmob); }

void CPopupManager::hideAdmob() { callSceneUnlessMenu(&ICallToScene::hideAdmob); }

// Fits a row that pauses, or a notice that follows a paused dialog. It leaves the banner alone.
CPopupManager::Handler CPopupManager::resumeAndHide()
{
    return [](int) {
        resumeWorld();
        hide();
    };
}

CPopupManager::Handler CPopupManager::hideOnly()
{
    return [](int) { hide(); };
}
