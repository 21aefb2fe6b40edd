#pragma once
#include <string>
#include <vector>

#include "catalogs/CMobGroup.h"
#include "catalogs/TMobData.h"
#include "catalogs/TsdMonsterData.h"
#include "core/TRegenMobData.h"

/// The catalog of the 30 monster kinds and the 29 spawn groups. Only static members; built
/// once when the game scene starts, read-only afterwards. Functions taking a TsdMonsterData
/// pointer treat null like a kind without a record.
class CMobDataManager {
public:
    /// initMob, then initMobGroup. Builds the skin catalog first if that has not happened,
    /// because every record points to its skin. Later calls keep the tables.
    static void init();
    static void initMob();
    static void initMobGroup();

    /// The record, or null for an id outside the table.
    static const TMobData* getMobData(MobID id);
    static const std::vector<TMobData>& getMobDatas();
    /// The name in the current language; " " for an id without a record.
    static std::string getMobName(MobID id);
    /// 200 × lv for every kind.
    static int getNextExpToLevelUp(MobID id, int lv);
    /// base + per-level × (lv − 1) at the owned record's level; ZERO without a record.
    static TStat getStatWithLevel(const TsdMonsterData* monster);
    /// One fifth of getStatWithLevel, each field truncated toward zero: what a totem in the
    /// Main or a Sub slot gives.
    static TStat getStatWithLevelForApplyMainSub(const TsdMonsterData* monster);
    /// v for a known id, NoMob otherwise.
    static MobID parseIntegerToMobID(int value);
    /// The episode; 2 for an id without a record.
    static int getMobEpisode(MobID id);

    /// The group, or null for an id outside the table.
    static const CMobGroup* getMobGroup(MobGroupID id);
    /// The group's entries as listed, bosses in place, before CMobGroup split them; empty for
    /// an id outside the table.
    static const std::vector<TMobGroupData>& getMobGroupEntries(MobGroupID id);
    /// The monsters one spawn point produces: every boss of its group, then one weighted draw
    /// per successful roll (NoMob when the group has no non-boss entry). Empty for an unknown
    /// group. The caller skips NoMob and applies the boss and only-one-alive rules.
    static std::vector<MobID> getMobToRegen(const TRegenMobData& regen);

private:
    static std::vector<TMobData> s_mobDatas;
    static std::vector<CMobGroup> s_mobGroups;
};
