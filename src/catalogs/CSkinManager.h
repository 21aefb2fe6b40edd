#pragma once
#include <vector>

#include "catalogs/TSkinData.h"

/// The catalog of the 32 skins, indexed by SkinID. Only static members; built once at start-up
/// before the monster catalog, read-only afterwards.
class CSkinManager {
public:
    /// Builds the 32 rows; later calls keep the table, so pointers into it stay valid.
    static void InitSkins();
    /// The row, or null for an id outside the table (or before InitSkins).
    static const TSkinData* getSkinData(SkinID id);
    static const std::vector<TSkinData>& getSkinDatas();

private:
    static std::vector<TSkinData> s_skinDatas;
};
