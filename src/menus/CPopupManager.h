#pragma once
#include <functional>
#include <string>

#include <vector>

#include "catalogs/TMobData.h"
#include "engine/store/KeyValueStore.h"
#include "playerdata/TsdItemData.h"
#include "world/TWarpObject.h"

class ICallToScene;

namespace eng {
class Label;
class LayerColor;
class Menu;
} // namespace eng
class MenuItemImageFont;

/// The one modal dialog box over the game: a white box with a blue title and content, over a
/// dark sheet. Every dialog is a row of one table (texts in both languages, box size, whether it
/// pauses the world) opened by one path; a dialog's handler receives the tag of the pressed
/// button (30 for the first). Only static members; the nodes belong to the scene layer.
///
/// The dialogs the menus need come with the menus.
class CPopupManager {
public:
    static constexpr int FIRST_BUTTON_TAG = 30;
    static constexpr int BUTTON_COUNT = 10;
    using Handler = std::function<void(int tag)>;

    static void init(ICallToScene* scene);
    [[nodiscard]] static bool isShowPopup() { return s_shown; }
    [[nodiscard]] static const std::string& getTitle() { return s_title; }
    [[nodiscard]] static const std::string& getContent() { return s_content; }
    /// Closes the shown dialog from outside (the Back key) without running its handler; closing
    /// "Game over" brings the hero back.
    static void hideFromExternal();
    /// Runs the shown dialog's handler as if its button `tag` was pressed.
    static void pressButton(int tag);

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

    // Saving: the question, and its answers once the store has committed or refused.
    static void showSave();
    static void showSuccessSave();
    static void showFailSave(eng::StoreFailure reason);
    static void showCanNotSaveInNowWorld();

    // Items.
    static void showInfoOfMaxPossesionItem();
    static void showInfoOfMaxEnchantCount();
    static void showInfoOfShortageMaterialItem();
    static void showFailEnchantItem();
    static void showSuccessEnchantItem(const TsdItemData* item);
    static void showCompleteEvolution(ItemID id);
    static void showInfoOfBuyedItem();
    static void showInfoOfSelledItem();
    static void showInfoOfNotEnoughGold();

private:
    enum class Dialog {
        NewTotem,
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
        InventoryFull,
        MaxEnchant,
        EnchantNoMaterial,
        EnchantFailed,
        EnchantDone,
        EvolutionDone,
        Bought,
        Sold,
        NotEnoughGold,
        QuitGame,
        ReallyQuitGame,
    };
    /// Opens a dialog of the table with its handler; the extras follow the table's title and content.
    static void show(Dialog dialog, const std::string& extraTitle, const std::string& extraContent, Handler handler);
    /// A notice's handler: resume the world, close.
    static Handler resumeAndHide();
    /// A notice's handler that only closes.
    static Handler hideOnly();
    static void hide();
    /// Lays out the buttons the dialog's row names.
    static void placeButtons(Dialog dialog, float width);
    static void pauseWorld();
    static void resumeWorld();

    static ICallToScene* s_scene;
    static eng::LayerColor* s_bulkheadLayer;
    static eng::LayerColor* s_backgroundLayer;
    static eng::Label* s_titleLabel;
    static eng::Label* s_contentLabel;
    static eng::Menu* s_buttonMenu;
    static bool s_shown;
    static std::string s_title;
    static std::string s_content;
    static Handler s_handler;
    /// The first save of a run tells where the hero will stand after loading.
    static bool s_saveTipPending;
};
