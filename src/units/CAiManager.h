#pragma once
#include "catalogs/TMobData.h"
#include "core/GameEnums.h"
#include "units/CAStarManager.h"

class ICallToScene;
class UnitSprite;
struct TAiData;

/// Decides what every unit but the hero does next: cast, attack, chase, follow the hero, wander
/// or stand. It only turns the unit and queues its next command, which the scene takes on the
/// unit's next tick; the one exception is the leash, which pulls a straying follower back at
/// once. Owns its path finder; does not own the scene.
class CAiManager {
public:
    /// Past this distance from the hero a follower is teleported back beside him.
    static constexpr float LEASH_DISTANCE = 416.f;
    /// Within this distance of the hero a follower stands.
    static constexpr float FOLLOW_DISTANCE = 96.f;
    /// Decisions a wanderer stands through before it takes one step.
    static constexpr int WANDER_HOLD_DECISIONS = 19;
    /// Chance that a ranged unit with an enemy in its line steps back instead of shooting.
    static constexpr double BACK_OFF_PROBABILITY = 0.25;

    void init(ICallToScene* scene);
    /// One decision for the unit, by its resolved AI type; nothing for a dead unit or no AI.
    void run(UnitSprite* unit);
    /// True when the unit is near enough the hero; otherwise it is pulled back behind him, its
    /// target forgotten, and false is returned.
    bool checkDistance(UnitSprite* unit);
    /// Queues a step towards the hero, or Hold when already close.
    void goFollow(UnitSprite* unit);
    /// Tries a skill, then a blow in the first direction with an enemy in reach, then a chase of
    /// an enemy in view; a non-aggressive unit only fights the unit that hit it. True when a
    /// command was queued.
    bool goAttack(UnitSprite* unit, TAiData* ai, bool aggressive);
    /// Tries the monster's main or sub skill on its turn; true when a Skill was queued.
    bool useMainSkill(UnitSprite* unit, TAiData* ai);
    bool useSubSkill(UnitSprite* unit, TAiData* ai);

private:
    bool useSkill(UnitSprite* unit, const TMobSkillData& skill, int& counter);
    /// Stands for a run of decisions, then steps once in a random direction.
    void wander(UnitSprite* unit, TAiData* ai);
    /// The remembered attacker if it is still a live enemy; clears the memory otherwise.
    UnitSprite* validateAttacker(UnitSprite* unit, TAiData* ai);
    /// Faces and queues a blow (or a ranged unit's step back); false when no enemy is in reach.
    bool attackInReach(UnitSprite* unit);
    /// No wall on the tiles between a ranged unit and its enemy.
    bool isLineClear(UnitSprite* unit, UnitSprite* enemy);
    /// Queues a step towards an enemy in view (only `target` when given).
    bool chase(UnitSprite* unit, TAiData* ai, UnitSprite* target);

    ICallToScene* m_scene = nullptr;
    CAStarManager m_aStar;
};
