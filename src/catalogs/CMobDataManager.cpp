/*
 * Builds the monster and spawn group tables once and answers lookups, stat calculations and spawn
 * draws from them. An id doubles as the position in its table. initMob creates records that point
 * into the skin table and attaches the drop lists; initMobGroup then passes the constant group
 * lists to CMobGroup, which looks every monster up here again. That makes the order skins,
 * monsters, groups binding. At spawn time getMobToRegen joins the bosses of a group with weighted
 * draws from its other members.
 */
#include "catalogs/CMobDataManager.h"

#include "catalogs/CSkinManager.h"
#include "core/GameRandom.h"
#include "playerdata/CSettings.h"

// Empty until initMob has run and not refilled after that, so the pointers getMobData gives out
// stay good. The position of a record equals its mobID.
std::vector<TMobData> CMobDataManager::s_mobDatas;
std::vector<CMobGroup> CMobDataManager::s_mobGroups;

namespace {

// A kind carries exactly one of these, so a row cannot be both a boss and limited to one living
// copy; mob() turns the value into the two separate booleans.
enum MobFlag { Plain, Boss, OnlyOneAlive };

TMobSkillData skill(int effect, int everyNTurns, float probability, float feverWeight)
{
    return {static_cast<EffectID>(effect), everyNTurns, probability, feverWeight};
}

// Arguments in the order the catalog is read: id, episode, names, skin, level, exp, base and
// per-level stats, sub skill, AI, view size, flags. Every kind can be worn as a totem.
TMobData mob(int id, int episode, const char* nameEN, const char* nameKR, int skin, int level,
             int exp, const TStat& baseStat, const TStat& perLevelStat, const TMobSkillData& subSkill,
             int aiType, float viewSize, MobFlag flag)
{
    TMobData data;
    data.mobID = static_cast<MobID>(id);
    data.episode = episode;
    data.nameEN = nameEN;
    data.nameKR = nameKR;
    // Looks the skin up right away and keeps the pointer. With an unbuilt skin table getSkinData
    // returns null, and the record would keep that null, because initMob does not build twice.
    data.skin = CSkinManager::getSkinData(static_cast<SkinID>(skin));
    data.level = level;
    data.exp = exp;
    data.baseStat = baseStat;
    data.perLevelStat = perLevelStat;
    data.subSkill = subSkill;
    data.aiType = static_cast<AiType>(aiType);
    data.viewSize = viewSize;
    data.isBoss = flag == Boss;
    data.isEquipable = true;
    data.isOnlyOneAlive = flag == OnlyOneAlive;
    return data;
}

// Probabilities are given per entry, and a list need not add up to 1: kind 2 has gold at 1 and six
// more entries at 0.2 each, 2.2 in total.
TDropItemData drop(int item, int count, float probability)
{
    return TDropItemData(TItemAddData{static_cast<ItemID>(item), count}, probability);
}

// The two drop lists of one kind. middleBossDrops has entries just for kinds 6 to 8, 21, 22 and 25
// to 27, all of them Plain; there its gold count is higher than in drops, for example 50 against
// 35 for kind 6.
struct DropLists {
    std::vector<TDropItemData> drops;
    std::vector<TDropItemData> middleBossDrops;
};

// By MobID. The first entry of every list is gold.
const std::vector<DropLists>& dropLists()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Position is the only link to a monster: a row inserted in the middle would give every
    // later kind the drops of its neighbour.
    static const std::vector<DropLists> lists = {
        {{drop(0, 5, 0.5f), drop(3, 1, 0.05f), drop(6, 1, 0.05f)}, {}}, // 0
        {{drop(0, 10, 0.5f), drop(5, 1, 0.05f)}, {}}, // 1
        {{drop(0, 50, 1.f), drop(4, 1, 0.2f), drop(5, 1, 0.2f), drop(6, 1, 0.2f), drop(3, 1, 0.2f), drop(24, 1, 0.2f), drop(33, 1, 0.2f)}, {}}, // 2
        {{drop(0, 20, 0.5f), drop(7, 1, 0.04f), drop(10, 1, 0.04f)}, {}}, // 3
        {{drop(0, 25, 0.5f), drop(9, 1, 0.04f)}, {}}, // 4
        {{drop(0, 30, 0.5f), drop(8, 1, 0.3f), drop(9, 1, 0.3f), drop(7, 1, 0.3f), drop(10, 1, 0.3f), drop(24, 1, 0.2f), drop(31, 1, 0.2f), drop(33, 1, 0.2f)}, {}}, // 5
        {{drop(0, 35, 0.5f), drop(11, 1, 0.02f), drop(14, 1, 0.05f)}, {drop(0, 50, 0.5f), drop(15, 1, 0.02f), drop(18, 1, 0.05f)}}, // 6
        {{drop(0, 40, 0.5f), drop(13, 1, 0.04f), drop(12, 1, 0.04f)}, {drop(0, 55, 0.5f), drop(17, 1, 0.05f), drop(16, 1, 0.05f)}}, // 7
        {{drop(0, 45, 0.5f), drop(11, 1, 0.07f), drop(12, 1, 0.04f), drop(13, 1, 0.04f)}, {drop(0, 60, 0.5f), drop(15, 1, 0.07f), drop(16, 1, 0.05f), drop(17, 1, 0.05f)}}, // 8
        {{drop(0, 100, 0.5f), drop(12, 1, 0.3f), drop(13, 1, 0.3f), drop(14, 1, 0.3f), drop(11, 1, 0.3f), drop(35, 1, 0.1f), drop(30, 1, 0.1f), drop(24, 1, 0.1f), drop(31, 1, 0.1f), drop(33, 1, 0.1f)}, {}}, // 9
        {{drop(0, 100, 0.5f)}, {}}, // 10
        {{drop(0, 150, 0.5f)}, {}}, // 11
        {{drop(0, 100, 0.5f), drop(19, 1, 0.1f), drop(22, 1, 0.1f), drop(25, 1, 0.1f)}, {}}, // 12
        {{drop(0, 100, 0.5f), drop(21, 1, 0.1f), drop(20, 1, 0.1f), drop(32, 1, 0.1f)}, {}}, // 13
        {{drop(0, 200, 0.5f), drop(23, 1, 0.04f), drop(25, 1, 0.2f), drop(32, 1, 0.2f), drop(26, 1, 0.1f), drop(27, 1, 0.1f), drop(28, 1, 0.1f), drop(36, 1, 0.1f), drop(24, 1, 0.2f), drop(31, 1, 0.2f), drop(29, 1, 0.1f), drop(34, 1, 0.2f)}, {}}, // 14
        {{drop(0, 65, 0.5f), drop(26, 1, 0.02f), drop(29, 1, 0.02f), drop(25, 1, 0.01f), drop(33, 1, 0.01f)}, {}}, // 15
        {{drop(0, 70, 0.5f), drop(27, 1, 0.02f), drop(28, 1, 0.02f), drop(34, 1, 0.01f), drop(32, 1, 0.01f)}, {}}, // 16
        {{drop(0, 300, 0.5f), drop(27, 1, 0.07f), drop(28, 1, 0.07f), drop(26, 1, 0.07f), drop(29, 1, 0.07f), drop(69, 1, 0.1f), drop(32, 1, 0.01f), drop(60, 1, 0.02f)}, {}}, // 17
        {{drop(0, 300, 0.5f), drop(53, 1, 0.03f), drop(54, 1, 0.03f), drop(69, 1, 0.1f), drop(60, 1, 0.02f)}, {}}, // 18
        {{drop(0, 75, 0.5f), drop(37, 1, 0.04f), drop(38, 1, 0.04f), drop(39, 1, 0.04f), drop(40, 1, 0.04f)}, {}}, // 19
        {{drop(0, 80, 0.5f), drop(37, 1, 0.05f), drop(38, 1, 0.05f), drop(39, 1, 0.05f), drop(40, 1, 0.05f), drop(69, 1, 0.1f)}, {}}, // 20
        {{drop(0, 80, 0.5f), drop(41, 1, 0.01f), drop(42, 1, 0.01f), drop(43, 1, 0.01f), drop(44, 1, 0.01f)}, {drop(0, 90, 0.5f), drop(41, 1, 0.03f), drop(42, 1, 0.03f), drop(43, 1, 0.03f), drop(44, 1, 0.03f)}}, // 21
        {{drop(0, 85, 0.5f), drop(41, 1, 0.01f), drop(42, 1, 0.01f), drop(43, 1, 0.01f), drop(44, 1, 0.01f)}, {drop(0, 95, 0.5f), drop(41, 1, 0.03f), drop(42, 1, 0.03f), drop(43, 1, 0.03f), drop(44, 1, 0.03f)}}, // 22
        {{drop(0, 500, 0.5f), drop(41, 1, 0.1f), drop(42, 1, 0.1f), drop(43, 1, 0.1f), drop(44, 1, 0.1f), drop(69, 1, 0.05f), drop(49, 1, 0.075f), drop(50, 1, 0.075f), drop(51, 1, 0.075f), drop(52, 1, 0.075f), drop(58, 1, 0.05f), drop(70, 1, 0.05f), drop(36, 1, 0.1f)}, {}}, // 23
        {{drop(0, 700, 0.5f), drop(53, 1, 0.1f), drop(54, 1, 0.1f), drop(69, 1, 0.1f), drop(23, 1, 0.07f), drop(27, 1, 0.08f), drop(28, 1, 0.08f), drop(26, 1, 0.08f), drop(29, 1, 0.08f), drop(69, 1, 0.1f), drop(70, 1, 0.05f), drop(36, 1, 0.1f)}, {}}, // 24
        {{drop(0, 100, 0.5f), drop(27, 1, 0.01f), drop(28, 1, 0.01f), drop(26, 1, 0.01f), drop(29, 1, 0.01f)}, {drop(0, 115, 0.5f), drop(27, 1, 0.02f), drop(28, 1, 0.02f), drop(26, 1, 0.02f), drop(29, 1, 0.02f)}}, // 25
        {{drop(0, 105, 0.5f), drop(45, 1, 0.01f), drop(46, 1, 0.01f), drop(47, 1, 0.01f), drop(48, 1, 0.01f)}, {drop(0, 120, 0.5f), drop(45, 1, 0.02f), drop(46, 1, 0.02f), drop(47, 1, 0.02f), drop(48, 1, 0.02f)}}, // 26
        {{drop(0, 110, 0.5f), drop(45, 1, 0.01f), drop(46, 1, 0.01f), drop(47, 1, 0.01f), drop(48, 1, 0.01f)}, {drop(0, 125, 0.5f), drop(45, 1, 0.02f), drop(46, 1, 0.02f), drop(47, 1, 0.02f), drop(48, 1, 0.02f)}}, // 27
        {{drop(0, 900, 0.5f), drop(27, 1, 0.05f), drop(28, 1, 0.05f), drop(26, 1, 0.05f), drop(29, 1, 0.05f), drop(45, 1, 0.05f), drop(46, 1, 0.05f), drop(47, 1, 0.05f), drop(48, 1, 0.05f), drop(70, 1, 0.1f), drop(36, 1, 0.1f)}, {}}, // 28
        {{drop(0, 1100, 0.5f), drop(37, 1, 0.2f), drop(38, 1, 0.2f), drop(39, 1, 0.2f), drop(40, 1, 0.2f), drop(62, 1, 0.05f), drop(64, 1, 0.05f), drop(63, 1, 0.05f), drop(70, 1, 0.1f), drop(36, 1, 0.1f)}, {}}, // 29
    };
    return lists;
}

