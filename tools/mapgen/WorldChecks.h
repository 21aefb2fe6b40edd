#pragma once

#include "WorldMap.h"

#include <map>
#include <string>
#include <vector>

/// How far spawn points keep from where the hero appears, in tiles on the larger axis (Chebyshev):
/// monsters notice in a square around them, and the widest view of act 1 (500 pixels) reaches
/// just under 8 tiles, so a monster born this far off does not see a hero arriving.
inline constexpr int kSpawnClearTiles = 8;

/// The rules every set of worlds must keep, checked before anything is written: warps land on
/// free walkable tiles of existing worlds and lead back, every object stands on a walkable tile
/// reachable from the world's entry, and no spawn point lies within kSpawnClearTiles of a start or
/// resurrection point. Returns one message per fault, naming file and line.
std::vector<std::string> checkWorlds(const std::map<int, WorldMap>& worlds, const std::map<int, std::string>& files);
