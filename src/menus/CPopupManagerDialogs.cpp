// The table of dialogs, and the show… operations that fill in what each row leaves open.
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <utility>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "catalogs/TSkinData.h"
#include "core/TableRows.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "menus/CMenuManager.h"
#include "menus/CPopupManager.h"
#include "playerdata/CSettings.h"
#include "playerdata/CUserDataManager.h"
#include "playerdata/SAVE_KEY.h"
#include "scene/ICallToScene.h"

namespace {

/// The one monster whose blows absorb HP; its totem comes with a tip.
constexpr MobID ABSORBING_MOB = static_cast<MobID>(29);

// Reads the reason of the last failed store operation, so call it right after the failed save,
// before another one can replace it. With no store at all the answer is Unavailable.
eng::StoreFailure lastStoreFailure()
{
    const eng::KeyValueStore* store = eng::KeyValueStore::getShared();
    return store ? store->getLastFailure() : eng::StoreFailure::Unavailable;
}

/// A short reason under "Save failed.", in the player's words.
std::string saveFailureReason(eng::StoreFailure reason)
{
    switch (reason) {
    case eng::StoreFailure::DiskFull: return CSettings::Loc("The disk is full.", "디스크 공간이 부족합니다.");
    case eng::StoreFailure::ReadOnly:
        return CSettings::Loc("The save folder cannot be written.", "저장 폴더에 쓸 수 없습니다.");
    case eng::StoreFailure::Locked:
        return CSettings::Loc("Another program holds the save file.", "다른 프로그램이 저장 파일을 사용 중입니다.");
    case eng::StoreFailure::Unavailable:
        return CSettings::Loc("There is no save file to write to.", "저장 파일을 열 수 없습니다.");
    case eng::StoreFailure::NotKept:
        return CSettings::Loc("The browser did not keep the save.",
                              "브라우저가 저장 데이터를 보관하지 못했습니다.");
    // Catches every reason without a text of its own, so a new StoreFailure value still gives the
    // player a sentence.
    default: return CSettings::Loc("The save file could not be written.", "저장 파일을 쓸 수 없습니다.");
    }
}

/// The gold item's name with an amount: "1,500 gold".
std::string goldText(int amount) { return CItemManager::getNameWithVar(ItemGold, amount); }

/// The hero's class level; 1 when the scene has no player data.
int classLvOf(ICallToScene* scene)
{
    // Used for prices, which must be shown even when the scene or its player data is missing; the
    // fallback is logged because the price may then not fit the hero.
    const CUserDataManager* userData = scene ? scene->getUserDataManager() : nullptr;
    if (!userData) {
        eng::Log::warning("CPopupManager: no player data; prices use class level 1");
        return 1;
    }
    return userData->getClassLv();
}

} // namespace

