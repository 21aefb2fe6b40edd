#pragma once

#include "WorldMap.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Reads a world description: one command per line, '#' starts a comment, tile coordinates with
/// x from the left and y from the bottom. Later commands paint over earlier ones.
///
///   world ID TMXNAME WIDTH HEIGHT      the world and its size in tiles (first command)
///   ground TYPE [X Y W H]              ground everywhere, or in a rectangle
///   overlay TYPE X Y W H               road, water, carpet or path
///   thing TYPE X Y W H                 fill a rectangle with a thing (walls, trees, graves …)
///   outline TYPE X Y W H               the rectangle's border only
///   grid TYPE X Y W H STEPX STEPY      every STEPX-th column of every STEPY-th row (graves, pillars)
///   clear X Y W H                      remove things (carve rooms out of solid walls)
///   trace overlay|thing|clear TYPE|- WIDTH X0 Y0 X1 Y1 …   a brush along straight or diagonal segments
///   scatter TYPE PERCENT X Y W H       things on free cells, never next to an object
///   house X Y W H                      roof rows over a front wall with a door in the middle
///   spawn X Y GROUP COUNT PROBABILITY  a monster spawn point
///   warp X Y WORLD X Y [id N] [act] [closed]   a warp landing on tile (X, Y) of WORLD
///   npc X Y ID                         an NPC (the shop is 0)
///   start X Y                          where a new game puts the hero
///   resurrection X Y                   where the hero comes back after dying
class WorldReader {
public:
    /// Builds the world described in `path`; scatter keeps clear of `alsoKeepClear` too (the
    /// tiles where warps of other worlds land). On failure `error` names the file, line and fault.
    static std::optional<WorldMap> load(const std::filesystem::path& path,
                                        const std::vector<std::pair<int, int>>& alsoKeepClear, std::string& error);
};
