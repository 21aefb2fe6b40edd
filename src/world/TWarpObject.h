#pragma once
#include "engine/base/Types.h"
#include "world/TWorldData.h"

/// One warp read from a map chunk: where it leads and whether it lets the hero in. Owned by
/// CWarpObjects and attached to the warp's sprite as its user data.
struct TWarpObject {
    /// `type` of a warp that only offers to change the act.
    static constexpr int ACT_WARP = 1;

    int type = 0;                     ///< 0 an ordinary warp, ACT_WARP an act warp
    int warpID = 0;                   ///< opens the warp from code (setEnterableWarpByWarpID)
    WorldID worldIdToGo = WorldCount; ///< no world until the chunk's property is read
    eng::Vec2 posToGo;                ///< in the target world, world pixels
    bool isEnterable = false;
};