// Returns a row by using the enum value as an index, so it must not be called with DialogCount,
// which has no row. The button arrays are static because each row holds a span that merely points
// at them, and the returned reference is used after this function has ended.
const CPopupManager::TDialogData& CPopupManager::getDialogData(Dialog dialog)
{
    static constexpr TButtonData OK[] = {{30, {"OK", "확인"}, 0.5f, 30.f}};
    // Rows differ in the Korean "No": 아니요 or 아니오.
    static constexpr TButtonData YES_NO_AYO[] = {{30, {"Yes", "네"}, 0.25f, 30.f}, {31, {"No", "아니요"}, 0.75f, 30.f}};
    // In both pairs Yes has tag 30, which is FIRST_BUTTON_TAG, and No has 31. Handlers compare
    // with the first tag alone, so any other tag counts as No.
    static constexpr TButtonData YES_NO_AO[] = {{30, {"Yes", "네"}, 0.25f, 30.f}, {31, {"No", "아니오"}, 0.75f, 30.f}};
    // The values are what each choice hands on: an act, a Language, a volume, a sort order, an
    // ItemType (8: every type), an episode (2: every act), a MonsterSlot (5: none).
    static constexpr TButtonData ACTS[] = {{30, {"Act 1", "Act 1"}, 0.5f, 110.f, 0}, {31, {"Act 2", "Act 2"}, 0.5f, 70.f, 1}};
    // The value, not the tag or the place, is what the handler passes on, so buttons can be moved
    // or reordered without touching the handler as long as each keeps its value.
    static constexpr TButtonData LANGUAGES[] = {{30, {"한국어", "한국어"}, 0.5f, 70.f, Korean},
                                            {31, {"English", "English"}, 0.5f, 30.f, English}};
    // Values run against the tags here: tag 30 gives 3 and tag 33 gives 0. Steps of 40 points in y
    // keep the rows apart, as in the other lists.
    static constexpr TButtonData VOLUMES[] = {{30, {"3 (Max)", "3 (최대)"}, 0.5f, 150.f, 3},
                                          {31, {"2", "2"}, 0.5f, 110.f, 2},
                                          {32, {"1", "1"}, 0.5f, 70.f, 1},
                                          {33, {"0 (Mute)", "0 (음소거)"}, 0.5f, 30.f, 0}};
    static constexpr TButtonData ITEM_SORTS[] = {{30, {"Acquisition", "획득순"}, 0.5f, 70.f, 0},
                                             {31, {"Total stat", "총스탯순"}, 0.5f, 30.f, 1}};
    // Two columns of four under one centred button. With the box 200 wide, the columns stand at x
    // 50 and 150, and the top button at y 190 stays below the title, which show() puts at 270 - 30
    // = 240.
    static constexpr TButtonData ITEM_FILTERS[] = {
        {30, {"All", "전체"}, 0.5f, 190.f, ItemTypeNone},         {31, {"Weapon", "무기"}, 0.25f, 150.f, ItemTypeWeapon},
        {32, {"Helmet", "투구"}, 0.25f, 110.f, ItemTypeHelmet},   {33, {"Armer", "갑옷"}, 0.25f, 70.f, ItemTypeArmour},
        {34, {"Shield", "방패"}, 0.25f, 30.f, ItemTypeShield},    {35, {"Necklace", "목걸이"}, 0.75f, 150.f, ItemTypeNecklace},
        {36, {"Ring", "반지"}, 0.75f, 110.f, ItemTypeRing},       {37, {"Charm", "참"}, 0.75f, 70.f, ItemTypeCharm},
        {38, {"Etc", "기타"}, 0.75f, 30.f, ItemTypeOther}};
    static constexpr TButtonData TOTEM_SORTS[] = {{30, {"Number", "번호순"}, 0.5f, 110.f, 0},
                                              {31, {"Level", "레벨순"}, 0.5f, 70.f, 1},
                                              {32, {"Total stat", "총스탯순"}, 0.5f, 30.f, 2}};
    // The values differ from the tag order: the first button, All, has 2, while the acts have 0
    // and 1 as in the act dialog.
    static constexpr TButtonData TOTEM_FILTERS[] = {{30, {"All", "전체"}, 0.5f, 110.f, 2},
                                                {31, {"Act 1", "Act 1"}, 0.5f, 70.f, 0},
                                                {32, {"Act 2", "Act 2"}, 0.5f, 30.f, 1}};
    // A grid of three columns and two rows. The fractions are the middles of three equal thirds:
    // in a box 270 wide they give x 45, 135 and 225. Cancel is a normal button whose value is
    // NoMonsterSlot, so its handler needs no special tag.
    static constexpr TButtonData SLOTS[] = {{30, {"Main", "Main"}, 1.f / 6.f, 70.f, MonsterSlotMain},
                                        {31, {"Sub 1", "Sub 1"}, 3.f / 6.f, 70.f, MonsterSlotSub1},
                                        {32, {"Sub 2", "Sub 2"}, 5.f / 6.f, 70.f, MonsterSlotSub2},
                                        {33, {"Pet 1", "Pet 1"}, 1.f / 6.f, 30.f, MonsterSlotPet1},
                                        {34, {"Pet 2", "Pet 2"}, 3.f / 6.f, 30.f, MonsterSlotPet2},
                                        {35, {"Cancel", "취소"}, 5.f / 6.f, 30.f, NoMonsterSlot}};
    // Shared texts are copied into the rows as pairs of pointers to string literals, so unlike the
    // button arrays these constants need not be static.
    constexpr TDialogText NONE{"", ""};
    constexpr TDialogText QUIT{"Did you want to save the data and quit the game?", "데이터를 저장하고, 게임을 종료하시겠습니까?"};
    constexpr TDialogText ENCHANT_FAILED{"Enchant failed.", "강화 실패"};
    constexpr TDialogText SAVE_DONE{"Save completed.", "저장 완료"};
    constexpr TDialogText NEW_TOTEM{"Obtaining new totem.", "새 토템 획득"};
    constexpr TDialogText EQUIPED{"Equip completed.", "착용 완료"};

    // A title or content here is the fixed first part; show() appends the caller's extras to it,
    // so spaces and line breaks at the joint belong to one side or the other. A row with pauses
    // set needs a handler that leads to resumeWorld(), directly or through a following dialog.
    // QuitGame is the one row with a banner, and its handlers take it down with hideAdmob(). The
    // leading line breaks in ChangeAct push its text down past the buttons.
    static constexpr TDialogData DIALOGS[] = {
        {.dialog = Dialog::NewTotem, .width = 200, .height = 150, .title = NEW_TOTEM, .content = NONE,
         .pauses = true, .buttons = OK},
        {.dialog = Dialog::NewTotemLast, .width = 270, .height = 200, .title = NEW_TOTEM, .content = NONE,
         .pauses = true, .buttons = OK},
        {.dialog = Dialog::GameOver, .width = 270, .height = 170, .title = {"Game over", "게임오버"},
         .content = {"HP has been zero.\nYou will return.", "HP가 0이 되었습니다.\n귀환합니다."}, .pauses = false,
         .buttons = OK},
        {.dialog = Dialog::ChangeAct, .width = 260, .height = 190, .title = {"Move Act", "Act 이동"},
         .content = {"\n\n\n\n\n\nAct 3 will be updated.", "\n\n\n\n\n\nAct 3 가 업데이트 될 예정입니다."},
         .pauses = true, .buttons = ACTS},
        {.dialog = Dialog::WarpClosed, .width = 300, .height = 100,
         .title = {"You did not enter because unknown reason.", "알 수 없는 이유로 진입하지 못 하였습니다."}, .content = NONE,
         .pauses = true, .buttons = OK},
        {.dialog = Dialog::ClassLvTooLow, .width = 250, .height = 100,
         .title = {"It can be enter only class ", "클래스 "}, .content = NONE, .pauses = true, .buttons = OK},
        {.dialog = Dialog::NotSaveNextWorld, .width = 260, .height = 100,
         .title = {"Data can not be saved in the following\nlocations. Do you want to go?", "다음 위치에서는 저장할 수 없습니다.\n이동 하시겠습니까?"},
         .content = NONE, .pauses = true, .buttons = YES_NO_AYO},
        {.dialog = Dialog::MissingTotems, .width = 250, .height = 130,
         .title = {"You can not move act because\nof shortage of totems.", "토템이 부족해서 이동 할 수 없습니다."},
         .content = {"[Require totems]", "[필요한 토템들]"}, .pauses = true, .buttons = OK},
        {.dialog = Dialog::Save, .width = 200, .height = 100, .title = {"Do you want to save?", "저장 하시겠습니까?"},
         .content = NONE, .pauses = true, .buttons = YES_NO_AYO},
        {.dialog = Dialog::SaveDone, .width = 200, .height = 100, .title = SAVE_DONE, .content = NONE,
         .pauses = false, .buttons = OK},
        {.dialog = Dialog::SaveDoneFirstTime, .width = 300, .height = 140, .title = SAVE_DONE,
         .content = {"(Tip. Position of your character is not saved.)", "(Tip. 캐릭터의 위치는 저장 되지 않습니다.)"},
         .pauses = false, .buttons = OK},
        {.dialog = Dialog::SaveFailed, .width = 260, .height = 130, .title = {"Save failed.", "저장 실패"},
         .content = NONE, .pauses = false, .buttons = OK},
        {.dialog = Dialog::CanNotSaveHere, .width = 230, .height = 100,
         .title = {"it can not save in this location.", "현재 위치에서 저장이 불가능합니다."}, .content = NONE,
         .pauses = true, .buttons = OK},
        {.dialog = Dialog::QuitGame, .width = 360, .height = 100, .title = QUIT, .content = NONE,
         .pauses = true, .buttons = YES_NO_AO, .showsBanner = true},
        {.dialog = Dialog::ReallyQuitGame, .width = 360, .height = 140, .title = QUIT,
         .content = {"Really?", "정말로요?"}, .pauses = false, .buttons = YES_NO_AO},
        {.dialog = Dialog::BuyItem, .width = 240, .height = 160,
         .title = {"Do you want to buy this item?", "아이템을 구매 하시겠습니까?"}, .content = NONE, .pauses = false,
         .buttons = YES_NO_AO},
        {.dialog = Dialog::SellItem, .width = 240, .height = 160,
         .title = {"Do you want to sell this item?", "아이템을 판매 하시겠습니까?"}, .content = NONE, .pauses = false,
         .buttons = YES_NO_AO},
        {.dialog = Dialog::UseReturnStone, .width = 240, .height = 160, .title = {"Use item", "아이템 사용"},
         .content = {"Do you want to use return stone?\n", "귀환석을 사용 하시겠습니까?\n"}, .pauses = false,
         .buttons = YES_NO_AYO},
        {.dialog = Dialog::AbandonItem, .width = 240, .height = 100,
         .title = {"Do you want to abandon this item?", "아이템을 버리시겠습니까?"}, .content = NONE, .pauses = false,
         .buttons = YES_NO_AYO},
        {.dialog = Dialog::EnchantItem, .width = 320, .height = 240, .title = {"Enchant item.", "아이템 강화"},
         .content = NONE, .pauses = false, .buttons = YES_NO_AYO},
        {.dialog = Dialog::EvolutionItem, .width = 300, .height = 200, .title = {"Item evolution.", "아이템 진화"},
         .content = NONE, .pauses = false, .buttons = YES_NO_AO},
        {.dialog = Dialog::InventoryFull, .width = 220, .height = 100,
         .title = {"Items can no longer obtain\nbecause item inventory is full.", "아이템 인벤토리가 꽉 차서\n더 이상 획득할 수 없습니다."},
         .content = NONE, .pauses = true, .buttons = OK},
        {.dialog = Dialog::MaxEnchant, .width = 240, .height = 100,
         .title = {"It can no longer be enchanted.", "더 이상 강화 할 수 없습니다."}, .content = NONE, .pauses = true,
         .buttons = OK},
        {.dialog = Dialog::EnchantNoMaterial, .width = 300, .height = 150, .title = ENCHANT_FAILED,
         .content = {"Meterial items is insufficient.", "재료아이템이 부족합니다."}, .pauses = false, .buttons = OK},
        {.dialog = Dialog::EnchantFailed, .width = 300, .height = 150, .title = ENCHANT_FAILED,
         .content = {"Meterial items is consumed.", "재료아이템이 소모 되었습니다."}, .pauses = false, .buttons = OK},
        {.dialog = Dialog::EnchantDone, .width = 300, .height = 150, .title = {"Enchant success.", "강화 성공"},
         .content = NONE, .pauses = false, .buttons = OK},
        {.dialog = Dialog::EvolutionDone, .width = 250, .height = 100,
         .title = {"Complete item evolution.", "아이템 진화 완료."}, .content = NONE, .pauses = false,
         .buttons = OK},
        {.dialog = Dialog::NotEvolutionable, .width = 250, .height = 100,
         .title = {"You can not evolve the item.", "진화 할 수 없습니다."}, .content = NONE, .pauses = false,
         .buttons = OK},
        {.dialog = Dialog::NotEnchantable, .width = 240, .height = 100,
         .title = {"This item is can not be enchanted.", "강화 할 수 없는 아이템입니다."}, .content = NONE,
         .pauses = false, .buttons = OK},
        {.dialog = Dialog::NotSellableEquiped, .width = 280, .height = 100,
         .title = {"The item can not be selled when equiped.", "착용한 아이템은 판매 할 수 없습니다."}, .content = NONE,
         .pauses = false, .buttons = OK},
        {.dialog = Dialog::NotSellableItem, .width = 220, .height = 100,
         .title = {"This item is can not be selled.", "판매 할 수 없는 아이템입니다."}, .content = NONE, .pauses = false,
         .buttons = OK},
        {.dialog = Dialog::ClassLvTooLowToEquip, .width = 200, .height = 130,
         .title = {"Notifications", "알림"}, .content = {"Your class is insufficient.", "클래스가 부족합니다."},
         .pauses = false, .buttons = OK},
        {.dialog = Dialog::Bought, .width = 250, .height = 100, .title = {"Buy completed.", "구매 하였습니다."},
         .content = NONE, .pauses = false, .buttons = OK},
        {.dialog = Dialog::Sold, .width = 250, .height = 100, .title = {"Sell completed", "판매 하였습니다."},
         .content = NONE, .pauses = false, .buttons = OK},
        {.dialog = Dialog::NotEnoughGold, .width = 200, .height = 100,
         .title = {"Gold is insufficient.", "골드가 부족합니다."}, .content = NONE, .pauses = false, .buttons = OK},
        {.dialog = Dialog::SortItems, .width = 160, .height = 140, .title = {"Sort", "정렬"}, .content = NONE,
         .pauses = false, .buttons = ITEM_SORTS},
        {.dialog = Dialog::FilterItems, .width = 200, .height = 270, .title = {"Filter", "필터"},
         .content = NONE, .pauses = false, .buttons = ITEM_FILTERS},
        {.dialog = Dialog::SortTotems, .width = 160, .height = 190, .title = {"Sort", "정렬"}, .content = NONE,
         .pauses = false, .buttons = TOTEM_SORTS},
        {.dialog = Dialog::FilterTotems, .width = 200, .height = 180, .title = {"Filter", "필터"},
         .content = NONE, .pauses = false, .buttons = TOTEM_FILTERS},
        {.dialog = Dialog::SelectMonsterSlot, .width = 270, .height = 185,
         .title = {"Equip monster", "몬스터 착용"}, .content = NONE, .pauses = false, .buttons = SLOTS},
        {.dialog = Dialog::EquipedMain, .width = 240, .height = 160, .title = EQUIPED,
         .content = {"* Your skin is changed.\n* Your stat is increased.", "* 당신의 겉모습이 변하였습니다.\n* 당신의 능력치가 증가하였습니다."},
         .pauses = false, .buttons = OK},
        {.dialog = Dialog::EquipedSub, .width = 240, .height = 140, .title = EQUIPED,
         .content = {"Your stat is increased.", "당신의 능력치가 증가하였습니다."}, .pauses = false, .buttons = OK},
        {.dialog = Dialog::EquipedPet, .width = 240, .height = 140, .title = EQUIPED,
         .content = {"Pet monster is summoned.", "부하 몬스터가 소환되었습니다."}, .pauses = false, .buttons = OK},
        {.dialog = Dialog::EquipedNone, .width = 240, .height = 140, .title = EQUIPED, .content = NONE,
         .pauses = false, .buttons = OK},
        {.dialog = Dialog::NotEquipableMonster, .width = 200, .height = 100,
         .title = {"This monster is cannot be equipped.", "착용할 수 없는 몬스터입니다."}, .content = NONE,
         .pauses = false, .buttons = OK},
        {.dialog = Dialog::ChangeLanguage, .width = 150, .height = 150, .title = {"Select language", "언어 선택"},
         .content = NONE, .pauses = false, .buttons = LANGUAGES},
        {.dialog = Dialog::ChangeVolume, .width = 150, .height = 230, .title = {"Volume control", "볼륨 조절"},
         .content = NONE, .pauses = false, .buttons = VOLUMES},
        // Not paused: it shows while the scene fades in, and a paused director would stop the fade.
        {.dialog = Dialog::SaveKeptAside, .width = 340, .height = 160,
         .title = {"The save file was damaged.", "저장 파일이 손상되었습니다."}, .content = NONE, .pauses = false,
         .buttons = OK},
        {.dialog = Dialog::SaveFolderInUse, .width = 340, .height = 140,
         .title = {"Another game is using this save folder.", "다른 게임이 이 저장 폴더를 사용 중입니다."},
         .content = {"This game will not be saved.", "이 게임은 저장되지 않습니다."}, .pauses = false, .buttons = OK},
        {.dialog = Dialog::BrowserKeepsNoSaves, .width = 340, .height = 140,
         .title = {"This browser keeps no saves here.", "이 브라우저에는 저장할 수 없습니다."},
         .content = {"This game will not be saved.", "이 게임은 저장되지 않습니다."}, .pauses = false, .buttons = OK},
    };
    // Stops the build unless there is one row for each enum value, in the same order. A new dialog
    // therefore needs its enum value before DialogCount and its row at the same place in the
    // table; otherwise the index below would pick another dialog's row.
    static_assert(std::size(DIALOGS) == static_cast<size_t>(Dialog::DialogCount) &&
                  rowsFollowIds(DIALOGS, &TDialogData::dialog));
    return DIALOGS[static_cast<size_t>(dialog)];
}

