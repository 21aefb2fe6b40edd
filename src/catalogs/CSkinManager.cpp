/*
 * Builds a fixed table of skin records once and hands out pointers into it by id. Each row goes
 * through the local skin helper, which adds the values all skins share. InitSkins has to run
 * before the first getSkinData call, since an empty table answers every id with null. The monster
 * catalog calls it before creating records that keep these pointers.
 */
#include "catalogs/CSkinManager.h"

// Each skin sits at the position given by its id. The table is filled once and then left alone,
// because monster records hold pointers to its elements.
std::vector<TSkinData> CSkinManager::s_skinDatas;

namespace {
// Every skin has a 128 × 128 frame and stands on one tile.
TSkinData skin(int id, const char* name, AttackType attackType, int range, float attackDelay,
               float moveDelay, const char* attackSound, const char* hitSound,
               const char* deathSound, float characterHeight, bool undead, EffectID arrow)
{
    // Frame size and footprint are fixed here, so a skin that differs in either needs a new
    // argument, which the other rows would then have to supply too.
    return TSkinData(static_cast<SkinID>(id), name, eng::Size(128.f, 128.f), attackType, range,
                     attackDelay, moveDelay, Ground1x1, attackSound, hitSound, deathSound,
                     characterHeight, undead, arrow);
}
} // namespace

