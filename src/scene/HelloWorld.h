#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/KeyCode.h"
#include "hud/DisplayNameOfPickupItem.h"
#include "hud/DisplayNameOfWorld.h"
#include "hud/DisplayNumberOfCombo.h"
#include "hud/DisplayNumberOfDamage.h"
#include "hud/DisplayNumberOfMultiShot.h"
#include "scene/ICallToScene.h"
#include "playerdata/CUserDataManager.h"
#include "menus/CMenuManager.h"
#include "menus/HelpPanel.h"
#include "menus/MenuFocus.h"
#include "units/CAiManager.h"
#include "units/CComboManager.h"
#include "units/CUnitManager.h"
#include "world/CTmxManager.h"

namespace eng {
class Label;
class Scene;
class Sprite;
class Touch;
} // namespace eng
class Joystick;
class QuickButton;
class RatioBarSprite;

/// The one game scene's layer (tag 10101 under its scene). Owns the managers of a running game
/// and the layers the map, the units and the HUD are drawn on; runs the frame loop, the
/// camera and the command dispatch of every unit.
class HelloWorld : public ICallToScene {
public:
    static constexpr int LAYER_TAG = 10101;
    /// The title shown over a change to each act, by act.
    static constexpr std::array<const char*, 2> ACT_TITLES = {"Images/act1_title.png", "Images/act2_title.png"};
    /// The kind that every summon is, the hero's and the monsters'.
    static constexpr MobID SUMMONED_MOB = static_cast<MobID>(27);

    /// Whether create builds the whole scene, or only starts it for buildNextStage to finish.
    enum class Building { AtOnce, InStages };

    static eng::Scene* createScene(Building building = Building::AtOnce);
    static HelloWorld* create(Building building = Building::AtOnce);
    bool init() override { return init(Building::AtOnce); }
    bool init(Building building);
    /// Runs the next stage of building the scene, each short enough to share a frame with the
    /// logo's drawing; true once the scene is built (and at once for a scene built at once).
    bool buildNextStage();
    [[nodiscard]] bool isBuilt() const { return m_builtStages == BUILD_STAGE_COUNT; }
    void onEnter() override;
    /// Once the scene is in: the music starts, and a new game of a player's own run opens the help.
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    /// The end of the command tick of `unit` run as `actionTag`; the next starts where it overshot.
    void tickCallback(UnitSprite* unit, int actionTag);
    void mobRegenScheduleCallback(float dt);
    /// Depths 1 … 80 in turn for bodies whose dying has run its course.
    static int getDieUnitZorder();

    void onPauseAndroid();
    /// Coming back from the background opens the menu, so the game waits paused.
    void onResumeAndroid();

    void onKeyPressed(eng::KeyCode key);
    void onKeyReleased(eng::KeyCode key);
    /// The attack key's press may wait behind the swing or step under way; other keys never do.
    [[nodiscard]] std::optional<eng::KeyUptake> getKeyUptake(eng::KeyCode key) const;

