#include "catalogs/CMobDataManager.h"

#include <initializer_list>
#include <iterator>

#include "catalogs/CSkinManager.h"
#include "core/GameRandom.h"
#include "core/TableRows.h"
#include "playerdata/CSettings.h"

// Position equals MobID, because initMob appends the rows of MOBS in their order. getMobData hands
// out pointers into this vector, so adding records after loading could reallocate it and leave
// those pointers dangling.
std::vector<TMobData> CMobDataManager::s_mobDatas;
// Position equals MobGroupID, following the order of groupEntries. getMobGroup returns pointers
// into it, so it must not grow once callers hold them.
std::vector<CMobGroup> CMobDataManager::s_mobGroups;

namespace {

/// One monster kind as the table writes it; the skin is looked up when the record is built.
struct MobRow {
    // Must match the row's position in MOBS, since getMobData finds a record by using the id as an
    // index and does not search for it.
    MobID mobID;
    // The rows use 0 and 1. getMobEpisode answers 2 for an unknown kind, so a row with episode 2
    // could not be told apart from that answer.
    int episode;
    // Points to a string literal, which lives for the whole program. getMobName passes it to
    // CSettings::Loc together with nameKR, so both names have to be filled in for each kind.
    const char* nameEN;
    const char* nameKR;
    // Only the id is kept here because the table is a compile-time constant, while the skin data
    // is available only after CSkinManager::InitSkins has run.
    SkinID skin;
    // Carried into the record unchanged. getStatWithLevel does not read it: it scales with the lv
    // of the individual monster passed in, so changing this number leaves the computed stats
    // alone.
    int level;
    // Separate from the cost of gaining a level, which getNextExpToLevelUp works out from the
    // level alone.
    int exp;
    // The stats at lv 1, since getStatWithLevel adds growth only for the levels beyond the first.
    // A row names just the fields it needs; the others take the defaults of StatRow.
    StatRow baseStat;
    // Added once for each level above 1. A stat named only in baseStat stays flat: the vampire
    // werewolf keeps hpRecover at -50 at any level, while its strength grows by 1 per level.
    StatRow perLevelStat;
    TMobSkillData subSkill;
    AiType aiType;
    // The rows range from 300 for the goblin to 700 for the three mushroom kinds; the rest use
    // 500.
    float viewSize;
    // The list does not own its entries; they sit in an array that lives as long as the MobRow it
    // was written in. That holds for the static MOBS table, but a row built as a local or
    // temporary would lose its drops when it ends, even if the row had been copied. The
    // probabilities are not shares of one: those of the goblin chieftain add up to 1.0 + 6 * 0.2 =
    // 2.2.
    std::initializer_list<TDropItemData> drops; ///< gold first
    // Empty unless the row gives one. Where present it is a list in its own right that starts with
    // its own gold entry, not just the differences from drops. The rows that have it are all
    // ordinary kinds; no row marked isBoss sets it.
    std::initializer_list<TDropItemData> middleBossDrops = {};
    // Decides how a kind respawns: getMobToRegen places the bosses of a group once each and
    // without a probability check, while the other kinds are drawn at random.
    bool isBoss = false;
    // Set for the yellow and the blue slime. It is only carried into the record here;
    // getMobToRegen does not read it when it builds its list.
    bool isOnlyOneAlive = false;
};

// One row per kind, in the order of the MobID values. A new kind needs an enum value before NoMob
// and a row at the same position. Inserting or reordering kinds changes the number behind each
// later one, so an integer kept elsewhere and read back through parseIntegerToMobID would then
// name a different monster. Within a row the designators must follow the order in which the fields
// are declared, as C++ requires, and fields left out fall back to their defaults.
constexpr MobRow MOBS[] = {
    {.mobID = MobGoblin, .episode = 0, .nameEN = "Goblin", .nameKR = "고블린", .skin = SkinGoblin, .level = 1,
     .exp = 10, .baseStat = {.strength = 2, .vitality = 2, .fire = 2, .water = 2, .wind = 2},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire1, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 300.f,
     .drops = {{.item = ItemGold, .count = 5, .probability = 0.5f},
               {.item = ItemGoblinsClub, .probability = 0.05f},
               {.item = ItemGoblinsShield, .probability = 0.05f}}},
    {.mobID = MobGoblinArcher, .episode = 0, .nameEN = "Goblin archer", .nameKR = "고블린 궁수",
     .skin = SkinGoblinArrow, .level = 1, .exp = 11,
     .baseStat = {.strength = 5, .vitality = 5, .fire = 5, .water = 5, .wind = 5},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire2, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 10, .probability = 0.5f},
               {.item = ItemGoblinsArmour, .probability = 0.05f}}},
    {.mobID = MobGoblinChieftain, .episode = 0, .nameEN = "Goblin chieftain", .nameKR = "고블린 두목",
     .skin = SkinGoblinChieftain, .level = 5, .exp = 20,
     .baseStat = {.strength = 7, .vitality = 7, .fire = 7},
     .perLevelStat = {.strength = 1, .vitality = 1, .fire = 1},
     .subSkill = {.effect = FeverFire1Fire, .everyNTurns = 3, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiAggressive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 50, .probability = 1.f},
               {.item = ItemGoblinsHat, .probability = 0.2f},
               {.item = ItemGoblinsArmour, .probability = 0.2f},
               {.item = ItemGoblinsShield, .probability = 0.2f},
               {.item = ItemGoblinsClub, .probability = 0.2f},
               {.item = ItemRing, .probability = 0.2f},
               {.item = ItemNecklaceOfTraveler, .probability = 0.2f}},
     .isBoss = true},
    {.mobID = MobOrc, .episode = 0, .nameEN = "Orc", .nameKR = "오크", .skin = SkinOrc, .level = 1, .exp = 20,
     .baseStat = {.strength = 10, .vitality = 10, .fire = 10, .water = 10, .wind = 10},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire1, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 20, .probability = 0.5f},
               {.item = ItemOrcsAxe, .probability = 0.04f},
               {.item = ItemOrcsShield, .probability = 0.04f}}},
    {.mobID = MobOrcArcher, .episode = 0, .nameEN = "Orc archer", .nameKR = "오크 궁수", .skin = SkinOrcArrow,
     .level = 1, .exp = 21, .baseStat = {.strength = 12, .vitality = 12, .fire = 12, .water = 12, .wind = 12},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire2Water, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 25, .probability = 0.5f},
               {.item = ItemOrcsArmour, .probability = 0.04f}}},
    {.mobID = MobOrcChieftain, .episode = 0, .nameEN = "Orc chieftain", .nameKR = "오크 두목",
     .skin = SkinOrcChieftain, .level = 5, .exp = 30,
     .baseStat = {.strength = 25, .vitality = 25, .fire = 12, .water = 12, .wind = 25},
     .perLevelStat = {.strength = 1, .vitality = 1, .wind = 1},
     .subSkill = {.effect = FeverFire1Wind, .everyNTurns = 3, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 30, .probability = 0.5f},
               {.item = ItemOrcsHelmet, .probability = 0.3f},
               {.item = ItemOrcsArmour, .probability = 0.3f},
               {.item = ItemOrcsAxe, .probability = 0.3f},
               {.item = ItemOrcsShield, .probability = 0.3f},
               {.item = ItemRing, .probability = 0.2f},
               {.item = ItemNecklace, .probability = 0.2f},
               {.item = ItemNecklaceOfTraveler, .probability = 0.2f}},
     .isBoss = true},
    {.mobID = MobSkeleton, .episode = 0, .nameEN = "Skeleton", .nameKR = "스켈레톤", .skin = SkinSkeleton,
     .level = 1, .exp = 30, .baseStat = {.strength = 20, .vitality = 20, .fire = 20, .water = 20, .wind = 20},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire1, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 35, .probability = 0.5f},
               {.item = ItemSkeletonsSword, .probability = 0.02f},
               {.item = ItemSkeletonsShield, .probability = 0.05f}},
     .middleBossDrops = {{.item = ItemGold, .count = 50, .probability = 0.5f},
                         {.item = ItemSteelSword, .probability = 0.02f},
                         {.item = ItemSteelShield, .probability = 0.05f}}},
    {.mobID = MobSkeletonArcher, .episode = 0, .nameEN = "Skeleton archer", .nameKR = "스켈레톤 궁수",
     .skin = SkinSkeletonArrow, .level = 1, .exp = 31,
     .baseStat = {.strength = 23, .vitality = 23, .fire = 23, .water = 23, .wind = 23},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire2Fire, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 40, .probability = 0.5f},
               {.item = ItemSkeletonsArmour, .probability = 0.04f},
               {.item = ItemSkeletonsHelmet, .probability = 0.04f}},
     .middleBossDrops = {{.item = ItemGold, .count = 55, .probability = 0.5f},
                         {.item = ItemSteelArmour, .probability = 0.05f},
                         {.item = ItemSteelHelmet, .probability = 0.05f}}},
    {.mobID = MobSkeletonWarrior, .episode = 0, .nameEN = "Skeleton warrior", .nameKR = "스켈레톤 전사",
     .skin = SkinSkeletonWarrior, .level = 1, .exp = 35,
     .baseStat = {.strength = 30, .vitality = 30, .fire = 30, .water = 30, .wind = 30},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire1, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 45, .probability = 0.5f},
               {.item = ItemSkeletonsSword, .probability = 0.07f},
               {.item = ItemSkeletonsHelmet, .probability = 0.04f},
               {.item = ItemSkeletonsArmour, .probability = 0.04f}},
     .middleBossDrops = {{.item = ItemGold, .count = 60, .probability = 0.5f},
                         {.item = ItemSteelSword, .probability = 0.07f},
                         {.item = ItemSteelHelmet, .probability = 0.05f},
                         {.item = ItemSteelArmour, .probability = 0.05f}}},
    {.mobID = MobSkeletonChieftain, .episode = 0, .nameEN = "Skeleton chieftain", .nameKR = "스켈레톤 두목",
     .skin = SkinSkeletonChieftain, .level = 5, .exp = 40,
     .baseStat = {.strength = 45, .vitality = 45, .fire = 30, .water = 45, .wind = 30},
     .perLevelStat = {.strength = 1, .vitality = 1, .water = 1},
     .subSkill = {.effect = FeverFire1Water, .everyNTurns = 3, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 100, .probability = 0.5f},
               {.item = ItemSkeletonsHelmet, .probability = 0.3f},
               {.item = ItemSkeletonsArmour, .probability = 0.3f},
               {.item = ItemSkeletonsShield, .probability = 0.3f},
               {.item = ItemSkeletonsSword, .probability = 0.3f},
               {.item = ItemCharm, .probability = 0.1f},
               {.item = ItemBoneRing, .probability = 0.1f},
               {.item = ItemRing, .probability = 0.1f},
               {.item = ItemNecklace, .probability = 0.1f},
               {.item = ItemNecklaceOfTraveler, .probability = 0.1f}},
     .isBoss = true},
    {.mobID = MobYellowSlime, .episode = 0, .nameEN = "Yellow slime", .nameKR = "노란 슬라임",
     .skin = SkinSlimeYellow, .level = 5, .exp = 30,
     .baseStat = {.strength = 1, .vitality = 50, .fire = 1, .water = 1, .wind = 1},
     .perLevelStat = {.vitality = 3},
     .subSkill = {.effect = NoEffect, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiWander, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 100, .probability = 0.5f}},
     .isOnlyOneAlive = true},
    {.mobID = MobBlueSlime, .episode = 0, .nameEN = "Blue slime", .nameKR = "파란 슬라임", .skin = SkinSlimeBlue,
     .level = 5, .exp = 40, .baseStat = {.strength = 1, .vitality = 100, .fire = 1, .water = 1, .wind = 1},
     .perLevelStat = {.vitality = 3},
     .subSkill = {.effect = NoEffect, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiWander, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 150, .probability = 0.5f}},
     .isOnlyOneAlive = true},
    {.mobID = MobTempleKnight, .episode = 0, .nameEN = "Temple knight", .nameKR = "신전 기사",
     .skin = SkinTempleKnight, .level = 1, .exp = 50,
     .baseStat = {.strength = 60, .vitality = 60, .fire = 40, .water = 40, .wind = 60},
     .perLevelStat = {.strength = 1, .vitality = 1, .wind = 1},
     .subSkill = {.effect = FeverFire1BigWind, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 100, .probability = 0.5f},
               {.item = ItemTempleKnightsSword, .probability = 0.1f},
               {.item = ItemTempleKnightsShield, .probability = 0.1f},
               {.item = ItemGoldRing, .probability = 0.1f}},
     .isBoss = true},
    {.mobID = MobTempleKnight2, .episode = 0, .nameEN = "Temple knight 2", .nameKR = "신전 기사 2",
     .skin = SkinTempleArrow, .level = 1, .exp = 50,
     .baseStat = {.strength = 60, .vitality = 60, .fire = 40, .water = 60, .wind = 40},
     .perLevelStat = {.strength = 1, .vitality = 1, .water = 1},
     .subSkill = {.effect = FeverFire2BigWater, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 100, .probability = 0.5f},
               {.item = ItemTempleKnightsArmour, .probability = 0.1f},
               {.item = ItemTempleKnightsHelmet, .probability = 0.1f},
               {.item = ItemGoldNecklace, .probability = 0.1f}},
     .isBoss = true},
    {.mobID = MobMagmaSlime, .episode = 0, .nameEN = "Magma slime", .nameKR = "마그마 슬라임", .skin = SkinSlimeRed,
     .level = 1, .exp = 70, .baseStat = {.strength = 1, .vitality = 150, .fire = 60, .water = 40, .wind = 40},
     .perLevelStat = {.vitality = 3, .fire = 1},
     .subSkill = {.effect = FeverFire1BigFire, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 200, .probability = 0.5f},
               {.item = ItemThinMagmaSword, .probability = 0.04f},
               {.item = ItemGoldRing, .probability = 0.2f},
               {.item = ItemGoldNecklace, .probability = 0.2f},
               {.item = ItemSapphireRing, .probability = 0.1f},
               {.item = ItemRubyRing, .probability = 0.1f},
               {.item = ItemEmeraldRing, .probability = 0.1f},
               {.item = ItemCloverCharm, .probability = 0.1f},
               {.item = ItemRing, .probability = 0.2f},
               {.item = ItemNecklace, .probability = 0.2f},
               {.item = ItemRingOfStrength, .probability = 0.1f},
               {.item = ItemNecklaceOfExplorers, .probability = 0.2f}}},
    {.mobID = MobMushroom, .episode = 1, .nameEN = "Mushroom", .nameKR = "버섯", .skin = SkinMushroom,
     .level = 30, .exp = 55,
     .baseStat = {.strength = 40, .vitality = 40, .fire = 40, .water = 40, .wind = 40},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire2Wind, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 700.f,
     .drops = {{.item = ItemGold, .count = 65, .probability = 0.5f},
               {.item = ItemSapphireRing, .probability = 0.02f},
               {.item = ItemRingOfStrength, .probability = 0.02f},
               {.item = ItemGoldRing, .probability = 0.01f},
               {.item = ItemNecklaceOfTraveler, .probability = 0.01f}}},
    {.mobID = MobPoisonousMushroom, .episode = 1, .nameEN = "Poisonous mushroom", .nameKR = "독버섯",
     .skin = SkinPoisonousMushroom, .level = 30, .exp = 60,
     .baseStat = {.strength = 45, .vitality = 45, .fire = 45, .water = 45, .wind = 45},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire2Fire, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 700.f,
     .drops = {{.item = ItemGold, .count = 70, .probability = 0.5f},
               {.item = ItemRubyRing, .probability = 0.02f},
               {.item = ItemEmeraldRing, .probability = 0.02f},
               {.item = ItemNecklaceOfExplorers, .probability = 0.01f},
               {.item = ItemGoldNecklace, .probability = 0.01f}}},
    {.mobID = MobKingMushroom, .episode = 1, .nameEN = "King mushroom", .nameKR = "왕버섯",
     .skin = SkinMushroomChieftain, .level = 30, .exp = 65,
     .baseStat = {.strength = 55, .vitality = 55, .fire = 45, .water = 45, .wind = 55},
     .perLevelStat = {.strength = 1, .vitality = 1, .wind = 1},
     .subSkill = {.effect = FeverFire2BigWind, .everyNTurns = 3, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 700.f,
     .drops = {{.item = ItemGold, .count = 300, .probability = 0.5f},
               {.item = ItemRubyRing, .probability = 0.07f},
               {.item = ItemEmeraldRing, .probability = 0.07f},
               {.item = ItemSapphireRing, .probability = 0.07f},
               {.item = ItemRingOfStrength, .probability = 0.07f},
               {.item = ItemRecoverNecklace, .probability = 0.1f},
               {.item = ItemGoldNecklace, .probability = 0.01f},
               {.item = ItemBreezeStaff, .probability = 0.02f}},
     .isBoss = true},
    {.mobID = MobFallenHealWizard, .episode = 1, .nameEN = "Fallen heal wizard", .nameKR = "타락한 치료 마법사",
     .skin = SkinFallenWizard, .level = 30, .exp = 65,
     .baseStat = {.strength = 10, .vitality = 40, .mana = 20, .fire = 30, .water = 30, .wind = 70},
     .perLevelStat = {.mana = 1, .wind = 2},
     .subSkill = {.effect = HealCast, .everyNTurns = 3, .probability = 0.5f, .feverWeight = 0.25f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 300, .probability = 0.5f},
               {.item = ItemWizardsHat, .probability = 0.03f},
               {.item = ItemWizardsRobe, .probability = 0.03f},
               {.item = ItemRecoverNecklace, .probability = 0.1f},
               {.item = ItemBreezeStaff, .probability = 0.02f}},
     .isBoss = true},
    {.mobID = MobWerewolf, .episode = 1, .nameEN = "Werewolf", .nameKR = "워울프", .skin = SkinWerewolf,
     .level = 30, .exp = 65, .baseStat = {.strength = 50, .vitality = 50},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire1, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 75, .probability = 0.5f},
               {.item = ItemLycansClaw, .probability = 0.04f},
               {.item = ItemLycansHelmet, .probability = 0.04f},
               {.item = ItemLycansArmour, .probability = 0.04f},
               {.item = ItemLycansShield, .probability = 0.04f}}},
    {.mobID = MobLycan, .episode = 1, .nameEN = "Lycan", .nameKR = "라이칸", .skin = SkinLycan, .level = 30,
     .exp = 70, .baseStat = {.strength = 60, .vitality = 60}, .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire1, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 80, .probability = 0.5f},
               {.item = ItemLycansClaw, .probability = 0.05f},
               {.item = ItemLycansHelmet, .probability = 0.05f},
               {.item = ItemLycansArmour, .probability = 0.05f},
               {.item = ItemLycansShield, .probability = 0.05f},
               {.item = ItemRecoverNecklace, .probability = 0.1f}}},
    {.mobID = MobGolem, .episode = 1, .nameEN = "Golem", .nameKR = "골렘", .skin = SkinGolem, .level = 30,
     .exp = 75,
     .baseStat = {.strength = 55, .vitality = 70, .fire = 55, .water = 55, .wind = 55, .defence = 10},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire1, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 80, .probability = 0.5f},
               {.item = ItemGolemsHammer, .probability = 0.01f},
               {.item = ItemGolemsHelmet, .probability = 0.01f},
               {.item = ItemGolemsArmour, .probability = 0.01f},
               {.item = ItemGolemsShield, .probability = 0.01f}},
     .middleBossDrops = {{.item = ItemGold, .count = 90, .probability = 0.5f},
                         {.item = ItemGolemsHammer, .probability = 0.03f},
                         {.item = ItemGolemsHelmet, .probability = 0.03f},
                         {.item = ItemGolemsArmour, .probability = 0.03f},
                         {.item = ItemGolemsShield, .probability = 0.03f}}},
    {.mobID = MobIceGolem, .episode = 1, .nameEN = "ice golem", .nameKR = "아이스 골렘", .skin = SkinIceGolem,
     .level = 30, .exp = 80,
     .baseStat = {.strength = 60, .vitality = 80, .fire = 60, .water = 60, .wind = 60, .defence = 20},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire1Water, .everyNTurns = 3, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 85, .probability = 0.5f},
               {.item = ItemGolemsHammer, .probability = 0.01f},
               {.item = ItemGolemsHelmet, .probability = 0.01f},
               {.item = ItemGolemsArmour, .probability = 0.01f},
               {.item = ItemGolemsShield, .probability = 0.01f}},
     .middleBossDrops = {{.item = ItemGold, .count = 95, .probability = 0.5f},
                         {.item = ItemGolemsHammer, .probability = 0.03f},
                         {.item = ItemGolemsHelmet, .probability = 0.03f},
                         {.item = ItemGolemsArmour, .probability = 0.03f},
                         {.item = ItemGolemsShield, .probability = 0.03f}}},
    {.mobID = MobGolemChieftain, .episode = 1, .nameEN = "Golem chieftain", .nameKR = "골렘 두목",
     .skin = SkinGolemChieftain, .level = 30, .exp = 85,
     .baseStat = {.strength = 70, .vitality = 90, .fire = 60, .water = 70, .wind = 60, .defence = 30},
     .perLevelStat = {.strength = 1, .vitality = 1, .water = 1},
     .subSkill = {.effect = CrossBeamWater, .everyNTurns = 3, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 500, .probability = 0.5f},
               {.item = ItemGolemsHammer, .probability = 0.1f},
               {.item = ItemGolemsHelmet, .probability = 0.1f},
               {.item = ItemGolemsArmour, .probability = 0.1f},
               {.item = ItemGolemsShield, .probability = 0.1f},
               {.item = ItemRecoverNecklace, .probability = 0.05f},
               {.item = ItemPlatinumSword, .probability = 0.075f},
               {.item = ItemPlatinumHelmet, .probability = 0.075f},
               {.item = ItemPlatinumArmour, .probability = 0.075f},
               {.item = ItemPlatinumShield, .probability = 0.075f},
               {.item = ItemCoolIceSword, .probability = 0.05f},
               {.item = ItemHolyRecoverNecklace, .probability = 0.05f},
               {.item = ItemCloverCharm, .probability = 0.1f}},
     .isBoss = true},
    {.mobID = MobDarkWizard, .episode = 1, .nameEN = "Dark wizard", .nameKR = "어둠의 마법사",
     .skin = SkinDarkWizard, .level = 1, .exp = 100,
     .baseStat = {.strength = 50, .vitality = 80, .mana = 40, .fire = 110, .water = 60, .wind = 60},
     .perLevelStat = {.mana = 1, .fire = 2},
     .subSkill = {.effect = FloorFieldFire, .everyNTurns = 9, .probability = 0.8f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 700, .probability = 0.5f},
               {.item = ItemWizardsHat, .probability = 0.1f},
               {.item = ItemWizardsRobe, .probability = 0.1f},
               {.item = ItemRecoverNecklace, .probability = 0.1f},
               {.item = ItemThinMagmaSword, .probability = 0.07f},
               {.item = ItemRubyRing, .probability = 0.08f},
               {.item = ItemEmeraldRing, .probability = 0.08f},
               {.item = ItemSapphireRing, .probability = 0.08f},
               {.item = ItemRingOfStrength, .probability = 0.08f},
               {.item = ItemRecoverNecklace, .probability = 0.1f},
               {.item = ItemHolyRecoverNecklace, .probability = 0.05f},
               {.item = ItemCloverCharm, .probability = 0.1f}},
     .isBoss = true},
    {.mobID = MobStoneSlime, .episode = 1, .nameEN = "Stone slime", .nameKR = "돌 슬라임", .skin = SkinStoneSlime,
     .level = 30, .exp = 95,
     .baseStat = {.strength = 80, .vitality = 80, .fire = 80, .water = 80, .wind = 80},
     .perLevelStat = {.strength = 1, .vitality = 1, .fire = 1, .water = 1, .wind = 1},
     .subSkill = {.effect = NoEffect, .everyNTurns = 100, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiAggressive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 100, .probability = 0.5f},
               {.item = ItemRubyRing, .probability = 0.01f},
               {.item = ItemEmeraldRing, .probability = 0.01f},
               {.item = ItemSapphireRing, .probability = 0.01f},
               {.item = ItemRingOfStrength, .probability = 0.01f}},
     .middleBossDrops = {{.item = ItemGold, .count = 115, .probability = 0.5f},
                         {.item = ItemRubyRing, .probability = 0.02f},
                         {.item = ItemEmeraldRing, .probability = 0.02f},
                         {.item = ItemSapphireRing, .probability = 0.02f},
                         {.item = ItemRingOfStrength, .probability = 0.02f}}},
    {.mobID = MobOrcArcherZombie, .episode = 1, .nameEN = "Orc archer zombie", .nameKR = "오크 좀비 궁수",
     .skin = SkinZombieShooter, .level = 30, .exp = 100,
     .baseStat = {.strength = 85, .vitality = 85, .fire = 20, .water = 20, .wind = 20},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire2, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiAggressive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 105, .probability = 0.5f},
               {.item = ItemOrcZombiesAxe, .probability = 0.01f},
               {.item = ItemOrcZombiesHelmet, .probability = 0.01f},
               {.item = ItemOrcZombiesArmour, .probability = 0.01f},
               {.item = ItemOrcZombiesShield, .probability = 0.01f}},
     .middleBossDrops = {{.item = ItemGold, .count = 120, .probability = 0.5f},
                         {.item = ItemOrcZombiesAxe, .probability = 0.02f},
                         {.item = ItemOrcZombiesHelmet, .probability = 0.02f},
                         {.item = ItemOrcZombiesArmour, .probability = 0.02f},
                         {.item = ItemOrcZombiesShield, .probability = 0.02f}}},
    {.mobID = MobOrcZombie, .episode = 1, .nameEN = "Orc zombie", .nameKR = "오크 좀비", .skin = SkinZombie,
     .level = 30, .exp = 105,
     .baseStat = {.strength = 90, .vitality = 90, .fire = 20, .water = 20, .wind = 20},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = FeverFire1, .everyNTurns = 5, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiAggressive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 110, .probability = 0.5f},
               {.item = ItemOrcZombiesAxe, .probability = 0.01f},
               {.item = ItemOrcZombiesHelmet, .probability = 0.01f},
               {.item = ItemOrcZombiesArmour, .probability = 0.01f},
               {.item = ItemOrcZombiesShield, .probability = 0.01f}},
     .middleBossDrops = {{.item = ItemGold, .count = 125, .probability = 0.5f},
                         {.item = ItemOrcZombiesAxe, .probability = 0.02f},
                         {.item = ItemOrcZombiesHelmet, .probability = 0.02f},
                         {.item = ItemOrcZombiesArmour, .probability = 0.02f},
                         {.item = ItemOrcZombiesShield, .probability = 0.02f}}},
    {.mobID = MobHostZombie, .episode = 1, .nameEN = "Host zombie", .nameKR = "숙주 좀비", .skin = SkinHostZombie,
     .level = 30, .exp = 110,
     .baseStat = {.strength = 95, .vitality = 95, .fire = 20, .water = 20, .wind = 20},
     .perLevelStat = {.defence = 1},
     .subSkill = {.effect = Summon, .everyNTurns = 3, .probability = 0.7f, .feverWeight = 0.2f},
     .aiType = AiAggressive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 900, .probability = 0.5f},
               {.item = ItemRubyRing, .probability = 0.05f},
               {.item = ItemEmeraldRing, .probability = 0.05f},
               {.item = ItemSapphireRing, .probability = 0.05f},
               {.item = ItemRingOfStrength, .probability = 0.05f},
               {.item = ItemOrcZombiesAxe, .probability = 0.05f},
               {.item = ItemOrcZombiesHelmet, .probability = 0.05f},
               {.item = ItemOrcZombiesArmour, .probability = 0.05f},
               {.item = ItemOrcZombiesShield, .probability = 0.05f},
               {.item = ItemHolyRecoverNecklace, .probability = 0.1f},
               {.item = ItemCloverCharm, .probability = 0.1f}},
     .isBoss = true},
    {.mobID = MobVampireWerewolf, .episode = 1, .nameEN = "Vampire werewolf", .nameKR = "뱀파이어 워울프",
     .skin = SkinVampireWerewolf, .level = 1, .exp = 120,
     .baseStat = {.strength = 100, .vitality = 100, .fire = 20, .water = 20, .wind = 20, .hpRecover = -50,
                  .hpAbsorb = 100},
     .perLevelStat = {.strength = 1, .vitality = 1},
     .subSkill = {.effect = CrossBeamBig, .everyNTurns = 3, .probability = 0.5f, .feverWeight = 0.2f},
     .aiType = AiDefensive, .viewSize = 500.f,
     .drops = {{.item = ItemGold, .count = 1100, .probability = 0.5f},
               {.item = ItemLycansClaw, .probability = 0.2f},
               {.item = ItemLycansHelmet, .probability = 0.2f},
               {.item = ItemLycansArmour, .probability = 0.2f},
               {.item = ItemLycansShield, .probability = 0.2f},
               {.item = ItemVampiresClaw, .probability = 0.05f},
               {.item = ItemVampiresNecklace, .probability = 0.05f},
               {.item = ItemVampiresRing, .probability = 0.05f},
               {.item = ItemHolyRecoverNecklace, .probability = 0.1f},
               {.item = ItemCloverCharm, .probability = 0.1f}},
     .isBoss = true},
};
// Stops the build when the table and the enum drift apart, which would otherwise make getMobData
// return the record of the wrong monster. The size test also fixes what NoMob is: with 30 rows it
// equals 30, one past the last valid id. Range checks such as the one in parseIntegerToMobID
// depend on that.
static_assert(std::size(MOBS) == NoMob && rowsFollowIds(MOBS, &MobRow::mobID));

