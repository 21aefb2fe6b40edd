/*
 * Gives the rest of the game one abstract layer to call for world queries, orders to units, event
 * notices and HUD refreshes, so callers need not include the scene class itself. CAStarManager
 * shows the pattern: it stores the pointer in init and then asks isMovableToPoint about each new
 * tile of a search. Every function but the destructor is pure virtual, so an addition here must
 * also be implemented in HelloWorld before the scene can be created.
 */
#pragma once
#include <string>
#include <vector>

#include "catalogs/TItemData.h"
#include "catalogs/TMobData.h"
#include "core/GameEnums.h"
#include "core/TCommandData.h"
#include "effects/TEffectData.h"
#include "engine/scene/Layer.h"
#include "playerdata/CSettings.h"

class UnitSprite;
class IAttackable;
class CUserDataManager;
class CMenuManager;
struct TRegenMobData;
struct TWarpObject;
struct TNpcObject;
// A forward declaration is enough even for addDropedItem, which takes this type by value, but code
// that calls or implements that function needs the full definition.
struct TsdItemData;
struct TsdMonsterData;
// The enum can be declared ahead only because its underlying type is fixed; the full definition
// must name int as well.
enum MonsterSlot : int;

/// Everything the managers may ask of the game scene; `HelloWorld` implements it.
/// Managers keep a non-owning pointer to it and never reach each other any other way.
class ICallToScene : public eng::LayerColor {
public:
    ~ICallToScene() override = default;

