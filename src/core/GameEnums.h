#pragma once
#include "engine/base/Types.h"

// The small value types every subsystem shares. The numbers are fixed: tables, the save data
// and a few comparisons use them directly.

/// Facing of a unit or effect, and the direction of a step.
enum Direction : int { West = 0, East = 1, South = 2, North = 3, NoDirection = 4 };

/// Element of a unit, a stat block or an effect.
enum Attribute : int { Fire = 0, Water = 1, Wind = 2, NoAttribute = 3 };

enum UnitTeam : int { Neutral = 0, UserTeam = 1, MonsterTeam = 2 };

/// Tiles a unit occupies around its coord position.
enum GroundType : int { Ground1x1 = 0, Ground2x2 = 1 };

/// What a unit is doing; drives its animation, its tick length and the scene's handling.
enum Command : int { NoCommand = 0, Hold = 1, Move = 2, Attack = 3, Skill = 4, Die = 5 };

enum AttackType : int { ShortAttack = 0, LongAttack = 1 };

enum AiType : int {
    AiNone = 0,
    AiByMobData = 1,
    AiAggressive = 2,
    AiFollow = 3,
    AiPet = 4,
    AiDefensive = 5,
    AiWander = 6,
};

/// The attribute that `attribute` beats; NoAttribute for NoAttribute and any unknown value.
[[nodiscard]] Attribute getWeakAttribute(int attribute);

/// One tile step (32 px) in the direction; (0, 0) for NoDirection and unknown values.
[[nodiscard]] eng::Vec2 getNextDeltaPositionByDirection(int direction);

/// True when a unit of team `own` and one of team `other` fight each other: neither is
/// Neutral and the teams differ.
[[nodiscard]] bool isEnemyTeam(UnitTeam own, UnitTeam other);