// --- the world, acts and warps -----------------------------------------------------------------

void CPopupManager::showInfoOfGetNewMonster(MobID id)
{
    // An id without mob data shows nothing, since there would be no name to tell. A missing scene
    // does the same here, because the scene decides which of the two dialogs is right.
    const TMobData* data = CMobDataManager::getMobData(id);
    if (!data || !s_scene)
        return;
    std::string name = CSettings::Loc(data->nameEN, data->nameKR);
    // The scene is asked whether the collection is complete at the moment of the call. If so, the
    // larger box is used, 270 by 200 instead of 200 by 150, to hold the four extra lines.
    if (!s_scene->isAllCollectMonsterTotem()) {
        show(Dialog::NewTotem, {"", name, {}}, resumeAndHide());
        return;
    }
    name += CSettings::Loc("\n\nCongratulations!\nIt has acquired all of the totem.",
                           "\n\n축하합니다!\n몬스터 토템을 모두 획득하였습니다.");
    show(Dialog::NewTotemLast, {"", name, {}}, resumeAndHide());
}

void CPopupManager::showResurrectionUser()
{
    // The tag is ignored, as there is just the OK button. The row does not pause the world, so
    // nothing is resumed. Closing with the Back key goes another way, through hideFromExternal(),
    // which makes the same onResurrectionUser() call.
    show(Dialog::GameOver, [](int) {
        if (s_scene)
            s_scene->onResurrectionUser();
        hide();
    });
}

