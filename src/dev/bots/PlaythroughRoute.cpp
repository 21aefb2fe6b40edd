#include "dev/bots/PlaythroughRoute.h"

namespace {

MobID mob(int id) { return static_cast<MobID>(id); }

const std::vector<PlaythroughLeg>& legs()
{
    // Prairie: goblins, orcs, their chieftains and the two slimes; the dungeon's two floors: the
    // skeletons, with the chieftain that opens the way to the Temple; the Temple: its knights
    // and the magma slimes, and the act warp at the altar. Act 2 begins in the Forest, whose way
    // back is its act warp: mushrooms, their king and the fallen wizard, wolves; then golems up
    // the old temple to their chieftain and the dark wizard; zombies in the two cemeteries, the
    // host zombie and the vampire werewolf deepest.
    static const std::vector<PlaythroughLeg> table{
        {0, 0, -1, {mob(0), mob(1), mob(2), mob(3), mob(4), mob(5), mob(10), mob(11)}},
        {1, 2, 0, {mob(6), mob(7), mob(8)}},
        {2, 1, 0, {mob(9)}},
        {3, PlaythroughRoute::ACT_WARP_ID, 0, {mob(12), mob(13), mob(14)}},
        {4, 1, 0, {mob(15), mob(16), mob(17), mob(18), mob(19), mob(20)}},
        {5, 1, 0, {mob(21), mob(22)}},
        {6, 1, 0, {mob(23), mob(24)}},
        {7, 1, 0, {mob(25), mob(26), mob(27)}},
        {8, -1, 0, {mob(28), mob(29)}},
    };
    return table;
}

} // namespace

namespace PlaythroughRoute {

std::span<const PlaythroughLeg> getLegs() { return legs(); }

const PlaythroughLeg* findLeg(int world)
{
    const int index = indexOf(world);
    return index < 0 ? nullptr : &legs()[size_t(index)];
}

int indexOf(int world)
{
    for (size_t i = 0; i < legs().size(); ++i)
        if (legs()[i].world == world)
            return int(i);
    return -1;
}

} // namespace PlaythroughRoute
