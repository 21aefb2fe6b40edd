#include "menus/CPopupManager.h"

#include "app/AppConstants.h"
#include "catalogs/CMobDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "playerdata/CSettings.h"
#include "scene/ICallToScene.h"

namespace {

constexpr int BULKHEAD_DEPTH = 20000;
constexpr int BACKGROUND_DEPTH = 20001;
constexpr float FONT_SIZE = 14.f;
const eng::Color4B TEXT_BLUE{0, 0, 255, 255};

struct TDialogText {
    const char* english;
    const char* korean;
    [[nodiscard]] std::string loc() const { return CSettings::Loc(english, korean); }
};

/// One dialog of the table: its box, title, content and whether it pauses the world.
struct TDialogData {
    float width;
    float height;
    TDialogText title;
    TDialogText content;
    bool pauses;
};

} // namespace

ICallToScene* CPopupManager::s_scene = nullptr;
eng::LayerColor* CPopupManager::s_bulkheadLayer = nullptr;
eng::LayerColor* CPopupManager::s_backgroundLayer = nullptr;
eng::Label* CPopupManager::s_titleLabel = nullptr;
eng::Label* CPopupManager::s_contentLabel = nullptr;
bool CPopupManager::s_shown = false;
std::string CPopupManager::s_title;
std::string CPopupManager::s_content;
CPopupManager::Handler CPopupManager::s_handler = [](int) {};

namespace {

/// The dialogs in the order of CPopupManager::Dialog.
const TDialogData DIALOGS[] = {
    {200, 150, {"Obtaining new totem.", "새 토템 획득"}, {"", ""}, true},
    {270, 170, {"Game over", "게임오버"}, {"HP has been zero.\nYou will return.", "HP가 0이 되었습니다.\n귀환합니다."}, false},
    {260, 190, {"Move Act", "Act 이동"},
     {"\n\n\n\n\n\nAct 3 will be updated.", "\n\n\n\n\n\nAct 3 가 업데이트 될 예정입니다."}, true},
    {300, 100, {"You did not enter because unknown reason.", "알 수 없는 이유로 진입하지 못 하였습니다."}, {"", ""}, true},
    {250, 100, {"It can be enter only class ", "클래스 "}, {"", ""}, true},
    {260, 100,
     {"Data can not be saved in the following\nlocations. Do you want to go?",
      "다음 위치에서는 저장할 수 없습니다.\n이동 하시겠습니까?"},
     {"", ""}, true},
};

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
    s_bulkheadLayer->setVisible(true);
    s_backgroundLayer->setVisible(true);
}

void CPopupManager::hide()
{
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