void CPopupManager::showChangeAct()
{
    show(Dialog::ChangeAct, [](int tag) {
        // The box is closed and the world resumed before the act changes. In the other order,
        // hide() would close a dialog that changeAct() might open.
        hide();
        resumeWorld();
        // Turns the button into an act index: tag 30 gives 0 and tag 31 gives 1. A tag outside the
        // row gives -1, and the act stays as it is.
        const int act = getButtonValue(Dialog::ChangeAct, tag, -1);
        if (s_scene && act >= 0)
            s_scene->changeAct(act);
    });
}

void CPopupManager::showInfoOfCanNotEnterToWarpBecauseOfUnknown() { show(Dialog::WarpClosed, resumeAndHide()); }

void CPopupManager::showNotEnoughClassLvToEnterWarp(int classLv)
{
    // The sentence is split between the row and this extra, with the number in the middle: for
    // level 5 the title reads "It can be enter only class 5 or more."
    show(Dialog::ClassLvTooLow,
         {std::to_string(classLv) + CSettings::Loc(" or more.", " 이상만 입장 할 수 있습니다."), "", {}},
         resumeAndHide());
}

void CPopupManager::showInfoOfNotSaveNextWorld(const TWarpObject& warp)
{
    // The warp is captured by value because the handler runs when a button is pressed, long after
    // the caller's reference may have gone.
    show(Dialog::NotSaveNextWorld, [warp](int tag) {
        hide();
        resumeWorld();
        // Both answers close the box and resume the world; the hero goes through the warp on Yes
        // alone.
        if (s_scene && tag == FIRST_BUTTON_TAG)
            s_scene->onGoWarp(warp);
    });
}