// Every kind can be worn as a totem.
TMobData record(const MobRow& row)
{
    // The skin lookup happens here, so the skins must have been loaded before the first record is
    // built; initMob takes care of that. Apart from the skin and isEquipable, which is the same
    // for all kinds and so has no column in MobRow, the values are passed on from the row as they
    // stand. A new MobRow field has to be added here as well, or it will silently keep its default
    // in the record.
    return {.mobID = row.mobID,
            .episode = row.episode,
            .nameEN = row.nameEN,
            .nameKR = row.nameKR,
            .skin = CSkinManager::getSkinData(row.skin),
            .level = row.level,
            .exp = row.exp,
            .baseStat = row.baseStat,
            .perLevelStat = row.perLevelStat,
            .subSkill = row.subSkill,
            .aiType = row.aiType,
            .viewSize = row.viewSize,
            .drops = row.drops,
            .middleBossDrops = row.middleBossDrops,
            .isBoss = row.isBoss,
            .isEquipable = true,
            .isOnlyOneAlive = row.isOnlyOneAlive};
}

// By MobGroupID, in the listed order; CMobGroup::init moves the bosses into their own list.
const std::vector<std::vector<TMobGroupData>>& groupEntries()
{
    // Built on the first call and kept until the program ends, so references to it stay valid. The
    // position is the MobGroupID, which the trailing numbers repeat for the reader; they are not
    // checked by the compiler, so a group inserted in the middle shifts all later ids. Weights
    // need not add up to one: those of group 8 are 0.3 + 0.3 + 1.0 = 1.6. Groups 12 and 13 consist
    // of bosses only, so they offer no ordinary kind to draw from.
    static const std::vector<std::vector<TMobGroupData>> groups = {
        {{.mobID = MobGoblin, .weight = 1.f}}, // 0
        {{.mobID = MobGoblin, .weight = 1.f}, {.mobID = MobGoblinArcher, .weight = 1.f}}, // 1
        {{.mobID = MobGoblin, .weight = 1.f}, {.mobID = MobGoblinArcher, .weight = 1.f},
         {.mobID = MobGoblinChieftain, .weight = 1.f}}, // 2
        {{.mobID = MobOrc, .weight = 1.f}}, // 3
        {{.mobID = MobOrc, .weight = 1.f}, {.mobID = MobOrcArcher, .weight = 1.f}}, // 4
        {{.mobID = MobOrcChieftain, .weight = 1.f}, {.mobID = MobOrc, .weight = 1.f},
         {.mobID = MobOrcArcher, .weight = 1.f}}, // 5
        {{.mobID = MobSkeleton, .weight = 1.f}}, // 6
        {{.mobID = MobSkeleton, .weight = 1.f}, {.mobID = MobSkeletonArcher, .weight = 1.f}}, // 7
        {{.mobID = MobSkeleton, .weight = 0.3f}, {.mobID = MobSkeletonArcher, .weight = 0.3f},
         {.mobID = MobSkeletonWarrior, .weight = 1.f}}, // 8
        {{.mobID = MobSkeletonArcher, .weight = 0.3f}, {.mobID = MobSkeletonWarrior, .weight = 1.f},
         {.mobID = MobSkeletonChieftain, .weight = 1.f}}, // 9
        {{.mobID = MobYellowSlime, .weight = 1.f}}, // 10
        {{.mobID = MobBlueSlime, .weight = 1.f}}, // 11
        {{.mobID = MobTempleKnight, .weight = 1.f}, {.mobID = MobTempleKnight2, .weight = 1.f}}, // 12
        {{.mobID = MobTempleKnight2, .weight = 1.f}}, // 13
        {{.mobID = MobMagmaSlime, .weight = 1.f}}, // 14
        {{.mobID = MobMushroom, .weight = 1.f}}, // 15
        {{.mobID = MobMushroom, .weight = 1.f}, {.mobID = MobPoisonousMushroom, .weight = 1.f}}, // 16
        {{.mobID = MobMushroom, .weight = 1.f}, {.mobID = MobPoisonousMushroom, .weight = 1.f},
         {.mobID = MobKingMushroom, .weight = 1.f}, {.mobID = MobFallenHealWizard, .weight = 1.f}}, // 17
        {{.mobID = MobWerewolf, .weight = 1.f}}, // 18
        {{.mobID = MobWerewolf, .weight = 1.f}, {.mobID = MobLycan, .weight = 0.2f}}, // 19
        {{.mobID = MobGolem, .weight = 1.f}}, // 20
        {{.mobID = MobGolem, .weight = 1.f}, {.mobID = MobIceGolem, .weight = 1.f}}, // 21
        {{.mobID = MobGolem, .weight = 1.f}, {.mobID = MobIceGolem, .weight = 1.f},
         {.mobID = MobGolemChieftain, .weight = 1.f}}, // 22
        {{.mobID = MobIceGolem, .weight = 1.f}, {.mobID = MobDarkWizard, .weight = 1.f}}, // 23
        {{.mobID = MobStoneSlime, .weight = 1.f}}, // 24
        {{.mobID = MobStoneSlime, .weight = 1.f}, {.mobID = MobOrcArcherZombie, .weight = 1.f}}, // 25
        {{.mobID = MobOrcArcherZombie, .weight = 1.f}, {.mobID = MobOrcZombie, .weight = 1.f}}, // 26
        {{.mobID = MobStoneSlime, .weight = 0.5f}, {.mobID = MobOrcArcherZombie, .weight = 1.f},
         {.mobID = MobOrcZombie, .weight = 1.f}, {.mobID = MobHostZombie, .weight = 1.f}}, // 27
        {{.mobID = MobOrcArcherZombie, .weight = 1.f}, {.mobID = MobOrcZombie, .weight = 1.f},
         {.mobID = MobVampireWerewolf, .weight = 1.f}}, // 28
    };
    return groups;
}

} // namespace