// The third value, the accumulated weight, starts at 0 because it depends on the entries before
// it; CMobGroup::init works it out in its own copy.
TMobGroupData entry(int mob, float weight) { return {static_cast<MobID>(mob), weight, 0.f}; }

// By MobGroupID, in the listed order; CMobGroup::init moves the bosses into their own list.
const std::vector<std::vector<TMobGroupData>>& groupEntries()
{
    // Weights count relative to the non-boss entries of the same group. Group 8 totals 0.3 + 0.3 +
    // 1 = 1.6, so with evenly spread draws kind 8 comes up in 1 / 1.6 = 62.5 % of cases and kinds
    // 6 and 7 in 18.75 % each. The weight of a boss has no effect, since bosses are not drawn.
    static const std::vector<std::vector<TMobGroupData>> groups = {
        {entry(0, 1.f)}, // 0
        {entry(0, 1.f), entry(1, 1.f)}, // 1
        {entry(0, 1.f), entry(1, 1.f), entry(2, 1.f)}, // 2
        {entry(3, 1.f)}, // 3
        {entry(3, 1.f), entry(4, 1.f)}, // 4
        {entry(5, 1.f), entry(3, 1.f), entry(4, 1.f)}, // 5
        {entry(6, 1.f)}, // 6
        {entry(6, 1.f), entry(7, 1.f)}, // 7
        {entry(6, 0.3f), entry(7, 0.3f), entry(8, 1.f)}, // 8
        {entry(7, 0.3f), entry(8, 1.f), entry(9, 1.f)}, // 9
        {entry(10, 1.f)}, // 10
        {entry(11, 1.f)}, // 11
        {entry(12, 1.f), entry(13, 1.f)}, // 12
        {entry(13, 1.f)}, // 13
        {entry(14, 1.f)}, // 14
        {entry(15, 1.f)}, // 15
        {entry(15, 1.f), entry(16, 1.f)}, // 16
        {entry(15, 1.f), entry(16, 1.f), entry(17, 1.f), entry(18, 1.f)}, // 17
        {entry(19, 1.f)}, // 18
        {entry(19, 1.f), entry(20, 0.2f)}, // 19
        {entry(21, 1.f)}, // 20
        {entry(21, 1.f), entry(22, 1.f)}, // 21
        {entry(21, 1.f), entry(22, 1.f), entry(23, 1.f)}, // 22
        {entry(22, 1.f), entry(24, 1.f)}, // 23
        {entry(25, 1.f)}, // 24
        {entry(25, 1.f), entry(26, 1.f)}, // 25
        {entry(26, 1.f), entry(27, 1.f)}, // 26
        {entry(25, 0.5f), entry(26, 1.f), entry(27, 1.f), entry(28, 1.f)}, // 27
        {entry(26, 1.f), entry(27, 1.f), entry(29, 1.f)}, // 28
    };
    return groups;
}

} // namespace