void CPopupManager::showNeedRequireTotemsToChangeAct(const std::vector<MobID>& missing)
{
    // At most six names are listed, then one line of dots stands for the rest, so the box cannot
    // outgrow the window with a long list.
    constexpr size_t LISTED = 6;
    std::string list;
    for (size_t i = 0; i < missing.size(); ++i) {
        // Reached only when a seventh entry exists, so a list of exactly six ends without dots.
        if (i == LISTED) {
            list += "\n .....";
            break;
        }
        list += "\n " + CMobDataManager::getMobName(missing[i]);
    }
    // Counts the lines added above, the dots included, at 17 points each. Three missing totems
    // give a height of 130 + 51 = 181, six give 232, and seven or more stop at 130 + 119 = 249.
    // The width repeats the row's 250, because show() takes the whole size from the extras once
    // their width is above zero.
    const auto lines = static_cast<float>(std::min(missing.size(), LISTED + 1));
    show(Dialog::MissingTotems, {"", list, eng::Size(250.f, 130.f + 17.f * lines)}, resumeAndHide());
}

// --- saving and quitting -------------------------------------------------------------------------

void CPopupManager::showSave()
{
    // On No the world resumes at once. On Yes it stays paused through the save, and the notice
    // that tells the result resumes it when closed; that is why the rows for success and failure
    // do not pause by themselves.
    show(Dialog::Save, [](int tag) {
        hide();
        if (tag != FIRST_BUTTON_TAG || !s_scene) {
            resumeWorld();
            return;
        }
        CUserDataManager* userData = s_scene->getUserDataManager();
        // A failure here is known at once and is told with the store's last reason. Missing player
        // data takes the same path.
        if (!userData || !userData->save()) {
            showFailSave(lastStoreFailure());
            return;
        }
        // In the browser the save is safe only once its copy reached the browser's storage.
        eng::KeyValueStore::getShared()->whenKept([](eng::StoreFailure failure) {
            // The result dialog opens from this callback, not after save(), so success is not
            // announced before the store reports that the data was kept.
            if (failure == eng::StoreFailure::None)
                showSuccessSave();
            else
                showFailSave(failure);
        });
    });
}

void CPopupManager::showSuccessSave()
{
    // Reads the flag and clears it in one step: the first success of a run shows the wider box
    // with the tip, later ones the plain box, until forgetShownTips() sets the flag again.
    const bool tip = std::exchange(s_saveTipPending, false);
    show(tip ? Dialog::SaveDoneFirstTime : Dialog::SaveDone, resumeAndHide());
}

// The reason becomes the content under the fixed title. The notice resumes the world even if this
// row did not pause it, since the dialog before it may have.
void CPopupManager::showFailSave(eng::StoreFailure reason)
{
    show(Dialog::SaveFailed, {"", saveFailureReason(reason), {}}, resumeAndHide());
}

void CPopupManager::showCanNotSaveInNowWorld() { show(Dialog::CanNotSaveHere, resumeAndHide()); }

// Just stores the path, because the store can open before there is a scene to show a dialog in. An
// empty path means there is nothing to tell.
void CPopupManager::noteSaveFileKeptAside(const std::string& keptAsidePath)
{
    s_keptAsideSaveFile = keptAsidePath;
}

// Shares one variable with the browser's notice, so if both were noted, the later one would be
// shown.
void CPopupManager::noteDataDirectoryInUse()
{
    s_savesOffNotice = Dialog::SaveFolderInUse;
}

void CPopupManager::noteBrowserKeepsNoSaves()
{
    s_savesOffNotice = Dialog::BrowserKeepsNoSaves;
}

// Shows at most one notice per call. That saves are off comes first; a damaged file noted as well
// stays stored and is told by a later call.
void CPopupManager::showPendingStoreNotice()
{
    // The exchange puts DialogCount back before the dialog opens, so the next scene does not
    // repeat the notice.
    if (const Dialog notice = std::exchange(s_savesOffNotice, Dialog::DialogCount);
        notice != Dialog::DialogCount) {
        show(notice, resumeAndHide());
        return;
    }
    if (s_keptAsideSaveFile.empty())
        return;
    // Takes the path and leaves the stored one empty, so this too is told once. Just the last part
    // is shown, as a full path could be too wide for the box: "saves/old.db" becomes "old.db".
    const std::string fileName = std::filesystem::path(std::exchange(s_keptAsideSaveFile, {})).filename().string();
    std::string content = CSettings::Loc(
        "It was kept aside as\n" + fileName + "\nand what could still be read was kept.",
        "손상된 파일은 다음 이름으로 보관했습니다:\n" + fileName + "\n읽을 수 있는 데이터는 살렸습니다.");
    // The salvage lost the record of which save is the latest; the most advanced one was loaded.
    if (SAVE_KEY::isDataPtrRebuilt())
        content +=
            CSettings::Loc("\nThe most advanced save was loaded.", "\n가장 많이 진행된 저장을 불러왔습니다.");
    show(Dialog::SaveKeptAside, {"", content, {}}, resumeAndHide());
}

void CPopupManager::showIsQuitGame()
{
    // Yes leads to the second question with the world still paused and the banner still up, so
    // that row asks for neither. No undoes both here.
    show(Dialog::QuitGame, [](int tag) {
        // Must come before the next dialog opens, because hide() clears the shown flag and would
        // close the new box as well.
        hide();
        if (tag == FIRST_BUTTON_TAG) {
            showIsReallyQuitGame();
            return;
        }
        resumeWorld();
        hideAdmob();
    });
}

