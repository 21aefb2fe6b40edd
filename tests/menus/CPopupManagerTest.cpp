/*
 * Drives the static dialog box the way a player would and compares what it shows and what it asks
 * of the game scene with expected values. A recording scene turns the service calls into text, and
 * a fixture puts it into a running Director and resets the state the box keeps between tests. A
 * table describes the dialogs with their texts, sizes, buttons and the outcome of each press, and
 * one test walks it in English and Korean. Further tests cover tips, prices, open menus and long
 * lists. The last one reuses the table's openings, adds the catalog's items and measures whether
 * the texts fit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "catalogs/CItemManager.h"
#include "catalogs/CMobDataManager.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "menus/CMenuManager.h"
#include "menus/CPopupManager.h"
#include "menus/MenuItemImageFont.h"
#include "playerdata/CUserDataManager.h"
#include "support/QuietScene.h"
#include "support/ScopedSettings.h"

namespace {

// The expected texts and numbers below belong to these catalog entries: the names come from the
// real item and monster data, so a changed entry in the catalog shows up as a failed text here.
constexpr ItemID GOBLINS_CLUB = static_cast<ItemID>(3);
constexpr ItemID THIN_MAGMA_SWORD = static_cast<ItemID>(23);
constexpr ItemID RING = static_cast<ItemID>(24);
constexpr MobID GOBLIN = static_cast<MobID>(0);
constexpr MobID GOBLIN_ARCHER = static_cast<MobID>(1);
constexpr MobID VAMPIRE_WEREWOLF = static_cast<MobID>(29);

/// A game scene that writes down every service the dialogs ask of it, with real player data
/// and a real (empty) menu behind it.
class RecordingScene : public QuietScene {
public:
    static RecordingScene* create() { return eng::createRef<RecordingScene>(); }
    bool init() override
    {
        if (!initWithColor(eng::Color4B{0, 0, 0, 255}))
            return false;
        // Both managers are members held by value, so they live as long as the scene and are given
        // it as their owner here. The getters below hand out their addresses, which must not be
        // used after the scene is gone.
        userData.init(this);
        menu.init(this);
        return true;
    }
    /// The calls since the last look, comma-separated; clears them.
    std::string takeCalls()
    {
        std::string joined;
        // The separator goes in front of each call but the first, so "resume" and "changeAct 0"
        // become "resume, changeAct 0". The order is the order of the calls, so a swapped pair
        // fails the comparison.
        for (const std::string& call : calls)
            joined += (joined.empty() ? "" : ", ") + call;
        // Clearing here lets a test throw away the calls of one step and then see those of the
        // next alone.
        calls.clear();
        return joined;
    }

    // This answer decides whether the dialogs touch the pause and the banner; tests switch it
    // through the field instead of opening a real menu.
    bool isShowMenu() override { return menuShown; }
    CUserDataManager* getUserDataManager() override { return &userData; }
    CMenuManager* getMenuManager() override { return &menu; }
    bool isAllCollectMonsterTotem() override { return allCollected; }
    void pauseWorld() override { calls.emplace_back("pause"); }
    void resumeWorld() override { calls.emplace_back("resume"); }
    void showAdmob() override { calls.emplace_back("showAdmob"); }
    void hideAdmob() override { calls.emplace_back("hideAdmob"); }
    void onResurrectionUser() override { calls.emplace_back("resurrect"); }
    void changeAct(int act) override { calls.push_back("changeAct " + std::to_string(act)); }
    void onGoWarp(const TWarpObject& warp) override { calls.push_back("goWarp " + std::to_string(warp.warpID)); }
    void quitGame() override { calls.emplace_back("quit"); }
    // Buying and selling are recorded by the uid of the single piece, while using an item below is
    // recorded by its kind. The sample items carry uid 7, hence "buy 7" and "sell 7" in the table.
    void onBuyItem(const TsdItemData* item) override { calls.push_back("buy " + std::to_string(item->uid)); }
    void onSellItem(const TsdItemData* item) override { calls.push_back("sell " + std::to_string(item->uid)); }
    void onUseItem(ItemID item) override { calls.push_back("use " + std::to_string(item)); }
    void abandonItem() override { calls.emplace_back("abandon"); }
    void enchantItem(int uid) override { calls.push_back("enchant " + std::to_string(uid)); }
    void evolutionItem(int uid) override { calls.push_back("evolution " + std::to_string(uid)); }
    void onChangeLanguageOfSettings(Language language) override
    {
        // The enum is written as its number, so the table expects "language 1" from the Korean
        // button and "language 0" from the English one.
        calls.push_back("language " + std::to_string(language));
    }
    void onChangeVolumeOfSettings(int volume) override { calls.push_back("volume " + std::to_string(volume)); }
    void onEquipMonster(MonsterSlot slot, const TsdMonsterData& monster) override
    {
        calls.push_back("equip " + std::to_string(slot) + " mob " + std::to_string(monster.mobID));
    }

    std::vector<std::string> calls;
    bool menuShown = false;
    bool allCollected = false;
    CUserDataManager userData;
    CMenuManager menu;
};

/// The dialog box over a recording scene in a running Director, with the real art and fonts.
class PopupFixture : public ::testing::Test {
public:
    // The order matters: the asset root is set before the catalogs are filled, and the scene is
    // created and added to the running root before the dialog box is given it. The box is static,
    // so tips shown by an earlier test would still count as shown without the last call.
    void SetUp() override
    {
        eng::Director::reset();
        eng::FileUtils::setAssetRoot(TB_TEST_ASSETS);
        CItemManager::initItem();
        CMobDataManager::init();
        eng::Scene* root = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(root);
        scene = RecordingScene::create();
        root->addChild(scene);
        CPopupManager::init(scene);
        CPopupManager::forgetShownTips();
    }
    void TearDown() override
    {
        CPopupManager::forgetShownTips();
        // The dialog box outlives the fixture, so it is given null before the Director is reset
        // and does not keep a pointer to this test's scene.
        CPopupManager::init(nullptr);
        eng::Director::reset();
    }

    static MenuItemImageFont* button(int tag)
    {
        // The cast gives null when the child with this tag is of another class. The table test
        // asserts on the result before it reads a label or presses the button.
        return dynamic_cast<MenuItemImageFont*>(CPopupManager::getButtonMenu()->getChildByTag(tag));
    }
    static std::vector<int> shownButtonTags()
    {
        std::vector<int> tags;
        for (const eng::Node* child : CPopupManager::getButtonMenu()->getChildren())
            if (child->isVisible())
                tags.push_back(child->getTag());
        // Children need not stand in tag order. Sorting lets the result be compared directly with
        // a table row, which therefore has to list its buttons by ascending tag.
        std::sort(tags.begin(), tags.end());
        return tags;
    }
    void setGold(int gold)
    {
        // Takes away all the gold there is before adding, so the balance is exactly the given
        // amount whatever earlier steps left behind.
        scene->userData.decreaseGold(scene->userData.getGold());
        scene->userData.addGold(gold);
    }

    // A member, so it is built before SetUp runs: the scene and the dialog box come up with
    // English as the language. Tests that switch to Korean do so on top of this.
    ScopedSettings settings{English};
    RecordingScene* scene = nullptr;
};

// What one button must show and do. x is a fraction of the box's actual width, because a box may
// be wider than its table size; y is in points and is compared as it stands.
struct TButtonCase {
    int tag;
    const char* english;
    const char* korean;
    float x;
    float y;
    /// The scene's calls after the press, then "-> " and the English title of the dialog shown
    /// next, if any.
    const char* outcome;
};

// One dialog with everything expected of it in both languages. The height of box must match
// exactly, while its width is a lower bound. The function in open may prepare the scene first, and
// it runs again before each press, so it has to give the same dialog each time.
struct TDialogCase {
    const char* name;
    std::function<void(PopupFixture&)> open;
    const char* titleEn;
    const char* titleKo;
    const char* contentEn;
    const char* contentKo;
    eng::Size box;
    /// The scene's calls while the dialog opens.
    const char* onShow;
    std::vector<TButtonCase> buttons;
    /// Tags no button carries, pressed from outside: what the handler does with them.
    std::vector<std::pair<int, const char*>> otherTags = {};
};

class PopupDialogs : public PopupFixture {
protected:
    /// The calls, and the title shown after them ("-> title"), titles only in English.
    std::string outcome(bool withTitle)
    {
        // The calls come first and the dialog second, so a press that calls nothing but opens a
        // dialog gives a text starting with " -> ". An empty result means that nothing was called
        // and no dialog is left on screen.
        std::string result = scene->takeCalls();
        if (CPopupManager::isShowPopup())
            result += withTitle ? " -> " + CPopupManager::getTitle() : " -> (a dialog)";
        return result;
    }
    static std::string withoutTitle(const std::string& expected)
    {
        // The table holds just the English title of the next dialog, so for Korean the title is
        // cut off: "equip 0 mob 30 -> Equip completed." becomes "equip 0 mob 30 -> (a dialog)". A
        // text without an arrow is returned unchanged.
        const size_t arrow = expected.find(" -> ");
        return arrow == std::string::npos ? expected : expected.substr(0, arrow) + " -> (a dialog)";
    }
    /// The box is the table's size, widened only as far as a text too near its sides needs.
    static void expectTableBox(const eng::Size& table, const std::string& name)
    {
        const eng::Size box = CPopupManager::getBoxSize();
        EXPECT_EQ(box.height, table.height) << name;
        EXPECT_GE(box.width, table.width) << name;
        // The wider of title and content sets the limit, with 12 points on each side. For a table
        // width of 200 and a widest text of 210, a box of up to 234 passes; a box of exactly 200
        // is not measured against the texts at all.
        const float widest = std::max(CPopupManager::getTitleLabel()->getContentSize().width,
                                      CPopupManager::getContentLabel()->getContentSize().width);
        if (box.width > table.width)
            EXPECT_LE(box.width, widest + 2 * 12.f) << name << ": wider than its texts need";
    }
};

std::function<void(PopupFixture&)> op(void (*operation)())
{
    // Fits a plain static function into the signature of open, which takes the fixture. Rows that
    // need the scene or arguments use a lambda of their own instead.
    return [operation](PopupFixture&) { operation(); };
}

// The third value is one more than the level shown: 3 reads as "+2", 9 as "+8" and 7 as "+6". A
// fresh piece therefore has 1, not 0.
const TsdItemData RING_PLUS_2{7, RING, 3, 0};
const TsdItemData CLUB_PLUS_8{7, GOBLINS_CLUB, 9, 0};
const TsdItemData MAGMA_PLUS_6{7, THIN_MAGMA_SWORD, 7, 0};

// The two endings of a one-button notice. The first expects the world to be resumed, the second
// expects no call to the scene; neither leaves a dialog open.
const TButtonCase OK_RESUMES{30, "OK", "확인", 0.5f, 30, "resume"};
const TButtonCase OK_HIDES{30, "OK", "확인", 0.5f, 30, ""};

std::vector<TButtonCase> yesNo(const char* koreanNo, const char* yes, const char* no)
{
    // The Korean word for No is a parameter because the dialogs use two spellings of it, and the
    // table checks each dialog for its own. The buttons stand at one quarter and three quarters of
    // the width.
    return {{30, "Yes", "네", 0.25f, 30, yes}, {31, "No", koreanNo, 0.75f, 30, no}};
}

/// A notice with nothing but its title and one button.
TDialogCase notice(const char* name, void (*operation)(), const char* en, const char* ko, float w, float h,
                   bool pauses)
{
    // One flag sets both halves of the pause, the call on opening and the one on OK, so a row
    // cannot expect a pause without its resume. The empty texts say that the content must be
    // blank.
    return {name, op(operation), en, ko, "", "", {w, h}, pauses ? "pause" : "", {pauses ? OK_RESUMES : OK_HIDES}};
}

// Builds the table afresh on each call, so a caller may move parts out of its copy. The rows run
// in this order on one scene, and whatever a row changes in the player data is still there for the
// rows after it.
std::vector<TDialogCase> dialogCases()
{
    using P = CPopupManager;
    // Both quit dialogs carry this title. The second is told apart by its content, "Really?", and
    // by its Yes button, which quits instead of asking again.
    const char* quitEn = "Did you want to save the data and quit the game?";
    const char* quitKo = "데이터를 저장하고, 게임을 종료하시겠습니까?";
    return {
        {"new totem", [](PopupFixture&) { P::showInfoOfGetNewMonster(GOBLIN); }, "Obtaining new totem.", "새 토템 획득",
         "Goblin", "고블린", {200, 150}, "pause", {OK_RESUMES}},
        {"last new totem",
         [](PopupFixture& f) {
             // Adds the congratulation to the same dialog and makes it larger. The table test sets
             // the flag back to false before each row, so it does not reach the next one.
             f.scene->allCollected = true;
             P::showInfoOfGetNewMonster(GOBLIN);
         },
         "Obtaining new totem.", "새 토템 획득", "Goblin\n\nCongratulations!\nIt has acquired all of the totem.",
         "고블린\n\n축하합니다!\n몬스터 토템을 모두 획득하였습니다.", {270, 200}, "pause", {OK_RESUMES}},
        {"game over", op(P::showResurrectionUser), "Game over", "게임오버", "HP has been zero.\nYou will return.",
         "HP가 0이 되었습니다.\n귀환합니다.", {270, 170}, "", {{30, "OK", "확인", 0.5f, 30, "resurrect"}}},
        {"change act", op(P::showChangeAct), "Move Act", "Act 이동", "\n\n\n\n\n\nAct 3 will be updated.",
         "\n\n\n\n\n\nAct 3 가 업데이트 될 예정입니다.", {260, 190}, "pause",
         {{30, "Act 1", "Act 1", 0.5f, 110, "resume, changeAct 0"}, {31, "Act 2", "Act 2", 0.5f, 70, "resume, changeAct 1"}},
         {{39, "resume"}}},
        notice("warp closed", P::showInfoOfCanNotEnterToWarpBecauseOfUnknown, "You did not enter because unknown reason.",
               "알 수 없는 이유로 진입하지 못 하였습니다.", 300, 100, true),
        {"class too low for the warp", [](PopupFixture&) { P::showNotEnoughClassLvToEnterWarp(10); },
         "It can be enter only class 10 or more.", "클래스 10 이상만 입장 할 수 있습니다.", "", "", {250, 100}, "pause",
         {OK_RESUMES}},
        {"no saving behind the warp",
         [](PopupFixture&) {
             // The warp is a local, yet its id must still arrive when Yes is pressed later: the
             // expected "goWarp 4" fails if the dialog loses it in between.
             TWarpObject warp;
             warp.warpID = 4;
             P::showInfoOfNotSaveNextWorld(warp);
         },
         "Data can not be saved in the following\nlocations. Do you want to go?",
         "다음 위치에서는 저장할 수 없습니다.\n이동 하시겠습니까?", "", "", {260, 100}, "pause",
         yesNo("아니요", "resume, goWarp 4", "resume")},
        {"missing totems", [](PopupFixture&) { P::showNeedRequireTotemsToChangeAct({GOBLIN, GOBLIN_ARCHER}); },
         "You can not move act because\nof shortage of totems.", "토템이 부족해서 이동 할 수 없습니다.",
         "[Require totems]\n Goblin\n Goblin archer", "[필요한 토템들]\n 고블린\n 고블린 궁수", {250, 130 + 2 * 17}, "pause",
         {OK_RESUMES}},
        {"save", op(P::showSave), "Do you want to save?", "저장 하시겠습니까?", "", "", {200, 100}, "pause",
         yesNo("아니요", " -> Save completed.", "resume")},
        {"save done, first time", op(P::showSuccessSave), "Save completed.", "저장 완료",
         "(Tip. Position of your character is not saved.)", "(Tip. 캐릭터의 위치는 저장 되지 않습니다.)", {300, 140}, "",
         {OK_RESUMES}},
        {"save failed", [](PopupFixture&) { P::showFailSave(eng::StoreFailure::DiskFull); }, "Save failed.", "저장 실패",
         "The disk is full.", "디스크 공간이 부족합니다.", {260, 130}, "", {OK_RESUMES}},
        notice("no saving here", P::showCanNotSaveInNowWorld, "it can not save in this location.",
               "현재 위치에서 저장이 불가능합니다.", 230, 100, true),
        {"quit", op(P::showIsQuitGame), quitEn, quitKo, "", "", {360, 100}, "pause, showAdmob",
         yesNo("아니오", " -> Did you want to save the data and quit the game?", "resume, hideAdmob")},
        {"really quit", op(P::showIsReallyQuitGame), quitEn, quitKo, "Really?", "정말로요?", {360, 140}, "",
         yesNo("아니오", "quit", "resume, hideAdmob")},
        {"buy", [](PopupFixture&) { P::showBuyItem(RING_PLUS_2); }, "Do you want to buy this item?",
         "아이템을 구매 하시겠습니까?", "Ring +2\nPrice: 300 gold", "반지 +2\n가격: 300 골드", {240, 160}, "",
         yesNo("아니오", "buy 7", "")},
        {"sell", [](PopupFixture&) { P::showSellItem(RING_PLUS_2); }, "Do you want to sell this item?",
         "아이템을 판매 하시겠습니까?", "Ring +2\nPrice: 150 gold", "반지 +2\n가격: 150 골드", {240, 160}, "",
         yesNo("아니오", "sell 7", "")},
        {"use the return stone",
         [](PopupFixture& f) {
             // The price in the text depends on the player's class, so the class is fixed at 7 to
             // make it 140 gold.
             f.scene->userData.setClassLv(7);
             P::showUseItemReturnStone();
         },
         "Use item", "아이템 사용", "Do you want to use return stone?\n140 gold will be consumed.",
         "귀환석을 사용 하시겠습니까?\n140 골드가 소모됩니다.", {240, 160}, "", yesNo("아니요", "use 1", "")},
        {"abandon", op(P::showAbandonItem), "Do you want to abandon this item?", "아이템을 버리시겠습니까?", "", "",
         {240, 100}, "", yesNo("아니요", "abandon", "")},
        {"enchant", [](PopupFixture&) { P::showEnchantItem(CLUB_PLUS_8); }, "Enchant item.", "아이템 강화",
         "item to enchant : Goblin's club +8\nMaterial items : Goblin's club +0, 3000gold\n\nDo you want to enchant the "
         "item with consume\nmeterial items? The success rate is 25%.\n\nData will be saved automatically.",
         "강화할 아이템: 고블린의 몽둥이 +8\n재료 아이템 : 고블린의 몽둥이 +0, 3000골드\n\n재료 아이템을 소모하여 "
         "강화하시겠습니까?\n성공 확률은 25%입니다.\n\n데이터가 자동 저장 됩니다.",
         {320, 240}, "", yesNo("아니요", "enchant 7", "")},
        {"evolution", [](PopupFixture&) { P::showEvolutionItem(MAGMA_PLUS_6); }, "Item evolution.", "아이템 진화",
         "Would you Evolve\n[Thin magma sword +6]\n to [Thick magma sword +0]?\nThe necessary costs is100,000 gold.",
         "[연한 마그마 검 +6]을\n[진한 마그마 검 +0]으로\n진화시키겠습니까?\n필요 비용은 100,000 골드입니다.", {300, 200}, "",
         yesNo("아니오", "evolution 7", "")},
        notice("inventory full", P::showInfoOfMaxPossesionItem, "Items can no longer obtain\nbecause item inventory is full.",
               "아이템 인벤토리가 꽉 차서\n더 이상 획득할 수 없습니다.", 220, 100, true),
        notice("enchanted to the top", P::showInfoOfMaxEnchantCount, "It can no longer be enchanted.",
               "더 이상 강화 할 수 없습니다.", 240, 100, true),
        {"no material", op(P::showInfoOfShortageMaterialItem), "Enchant failed.", "강화 실패",
         "Meterial items is insufficient.", "재료아이템이 부족합니다.", {300, 150}, "", {OK_HIDES}},
        {"enchant failed", op(P::showFailEnchantItem), "Enchant failed.", "강화 실패", "Meterial items is consumed.",
         "재료아이템이 소모 되었습니다.", {300, 150}, "", {OK_HIDES}},
        {"enchant success", [](PopupFixture&) { P::showSuccessEnchantItem(&CLUB_PLUS_8); }, "Enchant success.",
         "강화 성공", "Goblin's club +8", "고블린의 몽둥이 +8", {300, 150}, "", {OK_HIDES}},
        {"evolved", [](PopupFixture&) { P::showCompleteEvolution(THIN_MAGMA_SWORD); }, "Complete item evolution.",
         "아이템 진화 완료.", "", "", {250, 100}, "", {OK_HIDES}},
        notice("cannot evolve", P::showInfoOfNotEvolutionable, "You can not evolve the item.", "진화 할 수 없습니다.", 250,
               100, false),
        notice("cannot enchant", P::showInfoOfNotEnchantable, "This item is can not be enchanted.",
               "강화 할 수 없는 아이템입니다.", 240, 100, false),
        notice("worn, not for sale", P::showInfoOfNotSellableBecauseEquiped, "The item can not be selled when equiped.",
               "착용한 아이템은 판매 할 수 없습니다.", 280, 100, false),
        notice("not for sale", P::showInfoOfNotSellableBecauseItemData, "This item is can not be selled.",
               "판매 할 수 없는 아이템입니다.", 220, 100, false),
        {"class too low to wear", op(P::showInfoOfShortageClassLvForEquipItem), "Notifications", "알림",
         "Your class is insufficient.", "클래스가 부족합니다.", {200, 130}, "", {OK_HIDES}},
        notice("bought", P::showInfoOfBuyedItem, "Buy completed.", "구매 하였습니다.", 250, 100, false),
        notice("sold", P::showInfoOfSelledItem, "Sell completed", "판매 하였습니다.", 250, 100, false),
        notice("not enough gold", P::showInfoOfNotEnoughGold, "Gold is insufficient.", "골드가 부족합니다.", 200, 100, false),
        notice("monster cannot be worn", P::showInfoOfNotEquipableMonster, "This monster is cannot be equipped.",
               "착용할 수 없는 몬스터입니다.", 200, 100, false),
        {"sort items", op(P::showSelectTypeOfSortItemInventory), "Sort", "정렬", "", "", {160, 140}, "",
         {{30, "Acquisition", "획득순", 0.5f, 70, ""}, {31, "Total stat", "총스탯순", 0.5f, 30, ""}}},
        {"filter items", op(P::showSelectTypeOfFilterItemInventory), "Filter", "필터", "", "", {200, 270}, "",
         {{30, "All", "전체", 0.5f, 190, ""},
          {31, "Weapon", "무기", 0.25f, 150, ""},
          {32, "Helmet", "투구", 0.25f, 110, ""},
          {33, "Armer", "갑옷", 0.25f, 70, ""},
          {34, "Shield", "방패", 0.25f, 30, ""},
          {35, "Necklace", "목걸이", 0.75f, 150, ""},
          {36, "Ring", "반지", 0.75f, 110, ""},
          {37, "Charm", "참", 0.75f, 70, ""},
          {38, "Etc", "기타", 0.75f, 30, ""}}},
        {"sort totems", op(P::showSelectTypeOfSortTotemInventory), "Sort", "정렬", "", "", {160, 190}, "",
         {{30, "Number", "번호순", 0.5f, 110, ""},
          {31, "Level", "레벨순", 0.5f, 70, ""},
          {32, "Total stat", "총스탯순", 0.5f, 30, ""}}},
        {"filter totems", op(P::showSelectTypeOfFilterTotemInventory), "Filter", "필터", "", "", {200, 180}, "",
         {{30, "All", "전체", 0.5f, 110, ""}, {31, "Act 1", "Act 1", 0.5f, 70, ""}, {32, "Act 2", "Act 2", 0.5f, 30, ""}}},
        {"monster slot",
         [](PopupFixture& f) {
             // Refilled on each opening, so each of the five slot buttons finds 100 gold for a
             // price of 10 and none of them is refused by what an earlier press spent. The class
             // is not set here; the return stone row, which runs before this one, has set it to 7.
             f.setGold(100);
             P::showSelectSlotOfEquipMonster();
         },
         "Equip monster", "몬스터 착용", "10 gold will be consumed.", "10 골드가 소모됩니다.", {270, 185}, "",
         {{30, "Main", "Main", 1 / 6.f, 70, "equip 0 mob 30 -> Equip completed."},
          {31, "Sub 1", "Sub 1", 3 / 6.f, 70, "equip 1 mob 30 -> Equip completed."},
          {32, "Sub 2", "Sub 2", 5 / 6.f, 70, "equip 2 mob 30 -> Equip completed."},
          {33, "Pet 1", "Pet 1", 1 / 6.f, 30, "equip 3 mob 30 -> Equip completed."},
          {34, "Pet 2", "Pet 2", 3 / 6.f, 30, "equip 4 mob 30 -> Equip completed."},
          {35, "Cancel", "취소", 5 / 6.f, 30, ""}},
         {{39, ""}}},
        {"worn as pet", [](PopupFixture&) { P::showEquipedMonster(MonsterSlotPet2, {GOBLIN, 0, 1, 10}); },
         "Equip completed.", "착용 완료", "Pet monster is summoned.", "부하 몬스터가 소환되었습니다.", {240, 140}, "",
         {OK_HIDES}},
        {"worn in no slot", [](PopupFixture&) { P::showEquipedMonster(NoMonsterSlot, {GOBLIN, 0, 1, 10}); },
         "Equip completed.", "착용 완료", "", "", {240, 140}, "", {OK_HIDES}},
        {"language", op(P::showChangeLanguageOfSettings), "Select language", "언어 선택", "", "", {150, 150}, "",
         {{30, "한국어", "한국어", 0.5f, 70, "language 1"}, {31, "English", "English", 0.5f, 30, "language 0"}},
         {{39, "language 2"}}},
        {"volume", op(P::showChangeVolumeOfSettings), "Volume control", "볼륨 조절", "", "", {150, 230}, "",
         {{30, "3 (Max)", "3 (최대)", 0.5f, 150, "volume 3"},
          {31, "2", "2", 0.5f, 110, "volume 2"},
          {32, "1", "1", 0.5f, 70, "volume 1"},
          {33, "0 (Mute)", "0 (음소거)", 0.5f, 30, "volume 0"}},
         {{39, "volume 4"}}},
    };
}

// Each row is checked twice over: first what the dialog shows when opened, then what each button
// does, with the dialog opened anew for each press.
TEST_F(PopupDialogs, EveryDialogShowsItsTextsBoxAndButtonsAndEachButtonDoesItsPart)
{
    for (const TDialogCase& c : dialogCases()) {
        for (const Language language : {English, Korean}) {
            const bool english = language == English;
            // The language is switched before the dialog opens, because the texts expected below
            // are those of the moment it is shown.
            CSettings::setLanguage(language);
            const std::string name = std::string(c.name) + (english ? " (English)" : " (Korean)");
            // The row for a finished save expects the tip of the first time, and other rows and
            // earlier presses may already have used it up. The tip memory, the totem flag and the
            // recorded calls are therefore all reset before each row.
            CPopupManager::forgetShownTips();
            scene->allCollected = false;
            scene->takeCalls();
            c.open(*this);
            EXPECT_EQ(scene->takeCalls(), c.onShow) << name;
            // Stops the whole test, since without a dialog the title, size and button checks below
            // would read leftovers of the previous one.
            ASSERT_TRUE(CPopupManager::isShowPopup()) << name;
            EXPECT_EQ(CPopupManager::getTitle(), english ? c.titleEn : c.titleKo) << name;
            EXPECT_EQ(CPopupManager::getContent(), english ? c.contentEn : c.contentKo) << name;
            expectTableBox(c.box, name);
            // Taken from the real box, not from the table: at x 0.25, a box widened from 200 to
            // 240 has its button at 60 instead of 50.
            const float width = CPopupManager::getBoxSize().width;

            std::vector<int> tags;
            for (const TButtonCase& b : c.buttons) {
                tags.push_back(b.tag);
                MenuItemImageFont* shown = button(b.tag);
                ASSERT_NE(shown, nullptr) << name;
                EXPECT_EQ(shown->getLabel()->getString(), english ? b.english : b.korean) << name << ", " << b.tag;
                EXPECT_FLOAT_EQ(shown->getPositionX(), b.x * width) << name << ", " << b.tag;
                EXPECT_FLOAT_EQ(shown->getPositionY(), b.y) << name << ", " << b.tag;
            }
            // The loop above proves that the expected buttons exist; this proves that no others
            // are visible, for example ones left over from the dialog before.
            EXPECT_EQ(shownButtonTags(), tags) << name;

            for (const TButtonCase& b : c.buttons) {
                CPopupManager::forgetShownTips();
                // Opened again for each button, because the previous press has closed the dialog
                // or replaced it with another.
                c.open(*this);
                // Drops the calls made by opening, such as "pause", so that the outcome holds
                // those of the press alone.
                scene->takeCalls();
                button(b.tag)->activate();
                EXPECT_EQ(outcome(english), english ? b.outcome : withoutTitle(b.outcome)) << name << ", " << b.tag;
            }
            for (const auto& [tag, expected] : c.otherTags) {
                c.open(*this);
                scene->takeCalls();
                // No button has such a tag, so the press goes straight to the handler. The
                // expected text is compared as written in both languages, so these entries must
                // not name a following dialog.
                CPopupManager::pressButton(tag);
                EXPECT_EQ(outcome(english), expected) << name << ", tag " << tag;
            }
        }
    }
}

// The rate falls as the item's level rises; the texts are read in English, the fixture's language.
TEST_F(PopupDialogs, TheEnchantRateIsShownInWholePercentsCutDown)
{
    struct Case {
        int var;
        const char* percent;
    };
    for (const Case& c : {Case{1, "100%"}, Case{6, "50%"}, Case{9, "25%"}, Case{10, "20%"}, Case{12, "10%"}}) {
        CPopupManager::showEnchantItem({3, GOBLINS_CLUB, c.var, 0});
        const std::string& content = CPopupManager::getContent();
        // The words before the number and the full stop after it pin down the whole figure, so an
        // expected "10%" cannot be satisfied by "100%". The case with var 9 is the club of +8,
        // whose 25% also stands in the table.
        EXPECT_NE(content.find(std::string("The success rate is ") + c.percent + ".\n"), std::string::npos)
            << "var " << c.var << ": " << content;
    }
}

TEST_F(PopupDialogs, EachTipOfWearingATotemIsAddedOncePerRun)
{
    const std::string shieldTip =
        "\n\n(Tip. Shield item will be invalidated\nwhen equip long distance attack\ntype in main slot.)";
    const std::string absorptionTip = "\n\n(Tip. HP Absorption is not applied to skill.)";
    const std::string mainText = "* Your skin is changed.\n* Your stat is increased.";
    const std::string subText = "Your stat is increased.";
    struct Case {
        MonsterSlot slot;
        MobID mob;
        std::string content;
        eng::Size box;
    };
    // One run, in order: each tip shows the first time only.
    const Case cases[] = {
        {MonsterSlotMain, GOBLIN, mainText, {240, 160}},
        {MonsterSlotSub1, VAMPIRE_WEREWOLF, subText + absorptionTip, {280, 170}},
        {MonsterSlotSub2, VAMPIRE_WEREWOLF, subText, {240, 140}},
        {MonsterSlotMain, VAMPIRE_WEREWOLF, mainText, {240, 160}},
        {MonsterSlotMain, GOBLIN_ARCHER, mainText + shieldTip, {270, 210}},
        {MonsterSlotMain, GOBLIN_ARCHER, mainText, {240, 160}},
    };
    for (const Case& c : cases) {
        CPopupManager::showEquipedMonster(c.slot, {c.mob, 0, 1, 10});
        EXPECT_EQ(CPopupManager::getContent(), c.content) << "slot " << c.slot << ", mob " << c.mob;
        expectTableBox(c.box, "slot " + std::to_string(c.slot) + ", mob " + std::to_string(c.mob));
    }

    // A fresh run wearing the ranged and absorbing kinds in Main: both tips, the last size.
    CPopupManager::forgetShownTips();
    // The archer's dialog uses up the shield tip and is then replaced. The content checked below
    // is the werewolf's alone, with its own tip and a box of 280 by 190.
    CPopupManager::showEquipedMonster(MonsterSlotMain, {GOBLIN_ARCHER, 0, 1, 10});
    CPopupManager::showEquipedMonster(MonsterSlotMain, {VAMPIRE_WEREWOLF, 0, 1, 10});
    EXPECT_EQ(CPopupManager::getContent(), mainText + absorptionTip);
    expectTableBox(eng::Size(280, 190), "both tips");
}

TEST_F(PopupDialogs, TheSlotDialogChargesTheShownPriceOnlyWhenTheGoldCovers)
{
    // The class and gold before the dialog opens, the button pressed, and what must be left and
    // recorded afterwards.
    struct Case {
        int classLv;
        int gold;
        int tag;
        int goldAfter;
        const char* outcome;
    };
    // Class 12 pays 50: with 50 gold the balance ends at 0, with 49 the monster is not equipped,
    // the gold stays and a notice opens instead. Class 25 pays 200, so 200 gold is again just
    // enough.
    const Case cases[] = {
        {12, 50, 30, 0, "equip 0 mob 30 -> Equip completed."}, // exactly the price of class 10 … 14
        {12, 49, 31, 49, " -> Gold is insufficient."},
        {12, 500, 35, 500, ""},                                // Cancel costs nothing
        {25, 200, 34, 0, "equip 4 mob 30 -> Equip completed."},
    };
    for (const Case& c : cases) {
        scene->userData.setClassLv(c.classLv);
        setGold(c.gold);
        CPopupManager::showSelectSlotOfEquipMonster();
        // The price is kept from the showing, whatever happens before the press.
        scene->userData.setClassLv(1);
        scene->takeCalls();
        // By now the class has dropped to 1. A price worked out again at this point would no
        // longer have to be the 50 or 200 that the rows expect.
        button(c.tag)->activate();
        EXPECT_EQ(outcome(true), c.outcome) << "class " << c.classLv << ", gold " << c.gold;
        // The balance is checked apart from the calls, because the charge goes to the real player
        // data and leaves no entry in the recorded list.
        EXPECT_EQ(scene->userData.getGold(), c.goldAfter) << "class " << c.classLv << ", gold " << c.gold;
    }
}

// With the menu open the world's pause belongs to the menu. If a dialog resumed it on closing, the
// game would run on behind the open menu.
TEST_F(PopupDialogs, ADialogOverTheMenuLeavesThePauseAndTheBannerAlone)
{
    scene->menuShown = true;
    // Without the menu this pair would record "pause, showAdmob" and then "resume, hideAdmob"; the
    // act dialog after it would add a pause and a resume of its own. The last dialog is closed
    // from outside, without any button.
    CPopupManager::showIsQuitGame();
    CPopupManager::pressButton(31);
    CPopupManager::showChangeAct();
    CPopupManager::pressButton(31);
    CPopupManager::showInfoOfMaxPossesionItem();
    CPopupManager::hideFromExternal();
    EXPECT_EQ(scene->takeCalls(), "changeAct 1") << "only the choice itself reaches the scene";
}

TEST_F(PopupDialogs, TheHelpOfWearingTotemsClearsTheBoxAndShowsNothing)
{
    // Opens a dialog with a title and two buttons first, so that the empty title, content and
    // button list below are the result of clearing and not of a box that was never filled.
    CPopupManager::showSave();
    CPopupManager::showHelpForEquipMonster();
    EXPECT_EQ(CPopupManager::getTitle(), "");
    EXPECT_EQ(CPopupManager::getContent(), "");
    EXPECT_TRUE(shownButtonTags().empty());
}

TEST_F(PopupDialogs, EightMissingTotemsListSixNamesThenDots)
{
    std::vector<MobID> missing;
    // Takes the ids 0 to 7, which begin with the goblin and the goblin archer, in the order the
    // names are expected in.
    for (int mob = 0; mob < 8; ++mob)
        missing.push_back(static_cast<MobID>(mob));
    CPopupManager::showNeedRequireTotemsToChangeAct(missing);
    EXPECT_EQ(CPopupManager::getContent(), "[Require totems]\n Goblin\n Goblin archer\n Goblin chieftain\n Orc\n Orc "
                                           "archer\n Orc chieftain\n .....");
    // The height grows by 17 for each line of the list: six names and the line of dots make 7, so
    // 130 + 119 = 249. The table's row with two totems has 130 + 34 = 164.
    expectTableBox(eng::Size(250, 130 + 7 * 17), "eight missing totems");
}

TEST_F(PopupDialogs, AMissingMonsterKindShowsNoDialog)
{
    // The id that stands for no monster must not pause the world either: with no dialog on screen
    // there would be no OK button to resume it.
    CPopupManager::showInfoOfGetNewMonster(NoMob);
    EXPECT_FALSE(CPopupManager::isShowPopup());
    EXPECT_EQ(scene->takeCalls(), "");
}

/// Opens one dialog.
struct TOpening {
    // Keeps just a name for the messages and the way to open the dialog, since the layout test
    // compares no texts. The name is an owned string because many are put together at run time.
    std::string name;
    std::function<void(PopupFixture&)> open;
};

/// Every dialog of the table, each tip, and every item of the catalog in the dialogs that name
/// one, so the widest texts the game can put in a box are among them.
std::vector<TOpening> everyDialogWithItsWidestTexts()
{
    using P = CPopupManager;
    std::vector<TOpening> openings;
    // Not const, because the functions are moved out of the rows. The table is a temporary that
    // lives until the loop ends and is not used again.
    for (TDialogCase& c : dialogCases())
        openings.push_back({c.name, std::move(c.open)});
    // Two showings in one opening: the tips are forgotten before it runs, so the first takes the
    // shield tip and the second the absorption tip. The second dialog is the one left on screen
    // and measured.
    openings.push_back({"both tips in Main", [](PopupFixture&) {
                            P::showEquipedMonster(MonsterSlotMain, {GOBLIN_ARCHER, 0, 1, 10});
                            P::showEquipedMonster(MonsterSlotMain, {VAMPIRE_WEREWOLF, 0, 1, 10});
                        }});
    openings.push_back({"shield tip", [](PopupFixture&) {
                            P::showEquipedMonster(MonsterSlotMain, {GOBLIN_ARCHER, 0, 1, 10});
                        }});
    openings.push_back({"absorption tip", [](PopupFixture&) {
                            P::showEquipedMonster(MonsterSlotSub2, {VAMPIRE_WEREWOLF, 0, 1, 10});
                        }});
    // The second showing comes without the tip, which the table's own row for a finished save
    // already covers.
    openings.push_back({"save done", [](PopupFixture&) {
                            P::showSuccessSave();
                            P::showSuccessSave();
                        }});
    // The notice is noted first and shown by a separate call, so the order of the two matters. The
    // long path makes the text a wide one.
    openings.push_back({"save file kept aside", [](PopupFixture&) {
                            P::noteSaveFileKeptAside("/saves/totembound.sqlite.damaged-2026-12-23-235959");
                            P::showPendingStoreNotice();
                        }});
    // Asks for all the kinds there are, so the list is cut after its sixth name and the box has to
    // hold the line of dots as well.
    openings.push_back({"every totem missing", [](PopupFixture&) {
                            std::vector<MobID> missing;
                            for (int mob = 0; mob < NoMob; ++mob)
                                missing.push_back(static_cast<MobID>(mob));
                            P::showNeedRequireTotemsToChangeAct(missing);
                        }});
    for (int id = 0; id < NoItem; ++id) {
        // Ids without data in the catalog are skipped, as there is no item to name.
        if (!CItemManager::getItemData(static_cast<ItemID>(id)))
            continue;
        // A value of 10 shows as "+9", so each name is measured with a level behind it.
        const TsdItemData item{7, static_cast<ItemID>(id), 10, 0};
        const std::string name = " of item " + std::to_string(id);
        // The item is captured by value, because the functions run long after this loop's local is
        // gone. The last of the five passes the address of the copy inside the function object,
        // which lives through the call.
        openings.push_back({"enchant" + name, [item](PopupFixture&) { P::showEnchantItem(item); }});
        openings.push_back({"evolution" + name, [item](PopupFixture&) { P::showEvolutionItem(item); }});
        openings.push_back({"buy" + name, [item](PopupFixture&) { P::showBuyItem(item); }});
        openings.push_back({"sell" + name, [item](PopupFixture&) { P::showSellItem(item); }});
        openings.push_back({"enchanted" + name, [item](PopupFixture&) { P::showSuccessEnchantItem(&item); }});
    }
    return openings;
}

/// The non-blank lines of a label, each as high as one line, in its parent's space.
std::vector<eng::Rect> writtenLines(const eng::Label& label)
{
    // Works out the lines by dividing the label's box evenly. Each line gets the full width of the
    // label, so a short line counts as wide as the longest one and the checks are strict rather
    // than lenient.
    const eng::Rect box = label.getBoundingBox();
    const std::vector<std::string>& lines = label.getLines();
    const float lineHeight = box.size.height / static_cast<float>(lines.size());
    std::vector<eng::Rect> written;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find_first_not_of(' ') != std::string::npos)
            written.emplace_back(box.origin.x,
                                 box.origin.y + box.size.height - lineHeight * static_cast<float>(i + 1),
                                 box.size.width, lineHeight);
    return written;
}

// Texts and buttons are compared as rectangles from different parents, which works as long as the
// labels and the button menu share the box's lower left corner as their origin.
TEST_F(PopupDialogs, EveryDialogKeepsItsTextsInsideItsBoxAndOffItsButtons)
{
    constexpr float MARGIN = 8;
    for (const TOpening& opening : everyDialogWithItsWidestTexts()) {
        for (const Language language : {English, Korean}) {
            CSettings::setLanguage(language);
            // Done before each opening, so each one meets the same tip state in both languages and
            // the boxes measured are those with tips.
            CPopupManager::forgetShownTips();
            opening.open(*this);
            const std::string name = opening.name + (language == English ? " (English)" : " (Korean)");
            ASSERT_TRUE(CPopupManager::isShowPopup()) << name;
            const eng::Size box = CPopupManager::getBoxSize();
            // The allowed area is the box less the margin on all sides: for a box of 200 by 100 it
            // runs from 8 to 192 across and from 8 to 92 up.
            const eng::Rect inside(MARGIN, MARGIN, box.width - 2 * MARGIN, box.height - 2 * MARGIN);
            std::vector<eng::Rect> texts = writtenLines(*CPopupManager::getTitleLabel());
            // Title and content lines share one list; this count marks where the content begins,
            // for the messages and for the overlap check.
            const size_t titleLines = texts.size();
            for (const eng::Rect& line : writtenLines(*CPopupManager::getContentLabel()))
                texts.push_back(line);
            for (size_t i = 0; i < texts.size(); ++i) {
                const std::string which = name + (i < titleLines ? ", title line " : ", content line ") +
                                          std::to_string(i < titleLines ? i : i - titleLines);
                // Two opposite corners are enough, because a rectangle whose lower left and upper
                // right corners lie inside another lies inside it as a whole.
                EXPECT_TRUE(inside.containsPoint(texts[i].origin) &&
                            inside.containsPoint(texts[i].origin +
                                                 eng::Vec2(texts[i].size.width, texts[i].size.height)))
                    << which << " at " << texts[i] << " comes within " << MARGIN << " points of the box "
                    << box;
                // The test on i sits in the loop condition, so the loop does nothing for title
                // lines, which would otherwise be compared with themselves.
                for (size_t title = 0; i >= titleLines && title < titleLines; ++title)
                    EXPECT_FALSE(texts[i].intersectsRect(texts[title])) << which << " runs into the title";
                // Hidden buttons remain children of the menu and may lie under a text without
                // being seen, so just the visible ones count.
                for (const eng::Node* button : CPopupManager::getButtonMenu()->getChildren())
                    if (button->isVisible())
                        EXPECT_FALSE(texts[i].intersectsRect(button->getBoundingBox()))
                            << which << " at " << texts[i] << " runs into button " << button->getTag();
            }
        }
    }
}

} // namespace