// Must run before the lookups by kind or group can find anything. A second call changes nothing,
// because each half returns as soon as its vector is filled.
void CMobDataManager::init()
{
    // The records go first because group entries name a kind only by id, and details such as
    // isBoss are in the records. getMobData returns null until this step is done, so a lookup made
    // while the groups are being set up can succeed only in this order.
    initMob();
    initMobGroup();
}

// Builds one record per row of MOBS. It works from compile-time data and the skin manager, so it
// does not depend on the groups.
void CMobDataManager::initMob()
{
    // A filled vector doubles as the sign that loading is done. Without this test a second call
    // would append the 30 kinds again at positions 30 to 59, and the growth could move the records
    // that callers already point to.
    if (!s_mobDatas.empty())
        return;
    // Has to come before the loop, since record asks CSkinManager for the skin data of each row.
    CSkinManager::InitSkins();
    // Appending in table order is what makes the index of a record equal to its MobID. Skipping a
    // row here would shift every later kind by one, which the static_assert on MOBS cannot notice.
    for (const MobRow& row : MOBS)
        s_mobDatas.push_back(record(row));
}

// Turns the plain entry lists into CMobGroup objects, which keep bosses apart from the kinds drawn
// at random. getMobGroupEntries still serves the plain lists, so both views come from the same
// table.
void CMobDataManager::initMobGroup()
{
    // Keeps a repeated call from appending the groups a second time and from moving those that
    // getMobGroup has already handed out.
    if (!s_mobGroups.empty())
        return;
    // Follows the order of the table, so the first list becomes group 0 and the last one group 28.
    for (const std::vector<TMobGroupData>& entries : groupEntries()) {
        CMobGroup group;
        // The group is set up before it is stored, because push_back copies it; calling init on
        // the local object afterwards would leave the stored copy without its entries.
        group.init(entries);
        s_mobGroups.push_back(group);
    }
}

