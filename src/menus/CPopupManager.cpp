#include "menus/CPopupManager.h"

#include <algorithm>
#include <utility>

#include "app/AppConstants.h"
#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "menus/MenuItemImageFont.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"
#include "scene/ICallToScene.h"

namespace {

constexpr int BULKHEAD_DEPTH = 20000;
constexpr int BACKGROUND_DEPTH = 20001;
constexpr float FONT_SIZE = 14.f;
const char* const BUTTON_IMAGE = "Images/menuBackground.png";
const eng::Color4B TEXT_BLUE{0, 0, 255, 255};

struct TDialogText {
    const char* english;
    const char* korean;
    [[nodiscard]] std::string loc() const { return CSettings::Loc(english, korean); }
};

/// The buttons under a dialog: one OK, Yes and No, or a dialog's own choices.
enum class TButtons { Ok, YesNo, ActChoice };

/// One dialog of the table: its box, title, content, whether it pauses the world, its buttons
/// and the Korean word its No button says.
struct TDialogData {
    float width;
    float height;
    TDialogText title;
    TDialogText content;
    bool pauses;
    TButtons buttons = TButtons::Ok;
    const char* koreanNo = "아니요";
};

} // namespace

ICallToScene* CPopupManager::s_scene = nullptr;
eng::LayerColor* CPopupManager::s_bulkheadLayer = nullptr;
eng::LayerColor* CPopupManager::s_backgroundLayer = nullptr;
eng::Label* CPopupManager::s_titleLabel = nullptr;
eng::Label* CPopupManager::s_contentLabel = nullptr;
eng::Menu* CPopupManager::s_buttonMenu = nullptr;
bool CPopupManager::s_shown = false;
std::string CPopupManager::s_title;
std::string CPopupManager::s_content;
CPopupManager::Handler CPopupManager::s_handler = [](int) {};
bool CPopupManager::s_saveTipPending = true;

namespace {

/// The dialogs in the order of CPopupManager::Dialog.
const TDialogData DIALOGS[] = {
    {200, 150, {"Obtaining new totem.", "새 토템 획득"}, {"", ""}, true},
    {270, 170, {"Game over", "게임오버"}, {"HP has been zero.\nYou will return.", "HP가 0이 되었습니다.\n귀환합니다."}, false},
    {260, 190, {"Move Act", "Act 이동"},
     {"\n\n\n\n\n\nAct 3 will be updated.", "\n\n\n\n\n\nAct 3 가 업데이트 될 예정입니다."}, true,
     TButtons::ActChoice},
    {300, 100, {"You did not enter because unknown reason.", "알 수 없는 이유로 진입하지 못 하였습니다."}, {"", ""}, true},
    {250, 100, {"It can be enter only class ", "클래스 "}, {"", ""}, true},
    {260, 100,
     {"Data can not be saved in the following\nlocations. Do you want to go?",
      "다음 위치에서는 저장할 수 없습니다.\n이동 하시겠습니까?"},
     {"", ""}, true, TButtons::YesNo},
    {250, 130, {"You can not move act because\nof shortage of totems.", "토템이 부족해서 이동 할 수 없습니다."},
     {"[Require totems]", "[필요한 토템들]"}, true},
    {200, 100, {"Do you want to save?", "저장 하시겠습니까?"}, {"", ""}, true, TButtons::YesNo},
    {200, 100, {"Save completed.", "저장 완료"}, {"", ""}, false},
    {300, 140, {"Save completed.", "저장 완료"},
     {"(Tip. Position of your character is not saved.)", "(Tip. 캐릭터의 위치는 저장 되지 않습니다.)"}, false},
    {260, 120, {"Save failed.", "저장 실패"}, {"", ""}, false},
    {230, 100, {"it can not save in this location.", "현재 위치에서 저장이 불가능합니다."}, {"", ""}, true},
    {220, 100,
     {"Items can no longer obtain\nbecause item inventory is full.", "아이템 인벤토리가 꽉 차서\n더 이상 획득할 수 없습니다."},
     {"", ""}, true},
    {240, 100, {"It can no longer be enchanted.", "더 이상 강화 할 수 없습니다."}, {"", ""}, true},
    {300, 150, {"Enchant failed.", "강화 실패"}, {"Meterial items is insufficient.", "재료아이템이 부족합니다."}, false},
    {300, 150, {"Enchant failed.", "강화 실패"}, {"Meterial items is consumed.", "재료아이템이 소모 되었습니다."}, false},
    {300, 150, {"Enchant success.", "강화 성공"}, {"", ""}, false},
    {250, 100, {"Complete item evolution.", "아이템 진화 완료."}, {"", ""}, false},
    {250, 100, {"Buy completed.", "구매 하였습니다."}, {"", ""}, false},
    {250, 100, {"Sell completed", "판매 하였습니다."}, {"", ""}, false},
    {200, 100, {"Gold is insufficient.", "골드가 부족합니다."}, {"", ""}, false},
    {360, 100, {"Did you want to save the data and quit the game?", "데이터를 저장하고, 게임을 종료하시겠습니까?"},
     {"", ""}, true, TButtons::YesNo, "아니오"},
    {360, 140, {"Did you want to save the data and quit the game?", "데이터를 저장하고, 게임을 종료하시겠습니까?"},
     {"Really?", "정말로요?"}, false, TButtons::YesNo, "아니오"},
};

eng::StoreFailure lastStoreFailure()
{
    const eng::KeyValueStore* store = eng::KeyValueStore::getShared();
    return store ? store->getLastFailure() : eng::StoreFailure::Unavailable;
}

/// A short reason under "Save failed.", in the player's words.
TDialogText saveFailureReason(eng::StoreFailure reason)
{
    switch (reason) {
    case eng::StoreFailure::DiskFull: return {"The disk is full.", "디스크 공간이 부족합니다."};
    case eng::StoreFailure::ReadOnly: return {"The save folder cannot be written.", "저장 폴더에 쓸 수 없습니다."};
    case eng::StoreFailure::Locked: return {"Another program holds the save file.", "다른 프로그램이 저장 파일을 사용 중입니다."};
    case eng::StoreFailure::Unavailable: return {"There is no save file to write to.", "저장 파일을 열 수 없습니다."};
    default: return {"The save file could not be written.", "저장 파일을 쓸 수 없습니다."};
    }
}

} // namespace

