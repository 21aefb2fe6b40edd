/*
 * Answers the scene interface with stubs that keep no state, call nothing and ignore their
 * arguments, so they can be called in any order. Pointer queries give null, lists are empty,
 * numbers are zero, and yes-or-no questions get false except the alive and front UI checks.
 * Commands have empty bodies, so a test that expects an effect has to override the method and
 * record the call. Every method is marked override, so a changed signature in ICallToScene fails
 * to compile here instead of leaving a stray method behind.
 */
#pragma once
#include <string>
#include <vector>

#include "catalogs/TsdItemData.h"
#include "catalogs/TsdMonsterData.h"
#include "core/TRegenMobData.h"
#include "scene/ICallToScene.h"
#include "world/TWarpObject.h"

/// A scene that answers every service with nothing (no units, no walls, no world node).
/// Test scenes derive from it and override the few services the code under test calls.
class QuietScene : public ICallToScene {
public:
    // The list is left as the caller passed it: nothing is appended and nothing is cleared.
    void regenMob(const eng::Vec2&, std::vector<TRegenMobData>&) override {}
    // Null, so code under test that attaches nodes to the world needs a derived scene with a real
    // node.
    eng::Node* getWorldNode() override { return nullptr; }
    UnitSprite* getUserUnit() override { return nullptr; }
    std::vector<UnitSprite*> getAutoRemovableUnits() override { return {}; }
    // The position comes in by non-const reference and is left unchanged.
    void setUnitPositionAtEmpty(UnitSprite*, eng::Vec2&) override {}
    void setViewpointCenter(const eng::Vec2&) override {}
    void onChangedNowWorldID() override {}
    void onGoWarp(const TWarpObject&) override {}
    UnitSprite* addNpc(const TNpcObject*) override { return nullptr; }
    void clearNpc() override {}
    void onNpcCommunication(const TNpcObject*) override {}
    void displayWorldName(const std::string&) override {}
    eng::Size getWinSize() override { return {640.f, 360.f}; }
    // No point is walkable by default, so code that moves only on true stays put unless a derived
    // scene overrides this.
    bool isMovableToPoint(UnitSprite*, const eng::Vec2&, GroundType) override { return false; }
    bool isMovableToPoint_OnlyWallCheck(UnitSprite*, const eng::Vec2&, GroundType) override { return false; }
    UnitSprite* getEnemyUnitInGroundRect(UnitTeam, const eng::Rect&, UnitSprite*) override { return nullptr; }
    UnitSprite* getUnitByTag(int) override { return nullptr; }
    void dieUnit(UnitSprite*) override {}
    eng::Node* getFrontUiNode() override { return nullptr; }
    void commandToUser(TCommandData, int) override {}
    void useSkill(EffectID) override {}
    bool useFever() override { return false; }
    void tryToPickupDropedItem(UnitSprite*) override {}
    eng::Node* getDefaultHighEffectOwner() override { return nullptr; }
    eng::Node* getDefaultLowEffectOwner() override { return nullptr; }
    int onAttack(IAttackable*, EffectID, bool) override { return 0; }
    void onHeal(UnitTeam, eng::Rect&, int, EffectID) override {}
    UnitSprite* getPet1Unit() override { return nullptr; }
    UnitSprite* getPet2Unit() override { return nullptr; }
    void onButtonClicked(Command, int) override {}
    void onButtonRelease(Command) override {}
    // False goes with an untouched position, so the vector still holds what the caller put in.
    bool RepointPositionToEmpty(eng::Vec2&, GroundType) override { return false; }
    void commandToUnit(UnitSprite*, TCommandData, bool) override {}
    int getMonsterLv(MobID) override { return 0; }
    float getMonsterExpRatio(MobID) override { return 0.f; }
    void updateHpBarUser() override {}
    void updateHpBarPet1() override {}
    void updateHpBarPet2() override {}
    void updateMpBarUser() override {}
    void updateFeverBar() override {}
    // One of four checks that say true; the others are the three alive checks further down.
    bool isTouchableFrontUI() override { return true; }
    void onMenu() override {}
    bool isShowMenu() override { return false; }
    void showMenu() override {}
    void hideMenu() override {}
    CUserDataManager* getUserDataManager() override { return nullptr; }
    CMenuManager* getMenuManager() override { return nullptr; }
    // The item arrives by value and is gone after the call, so a test that wants to see drops must
    // override this and keep a copy.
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
    // True although getUserUnit returns null, so being alive here does not mean there is a unit to
    // dereference; the pets' answers pair with null units in the same way.
    bool isAliveUser() override { return true; }
    bool isAlivePet1ByQuickButton() override { return true; }
    bool isAlivePet2ByQuickButton() override { return true; }
    // Zero agrees with the alive answers above: no pet is waiting to come back.
    int getRemainingSecondToResurrectionPet1() override { return 0; }
    int getRemainingSecondToResurrectionPet2() override { return 0; }
    void onSellItem(const TsdItemData*) override {}
    void onBuyItem(const TsdItemData*) override {}
    void showAdmob() override {}
    void hideAdmob() override {}
    void onChangeVolumeOfSettings(int) override {}
    void onChangeLanguageOfSettings(Language) override {}
    void onEquipMonster(MonsterSlot, const TsdMonsterData&) override {}
    void displayNowWorldName() override {}
    bool isSoundablePosition(const eng::Vec2&) override { return false; }
    void showDirectionOfJoystic(float) override {}
    void hideDirectionOfJoystic() override {}
    void displayDamage(UnitSprite*, int) override {}
    void displayCombo(int) override {}
    void clearCombo() override {}
    void quitGame() override {}
    bool isSummonableCount(int, int) override { return false; }
    bool summonMonster(UnitSprite*, EffectID) override { return false; }
    void changeAct(int) override {}
    bool isAllCollectMonsterTotem() override { return false; }
};
