#pragma once
#include <span>
#include <vector>

#include "catalogs/TMobData.h"

/// The way through both acts as the bot knows it, one row per world: where each totem kind lives and
/// which warp leads on or back. The maps are the game's; this is the player's knowledge of them.
struct PlaythroughLeg {
    int world;
    int forwardWarpID;   ///< the warp to the next world of the road; -1 at the road's end
    int backWarpID;      ///< the warp to the previous world; -1 at the start
    std::vector<MobID> kinds;
};

namespace PlaythroughRoute {

/// The worlds of both acts in road order.
[[nodiscard]] std::span<const PlaythroughLeg> getLegs();
/// The row of `world`, or null for a world off the road.
[[nodiscard]] const PlaythroughLeg* findLeg(int world);
/// The position of `world` on the road, -1 when off it.
[[nodiscard]] int indexOf(int world);
/// The warp on the last world of act 1 that offers the change of act.
constexpr int ACT_WARP_ID = 1;

} // namespace PlaythroughRoute
