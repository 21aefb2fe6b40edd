/*
 * Holds the shared rules for elements, steps and teams. Fire beats Wind, Wind beats Water and
 * Water beats Fire.
 */
#include "core/GameEnums.h"

Attribute getWeakAttribute(int attribute)
{
    switch (attribute) {
    case Fire: return Wind;
    case Water: return Fire;
    case Wind: return Water;
    default: return NoAttribute;
    }
}

// The y axis points up: North adds 32 and South subtracts it.
eng::Vec2 getNextDeltaPositionByDirection(int direction)
{
    switch (direction) {
    case West: return {-32.f, 0.f};
    case East: return {32.f, 0.f};
    case South: return {0.f, -32.f};
    case North: return {0.f, 32.f};
    default: return {0.f, 0.f};
    }
}

bool isEnemyTeam(UnitTeam own, UnitTeam other)
{
    return own != Neutral && other != Neutral && own != other;
}