// The central lookup that names, stats and episodes go through. The pointer belongs to s_mobDatas
// and must not be deleted. Callers have to test it for null, which is the answer for ids out of
// range and for any id before initMob has run.
const TMobData* CMobDataManager::getMobData(MobID id)
{
    // The sign is tested before the cast because a negative id would turn into a huge unsigned
    // number. NoMob equals the number of records after loading, so it fails the second test and
    // gives null like any other unknown id.
    if (id < 0 || static_cast<size_t>(id) >= s_mobDatas.size())
        return nullptr;
    return &s_mobDatas[static_cast<size_t>(id)];
}

// Returns the shared vector itself, not a copy, with the index of each record equal to its MobID.
// It is empty until initMob has run.
const std::vector<TMobData>& CMobDataManager::getMobDatas() { return s_mobDatas; }

// Gives a printable name in any case, so callers need no null check of their own.
std::string CMobDataManager::getMobName(MobID id)
{
    const TMobData* data = getMobData(id);
    // An unknown kind gets a single space, not an empty string, so a caller testing the result
    // with empty() will not detect it.
    return data ? CSettings::Loc(data->nameEN, data->nameKR) : " ";
}

// The cost rises in a straight line and is the same for all kinds, which is why the id is left
// unnamed. For example, lv 1 needs 200 and lv 5 needs 1000, while lv 0 gives 0. The product is an
// int, so with 32 bits it overflows above lv 10737418.
int CMobDataManager::getNextExpToLevelUp(MobID /*id*/, int lv) { return 200 * lv; }