void CPopupManager::init(ICallToScene* scene)
{
    s_scene = scene;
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
    s_titleLabel = eng::Label::createWithTTF(" ", FONT_BOLD, FONT_SIZE, eng::Size(), eng::TextHAlignment::Center);
    s_contentLabel = eng::Label::createWithTTF(" ", FONT_REGULAR, FONT_SIZE, eng::Size(), eng::TextHAlignment::Center);
    if (!s_bulkheadLayer || !s_backgroundLayer || !s_titleLabel || !s_contentLabel) {
        eng::Log::error("CPopupManager: the dialog box could not be built; dialogs are only logged");
        s_bulkheadLayer = nullptr;
        s_backgroundLayer = nullptr;
        return;
    }
    s_titleLabel->setTextColor(TEXT_BLUE);
    s_contentLabel->setTextColor(TEXT_BLUE);
    s_contentLabel->setAnchorPoint(eng::Vec2(0.5f, 1.f));
    s_backgroundLayer->addChild(s_titleLabel);
    s_backgroundLayer->addChild(s_contentLabel);
    s_buttonMenu = eng::Menu::create();
    for (int i = 0; i < BUTTON_COUNT; ++i) {
        MenuItemImageFont* button = MenuItemImageFont::create(
            BUTTON_IMAGE, BUTTON_IMAGE, [](eng::MenuItem* sender) { pressButton(sender->getTag()); });
        if (!button)
            continue;
        button->setTag(FIRST_BUTTON_TAG + i);
        button->setVisible(false);
        s_buttonMenu->addChild(button);
    }
    s_backgroundLayer->addChild(s_buttonMenu);
    // The dark sheet takes every touch that misses the buttons, so nothing under a dialog reacts.
    auto* sheet = eng::EventListenerTouchOneByOne::create();
    sheet->setSwallowTouches(true);
    sheet->onTouchBegan = [](const eng::Touch&) { return s_shown; };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(sheet,
                                                                                              s_bulkheadLayer);
    scene->addChild(s_bulkheadLayer, BULKHEAD_DEPTH);
    scene->addChild(s_backgroundLayer, BACKGROUND_DEPTH);
    s_bulkheadLayer->setVisible(false);
    s_backgroundLayer->setVisible(false);
}

