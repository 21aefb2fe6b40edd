/*
 * Lets unit code run in tests without the game around it. Questions about tiles, tags and blows go
 * to the embedded CUnitManager, reports land in public fields, and much of the remaining interface
 * gives fixed answers. init() has to run before the scene is used, because it makes the world node
 * and hands this scene to the registry. A test then fills walls and onDeath as it needs, acts on
 * the units, and reads the records back.
 */
#pragma once
#include <functional>
#include <vector>

#include "playerdata/TsdItemData.h"
#include "scene/ICallToScene.h"
#include "units/CUnitManager.h"

/// A stand-in for the game scene: a real world node and unit registry, walls from a list of
/// blocked tile centres, and a record of what units report. Every other service does nothing.
class FakeScene : public ICallToScene {
public:
    static FakeScene* create();
    bool init() override;

    // Held by value and public, so tests add, move and remove units directly on the same registry
    // that the overrides below consult.
    CUnitManager units;
    // Each entry blocks one tile and must equal a point that makeGroundVector yields, such as (16,
    // 16) for the tile from 0 to 32. A point elsewhere inside the tile blocks nothing.
    std::vector<eng::Vec2> walls;
    /// Runs inside the blow that killed the unit, after its tag is recorded.
    std::function<void(UnitSprite*)> onDeath;
    // Tags in the order of death, with one entry per dieUnit call, so a death reported twice would
    // show up as a repeated tag.
    std::vector<int> deadTags;
    std::vector<std::pair<int, int>> displayedDamages; ///< (unit tag, damage)
    // Counts the calls and not the combos lost, so clearing an empty combo also adds one.
    int comboClears = 0;

    bool isMovableToPoint(UnitSprite* unit, const eng::Vec2& point, GroundType ground) override;
    // Ignores other units, so a tile that is occupied but has no wall passes here and can still
    // fail in isMovableToPoint.
    bool isMovableToPoint_OnlyWallCheck(UnitSprite* unit, const eng::Vec2& point, GroundType ground) override;
    UnitSprite* getEnemyUnitInGroundRect(UnitTeam team, const eng::Rect& rect, UnitSprite* only) override;
    UnitSprite* getUnitByTag(int tag) override;
    void dieUnit(UnitSprite* unit) override;
    // Null until init() has made the node.
    eng::Node* getWorldNode() override { return m_world; }
    bool RepointPositionToEmpty(eng::Vec2& point, GroundType ground) override;
    std::vector<UnitSprite*> getAutoRemovableUnits() override { return units.getAutoRemovableUnits(); }
    bool isSoundablePosition(const eng::Vec2& /*point*/) override { return true; }
    void displayDamage(UnitSprite* unit, int damage) override;
    void clearCombo() override { ++comboClears; }
    int onAttack(IAttackable* attacker, EffectID hitEffect, bool /*countCombo*/) override
    {
        return units.onAttack(attacker, hitEffect);
    }

    // Services the unit code does not reach.
    void regenMob(const eng::Vec2&, std::vector<TRegenMobData>&) override {}
    // This and the other getters that answer nullptr have nothing behind them. Unit code that
    // starts to use one needs a real object supplied here first.
    eng::Node* getFrontUiNode() override { return nullptr; }
    void commandToUser(TCommandData, int) override {}
    void useSkill(EffectID) override {}
    bool useFever() override { return false; }
    void tryToPickupDropedItem(UnitSprite*) override {}
    eng::Node* getDefaultHighEffectOwner() override { return nullptr; }
    eng::Node* getDefaultLowEffectOwner() override { return nullptr; }
    void onHeal(UnitTeam, eng::Rect&, int, EffectID) override {}
    // Looked up by tag on each call and not cached, so the answer follows the registry when a test
    // adds a unit under one of these fixed tags.
    UnitSprite* getUserUnit() override { return units.getUnitByTag(USER_TAG); }
    UnitSprite* getPet1Unit() override { return units.getUnitByTag(PET1_TAG); }
    UnitSprite* getPet2Unit() override { return units.getUnitByTag(PET2_TAG); }
    void onButtonClicked(Command, int) override {}
    void onButtonRelease(Command) override {}
    void setUnitPositionAtEmpty(UnitSprite*, eng::Vec2&) override {}
    void commandToUnit(UnitSprite*, TCommandData, bool) override {}
    int getMonsterLv(MobID) override { return 0; }
    float getMonsterExpRatio(MobID) override { return 0.f; }
    void updateHpBarUser() override {}
    void updateHpBarPet1() override {}
    void updateHpBarPet2() override {}
    void updateMpBarUser() override {}
    void updateFeverBar() override {}
    bool isTouchableFrontUI() override { return true; }
    void onMenu() override {}
    bool isShowMenu() override { return false; }
    void showMenu() override {}
    void hideMenu() override {}
    // A fixed size, so results that depend on the window are the same on each run.
    eng::Size getWinSize() override { return {640.f, 360.f}; }
    CUserDataManager* getUserDataManager() override { return nullptr; }
    CMenuManager* getMenuManager() override { return nullptr; }
    void addDropedItem(TsdItemData, eng::Vec2) override {}
    void onChangedItemEquiped() override {}
    void onChangedMonsterEquiped() override {}
    void enchantItem(int) override {}
    void evolutionItem(int) override {}
    void pauseWorld() override {}
    void resumeWorld() override {}
    void onSave() override {}
    void onClassUp() override {}
    void resurrectUnitAtPosition(UnitSprite*, const eng::Vec2&) override {}
    void onResurrectionUser() override {}
    void abandonItem() override {}
    eng::Vec2 getResurrectionPosition() override { return {}; }
    void onUseItem(ItemID) override {}
    int getNowWorldID() override { return 0; }
    eng::Vec2 getPositionOfRootNodeOfWorld() override { return {}; }
    void onChangedNowWorldID() override {}
    void setViewpointCenter(const eng::Vec2&) override {}
    void onGoWarp(const TWarpObject&) override {}
    // A constant that is not read from the registry: it stays true even after the unit tagged
    // USER_TAG has died or when none was added.
    bool isAliveUser() override { return true; }
    bool isAlivePet1ByQuickButton() override { return true; }
    bool isAlivePet2ByQuickButton() override { return true; }
    int getRemainingSecondToResurrectionPet1() override { return 0; }
    int getRemainingSecondToResurrectionPet2() override { return 0; }
    UnitSprite* addNpc(const TNpcObject*) override { return nullptr; }
    void clearNpc() override {}
    void onNpcCommunication(const TNpcObject*) override {}
    void onSellItem(const TsdItemData*) override {}
    void onBuyItem(const TsdItemData*) override {}
    void showAdmob() override {}
    void hideAdmob() override {}
    void onChangeVolumeOfSettings(int) override {}
    void onChangeLanguageOfSettings(Language) override {}
    void onEquipMonster(MonsterSlot, const TsdMonsterData&) override {}
    void displayNowWorldName() override {}
    void displayWorldName(const std::string&) override {}
    void showDirectionOfJoystic(float) override {}
    void hideDirectionOfJoystic() override {}
    void displayCombo(int) override {}
    void quitGame() override {}
    bool isSummonableCount(int, int) override { return false; }
    bool summonMonster(UnitSprite*, EffectID) override { return false; }
    void changeAct(int) override {}
    bool isAllCollectMonsterTotem() override { return false; }

private:
    // A plain pointer that does not own the node. The scene's child list keeps the node alive
    // after addChild, so nothing has to be released here.
    eng::Node* m_world = nullptr;
};
