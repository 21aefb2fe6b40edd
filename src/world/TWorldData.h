#pragma once
#include <string>

#include "engine/base/Types.h"

/// Index of a world in the world table, 0 … 8.
enum WorldID : int {
    WorldPrairie = 0,
    WorldDungeon1 = 1,
    WorldDungeon2 = 2,
    WorldTemple = 3,
    WorldForest = 4,
    WorldOldTempleEntrance = 5,
    WorldOldTemple = 6,
    WorldCemetery = 7,
    WorldDeepCemetery = 8,
    WorldCount = 9
};

/// Where a hero who died comes back.
struct TResurrectionPositionData {
    WorldID world = WorldPrairie;
    eng::Vec2 position;
};

/// Chance that a monster spawned in a world becomes a middle boss, and the factor its stats
/// are multiplied by. The default never makes one.
struct TRegenMiddleBoss {
    float probability = 0.f;
    float ratio = 1.f;
};

/// One world: its act, names, chunk files, size and the rules that hold inside it.
struct TWorldData {
    int act = 0;                  ///< 0 first act, 1 second
    std::string nameKR;
    std::string nameEN;
    std::string tmxName;          ///< prefix of the chunk file names
    eng::Size worldSize;          ///< pixels, at least one chunk (1024) on each axis
    eng::Size tmxMaxIndex;        ///< highest chunk index on each axis
    int widthInTiles = 0;
    TResurrectionPositionData resurrection;
    TRegenMiddleBoss regenMiddleBoss;
    bool isSavable = true;
    int classLvToEnter = 0;       ///< class level needed to enter through a warp

    /// Raises each side below 1024 to 1024 and derives the chunk index range and the width in
    /// tiles from the size.
    TWorldData(int act, const std::string& nameKR, const std::string& nameEN,
               const std::string& tmxName, eng::Size size,
               const TResurrectionPositionData& resurrection,
               const TRegenMiddleBoss& regenMiddleBoss = {}, bool isSavable = true,
               int classLvToEnter = 0);

    /// "Act 1 : Prairie" in the current language.
    [[nodiscard]] std::string getName() const;
};
