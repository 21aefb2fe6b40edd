#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "catalogs/TMobData.h"
#include "catalogs/TsdItemData.h"
#include "engine/base/Types.h"
#include "engine/store/KeyValueStore.h"
#include "playerdata/TsdMonsterEquipData.h"
#include "world/TWarpObject.h"

class CMenuManager;
class ICallToScene;

namespace eng {
class Label;
class LayerColor;
class Menu;
} // namespace eng
class MenuItemImageFont;

/// The one modal dialog box over the game: a white box with a blue title and content, over a
/// dark sheet. Every dialog is a row of one table (texts in both languages, box size, whether it
/// pauses the world, its buttons) opened by one path; a dialog's handler receives the tag of the
/// pressed button (30 for the first). Only static members; the nodes belong to the scene layer.
/// The table and the dialog operations live in CPopupManagerDialogs.cpp.
class CPopupManager {
public:
    static constexpr int FIRST_BUTTON_TAG = 30;
    static constexpr int BUTTON_COUNT = 10;
    using Handler = std::function<void(int tag)>;

    static void init(ICallToScene* scene);
    [[nodiscard]] static bool isShowPopup() { return s_shown; }
    [[nodiscard]] static const std::string& getTitle() { return s_title; }
    [[nodiscard]] static const std::string& getContent() { return s_content; }
    /// The size of the white box of the dialog last shown; zero without a scene.
    [[nodiscard]] static eng::Size getBoxSize();
    /// The menu of the ten buttons; null without a scene.
    [[nodiscard]] static const eng::Menu* getButtonMenu() { return s_buttonMenu; }
    /// The title and content texts as drawn in the box; null without a scene.
    [[nodiscard]] static const eng::Label* getTitleLabel()
    {
        return s_backgroundLayer ? s_titleLabel : nullptr;
    }
    [[nodiscard]] static const eng::Label* getContentLabel()
    {
        return s_backgroundLayer ? s_contentLabel : nullptr;
    }
    /// Counts the dialogs shown, so a holder of a dialog's state can tell a new dialog in the box.
    [[nodiscard]] static int getShowCount() { return s_showCount; }
    /// Closes the shown dialog from outside (the Back key) without running its handler; closing
    /// "Game over" brings the hero back.
    static void hideFromExternal();
    /// Runs the shown dialog's handler as if its button `tag` was pressed.
    static void pressButton(int tag);
    /// Forgets which once-a-run tips were shown, as when the process starts (for a new run in
    /// the same process).
    static void forgetShownTips();

    static void showInfoOfGetNewMonster(MobID id);
    static void showResurrectionUser();
    static void showChangeAct();
    static void showInfoOfCanNotEnterToWarpBecauseOfUnknown();
    static void showNotEnoughClassLvToEnterWarp(int classLv);
    static void showInfoOfNotSaveNextWorld(const TWarpObject& warp);
    static void showNeedRequireTotemsToChangeAct(const std::vector<MobID>& missing);
    /// Back with nothing else open: quit? Really? Then save and end the game.
    static void showIsQuitGame();
    static void showIsReallyQuitGame();
    /// The desktop window was closed (or the process was asked to end): save and end. A save that
    /// fails is shown and the game goes on, unless no save can ever succeed in this session;
    /// closing again while it is shown ends the game without saving.
    static void quitFromWindow();

    // Saving: the question, and its answers once the store has committed or refused.
    static void showSave();
    static void showSuccessSave();
    static void showFailSave(eng::StoreFailure reason);
    static void showCanNotSaveInNowWorld();
    /// The save file was found damaged when the store opened and was moved to `keptAsidePath`:
    /// the next game scene to start tells the player, once.
    static void noteSaveFileKeptAside(const std::string& keptAsidePath);
    /// Another game uses the data directory, so this one does not save: the next game scene to
    /// start tells the player, once.
    static void noteDataDirectoryInUse();
    /// The browser has no storage for saves (a private window): told the same way, once.
    static void noteBrowserKeepsNoSaves();
    /// Shows what the notes above noted, if anything (the scene calls it once it is built).
    static void showPendingStoreNotice();

    // Items: the menu's questions, and the answers of the inventory and the scene.
    static void showBuyItem(const TsdItemData& item);
    static void showSellItem(const TsdItemData& item);
    static void showUseItemReturnStone();
    static void showAbandonItem();
    static void showEnchantItem(const TsdItemData& item);
    static void showEvolutionItem(const TsdItemData& item);
    static void showInfoOfMaxPossesionItem();
    static void showInfoOfMaxEnchantCount();
    static void showInfoOfShortageMaterialItem();
    static void showFailEnchantItem();
    static void showSuccessEnchantItem(const TsdItemData* item);
    static void showCompleteEvolution(ItemID id);
    static void showInfoOfNotEvolutionable();
    static void showInfoOfNotEnchantable();
    static void showInfoOfNotSellableBecauseEquiped();
    static void showInfoOfNotSellableBecauseItemData();
    static void showInfoOfShortageClassLvForEquipItem();
    static void showInfoOfBuyedItem();
    static void showInfoOfSelledItem();
    static void showInfoOfNotEnoughGold();
    static void showSelectTypeOfSortItemInventory();
    static void showSelectTypeOfFilterItemInventory();