void CPopupManager::showIsReallyQuitGame()
{
    show(Dialog::ReallyQuitGame, [](int tag) {
        hide();
        if (tag == FIRST_BUTTON_TAG && s_scene) {
            CUserDataManager* userData = s_scene->getUserDataManager();
            // The game ends only after save() has reported success.
            if (userData && userData->save()) {
                s_scene->quitGame();
                return;
            }
            // Quitting would lose what was not saved: the player hears why and plays on.
            showFailSave(lastStoreFailure());
            return;
        }
        // Reached on No, and also on Yes when there is no scene to save or quit through. It undoes
        // the pause and banner that the first question set up.
        resumeWorld();
        hideAdmob();
    });
}

void CPopupManager::quitFromWindow()
{
    CUserDataManager* userData = s_scene ? s_scene->getUserDataManager() : nullptr;
    // Takes the flag and clears it, so a refusal counts for the very next close alone.
    const bool refusedBefore = std::exchange(s_windowCloseRefused, false);
    // The order of the tests matters, since save() runs last. Without player data there is nothing
    // to save, and the game ends. After a refused close with a dialog still up, it ends without
    // trying again. Otherwise it ends if the save succeeds. So a first close with a full disk
    // shows the notice, and a second close while it is up quits.
    if (!userData || (refusedBefore && isShowPopup()) || userData->save()) {
        eng::Director::getInstance()->end();
        return;
    }
    // Playing on helps only when a later save may succeed; a session that can never save (and
    // a SIGTERM arrives here too) ends at once.
    if (const eng::KeyValueStore* store = eng::KeyValueStore::getShared(); store && !store->canEverSave()) {
        eng::Log::error(std::string("quit: this session cannot save (") + eng::describe(lastStoreFailure()) +
                        "); ending without a save");
        eng::Director::getInstance()->end();
        return;
    }
    // Closes whatever dialog was open without running its handler, so a question left unanswered
    // counts as not answered. If that dialog had paused the world, the failure notice resumes it
    // when closed.
    hide();
    showFailSave(lastStoreFailure());
    // Remembered for the next close. init() clears it for a new scene, so a refusal does not carry
    // over.
    s_windowCloseRefused = true;
}

// --- items ---------------------------------------------------------------------------------------

void CPopupManager::showBuyItem(const TsdItemData& item)
{
    // The price is worked out from the item as it is when the dialog opens, its var included.
    const std::string content = CItemManager::getNameWithVar(&item) + CSettings::Loc("\nPrice: ", "\n가격: ") +
                                goldText(CItemManager::getBuyPriceWithVar(&item));
    // The handler keeps its own copy of the item, and the pointer given to the scene points into
    // that copy. pressButton() holds the handler during the call, so the pointer is good until
    // onBuyItem() returns and must not be stored.
    show(Dialog::BuyItem, {"", content, {}}, [item](int tag) {
        hide();
        if (s_scene && tag == FIRST_BUTTON_TAG)
            s_scene->onBuyItem(&item);
    });
}

void CPopupManager::showSellItem(const TsdItemData& item)
{
    // Same layout as the buying question, but with the selling price.
    const std::string content = CItemManager::getNameWithVar(&item) + CSettings::Loc("\nPrice: ", "\n가격: ") +
                                goldText(CItemManager::getSellPriceWithVar(&item));
    // As when buying, the item is copied into the handler, and the scene gets a pointer that is
    // good for the length of the call.
    show(Dialog::SellItem, {"", content, {}}, [item](int tag) {
        hide();
        // The box is already closed, so the scene is free to open its answer, such as the notice
        // that the item was sold.
        if (s_scene && tag == FIRST_BUTTON_TAG)
            s_scene->onSellItem(&item);
    });
}

void CPopupManager::showUseItemReturnStone()
{
    // This price is for the text only. The scene is told just which item is used, so the price it
    // charges must come from the same rule to match what was shown.
    const int price = CItemManager::getPriceOfUseReturnStoneByClassLv(classLvOf(s_scene));
    show(Dialog::UseReturnStone, {"", goldText(price) + CSettings::Loc(" will be consumed.", "가 소모됩니다."), {}},
         [](int tag) {
             hide();
             if (s_scene && tag == FIRST_BUTTON_TAG)
                 s_scene->onUseItem(ItemReturnStone);
         });
}

void CPopupManager::showAbandonItem()
{
    show(Dialog::AbandonItem, [](int tag) {
        // The call has no argument: which item goes is known to the scene, not to this dialog.
        if (s_scene && tag == FIRST_BUTTON_TAG)
            s_scene->abandonItem();
        hide();
    });
}

void CPopupManager::showEnchantItem(const TsdItemData& item)
{
    // Both the price and the success rate depend on the item's present var, so the text describes
    // the next step of this very item.
    const TEnchantData enchant = CItemManager::getEnchantData(item.var);
    // The cast drops the fraction instead of rounding: a rate of 0.5 shows 50, and 0.125 shows 12.
    const int percent = static_cast<int>(enchant.successRate * 100.f);
    // The first name carries the item's own var, while the material is named as the same item with
    // var 1.
    const std::string content =
        CSettings::Loc("item to enchant : ", "강화할 아이템: ") + CItemManager::getNameWithVar(&item) +
        CSettings::Loc("\nMaterial items : ", "\n재료 아이템 : ") + CItemManager::getNameWithVar(item.itemID, 1) + ", " +
        std::to_string(enchant.price) +
        CSettings::Loc("gold\n\nDo you want to enchant the item with consume\nmeterial items? The success rate is ",
                       "골드\n\n재료 아이템을 소모하여 강화하시겠습니까?\n성공 확률은 ") +
        std::to_string(percent) +
        CSettings::Loc("%.\n\nData will be saved automatically.", "%입니다.\n\n데이터가 자동 저장 됩니다.");
    // Keeps the uid instead of the item: the scene finds the item again by it when Yes is pressed,
    // and no reference to the caller's data is held.
    show(Dialog::EnchantItem, {"", content, {}}, [uid = item.uid](int tag) {
        hide();
        if (s_scene && tag == FIRST_BUTTON_TAG)
            s_scene->enchantItem(uid);
    });
}