// Combines the kind's record with the level of one particular monster. A goblin at lv 5 has 4
// levels of growth: strength 2 + 1 * 4 = 6 and vitality 6, while fire stays at 2 because its row
// has no growth for it.
TStat CMobDataManager::getStatWithLevel(const TsdMonsterData* monster)
{
    // The pointer is tested before mobID is read, so a null monster and an unknown kind both end
    // up as null data and share one fallback.
    const TMobData* data = monster ? getMobData(monster->mobID) : nullptr;
    // lv counts from 1, hence the subtraction: at lv 1 the growth term vanishes and the base stats
    // come out unchanged. The level is not clamped, so lv 0 would take one step of growth away
    // from the base. With no data the result is TStat::ZERO, which adds nothing when summed with
    // other stats.
    return data ? data->baseStat + data->perLevelStat * (monster->lv - 1) : TStat::ZERO;
}

// Yields a fifth of what getStatWithLevel gives, and zero stats for a null monster or an unknown
// kind.
TStat CMobDataManager::getStatWithLevelForApplyMainSub(const TsdMonsterData* monster)
{
    // The division comes after the level growth, so growth is reduced along with the base. An orc
    // at lv 11 has strength 10 + 10 = 20 and contributes 4.
    return getStatWithLevel(monster) / 5;
}