void CPopupManager::show(Dialog dialog, const std::string& extraTitle, const std::string& extraContent,
                         Handler handler)
{
    const TDialogData& data = DIALOGS[static_cast<size_t>(dialog)];
    s_title = data.title.loc() + extraTitle;
    s_content = data.content.loc() + extraContent;
    s_handler = std::move(handler);
    eng::Log::info("dialog: " + s_title);
    if (data.pauses)
        pauseWorld();
    s_shown = true;
    if (!s_backgroundLayer || !s_scene)
        return;
    const eng::Size win = s_scene->getWinSize();
    s_backgroundLayer->setContentSize(eng::Size(data.width, data.height));
    s_backgroundLayer->setPosition(win.width / 2.f - data.width / 2.f, win.height / 2.f - data.height / 2.f);
    s_titleLabel->setString(s_title);
    s_titleLabel->setPosition(data.width / 2.f, data.height - 30.f);
    s_contentLabel->setString(s_content.empty() ? " " : s_content);
    s_contentLabel->setPosition(data.width / 2.f, data.height - 60.f);
    placeButtons(dialog, data.width);
    s_bulkheadLayer->setVisible(true);
    s_backgroundLayer->setVisible(true);
}

void CPopupManager::placeButtons(Dialog dialog, float width)
{
    const TDialogData& data = DIALOGS[static_cast<size_t>(dialog)];
    for (eng::Node* button : s_buttonMenu->getChildren())
        button->setVisible(false);
    auto place = [width](int index, float x, float y, const std::string& text) {
        auto* button = dynamic_cast<MenuItemImageFont*>(s_buttonMenu->getChildByTag(FIRST_BUTTON_TAG + index));
        if (!button)
            return;
        button->setPosition(x * width, y);
        button->setString(text);
        button->setVisible(true);
    };
    switch (data.buttons) {
    case TButtons::Ok: place(0, 0.5f, 30.f, CSettings::Loc("OK", "확인")); break;
    case TButtons::YesNo:
        place(0, 0.25f, 30.f, CSettings::Loc("Yes", "네"));
        place(1, 0.75f, 30.f, CSettings::Loc("No", data.koreanNo));
        break;
    case TButtons::ActChoice:
        place(0, 0.5f, 110.f, "Act 1");
        place(1, 0.5f, 70.f, "Act 2");
        break;
    }
}

void CPopupManager::hide()
{
    eng::AudioEngine::getShared()->playEffect(SOUND_BUTTON, false, 1.f, 0.f, 1.f);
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
    if (!s_scene->isShowMenu()) {
        s_scene->hideAdmob();
        s_scene->resumeWorld();
    }
    const bool gameOver = s_title == "Game over" || s_title == "게임오버";
    if (gameOver)
        s_scene->onResurrectionUser();
    hide();
}

void CPopupManager::pressButton(int tag)
{
    if (!s_shown)
        return;
    // The handler may open the next dialog, which replaces the one stored here.
    const Handler handler = s_handler;
    handler(tag);
}

void CPopupManager::pauseWorld()
{
    if (s_scene && !s_scene->isShowMenu())
        s_scene->pauseWorld();
}

void CPopupManager::resumeWorld()
{
    if (s_scene && !s_scene->isShowMenu())
        s_scene->resumeWorld();
}

// --- the dialogs ----------------------------------------------------------------------------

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

void CPopupManager::showInfoOfGetNewMonster(MobID id)
{
    const TMobData* data = CMobDataManager::getMobData(id);
    if (!data || !s_scene)
        return;
    std::string name = CSettings::Loc(data->nameEN, data->nameKR);
    if (s_scene->isAllCollectMonsterTotem())
        name += CSettings::Loc("\n\nCongratulations!\nIt has acquired all of the totem.",
                               "\n\n축하합니다!\n몬스터 토템을 모두 획득하였습니다.");
    show(Dialog::NewTotem, "", name, resumeAndHide());
}

void CPopupManager::showResurrectionUser()
{
    show(Dialog::GameOver, "", "", [](int) {
        if (s_scene)
            s_scene->onResurrectionUser();
        hide();
    });
}

void CPopupManager::showChangeAct()
{
    show(Dialog::ChangeAct, "", "", [](int tag) {
        hide();
        resumeWorld();
        if (s_scene && (tag == FIRST_BUTTON_TAG || tag == FIRST_BUTTON_TAG + 1))
            s_scene->changeAct(tag - FIRST_BUTTON_TAG);
    });
}

void CPopupManager::showInfoOfCanNotEnterToWarpBecauseOfUnknown()
{
    show(Dialog::WarpClosed, "", "", resumeAndHide());
}

