#pragma once

#include "WorldMap.h"

#include <map>
#include <string>
#include <vector>

/// The rules every set of worlds must keep, checked before anything is written: warps land on
/// free walkable tiles of existing worlds and lead back, and every object stands on a walkable
/// tile reachable from the world's entry. Returns one message per fault, naming file and line.
std::vector<std::string> checkWorlds(const std::map<int, WorldMap>& worlds, const std::map<int, std::string>& files);
