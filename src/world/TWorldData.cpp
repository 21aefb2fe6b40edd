/*
 * Derives a world's chunk range and tile width from its pixel size, and builds its display name.
 */
#include "world/TWorldData.h"

#include <algorithm>

#include "playerdata/CSettings.h"

namespace {
constexpr float CHUNK_SIZE = 1024.f;
constexpr float TILE_SIZE = 32.f;
} // namespace

// Members are initialised in declaration order, so worldSize is already raised when the later ones
// read it. A size of 2048 by 512 becomes 2048 by 1024, giving highest chunk indices 1 and 0 and a
// width of 64 tiles.
TWorldData::TWorldData(int act_, const std::string& nameKR_, const std::string& nameEN_,
                       const std::string& tmxName_, eng::Size size,
                       const TResurrectionPositionData& resurrection_,
                       const TRegenMiddleBoss& regenMiddleBoss_, bool isSavable_,
                       int classLvToEnter_)
    : act(act_), nameKR(nameKR_), nameEN(nameEN_), tmxName(tmxName_),
      worldSize(std::max(size.width, CHUNK_SIZE), std::max(size.height, CHUNK_SIZE)),
      tmxMaxIndex(std::max(0.f, worldSize.width / CHUNK_SIZE - 1.f),
                  std::max(0.f, worldSize.height / CHUNK_SIZE - 1.f)),
      widthInTiles(static_cast<int>(worldSize.width / TILE_SIZE)), resurrection(resurrection_),
      regenMiddleBoss(regenMiddleBoss_), isSavable(isSavable_), classLvToEnter(classLvToEnter_)
{
}

std::string TWorldData::getName() const
{
    // `act` counts from 0, the shown number from 1.
    return "Act " + std::to_string(act + 1) + " : " + CSettings::Loc(nameEN, nameKR);
}
