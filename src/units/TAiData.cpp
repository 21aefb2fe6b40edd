/*
 * Draws the head start that a new unit's counters get; a draw of 0.37 becomes 3.
 */
#include "units/TAiData.h"

#include "core/GameRandom.h"

namespace {
int drawCounter() { return static_cast<int>(drawGameRandom() * 10.0); }
} // namespace

TAiData TAiData::makeInitial()
{
    TAiData data;
    data.wanderCounter = drawCounter();
    data.mainSkillCounter = drawCounter();
    data.subSkillCounter = drawCounter();
    return data;
}
