/*
 * Takes the place of the game scene behind ICallToScene, so that a map manager can run without the
 * real game. Calls from the manager that matter to a test are appended to public vectors or
 * counted, and the test reads them afterwards. The queries the manager needs are answered from the
 * node, hero and unit list held here. The remaining overrides ignore their arguments and do
 * nothing or return a fixed value.
 */
#pragma once
#include <string>
#include <vector>

#include "playerdata/TsdItemData.h"
#include "playerdata/TsdMonsterData.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"
#include "world/TNpcObject.h"
#include "world/TRegenMobData.h"
#include "world/TWarpObject.h"

/// The scene as the map manager sees it: a real world node with a real hero (tag 3) in it,
/// and a record of every call the manager makes. Everything else answers with nothing.
class FakeScene : public ICallToScene {
public:
    // One regenMob call: the position passed in and the spawn list as it was at that moment.
    struct RegenCall {
        eng::Vec2 chunkPosition;
        std::vector<TRegenMobData> spawns;
    };

    bool init() override;
    /// Puts the hero on a tile centre (drawn and coord position).
    void placeHero(const eng::Vec2& position);
    /// A live wild unit standing at the point, listed by getAutoRemovableUnits.
    UnitSprite* addWildUnit(const eng::Vec2& position);
    [[nodiscard]] size_t chunksInWorldNode() const;

    // Null until set, like hero below. Both are plain pointers and keep nothing alive by
    // themselves.
    eng::Node* worldNode = nullptr;
    UnitSprite* hero = nullptr;
    std::vector<UnitSprite*> wildUnits;
    std::vector<RegenCall> regenCalls;
    // Repeated points are kept too, so size() is the number of calls and back() the latest point.
    std::vector<eng::Vec2> viewpoints;
    std::vector<std::string> worldNames;
    std::vector<TWarpObject> warpsTaken;
    // Holds the pointers as passed, so an entry may be read only while its NPC object lives.
    // warpsTaken holds copies instead.
    std::vector<const TNpcObject*> npcTalks;
    int worldChanges = 0;
    int npcClears = 0;

    // --- what the map manager calls -------------------------------------------------------
    void regenMob(const eng::Vec2& chunkPosition, std::vector<TRegenMobData>& regenData) override
    {
        // Copies regenData, which comes in as a non-const reference, so the record stays the same
        // if the caller clears or refills its vector later.
        regenCalls.push_back({chunkPosition, regenData});
    }
    eng::Node* getWorldNode() override { return worldNode; }
    UnitSprite* getUserUnit() override { return hero; }
    // Returned by value: a caller that edits its copy leaves wildUnits as it was.
    std::vector<UnitSprite*> getAutoRemovableUnits() override { return wildUnits; }
    /// No relocation: the unit stands where it is told.
    void setUnitPositionAtEmpty(UnitSprite* unit, eng::Vec2& point) override;
    void setViewpointCenter(const eng::Vec2& point) override { viewpoints.push_back(point); }
    void onChangedNowWorldID() override { ++worldChanges; }
    void onGoWarp(const TWarpObject& warp) override { warpsTaken.push_back(warp); }
    UnitSprite* addNpc(const TNpcObject* npc) override;
    void clearNpc() override;
    void onNpcCommunication(const TNpcObject* npc) override { npcTalks.push_back(npc); }
    void displayWorldName(const std::string& name) override { worldNames.push_back(name); }
    // A fixed size, so what a caller derives from it is the same on every machine, for example a
    // half-window of 320 x 180.
    eng::Size getWinSize() override { return {640.f, 360.f}; }

    // --- the rest of the scene, unused here ---------------------------------------------------
    bool isMovableToPoint(UnitSprite*, const eng::Vec2&, GroundType) override { return false; }
    // Like the check above, refuses every point, whatever the unit or ground type.
    bool isMovableToPoint_OnlyWallCheck(UnitSprite*, const eng::Vec2&, GroundType) override { return false; }
    UnitSprite* getEnemyUnitInGroundRect(UnitTeam, const eng::Rect&, UnitSprite*) override { return nullptr; }
    // Finds nothing even for the hero's own tag; the hero is reached through getUserUnit().
    UnitSprite* getUnitByTag(int) override { return nullptr; }
    void dieUnit(UnitSprite*) override {}
    // Null, as are the two effect owners below. Of the eng::Node* getters here, only
    // getWorldNode() can hand out a node.
    eng::Node* getFrontUiNode() override { return nullptr; }
    void commandToUser(TCommandData, int) override {}
    void useSkill(EffectID) override {}
    bool useFever() override { return false; }
    void tryToPickupDropedItem(UnitSprite*) override {}
    eng::Node* getDefaultHighEffectOwner() override { return nullptr; }
    eng::Node* getDefaultLowEffectOwner() override { return nullptr; }
    // Reports 0 and leaves the target as it is, so no fight can change a unit through this scene.
    int onAttack(IAttackable*, EffectID, bool) override { return 0; }
    void onHeal(UnitTeam, eng::Rect&, int, EffectID) override {}
    UnitSprite* getPet1Unit() override { return nullptr; }
    UnitSprite* getPet2Unit() override { return nullptr; }
    void onButtonClicked(Command, int) override {}
    void onButtonRelease(Command) override {}
    // The point is a non-const reference, but it is left unchanged, and false is returned.
    bool RepointPositionToEmpty(eng::Vec2&, GroundType) override { return false; }
    void commandToUnit(UnitSprite*, TCommandData, bool) override {}
    int getMonsterLv(MobID) override { return 0; }
    float getMonsterExpRatio(MobID) override { return 0.f; }
    void updateHpBarUser() override {}
    void updateHpBarPet1() override {}
    void updateHpBarPet2() override {}
    void updateMpBarUser() override {}
    void updateFeverBar() override {}
    // One of four answers fixed to true; the others are the alive checks for the user and the two
    // pets.
    bool isTouchableFrontUI() override { return true; }
    void onMenu() override {}
    bool isShowMenu() override { return false; }
    void showMenu() override {}
    void hideMenu() override {}
    // Null, as is the menu manager below, so code driven through this scene has to manage without
    // user data and menus.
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
    // Stays 0 however many changes worldChanges has counted; the two are not linked.
    int getNowWorldID() override { return 0; }
    eng::Vec2 getPositionOfRootNodeOfWorld() override { return {}; }
    bool isAliveUser() override { return true; }
    // Both pets are reported alive although getPet1Unit() and getPet2Unit() return null, so this
    // answer does not mean there is a sprite to use.
    bool isAlivePet1ByQuickButton() override { return true; }
    bool isAlivePet2ByQuickButton() override { return true; }
    // Zero seconds left agrees with the pets being reported alive above.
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
    // Refuses whatever the counts are, and summonMonster() below likewise reports that nothing was
    // summoned.
    bool isSummonableCount(int, int) override { return false; }
    bool summonMonster(UnitSprite*, EffectID) override { return false; }
    void changeAct(int) override {}
    bool isAllCollectMonsterTotem() override { return false; }
};