void CMobDataManager::init()
{
    // The order matters: CMobGroup::init skips each entry whose monster has no record, so with the
    // groups first every group would come out empty, and the guard in initMobGroup would then keep
    // them that way.
    initMob();
    initMobGroup();
}

void CMobDataManager::initMob()
{
    // A second build would replace the contents of the vector and break pointers already given out
    // by getMobData.
    if (!s_mobDatas.empty())
        return;
    CSkinManager::InitSkins();
    // The first argument must match the position of the row, without gaps, because getMobData uses
    // the id as an index. Kind n wears skin n + 1 throughout, so kind 0 has skin 1 and kind 29 has
    // skin 30.
    s_mobDatas = {
        mob(0, 0, "Goblin", "고블린", 1, 1, 10, TStat(2, 2, 0, 2, 2, 2, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(6, 5, 0.5f, 0.2f), 5, 300.f, Plain),
        mob(1, 0, "Goblin archer", "고블린 궁수", 2, 1, 11, TStat(5, 5, 0, 5, 5, 5, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(14, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(2, 0, "Goblin chieftain", "고블린 두목", 3, 5, 20, TStat(7, 7, 0, 7, 0, 0, 0, 0, 0, 0), TStat(1, 1, 0, 1, 0, 0, 0, 0, 0, 0), skill(7, 3, 0.5f, 0.2f), 2, 500.f, Boss),
        mob(3, 0, "Orc", "오크", 4, 1, 20, TStat(10, 10, 0, 10, 10, 10, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(6, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(4, 0, "Orc archer", "오크 궁수", 5, 1, 21, TStat(12, 12, 0, 12, 12, 12, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(16, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(5, 0, "Orc chieftain", "오크 두목", 6, 5, 30, TStat(25, 25, 0, 12, 12, 25, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 1, 0, 0, 0, 0), skill(9, 3, 0.5f, 0.2f), 5, 500.f, Boss),
        mob(6, 0, "Skeleton", "스켈레톤", 7, 1, 30, TStat(20, 20, 0, 20, 20, 20, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(6, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(7, 0, "Skeleton archer", "스켈레톤 궁수", 8, 1, 31, TStat(23, 23, 0, 23, 23, 23, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(15, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(8, 0, "Skeleton warrior", "스켈레톤 전사", 9, 1, 35, TStat(30, 30, 0, 30, 30, 30, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(6, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(9, 0, "Skeleton chieftain", "스켈레톤 두목", 10, 5, 40, TStat(45, 45, 0, 30, 45, 30, 0, 0, 0, 0), TStat(1, 1, 0, 0, 1, 0, 0, 0, 0, 0), skill(8, 3, 0.5f, 0.2f), 5, 500.f, Boss),
        mob(10, 0, "Yellow slime", "노란 슬라임", 11, 5, 30, TStat(1, 50, 0, 1, 1, 1, 0, 0, 0, 0), TStat(0, 3, 0, 0, 0, 0, 0, 0, 0, 0), skill(NoEffect, 5, 0.5f, 0.2f), 6, 500.f, OnlyOneAlive),
        mob(11, 0, "Blue slime", "파란 슬라임", 12, 5, 40, TStat(1, 100, 0, 1, 1, 1, 0, 0, 0, 0), TStat(0, 3, 0, 0, 0, 0, 0, 0, 0, 0), skill(NoEffect, 5, 0.5f, 0.2f), 6, 500.f, OnlyOneAlive),
        mob(12, 0, "Temple knight", "신전 기사", 13, 1, 50, TStat(60, 60, 0, 40, 40, 60, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 1, 0, 0, 0, 0), skill(13, 5, 0.5f, 0.2f), 5, 500.f, Boss),
        mob(13, 0, "Temple knight 2", "신전 기사 2", 14, 1, 50, TStat(60, 60, 0, 40, 60, 40, 0, 0, 0, 0), TStat(1, 1, 0, 0, 1, 0, 0, 0, 0, 0), skill(20, 5, 0.5f, 0.2f), 5, 500.f, Boss),
        mob(14, 0, "Magma slime", "마그마 슬라임", 15, 1, 70, TStat(1, 150, 0, 60, 40, 40, 0, 0, 0, 0), TStat(0, 3, 0, 1, 0, 0, 0, 0, 0, 0), skill(11, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(15, 1, "Mushroom", "버섯", 16, 30, 55, TStat(40, 40, 0, 40, 40, 40, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(17, 5, 0.5f, 0.2f), 5, 700.f, Plain),
        mob(16, 1, "Poisonous mushroom", "독버섯", 17, 30, 60, TStat(45, 45, 0, 45, 45, 45, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(15, 5, 0.5f, 0.2f), 5, 700.f, Plain),
        mob(17, 1, "King mushroom", "왕버섯", 18, 30, 65, TStat(55, 55, 0, 45, 45, 55, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 1, 0, 0, 0, 0), skill(21, 3, 0.5f, 0.2f), 5, 700.f, Boss),
        mob(18, 1, "Fallen heal wizard", "타락한 치료 마법사", 19, 30, 65, TStat(10, 40, 20, 30, 30, 70, 0, 0, 0, 0), TStat(0, 0, 1, 0, 0, 2, 0, 0, 0, 0), skill(41, 3, 0.5f, 0.25f), 5, 500.f, Boss),
        mob(19, 1, "Werewolf", "워울프", 20, 30, 65, TStat(50, 50, 0, 0, 0, 0, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(6, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(20, 1, "Lycan", "라이칸", 21, 30, 70, TStat(60, 60, 0, 0, 0, 0, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(6, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(21, 1, "Golem", "골렘", 22, 30, 75, TStat(55, 70, 0, 55, 55, 55, 10, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(6, 5, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(22, 1, "ice golem", "아이스 골렘", 23, 30, 80, TStat(60, 80, 0, 60, 60, 60, 20, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(8, 3, 0.5f, 0.2f), 5, 500.f, Plain),
        mob(23, 1, "Golem chieftain", "골렘 두목", 24, 30, 85, TStat(70, 90, 0, 60, 70, 60, 30, 0, 0, 0), TStat(1, 1, 0, 0, 1, 0, 0, 0, 0, 0), skill(45, 3, 0.5f, 0.2f), 5, 500.f, Boss),
        mob(24, 1, "Dark wizard", "어둠의 마법사", 25, 1, 100, TStat(50, 80, 40, 110, 60, 60, 0, 0, 0, 0), TStat(0, 0, 1, 2, 0, 0, 0, 0, 0, 0), skill(60, 9, 0.8f, 0.2f), 5, 500.f, Boss),
        mob(25, 1, "Stone slime", "돌 슬라임", 26, 30, 95, TStat(80, 80, 0, 80, 80, 80, 0, 0, 0, 0), TStat(1, 1, 0, 1, 1, 1, 0, 0, 0, 0), skill(NoEffect, 100, 0.5f, 0.2f), 2, 500.f, Plain),
        mob(26, 1, "Orc archer zombie", "오크 좀비 궁수", 27, 30, 100, TStat(85, 85, 0, 20, 20, 20, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(14, 5, 0.5f, 0.2f), 2, 500.f, Plain),
        mob(27, 1, "Orc zombie", "오크 좀비", 28, 30, 105, TStat(90, 90, 0, 20, 20, 20, 0, 0, 0, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(6, 5, 0.5f, 0.2f), 2, 500.f, Plain),
        mob(28, 1, "Host zombie", "숙주 좀비", 29, 30, 110, TStat(95, 95, 0, 20, 20, 20, 0, 0, 0, 0), TStat(0, 0, 0, 0, 0, 0, 1, 0, 0, 0), skill(63, 3, 0.7f, 0.2f), 2, 500.f, Boss),
        mob(29, 1, "Vampire werewolf", "뱀파이어 워울프", 30, 1, 120, TStat(100, 100, 0, 20, 20, 20, 0, -50, 100, 0), TStat(1, 1, 0, 0, 0, 0, 0, 0, 0, 0), skill(47, 3, 0.5f, 0.2f), 5, 500.f, Boss),
    };
    for (TMobData& data : s_mobDatas) {
        // There is no range check here, so a new monster row also needs its own row in dropLists;
        // reading past the end is undefined behaviour.
        const DropLists& lists = dropLists()[static_cast<size_t>(data.mobID)];
        data.drops = lists.drops;
        data.middleBossDrops = lists.middleBossDrops;
    }
}

void CMobDataManager::initMobGroup()
{
    if (!s_mobGroups.empty())
        return;
    for (const std::vector<TMobGroupData>& entries : groupEntries()) {
        // A group is stored even if all its entries were skipped, so that its position in
        // s_mobGroups still equals its MobGroupID.
        CMobGroup group;
        group.init(entries);
        s_mobGroups.push_back(group);
    }
}

const TMobData* CMobDataManager::getMobData(MobID id)
{
    // Before initMob the table is empty, so every id gives null.
    if (id < 0 || static_cast<size_t>(id) >= s_mobDatas.size())
        return nullptr;
    return &s_mobDatas[static_cast<size_t>(id)];
}

const std::vector<TMobData>& CMobDataManager::getMobDatas() { return s_mobDatas; }

std::string CMobDataManager::getMobName(MobID id)
{
    const TMobData* data = getMobData(id);
    return data ? CSettings::Loc(data->nameEN, data->nameKR) : " ";
}

// The kind is ignored, so all monsters share one linear curve: 200 at level 1, 1000 at level 5.
int CMobDataManager::getNextExpToLevelUp(MobID /*id*/, int lv) { return 200 * lv; }

TStat CMobDataManager::getStatWithLevel(const TsdMonsterData* monster)
{
    const TMobData* data = monster ? getMobData(monster->mobID) : nullptr;
    // Level 1 gives the plain base stat, since the growth is multiplied by lv - 1. For kind 0 at
    // level 3 the first field is 2 + 1 × 2 = 4.
    return data ? data->baseStat + data->perLevelStat * (monster->lv - 1) : TStat::ZERO;
}

TStat CMobDataManager::getStatWithLevelForApplyMainSub(const TsdMonsterData* monster)
{
    // Divides the finished sum, so less is lost to truncation. Kind 2 at level 5 has 7 + 1 × 4 =
    // 11 in its first field and gives 11 / 5 = 2; divided apart, 7 / 5 and 4 / 5 would give just
    // 1.
    return getStatWithLevel(monster) / 5;
}

MobID CMobDataManager::parseIntegerToMobID(int value)
{
    // Checks against the enum bound and not the table, so it gives the same answer before and
    // after init.
    return value >= 0 && value < NoMob ? static_cast<MobID>(value) : NoMob;
}

int CMobDataManager::getMobEpisode(MobID id)
{
    const TMobData* data = getMobData(id);
    // The table uses episodes 0 and 1, so 2 matches no listed monster.
    return data ? data->episode : 2;
}

const CMobGroup* CMobDataManager::getMobGroup(MobGroupID id)
{
    // Reads the built groups, so before initMobGroup every id gives null, while getMobGroupEntries
    // works at any time from the constant lists.
    if (id < 0 || static_cast<size_t>(id) >= s_mobGroups.size())
        return nullptr;
    return &s_mobGroups[static_cast<size_t>(id)];
}

const std::vector<TMobGroupData>& CMobDataManager::getMobGroupEntries(MobGroupID id)
{
    // The function returns a reference, so the empty result must outlive the call; a local without
    // static would leave it dangling.
    static const std::vector<TMobGroupData> none;
    const auto& groups = groupEntries();
    if (id < 0 || static_cast<size_t>(id) >= groups.size())
        return none;
    return groups[static_cast<size_t>(id)];
}

std::vector<MobID> CMobDataManager::getMobToRegen(const TRegenMobData& regen)
{
    std::vector<MobID> mobs;
    const CMobGroup* group = getMobGroup(static_cast<MobGroupID>(regen.mobGroupID));
    if (!group)
        return mobs;
    // Bosses go in first, one per boss entry, whatever mobCount and regenProbability say; even a
    // mobCount of 0 yields them.
    for (const TMobGroupData& boss : group->getBossMonsters())
        mobs.push_back(boss.mobID);
    for (int i = 0; i < regen.mobCount; ++i) {
        // Each slot rolls on its own, so mobCount is an upper limit for the non-boss part. The
        // comparison is strict: a probability of 0.5 passes on a draw of 0.3 and fails on 0.5. A
        // passed roll takes a second random number inside getRandomMobInNotBoss.
        if (regen.regenProbability > drawGameRandom())
            mobs.push_back(group->getRandomMobInNotBoss());
    }
    // Groups 12 and 13 hold nothing but bosses, so there each successful roll adds a NoMob, and
    // the size of the result can exceed the number of monsters to place.
    return mobs;
}