void CPopupManager::showEvolutionItem(const TsdItemData& item)
{
    const std::string name = CItemManager::getNameWithVar(&item);
    // The result is named with var 1, whatever var the evolving item has.
    const std::string result = CItemManager::getNameWithVar(CItemManager::getEvolutionNewItemCreating(item.itemID), 1);
    const std::string price = goldText(CItemManager::getEvolutionPrice(item.itemID));
    const std::string content =
        CSettings::Loc("Would you Evolve\n[" + name + "]\n to [" + result + "]?\nThe necessary costs is" + price + ".",
                       "[" + name + "]을\n[" + result + "]으로\n진화시키겠습니까?\n필요 비용은 " + price + "입니다.");
    // As with enchanting, the handler carries just the uid, and the box is closed before the scene
    // acts, so a result dialog opened by the scene stays up.
    show(Dialog::EvolutionItem, {"", content, {}}, [uid = item.uid](int tag) {
        hide();
        if (s_scene && tag == FIRST_BUTTON_TAG)
            s_scene->evolutionItem(uid);
    });
}

// This row pauses the world, so its handler has to resume it. The same holds for the notice of the
// highest enchantment below.
void CPopupManager::showInfoOfMaxPossesionItem() { show(Dialog::InventoryFull, resumeAndHide()); }

void CPopupManager::showInfoOfMaxEnchantCount() { show(Dialog::MaxEnchant, resumeAndHide()); }

// The rows of this notice and the other item results do not pause, so their handler must not
// resume: hideOnly() leaves the world in the state it was in.
void CPopupManager::showInfoOfShortageMaterialItem() { show(Dialog::EnchantNoMaterial, hideOnly()); }

void CPopupManager::showFailEnchantItem() { show(Dialog::EnchantFailed, hideOnly()); }

void CPopupManager::showSuccessEnchantItem(const TsdItemData* item)
{
    // Without an item the content stays empty and just the title tells of the success.
    show(Dialog::EnchantDone, {"", item ? CItemManager::getNameWithVar(item) : "", {}}, hideOnly());
}

void CPopupManager::showCompleteEvolution(ItemID /*id*/) { show(Dialog::EvolutionDone, hideOnly()); }

void CPopupManager::showInfoOfNotEvolutionable() { show(Dialog::NotEvolutionable, hideOnly()); }

void CPopupManager::showInfoOfNotEnchantable() { show(Dialog::NotEnchantable, hideOnly()); }

void CPopupManager::showInfoOfNotSellableBecauseEquiped() { show(Dialog::NotSellableEquiped, hideOnly()); }

void CPopupManager::showInfoOfNotSellableBecauseItemData() { show(Dialog::NotSellableItem, hideOnly()); }

void CPopupManager::showInfoOfShortageClassLvForEquipItem() { show(Dialog::ClassLvTooLowToEquip, hideOnly()); }

void CPopupManager::showInfoOfBuyedItem() { show(Dialog::Bought, hideOnly()); }

void CPopupManager::showInfoOfSelledItem() { show(Dialog::Sold, hideOnly()); }

void CPopupManager::showInfoOfNotEnoughGold() { show(Dialog::NotEnoughGold, hideOnly()); }

void CPopupManager::showSelectTypeOfSortItemInventory()
{
    // The dialog is named twice: once to open the row, once so that the handler looks up the
    // pressed button in the same row. The two must agree. Fallback 0 is the order of acquisition.
    show(Dialog::SortItems, menuChoice(Dialog::SortItems, 0, [](CMenuManager& menu, int order) {
             menu.onChangeSortOfItemInventory(order);
         }));
}

void CPopupManager::showSelectTypeOfFilterItemInventory()
{
    // A tag no button has gives ItemTypeNone, the value of the All button, so an unknown choice
    // shows everything instead of hiding items.
    show(Dialog::FilterItems, menuChoice(Dialog::FilterItems, ItemTypeNone, [](CMenuManager& menu, int type) {
             menu.onChangeFilterOfItemInventory(static_cast<ItemType>(type));
         }));
}

// Builds the common handler of the four sort and filter dialogs. It keeps the dialog's id, the
// fallback and the action, and turns the tag into a value when the button is pressed.
CPopupManager::Handler CPopupManager::menuChoice(Dialog dialog, int fallback,
                                                 std::function<void(CMenuManager&, int)> choose)
{
    return [dialog, fallback, choose = std::move(choose)](int tag) {
        // The menu is looked up at the press, not when the dialog opens, so no pointer to it is
        // stored. Without a scene or menu the choice is dropped and the box still closes.
        if (CMenuManager* menu = s_scene ? s_scene->getMenuManager() : nullptr)
            choose(*menu, getButtonValue(dialog, tag, fallback));
        // Comes after the choice, so a dialog opened from within choose would be closed again
        // here.
        hide();
    };
}

// --- totems --------------------------------------------------------------------------------------

void CPopupManager::showSelectTypeOfSortTotemInventory()
{
    // Works like the sorting of items, with three orders: 0 by number, 1 by level, 2 by total
    // stat. An unknown tag falls back to 0.
    show(Dialog::SortTotems, menuChoice(Dialog::SortTotems, 0, [](CMenuManager& menu, int order) {
             menu.onChangeSortOfTotemInventory(order);
         }));
}

void CPopupManager::showSelectTypeOfFilterTotemInventory()
{
    // Episode 2: every act.
    show(Dialog::FilterTotems, menuChoice(Dialog::FilterTotems, 2, [](CMenuManager& menu, int episode) {
             menu.onChangeFilterOfTotemInventory(episode);
         }));
}

void CPopupManager::showSelectSlotOfEquipMonster()
{
    // The price is fixed when the dialog opens and captured by the handler, so the player pays the
    // amount that was shown even if the class level has changed since.
    const int price = getPriceToEquipMonster(classLvOf(s_scene));
    show(Dialog::SelectMonsterSlot, {"", goldText(price) + CSettings::Loc(" will be consumed.", "가 소모됩니다."), {}},
         [price](int tag) { onSelectSlotOfEquipMonster(tag, price); });
}