    [[nodiscard]] CUnitManager& getUnitManager() { return m_unitManager; }
    [[nodiscard]] CTmxManager& getMapManager() { return m_mapManager; }
    [[nodiscard]] const CComboManager& getComboManager() const { return m_comboManager; }
    [[nodiscard]] const MenuFocus& getMenuFocus() const { return m_menuFocus; }
    [[nodiscard]] Joystick* getJoystick() const { return m_joystick; }
    [[nodiscard]] QuickButton* getAttackButton() const { return m_attackButton; }
    [[nodiscard]] QuickButton* getFeverButton() const { return m_feverButton; }
    [[nodiscard]] QuickButton* getSub1SkillButton() const { return m_sub1SkillButton; }
    [[nodiscard]] QuickButton* getPet1Button() const { return m_pet1Button; }
    [[nodiscard]] QuickButton* getPet2Button() const { return m_pet2Button; }
    [[nodiscard]] QuickButton* getHeroButton() const { return m_heroButton; }
    [[nodiscard]] QuickButton* getPickupButton() const { return m_pickupButton; }
    [[nodiscard]] HelpPanel& getHelpPanel() { return m_helpPanel; }
    [[nodiscard]] const eng::Label* getClassLvLabel() const { return m_classLvLabel; }
    [[nodiscard]] const RatioBarSprite* getClassExpBar() const { return m_classExpBar; }
    /// Rebuilds the hero's fever fires from the worn totems: Main, Sub 2, Sub 1.
    void refreshFeverFires();
    void updateExpBarAll();
    void updateClassLvAndExp();
    /// The hero, pet and skill buttons take the worn kinds.
    void updateButtonsByUserData();
    void updateHpBarAll();
    /// Every bar of the HUD: experience, HP and MP.
    void updateBarAll();
    /// The HUD icon of the hero's attribute.
    void updateUserMainAttributeInFrontUI();
    /// The totems of the act before `act` not yet collected; empty for act 0.
    [[nodiscard]] std::vector<MobID> getRequireMonstersToChangeAct(int act) const;
    /// Picks up one item under the hero, if any.
    void pickupDropedItem();
    void pickupItemCallback();
    /// After enchanting or evolving: the item's slot is applied to the hero again.
    void onChangedItemData(int uid);
    /// "Great": one blow of the hero hit three or more.
    void displayMultiShot(int hits);
    /// The world-name box announces that a warp opened.
    void displayWarpBeCanEnter();

    // --- ICallToScene ---------------------------------------------------------------------
    void regenMob(const eng::Vec2& chunkPosition, std::vector<TRegenMobData>& regenData) override;
    bool isMovableToPoint(UnitSprite* unit, const eng::Vec2& point, GroundType ground) override;
    bool isMovableToPoint_OnlyWallCheck(UnitSprite* unit, const eng::Vec2& point, GroundType ground) override;
    UnitSprite* getEnemyUnitInGroundRect(UnitTeam team, const eng::Rect& rect, UnitSprite* only) override;
    UnitSprite* getUnitByTag(int tag) override;
    void dieUnit(UnitSprite* unit) override;
    eng::Node* getWorldNode() override { return m_worldNode; }
    eng::Node* getFrontUiNode() override { return m_frontUiNode; }
    void commandToUser(TCommandData data, int direction) override;
    void useSkill(EffectID effect) override;
    bool useFever() override;
    void tryToPickupDropedItem(UnitSprite* unit) override;
    eng::Node* getDefaultHighEffectOwner() override;
    eng::Node* getDefaultLowEffectOwner() override;
    int onAttack(IAttackable* attacker, EffectID hitEffect, bool countCombo) override;
    void onHeal(UnitTeam team, eng::Rect& rect, int amount, EffectID effect) override;
    UnitSprite* getUserUnit() override { return m_userUnit; }
    UnitSprite* getPet1Unit() override { return m_pet1Unit; }
    UnitSprite* getPet2Unit() override { return m_pet2Unit; }
    void onButtonClicked(Command command, int param) override;
    void onButtonRelease(Command command) override;
    bool RepointPositionToEmpty(eng::Vec2& point, GroundType ground) override;
    void setUnitPositionAtEmpty(UnitSprite* unit, eng::Vec2& point) override;
    void commandToUnit(UnitSprite* unit, TCommandData data, bool runAi) override;
    int getMonsterLv(MobID mob) override;
    float getMonsterExpRatio(MobID mob) override;
    void updateHpBarUser() override;
    void updateHpBarPet1() override;
    void updateHpBarPet2() override;
    void updateMpBarUser() override;
    void updateFeverBar() override;
    bool isTouchableFrontUI() override { return !isShowMenu(); }
    void onMenu() override;
    bool isShowMenu() override { return m_menuManager.isShowMenu(); }
    void showMenu() override;
    void hideMenu() override;
    eng::Size getWinSize() override { return m_winSize; }
    CUserDataManager* getUserDataManager() override { return &m_userDataManager; }
    CMenuManager* getMenuManager() override { return &m_menuManager; }
    void addDropedItem(TsdItemData item, eng::Vec2 position) override;
    void onChangedItemEquiped() override;
    void onChangedMonsterEquiped() override;
    void enchantItem(int uid) override;
    void evolutionItem(int uid) override;
    void pauseWorld() override;
    void resumeWorld() override;
    void onSave() override;
    void onClassUp() override;
    void resurrectUnitAtPosition(UnitSprite* unit, const eng::Vec2& position) override;
    void onResurrectionUser() override;
    void abandonItem() override;
    eng::Vec2 getResurrectionPosition() override { return m_mapManager.getResurrectionPosition(); }
    void onUseItem(ItemID item) override;
    int getNowWorldID() override { return m_mapManager.getNowWorldID(); }
    eng::Vec2 getPositionOfRootNodeOfWorld() override { return m_worldNode->getPosition(); }
    std::vector<UnitSprite*> getAutoRemovableUnits() override { return m_unitManager.getAutoRemovableUnits(); }
    void onChangedNowWorldID() override;
    void setViewpointCenter(const eng::Vec2& point) override;
    void onGoWarp(const TWarpObject& warp) override;
    bool isAliveUser() override;
    bool isAlivePet1ByQuickButton() override;
    bool isAlivePet2ByQuickButton() override;
    int getRemainingSecondToResurrectionPet1() override;
    int getRemainingSecondToResurrectionPet2() override;
    UnitSprite* addNpc(const TNpcObject* npc) override;
    void clearNpc() override;
    void onNpcCommunication(const TNpcObject* npc) override;
    void onSellItem(const TsdItemData* item) override;
    void onBuyItem(const TsdItemData* item) override;
    void showAdmob() override;
    void hideAdmob() override;
    void onChangeVolumeOfSettings(int volume) override;
    void onChangeLanguageOfSettings(Language language) override;
    void onEquipMonster(MonsterSlot slot, const TsdMonsterData& monster) override;
    void displayNowWorldName() override { m_mapManager.displayNowWorldName(); }
    void displayWorldName(const std::string& name) override;
    bool isSoundablePosition(const eng::Vec2& point) override;
    void showDirectionOfJoystic(float angle) override;
    void hideDirectionOfJoystic() override;
    void displayDamage(UnitSprite* unit, int damage) override;
    void displayCombo(int combo) override;
    void clearCombo() override;
    void quitGame() override;
    bool isSummonableCount(int capacity, int summonerTag) override;
    bool summonMonster(UnitSprite* summoner, EffectID effect) override;
    void changeAct(int act) override;
    bool isAllCollectMonsterTotem() override;

