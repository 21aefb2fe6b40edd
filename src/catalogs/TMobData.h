#pragma once
#include <string>
#include <vector>

#include "catalogs/TItemData.h"
#include "catalogs/TSkinData.h"
#include "core/EffectID.h"
#include "core/GameEnums.h"
#include "core/TStat.h"

/// Index of a monster kind in the monster catalog, 0 … 29; NoMob for none (empty slots,
/// failed lookups).
enum MobID : int {
    MobGoblin = 0,
    MobGoblinArcher = 1,
    MobGoblinChieftain = 2,
    MobOrc = 3,
    MobOrcArcher = 4,
    MobOrcChieftain = 5,
    MobSkeleton = 6,
    MobSkeletonArcher = 7,
    MobSkeletonWarrior = 8,
    MobSkeletonChieftain = 9,
    MobYellowSlime = 10,
    MobBlueSlime = 11,
    MobTempleKnight = 12,
    MobTempleKnight2 = 13,
    MobMagmaSlime = 14,
    MobMushroom = 15,
    MobPoisonousMushroom = 16,
    MobKingMushroom = 17,
    MobFallenHealWizard = 18,
    MobWerewolf = 19,
    MobLycan = 20,
    MobGolem = 21,
    MobIceGolem = 22,
    MobGolemChieftain = 23,
    MobDarkWizard = 24,
    MobStoneSlime = 25,
    MobOrcArcherZombie = 26,
    MobOrcZombie = 27,
    MobHostZombie = 28,
    MobVampireWerewolf = 29,
    NoMob = 30
};

/// One skill of a monster: the effect it casts, how often the AI tries it, the chance per try
/// and its weight among the hero's fever skills when the monster is worn as a totem.
struct TMobSkillData {
    EffectID effect = NoEffect;
    int everyNTurns = 0;
    float probability = 0.f;
    float feverWeight = 0.f;

    static const TMobSkillData ZERO;
};

/// One possible drop of a kill: an item and a count (for gold, the amount), rolled with its
/// own probability.
struct TDropItemData {
    ItemID item = NoItem;
    int count = 1;
    float probability = 0.f;
};

/// One monster kind. `skin` points into the skin catalog (not owned).
struct TMobData {
    MobID mobID = NoMob;
    int episode = 2;                 ///< 0 or 1: the act the monster belongs to
    std::string nameEN;
    std::string nameKR;
    const TSkinData* skin = nullptr;
    int level = 1;                   ///< level of wild monsters of this kind
    int exp = 0;                     ///< experience a kill gives
    TStat baseStat = TStat::ZERO;    ///< at level 1
    TStat perLevelStat = TStat::ZERO;
    TMobSkillData mainSkill = TMobSkillData::ZERO;
    TMobSkillData subSkill = TMobSkillData::ZERO;
    AiType aiType = AiNone;
    float viewSize = 0.f;            ///< side of the square in which it notices enemies, pixels
    std::vector<TDropItemData> drops;
    std::vector<TDropItemData> middleBossDrops; ///< replaces `drops` when a middle boss dies
    bool isBoss = false;
    bool isEquipable = true;
    bool isOnlyOneAlive = false;     ///< spawned only while none of its kind is alive
};