// Goes through the refusals first, then pays, equips and tells. It closes the box at the start
// because it may open another dialog, which a later hide() would close.
void CPopupManager::onSelectSlotOfEquipMonster(int tag, int price)
{
    hide();
    // Cancel and a tag outside the row both give NoMonsterSlot and end here with nothing paid.
    const auto slot = static_cast<MonsterSlot>(getButtonValue(Dialog::SelectMonsterSlot, tag, NoMonsterSlot));
    if (slot == NoMonsterSlot || !s_scene)
        return;
    CUserDataManager* userData = s_scene->getUserDataManager();
    const CMenuManager* menu = s_scene->getMenuManager();
    // The totem to wear comes from the menu and the gold from the player data, so without either
    // one nothing is charged.
    if (!userData || !menu) {
        eng::Log::error("CPopupManager: no player data or menu to wear a totem from");
        return;
    }
    // Having exactly the price is enough: with 100 gold and a price of 100 the totem is worn and 0
    // gold is left.
    if (userData->getGold() < price) {
        showInfoOfNotEnoughGold();
        return;
    }
    // Every check that can refuse lies above this line, so gold is not taken for a totem that is
    // then turned down here.
    userData->decreaseGold(price);
    // Held as a value, so the scene and the dialog below get the same totem even if the menu's
    // details change while it is being equipped.
    const TsdMonsterData monster = menu->getSdMonsterDataOfDetails();
    s_scene->onEquipMonster(slot, monster);
    showEquipedMonster(slot, monster);
}

// Picks the dialog by slot and adds a tip where one is due. Each tip is given once a run, and its
// counter is set in the same branch that adds the text. The slot dialog is not needed first: the
// method depends on its arguments and the counters alone.
void CPopupManager::showEquipedMonster(MonsterSlot slot, const TsdMonsterData& monster)
{
    const std::string absorptionTip =
        CSettings::Loc("\n\n(Tip. HP Absorption is not applied to skill.)", "\n\n(Tip. 흡혈은 평타에만 적용 됩니다.)");
    const bool absorbs = monster.mobID == ABSORBING_MOB;
    // An empty size keeps the row's box; a tip sets a larger one, as its line breaks add height
    // that fitBoxToTexts() does not add for text that fits the width.
    TExtras extras;
    Dialog dialog = Dialog::EquipedNone;
    switch (slot) {
    case MonsterSlotMain: {
        dialog = Dialog::EquipedMain;
        const TMobData* data = CMobDataManager::getMobData(monster.mobID);
        // The attack type is read through two pointers, and a totem without mob data or skin
        // counts as not ranged, so it gets no shield tip.
        const bool ranged = data && data->skin && data->skin->attackType == LongAttack;
        if (ranged && s_shieldTipCount < 1) {
            s_shieldTipCount = 1;
            // Grows the row's box from 240 by 160 to 270 by 210 for the blank line and the three
            // lines of the tip.
            extras.size = eng::Size(270.f, 210.f);
            extras.content += CSettings::Loc(
                "\n\n(Tip. Shield item will be invalidated\nwhen equip long distance attack\ntype in main slot.)",
                "\n\n(Tip. 원거리 공격 타입을 Main 슬롯에\n착용하면 방패 아이템이 무효화 됩니다.)");
        }
        // The counter is shared with the Sub slots: wearing this totem as Main first means a later
        // Sub 1 shows no tip, and the other way round.
        if (absorbs && s_absorptionTipCount < 1) {
            s_absorptionTipCount = 1;
            extras.size = eng::Size(280.f, 190.f);
            extras.content += absorptionTip;
        }
        break;
    }
    case MonsterSlotSub1:
    case MonsterSlotSub2:
        dialog = Dialog::EquipedSub;
        if (absorbs && s_absorptionTipCount < 1) {
            s_absorptionTipCount = 1;
            // The Sub row is 140 high, so the same tip needs 170 here instead of the 190 of the
            // Main slot: 30 points more in both cases.
            extras.size = eng::Size(280.f, 170.f);
            extras.content += absorptionTip;
        }
        break;
    case MonsterSlotPet1:
    // Pets get no tip, even for the absorbing monster, and its tip stays pending for a Main or Sub
    // slot.
    case MonsterSlotPet2: dialog = Dialog::EquipedPet; break;
    // A slot not listed above keeps EquipedNone, which says that the totem is worn and nothing
    // more.
    default: break;
    }
    show(dialog, extras, hideOnly());
}

void CPopupManager::showInfoOfNotEquipableMonster() { show(Dialog::NotEquipableMonster, hideOnly()); }

// Only the texts and buttons are cleared. The stored handler, the shown flag and the show count
// stay as they are.
void CPopupManager::showHelpForEquipMonster() { reset(); }

// --- settings ------------------------------------------------------------------------------------

void CPopupManager::showChangeLanguageOfSettings()
{
    // The box closes before the language changes, so the open dialog is never left with texts in
    // the old language. Tag 30 gives Korean and 31 English; any other tag hands the scene
    // LanguageNotLoaded.
    show(Dialog::ChangeLanguage, [](int tag) {
        hide();
        if (s_scene)
            s_scene->onChangeLanguageOfSettings(
                static_cast<Language>(getButtonValue(Dialog::ChangeLanguage, tag, LanguageNotLoaded)));
    });
}

void CPopupManager::showChangeVolumeOfSettings()
{
    // The scene gets the volume from 0 to 3, not the tag: pressing the first button passes 3, the
    // last one 0 for mute. A tag outside the row passes VOLUME_NOT_LOADED, which the scene must be
    // ready to receive.
    show(Dialog::ChangeVolume, [](int tag) {
        hide();
        if (s_scene)
            s_scene->onChangeVolumeOfSettings(
                getButtonValue(Dialog::ChangeVolume, tag, CSettings::VOLUME_NOT_LOADED));
    });
}
