#pragma once
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "world/TWorldData.h"

/// The map manager. For now it holds the static table of the nine worlds and names the chunk
/// files; the table is built once and lives for the whole run.
class CTmxManager {
public:
    /// Fills the world table; later calls keep it, so pointers into it stay valid.
    static void initWorldData();
    /// The row, or null for an id outside the table.
    static const TWorldData* getWorldData(WorldID id);
    static const std::vector<TWorldData>& getWorldDatas();
    /// "TileMaps/<tmxName>_<iii><jjj>.tmx" for chunk (i, j); the coordinates are truncated.
    static std::string makeTmxFileName(const std::string& tmxName, const eng::Vec2& chunk);

private:
    static std::vector<TWorldData> s_worldDatas;
};
