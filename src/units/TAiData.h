#pragma once
#include "core/GameEnums.h"

/// One unit's AI state: its behaviour, the unit it fights back against and the counters that
/// space out wandering steps and skill attempts.
struct TAiData {
    AiType aiType = AiByMobData;
    /// Unit tag of the first unit that hit this one since it was last cleared; 0 = none.
    int attackerTag = 0;
    int wanderCounter = 0;
    int mainSkillCounter = 0;
    int subSkillCounter = 0;

    /// A new unit's state: the three counters start at random values 0 … 9 so that a group
    /// spawned together does not act in step (drawn in field order).
    static TAiData makeInitial();
};
