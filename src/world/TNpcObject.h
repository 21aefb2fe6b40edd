#pragma once
#include "engine/base/Types.h"

/// One NPC read from a map chunk. Owned by CNpcObjects and attached to the NPC's unit as its
/// user data.
struct TNpcObject {
    int npcID = 1;      ///< what talking to the NPC does
    eng::Vec2 position; ///< world pixels, as the chunk gives it
};