  private:
    /// Building, in stages: the world node and the catalogs; the hero, his data and the map
    /// around him; the HUD; the displays and the menus; the schedules and the first notices.
    void initWorldAndCatalogs();
    void initHeroAndMap();
    void initDisplaysAndMenus();
    void initSchedulesAndNotices();
    void initWorldNode();
    void initGameDatas();
    void initUserUnitSprites();
    void loadUserDatas();
    void initTmx();
    /// Starts decoding the sheets of every monster kind of the current world's act in the
    /// background, so no play frame waits for a newcomer's pictures.
    void preloadSkinsOfWorld();
    /// preloadSkinsOfWorld for the worlds of `act`.
    void preloadSkinsOfAct(int act);
    /// Starts decoding every effect's sheet and item's icon in the background.
    void preloadPlayImages();
    /// Decodes every sound the play makes (skins', effects', buttons', pick-ups'), so that no
    /// blow waits for its sound.
    void preloadPlaySounds();
    void initDirectionOfJoystickSprite();
    void initFrontUI();
    void initCombo();
    /// After the HUD, so the menu draws over it and its tabs hear touches first; then the
    /// keyboard focus over the menu and the dialogs.
    void initMenuManager();
    void startScheduleToUpdate();
    void startScheduleToRegenMob();

