#pragma once
#include <functional>
#include <vector>

#include "catalogs/TsdItemData.h"
#include "core/UnitTags.h"
#include "support/QuietScene.h"
#include "units/CUnitManager.h"

/// The game scene as units and effects see it: a real world node and unit registry, walls from a list of
/// blocked tile centres, and a record of what units report. Every other service does nothing.
class FakeBattleScene : public QuietScene {
public:
    static FakeBattleScene* create();
    bool init() override;

    CUnitManager units;
    std::vector<eng::Vec2> walls;
    /// Runs inside the blow that killed the unit, after its tag is recorded.
    std::function<void(UnitSprite*)> onDeath;
    std::vector<int> deadTags;
    std::vector<std::pair<int, int>> displayedDamages; ///< (unit tag, damage)
    int comboClears = 0;
    /// What `commandToUnit` was asked; the fake runs no command.
    struct CommandRecord {
        int unitTag;
        TCommandData data;
        bool runAi;
    };
    std::vector<CommandRecord> commandsToUnits;
    /// The answer of `isSummonableCount`, and what it was asked: (capacity, summoner tag).
    bool summonable = true;
    std::vector<std::pair<int, int>> summonQueries;
    /// Walkability tests asked with `isMovableToPoint`.
    int movableTests = 0;
    int combo = 0;
    struct AttackCall {
        EffectID hitEffect;
        bool countCombo;
        int hits;
    };
    std::vector<AttackCall> attacks;
    struct HealCall {
        UnitTeam team;
        eng::Rect rect;
        int amount;
    };
    std::vector<HealCall> heals;
    std::vector<std::pair<int, EffectID>> summons; ///< (summoner tag, effect)

    bool isMovableToPoint(UnitSprite* unit, const eng::Vec2& point, GroundType ground) override;
    bool isMovableToPoint_OnlyWallCheck(UnitSprite* unit, const eng::Vec2& point, GroundType ground) override;
    UnitSprite* getEnemyUnitInGroundRect(UnitTeam team, const eng::Rect& rect, UnitSprite* only) override;
    UnitSprite* getUnitByTag(int tag) override;
    void dieUnit(UnitSprite* unit) override;
    eng::Node* getWorldNode() override { return m_world; }
    bool RepointPositionToEmpty(eng::Vec2& point, GroundType ground) override;
    /// As the game does it: the nearest free spot, drawn and logical position.
    void setUnitPositionAtEmpty(UnitSprite* unit, eng::Vec2& point) override;
    void commandToUnit(UnitSprite* unit, TCommandData data, bool runAi) override;
    bool isSummonableCount(int capacity, int summonerTag) override;
    std::vector<UnitSprite*> getAutoRemovableUnits() override { return units.getAutoRemovableUnits(); }
    bool isSoundablePosition(const eng::Vec2& /*point*/) override { return true; }
    void displayDamage(UnitSprite* unit, int damage) override;
    void clearCombo() override { ++comboClears; }
    /// Delivers the blow through the registry and keeps the combo as the game scene does:
    /// one per blow of the hero that hits and counts.
    int onAttack(IAttackable* attacker, EffectID hitEffect, bool countCombo) override;
    void onHeal(UnitTeam team, eng::Rect& rect, int amount, EffectID effect) override;
    bool summonMonster(UnitSprite* summoner, EffectID effect) override;

    UnitSprite* getUserUnit() override { return units.getUnitByTag(USER_TAG); }
    UnitSprite* getPet1Unit() override { return units.getUnitByTag(PET1_TAG); }
    UnitSprite* getPet2Unit() override { return units.getUnitByTag(PET2_TAG); }

private:
    eng::Node* m_world = nullptr;
};
