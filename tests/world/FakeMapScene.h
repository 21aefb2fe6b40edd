#pragma once
#include <string>
#include <vector>

#include "catalogs/TsdItemData.h"
#include "catalogs/TsdMonsterData.h"
#include "core/TRegenMobData.h"
#include "support/QuietScene.h"
#include "units/UnitSprite.h"
#include "world/TNpcObject.h"
#include "world/TWarpObject.h"

/// The scene as the map manager sees it: a real world node with a real hero (tag 3) in it,
/// and a record of every call the manager makes. Everything else answers with nothing.
class FakeMapScene : public QuietScene {
public:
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

    eng::Node* worldNode = nullptr;
    UnitSprite* hero = nullptr;
    std::vector<UnitSprite*> wildUnits;
    std::vector<RegenCall> regenCalls;
    std::vector<eng::Vec2> viewpoints;
    std::vector<std::string> worldNames;
    std::vector<TWarpObject> warpsTaken;
    std::vector<const TNpcObject*> npcTalks;
    int worldChanges = 0;
    int npcClears = 0;

    // --- what the map manager calls -------------------------------------------------------
    void regenMob(const eng::Vec2& chunkPosition, std::vector<TRegenMobData>& regenData) override
    {
        regenCalls.push_back({chunkPosition, regenData});
    }
    eng::Node* getWorldNode() override { return worldNode; }
    UnitSprite* getUserUnit() override { return hero; }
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
};