void CPopupManager::showNotEnoughClassLvToEnterWarp(int classLv)
{
    show(Dialog::ClassLvTooLow, std::to_string(classLv) + CSettings::Loc(" or more.", " 이상만 입장 할 수 있습니다."), "",
         resumeAndHide());
}

void CPopupManager::showInfoOfNotSaveNextWorld(const TWarpObject& warp)
{
    show(Dialog::NotSaveNextWorld, "", "", [warp](int tag) {
        hide();
        resumeWorld();
        if (s_scene && tag == FIRST_BUTTON_TAG)
            s_scene->onGoWarp(warp);
    });
}

void CPopupManager::showNeedRequireTotemsToChangeAct(const std::vector<MobID>& missing)
{
    constexpr size_t LISTED = 6;
    std::string list;
    for (size_t i = 0; i < missing.size(); ++i) {
        if (i == LISTED) {
            list += "\n .....";
            break;
        }
        list += "\n " + CMobDataManager::getMobName(missing[i]);
    }
    show(Dialog::MissingTotems, "", list, resumeAndHide());
    const size_t lines = std::min(missing.size(), LISTED + 1);
    if (s_backgroundLayer)
        s_backgroundLayer->setContentSize(eng::Size(250.f, 130.f + 17.f * static_cast<float>(lines)));
}

void CPopupManager::showSave()
{
    show(Dialog::Save, "", "", [](int tag) {
        hide();
        if (tag != FIRST_BUTTON_TAG || !s_scene) {
            resumeWorld();
            return;
        }
        CUserDataManager* userData = s_scene->getUserDataManager();
        if (userData && userData->save())
            showSuccessSave();
        else
            showFailSave(lastStoreFailure());
    });
}

void CPopupManager::showSuccessSave()
{
    const bool tip = std::exchange(s_saveTipPending, false);
    show(tip ? Dialog::SaveDoneFirstTime : Dialog::SaveDone, "", "", resumeAndHide());
}

void CPopupManager::showFailSave(eng::StoreFailure reason)
{
    show(Dialog::SaveFailed, "", saveFailureReason(reason).loc(), resumeAndHide());
}

void CPopupManager::showCanNotSaveInNowWorld() { show(Dialog::CanNotSaveHere, "", "", resumeAndHide()); }

void CPopupManager::showInfoOfMaxPossesionItem() { show(Dialog::InventoryFull, "", "", resumeAndHide()); }

void CPopupManager::showInfoOfMaxEnchantCount() { show(Dialog::MaxEnchant, "", "", resumeAndHide()); }

void CPopupManager::showInfoOfShortageMaterialItem() { show(Dialog::EnchantNoMaterial, "", "", hideOnly()); }

void CPopupManager::showFailEnchantItem() { show(Dialog::EnchantFailed, "", "", hideOnly()); }

void CPopupManager::showSuccessEnchantItem(const TsdItemData* item)
{
    show(Dialog::EnchantDone, "", item ? CItemManager::getNameWithVar(item) : "", hideOnly());
}

void CPopupManager::showCompleteEvolution(ItemID /*id*/) { show(Dialog::EvolutionDone, "", "", hideOnly()); }

void CPopupManager::showInfoOfBuyedItem() { show(Dialog::Bought, "", "", hideOnly()); }

void CPopupManager::showInfoOfSelledItem() { show(Dialog::Sold, "", "", hideOnly()); }

void CPopupManager::showInfoOfNotEnoughGold() { show(Dialog::NotEnoughGold, "", "", hideOnly()); }

void CPopupManager::showIsQuitGame()
{
    show(Dialog::QuitGame, "", "", [](int tag) {
        hide();
        if (tag == FIRST_BUTTON_TAG) {
            showIsReallyQuitGame();
            return;
        }
        resumeWorld();
        if (s_scene && !s_scene->isShowMenu())
            s_scene->hideAdmob();
    });
    if (s_scene && !s_scene->isShowMenu())
        s_scene->showAdmob();
}

void CPopupManager::showIsReallyQuitGame()
{
    show(Dialog::ReallyQuitGame, "", "", [](int tag) {
        hide();
        if (tag == FIRST_BUTTON_TAG && s_scene) {
            CUserDataManager* userData = s_scene->getUserDataManager();
            if (userData && userData->save()) {
                s_scene->quitGame();
                return;
            }
            // Quitting would lose what was not saved: the player hears why and plays on.
            showFailSave(lastStoreFailure());
            return;
        }
        resumeWorld();
        if (s_scene && !s_scene->isShowMenu())
            s_scene->hideAdmob();
    });
}