// The way to turn a plain number from outside into a MobID. Its result is either a kind that has a
// row in MOBS or NoMob, for which getMobData returns null.
MobID CMobDataManager::parseIntegerToMobID(int value)
{
    // The range is tested before the cast, because converting a number outside the range of an
    // enum can be undefined. Here 0 to 29 pass, while -1, 30 and anything larger become NoMob.
    return value >= 0 && value < NoMob ? static_cast<MobID>(value) : NoMob;
}

// Reads the episode from the record, so it also depends on initMob having run; before that each
// kind counts as unknown.
int CMobDataManager::getMobEpisode(MobID id)
{
    const TMobData* data = getMobData(id);
    // The fallback of 2 lies outside the values used in MOBS, so an unknown kind does not match
    // episode 0 or 1. It has to be moved if a row with episode 2 is ever added.
    return data ? data->episode : 2;
}

// Returns the prepared group, with its bosses split off, and not the raw entries. The pointer
// refers to an element of s_mobGroups, which keeps ownership, and is null for an id out of range
// or before initMobGroup has run.
const CMobGroup* CMobDataManager::getMobGroup(MobGroupID id)
{
    // Same test as in getMobData: the sign first, then the size, so the cast is applied only to
    // values that are not negative.
    if (id < 0 || static_cast<size_t>(id) >= s_mobGroups.size())
        return nullptr;
    return &s_mobGroups[static_cast<size_t>(id)];
}