    /// Takes `data` for `unit` and runs its next tick with `headStart` seconds of it already gone.
    void dispatchCommand(UnitSprite* unit, TCommandData data, bool runAi, double headStart);
    void executeMoveTick(UnitSprite* unit, double headStart);
    void executeAttackTick(UnitSprite* unit, double headStart);
    void executeSkillTick(UnitSprite* unit, double headStart);
    void executeDieTick(UnitSprite* unit, double headStart);
    /// Waits `seconds` (or glides to `glideTo`), `headStart` of them already run, then ends the
    /// tick; tagged for its command.
    void runTickAction(UnitSprite* unit, float seconds, int actionTag, const eng::Vec2* glideTo,
                       double headStart);
    [[nodiscard]] bool isAttackButtonHeld() const;
    [[nodiscard]] bool isJoystickHeld() const;
    /// The on-screen control a key stands for (pickup, fever, menu, save), or null.
    [[nodiscard]] QuickButton* getQuickButtonForKey(eng::KeyCode key) const;
    /// The fever fire a blow of the hero may cast during a fever, paid for in MP.
    void castFeverFire();

    void onDieMonster(UnitSprite* unit);
    void onDieSummoned(UnitSprite* unit);
    void onDieUser();
    void onDiePet1();
    void onDiePet2();
    void onDiePet(UnitSprite* pet, QuickButton* button);
    void dropItemsOfKill(const UnitSprite& unit);
    /// The body fades for 2 s, then leaves the registry.
    void fadeOutAndRemoveBody(UnitSprite* unit);
    void delayAndPopupForResurrectionUser();
    void setUserHpMoreRecoverIfBeginnerWhenResurrect();
    [[nodiscard]] int getLowestFreeUserSummonTag() const;
    void startPickupTimer();
    /// The act title and the blocker under it, made at the first change of act.
    void initActTitle();

    eng::Size m_winSize;
    static constexpr size_t BUILD_STAGE_COUNT = 5;
    size_t m_builtStages = 0;
    UnitSprite* m_userUnit = nullptr;
    UnitSprite* m_pet1Unit = nullptr;
    UnitSprite* m_pet2Unit = nullptr;
    CUnitManager m_unitManager;
    /// The footprint of the walkability test in hand, kept so the test allocates nothing.
    std::vector<eng::Vec2> m_footprint;
    CTmxManager m_mapManager;
    CAiManager m_aiManager;
    CUserDataManager m_userDataManager;
    CComboManager m_comboManager;
    CMenuManager m_menuManager;
    HelpPanel m_helpPanel;
    MenuFocus m_menuFocus;
    DisplayNameOfWorld m_worldNameDisplay;
    DisplayNumberOfDamage m_damageDisplay;
    DisplayNumberOfCombo m_comboDisplay;
    DisplayNumberOfMultiShot m_multiShotDisplay;
    DisplayNameOfPickupItem m_pickupNameDisplay;
    Joystick* m_joystick = nullptr;
    QuickButton* m_attackButton = nullptr;
    QuickButton* m_sub1SkillButton = nullptr;
    QuickButton* m_sub2SkillButton = nullptr;
    QuickButton* m_feverButton = nullptr;
    QuickButton* m_pickupButton = nullptr;
    QuickButton* m_menuButton = nullptr;
    QuickButton* m_saveButton = nullptr;
    QuickButton* m_pet1Button = nullptr;
    QuickButton* m_pet2Button = nullptr;
    QuickButton* m_heroButton = nullptr;
    RatioBarSprite* m_classExpBar = nullptr;
    eng::Label* m_classLvLabel = nullptr;
    eng::Sprite* m_mainAttributeSprite = nullptr;
    eng::Sprite* m_actTitle = nullptr;
    /// The world's theme plays: world changes are followed from then on.
    bool m_musicStarted = false;
    eng::Node* m_inputBlocker = nullptr;
    /// Items dropped since start-up: a later item is drawn over an earlier one.
    int m_dropedItemCount = 0;
    /// Swings the hero has begun, so a key layer can tell when a queued attack is taken.
    uint64_t m_heroSwingsBegun = 0;
    eng::Node* m_worldNode = nullptr;
    eng::Node* m_dropedItemsNode = nullptr;
    eng::Node* m_frontUiNode = nullptr;
    eng::Sprite* m_joystickDirectionSprite = nullptr;
    eng::Sprite* m_joystickBoundarySprite = nullptr;
};