void CSkinManager::InitSkins()
{
    // Assigning the table again could move or replace records that others already point to. The
    // test also lets several callers ask for the table without agreeing on who comes first.
    if (!s_skinDatas.empty())
        return;
    // Row order must follow the first argument without gaps, as getSkinData takes the id as index.
    // Range is set apart from the attack type: LongAttack rows have 5 or 7, ShortAttack rows have
    // 1, except skin 24 with 3. The rows with range 7 are also the ones with ArrowNone. Skins 1 to
    // 30 belong to monster kinds 0 to 29, while 0 and 31 do not appear in the monster table.
    s_skinDatas = {
        skin(0, "user", ShortAttack, 1, 0.17f, 0.22f, "Sounds/attack_1.mp3", "Sounds/hitted_11.mp3", "", 68.f, false, Arrow),
        skin(1, "goblin", ShortAttack, 1, 0.3f, 0.5f, "Sounds/attack_3.mp3", "Sounds/hitted_1.mp3", "", 55.f, false, Arrow),
        skin(2, "goblinArrow", LongAttack, 5, 0.3f, 0.5f, "Sounds/attack_7.mp3", "Sounds/hitted_15.mp3", "", 55.f, false, Arrow),
        skin(3, "goblinChieftain", ShortAttack, 1, 0.3f, 0.5f, "Sounds/attack_4.mp3", "Sounds/hitted_2.mp3", "Sounds/dead_1.mp3", 55.f, false, Arrow),
        skin(4, "orc", ShortAttack, 1, 0.17f, 0.22f, "Sounds/attack_6.mp3", "Sounds/hitted_4.mp3", "", 70.f, false, Arrow),
        skin(5, "orcArrow", LongAttack, 5, 0.17f, 0.22f, "Sounds/attack_5.mp3", "Sounds/hitted_8.mp3", "", 75.f, false, Arrow),
        skin(6, "orcChieftain", ShortAttack, 1, 0.25f, 0.3f, "Sounds/attack_10.mp3", "Sounds/hitted_9.mp3", "Sounds/dead_2.mp3", 70.f, false, Arrow),
        skin(7, "skeleton", ShortAttack, 1, 0.23f, 0.4f, "Sounds/attack_9.mp3", "Sounds/hitted_16.mp3", "", 70.f, true, Arrow),
        skin(8, "skeletonArrow", LongAttack, 5, 0.23f, 0.4f, "Sounds/attack_7.mp3", "Sounds/hitted_14.mp3", "", 70.f, true, Arrow),
        skin(9, "skeletonWarrior", ShortAttack, 1, 0.23f, 0.4f, "Sounds/attack_9.mp3", "Sounds/hitted_13.mp3", "", 75.f, true, Arrow),
        skin(10, "skeletonChieftain", ShortAttack, 1, 0.23f, 0.4f, "Sounds/attack_11.mp3", "Sounds/hitted_12.mp3", "", 70.f, true, Arrow),
        skin(11, "slimeYellow", ShortAttack, 1, 0.2f, 0.4f, "Sounds/attack_1.mp3", "Sounds/hitted_6.mp3", "", 60.f, false, Arrow),
        skin(12, "slimeBlue", ShortAttack, 1, 0.2f, 0.4f, "Sounds/attack_1.mp3", "Sounds/hitted_5.mp3", "", 60.f, false, Arrow),
        skin(13, "templeKnight", ShortAttack, 1, 0.155f, 0.22f, "Sounds/attack_1.mp3", "Sounds/hitted_11.mp3", "", 70.f, false, Arrow),
        skin(14, "templeArrow", LongAttack, 5, 0.155f, 0.22f, "Sounds/attack_1.mp3", "Sounds/hitted_11.mp3", "", 70.f, false, Arrow),
        skin(15, "slimeRed", ShortAttack, 1, 0.3f, 0.4f, "Sounds/attack_2.mp3", "Sounds/hitted_7.mp3", "", 60.f, false, Arrow),
        skin(16, "mushroom", LongAttack, 7, 0.3f, 0.5f, "Sounds/attack_7.mp3", "Sounds/hitted_28.mp3", "", 60.f, false, ArrowNone),
        skin(17, "poisonousMushroom", LongAttack, 7, 0.3f, 0.5f, "Sounds/attack_9.mp3", "Sounds/hitted_28.mp3", "", 60.f, false, ArrowNone),
        skin(18, "mushroomChieftain", LongAttack, 7, 0.3f, 0.4f, "Sounds/attack_7.mp3", "Sounds/hitted_28.mp3", "", 65.f, false, ArrowNone),
        skin(19, "fallenWizard", LongAttack, 7, 0.155f, 0.22f, "Sounds/attack_11.mp3", "Sounds/hitted_24.mp3", "", 65.f, false, ArrowNone),
        skin(20, "werewolf", ShortAttack, 1, 0.17f, 0.22f, "Sounds/attack_5.mp3", "Sounds/hitted_26.mp3", "", 73.f, false, Arrow),
        skin(21, "lycan", ShortAttack, 1, 0.145f, 0.2f, "Sounds/attack_1.mp3", "Sounds/hitted_26.mp3", "", 75.f, false, Arrow),
        skin(22, "golem", ShortAttack, 1, 0.3f, 0.7f, "Sounds/attack_4.mp3", "Sounds/hitted_19.mp3", "", 87.f, false, Arrow),
        skin(23, "iceGolem", ShortAttack, 1, 0.3f, 0.7f, "Sounds/attack_6.mp3", "Sounds/hitted_23.mp3", "", 87.f, false, Arrow),
        skin(24, "golemChieftain", ShortAttack, 3, 0.3f, 0.6f, "Sounds/attack_4.mp3", "Sounds/hitted_22.mp3", "", 87.f, false, Arrow),
        skin(25, "darkWizard", LongAttack, 7, 0.155f, 0.22f, "Sounds/attack_11.mp3", "Sounds/hitted_24.mp3", "", 65.f, false, ArrowNone),
        skin(26, "stoneSlime", ShortAttack, 1, 0.22f, 0.5f, "Sounds/attack_7.mp3", "Sounds/hitted_23.mp3", "", 60.f, true, Arrow),
        skin(27, "zombieShooter", LongAttack, 5, 0.22f, 0.5f, "Sounds/attack_3.mp3", "Sounds/hitted_8.mp3", "", 75.f, true, Arrow),
        skin(28, "zombie", ShortAttack, 1, 0.2f, 0.4f, "Sounds/attack_12.mp3", "Sounds/hitted_4.mp3", "", 70.f, true, Arrow),
        skin(29, "hostZombie", ShortAttack, 1, 0.2f, 0.35f, "Sounds/attack_5.mp3", "Sounds/hitted_21.mp3", "", 70.f, true, Arrow),
        skin(30, "vampireWerewolf", ShortAttack, 1, 0.17f, 0.22f, "Sounds/attack_5.mp3", "Sounds/hitted_26.mp3", "", 73.f, false, Arrow),
        skin(31, "merchant", ShortAttack, 1, 0.3f, 0.4f, "", "", "", 70.f, false, Arrow),
    };
}

const TSkinData* CSkinManager::getSkinData(SkinID id)
{
    // The sign is tested before the cast, because a negative id would become a huge size_t. An id
    // equal to the table size, 32 with these rows, is already out of range.
    if (id < 0 || static_cast<size_t>(id) >= s_skinDatas.size())
        return nullptr;
    return &s_skinDatas[static_cast<size_t>(id)];
}

// Gives the table itself, not a copy; it is empty until InitSkins has run.
const std::vector<TSkinData>& CSkinManager::getSkinDatas() { return s_skinDatas; }