// Reads the static table directly, so unlike getMobGroup it also works before init. The entries
// come in the written order with bosses still among them, which suits a caller that wants to know
// everything a group can contain.
const std::vector<TMobGroupData>& CMobDataManager::getMobGroupEntries(MobGroupID id)
{
    // Static because the function returns a reference; an ordinary local would be gone by the time
    // the caller looked at it. All unknown ids share this one empty list.
    static const std::vector<TMobGroupData> none;
    const auto& groups = groupEntries();
    if (id < 0 || static_cast<size_t>(id) >= groups.size())
        return none;
    return groups[static_cast<size_t>(id)];
}

// Decides which kinds appear when a spot is refilled; it only returns their ids and creates no
// monsters. The bosses of the group come first, one each, followed by up to mobCount ordinary
// kinds. For group 9 that means one skeleton chieftain, then skeleton archers and skeleton
// warriors in a random mix. The same kind may occur several times.
std::vector<MobID> CMobDataManager::getMobToRegen(const TRegenMobData& regen)
{
    std::vector<MobID> mobs;
    // The raw group number needs no check before the cast, since getMobGroup rejects values
    // outside the stored groups with null, and the list then stays empty.
    const CMobGroup* group = getMobGroup(static_cast<MobGroupID>(regen.mobGroupID));
    if (!group)
        return mobs;
    // Bosses depend neither on regenProbability nor on mobCount: even with a count of 0 each one
    // is listed. Their weights are ignored here as well.
    for (const TMobGroupData& boss : group->getBossMonsters())
        mobs.push_back(boss.mobID);
    // Each slot is decided on its own, so mobCount is an upper limit and not a promised number. A
    // count of zero or less skips the loop and leaves just the bosses.
    for (int i = 0; i < regen.mobCount; ++i) {
        // The comparison is strict, so a draw equal to the probability leaves the slot empty: with
        // 0.5, a draw of 0.49 adds a monster and 0.5 does not. A kind is picked only after the
        // slot has passed, so an empty slot uses up one draw and asks the group for nothing.
        if (regen.regenProbability > drawGameRandom())
            mobs.push_back(group->getRandomMobInNotBoss());
    }
    return mobs;
}