    // Positions in `regenData` are relative to `chunkPosition`. A boss or only-one-alive kind is
    // skipped while one of it still lives, so a call may add fewer monsters than the data lists.
    virtual void regenMob(const eng::Vec2& chunkPosition, std::vector<TRegenMobData>& regenData) = 0;
    /// Walls and units allow the footprint of `ground` at `point`; `unit` may be null (a spawn test).
    virtual bool isMovableToPoint(UnitSprite* unit, const eng::Vec2& point, GroundType ground) = 0;
    virtual bool isMovableToPoint_OnlyWallCheck(UnitSprite* unit, const eng::Vec2& point, GroundType ground) = 0;
    virtual UnitSprite* getEnemyUnitInGroundRect(UnitTeam team, const eng::Rect& rect, UnitSprite* only) = 0;
    virtual UnitSprite* getUnitByTag(int tag) = 0;
    virtual void dieUnit(UnitSprite* unit) = 0;
    virtual eng::Node* getWorldNode() = 0;
    virtual eng::Node* getFrontUiNode() = 0;
    virtual void commandToUser(TCommandData data, int direction) = 0;
    virtual void useSkill(EffectID effect) = 0;
    virtual bool useFever() = 0;
    virtual void tryToPickupDropedItem(UnitSprite* unit) = 0;
    virtual eng::Node* getDefaultHighEffectOwner() = 0;
    virtual eng::Node* getDefaultLowEffectOwner() = 0;
    /// Delivers a blow; returns the number of units hit.
    virtual int onAttack(IAttackable* attacker, EffectID hitEffect, bool countCombo) = 0;
    virtual void onHeal(UnitTeam team, eng::Rect& rect, int amount, EffectID effect) = 0;
    virtual UnitSprite* getUserUnit() = 0;
    virtual UnitSprite* getPet1Unit() = 0;
    virtual UnitSprite* getPet2Unit() = 0;
    virtual void onButtonClicked(Command command, int param) = 0;
    virtual void onButtonRelease(Command command) = 0;
    // `point` is a mutable reference, here and in setUnitPositionAtEmpty, so pass a copy when the
    // original position is still needed.
    virtual bool RepointPositionToEmpty(eng::Vec2& point, GroundType ground) = 0;
    virtual void setUnitPositionAtEmpty(UnitSprite* unit, eng::Vec2& point) = 0;
    virtual void commandToUnit(UnitSprite* unit, TCommandData data, bool runAi) = 0;
    virtual int getMonsterLv(MobID mob) = 0;
    virtual float getMonsterExpRatio(MobID mob) = 0;
    // The ratio is read from the unit during the call, so change the HP first and call afterwards.
    // The pet and MP versions work alike, and do nothing without their button or unit.
    virtual void updateHpBarUser() = 0;
    virtual void updateHpBarPet1() = 0;
    virtual void updateHpBarPet2() = 0;
    virtual void updateMpBarUser() = 0;
    // Each call sets the bar once, so a fever running down is seen only through repeated calls.
    virtual void updateFeverBar() = 0;
    virtual bool isTouchableFrontUI() = 0;
    virtual void onMenu() = 0;
    virtual bool isShowMenu() = 0;
    virtual void showMenu() = 0;
    virtual void hideMenu() = 0;
    virtual eng::Size getWinSize() = 0;
    virtual CUserDataManager* getUserDataManager() = 0;
    virtual CMenuManager* getMenuManager() = 0;
    // An item whose id has no record is dropped without notice. Later items are added with a
    // higher order number than earlier ones.
    virtual void addDropedItem(TsdItemData item, eng::Vec2 position) = 0;
    virtual void onChangedItemEquiped() = 0;
    virtual void onChangedMonsterEquiped() = 0;
    virtual void enchantItem(int uid) = 0;
    virtual void evolutionItem(int uid) = 0;
    virtual void pauseWorld() = 0;
    virtual void resumeWorld() = 0;
    virtual void onSave() = 0;
    virtual void onClassUp() = 0;
    virtual void resurrectUnitAtPosition(UnitSprite* unit, const eng::Vec2& position) = 0;
    virtual void onResurrectionUser() = 0;
    virtual void abandonItem() = 0;
    virtual eng::Vec2 getResurrectionPosition() = 0;
    virtual void onUseItem(ItemID item) = 0;
    virtual int getNowWorldID() = 0;
    virtual eng::Vec2 getPositionOfRootNodeOfWorld() = 0;
    /// A copy of the registry's list, safe to walk while units come and go.
    virtual std::vector<UnitSprite*> getAutoRemovableUnits() = 0;
    // Removes the auto-removable units and the items on the ground, so a list taken earlier from
    // getAutoRemovableUnits must not be used after it.
    virtual void onChangedNowWorldID() = 0;
    virtual void setViewpointCenter(const eng::Vec2& point) = 0;
    // The map manager handles the warp first; then the user unit, if there is one, gets Hold as
    // its next command.
    virtual void onGoWarp(const TWarpObject& warp) = 0;
    virtual bool isAliveUser() = 0;
    virtual bool isAlivePet1ByQuickButton() = 0;
    virtual bool isAlivePet2ByQuickButton() = 0;
    virtual int getRemainingSecondToResurrectionPet1() = 0;
    virtual int getRemainingSecondToResurrectionPet2() = 0;
    // Returns null for a null `npc` or when no unit could be added. The unit is neutral, holds its
    // place and shows no HP bar.
    virtual UnitSprite* addNpc(const TNpcObject* npc) = 0;
    // NPCs share one tag and are removed together, so pointers returned by addNpc must be given up
    // here.
    virtual void clearNpc() = 0;
    virtual void onNpcCommunication(const TNpcObject* npc) = 0;
    virtual void onSellItem(const TsdItemData* item) = 0;
    virtual void onBuyItem(const TsdItemData* item) = 0;
    virtual void showAdmob() = 0;
    virtual void hideAdmob() = 0;
    virtual void onChangeVolumeOfSettings(int volume) = 0;
    virtual void onChangeLanguageOfSettings(Language language) = 0;
    virtual void onEquipMonster(MonsterSlot slot, const TsdMonsterData& monster) = 0;
    virtual void displayNowWorldName() = 0;
    virtual void displayWorldName(const std::string& name) = 0;
    virtual bool isSoundablePosition(const eng::Vec2& point) = 0;
    virtual void showDirectionOfJoystic(float angle) = 0;
    virtual void hideDirectionOfJoystic() = 0;
    // HelloWorld forwards this and displayCombo unchanged, so the display receives exactly what
    // the caller passed, zero included.
    virtual void displayDamage(UnitSprite* unit, int damage) = 0;
    virtual void displayCombo(int combo) = 0;
    virtual void clearCombo() = 0;
    virtual void quitGame() = 0;
    virtual bool isSummonableCount(int capacity, int summonerTag) = 0;
    virtual bool summonMonster(UnitSprite* summoner, EffectID effect) = 0;
    virtual void changeAct(int act) = 0;
    virtual bool isAllCollectMonsterTotem() = 0;
};