    // Totems.
    static void showSelectTypeOfSortTotemInventory();
    static void showSelectTypeOfFilterTotemInventory();
    /// The slot to wear the totem of the menu's details panel in, at the class level's price.
    static void showSelectSlotOfEquipMonster();
    static void showEquipedMonster(MonsterSlot slot, const TsdMonsterData& monster);
    static void showInfoOfNotEquipableMonster();
    /// Clears the box and shows nothing.
    static void showHelpForEquipMonster();

    // Settings.
    static void showChangeLanguageOfSettings();
    static void showChangeVolumeOfSettings();

private:
  enum class Dialog {
      NewTotem,
      NewTotemLast,
      GameOver,
      ChangeAct,
      WarpClosed,
      ClassLvTooLow,
      NotSaveNextWorld,
      MissingTotems,
      Save,
      SaveDone,
      SaveDoneFirstTime,
      SaveFailed,
      CanNotSaveHere,
      QuitGame,
      ReallyQuitGame,
      BuyItem,
      SellItem,
      UseReturnStone,
      AbandonItem,
      EnchantItem,
      EvolutionItem,
      InventoryFull,
      MaxEnchant,
      EnchantNoMaterial,
      EnchantFailed,
      EnchantDone,
      EvolutionDone,
      NotEvolutionable,
      NotEnchantable,
      NotSellableEquiped,
      NotSellableItem,
      ClassLvTooLowToEquip,
      Bought,
      Sold,
      NotEnoughGold,
      SortItems,
      FilterItems,
      SortTotems,
      FilterTotems,
      SelectMonsterSlot,
      EquipedMain,
      EquipedSub,
      EquipedPet,
      EquipedNone,
      NotEquipableMonster,
      ChangeLanguage,
      ChangeVolume,
      SaveKeptAside,
      SaveFolderInUse,
      BrowserKeepsNoSaves,
      DialogCount,
  };

  /// A text in English and Korean.
  struct TDialogText {
      const char* english;
      const char* korean;
      [[nodiscard]] std::string loc() const;
    };
    /// One button of a dialog: its tag, caption, place (x as a fraction of the box width, y in
    /// points from the bottom) and the value a choice dialog's handler reads for it.
    struct TButtonData {
        int tag;
        TDialogText caption;
        float x;
        float y;
        int value = 0;
    };
    /// One dialog of the table: which it is, its box, title, content, whether it pauses the world
    /// (and shows the banner), and its buttons.
    struct TDialogData {
        Dialog dialog;
        float width;
        float height;
        TDialogText title;
        TDialogText content;
        bool pauses;
        std::span<const TButtonData> buttons;
        bool showsBanner = false;
    };
    /// What a dialog shows beyond its row: text after the title and the content, and a box size
    /// that replaces the row's (zero keeps it).
    struct TExtras {
        std::string title;
        std::string content;
        eng::Size size;
    };

    [[nodiscard]] static const TDialogData& getDialogData(Dialog dialog);
    /// Opens a dialog of the table with its handler.
    static void show(Dialog dialog, const TExtras& extras, Handler handler);
    static void show(Dialog dialog, Handler handler) { show(dialog, TExtras{}, std::move(handler)); }
    /// The box for the texts now in the labels: the table's size, widened until the widest text
    /// keeps a margin from both sides. Where even the widest box the window allows is too
    /// narrow, the content wraps to it and the box grows by the lines that adds.
    [[nodiscard]] static eng::Size fitBoxToTexts(const eng::Size& tableSize, float windowWidth);
    /// The value of button `tag` in the dialog's row, `fallback` for a tag it does not have.
    [[nodiscard]] static int getButtonValue(Dialog dialog, int tag, int fallback);
    /// A notice's handler: resume the world, close.
    static Handler resumeAndHide();
    /// A notice's handler that only closes.
    static Handler hideOnly();
    /// The handler of the slot dialog: pay, wear the totem of the details panel, tell.
    static void onSelectSlotOfEquipMonster(int tag, int price);
    /// Hides every button and blanks the texts.
    static void reset();
    static void hide();
    /// The button of index 0 … 9, made visible; null for any other index.
    static MenuItemImageFont* getButtonByIdx(int index);
    static void placeButtons(std::span<const TButtonData> buttons, float width);
    /// A handler for a sort or filter choice: the menu gets the chosen button's value
    /// (`fallback` for a tag no button has), then the box closes.
    static Handler menuChoice(Dialog dialog, int fallback, std::function<void(CMenuManager&, int)> choose);
    /// Calls the scene's `service` unless the menu is shown.
    static void callSceneUnlessMenu(void (ICallToScene::*service)());
    static void pauseWorld();
    static void resumeWorld();
    static void showAdmob();
    static void hideAdmob();

    static ICallToScene* s_scene;
    static eng::LayerColor* s_bulkheadLayer;
    static eng::LayerColor* s_backgroundLayer;
    static eng::Label* s_titleLabel;
    static eng::Label* s_contentLabel;
    static eng::Menu* s_buttonMenu;
    static bool s_shown;
    static int s_showCount;
    static std::string s_title;
    static std::string s_content;
    static Handler s_handler;
    /// The first save of a run tells where the hero will stand after loading.
    static bool s_saveTipPending;
    static bool s_windowCloseRefused;
    static std::string s_keptAsideSaveFile;
    /// The notice that this game will not be saved, DialogCount for none.
    static Dialog s_savesOffNotice;
    /// Times the shield tip (a ranged Main totem) and the absorption tip were added this run.
    static int s_shieldTipCount;
    static int s_absorptionTipCount;
};
