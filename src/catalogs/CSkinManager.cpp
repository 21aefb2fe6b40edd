/*
 * Builds the skin table once from compile-time rows and then answers lookups by id. InitSkins
 * turns each row of SKINS into a full TSkinData through record, which adds the values shared by
 * all skins, and appends it to s_skinDatas. The two getters only read that vector, so before
 * InitSkins has run one finds nothing and the other returns an empty list. An id doubles as a
 * position in the vector, which is why the order of the rows matters and is checked at compile
 * time.
 */
#include "catalogs/CSkinManager.h"

#include <iterator>

#include "core/TableRows.h"

// Owns the records by value. getSkinData hands out addresses of its elements, and TMobData::skin
// keeps such a pointer, so the vector must not grow, shrink or be reordered once the fill is done.
std::vector<TSkinData> CSkinManager::s_skinDatas;

namespace {
/// One skin as the table writes it; the frame, the ground and the sheet names follow one rule
/// for every skin and are added when the record is built.
struct SkinRow {
    // The rows use designated initializers, which C++ accepts only in the order the fields are
    // declared here. Moving a field means moving it in each row that names it.
    SkinID skinID;
    // A plain character pointer, like the sounds below, so that rows can be compile-time
    // constants. The TSkinData constructor derives the sheet file names from this text, so
    // changing its spelling changes which image files are asked for.
    const char* name;
    AttackType attackType;
    // Set per row and not derived from the attack type: golemChieftain is a ShortAttack skin with
    // range 3, while the LongAttack skins use 5 or 7.
    int range;
    float attackDelay;
    float moveDelay;
    // The sounds default to an empty text instead of a null pointer because record converts them
    // to std::string, which must not be built from null. The merchant row relies on this and names
    // no sound at all.
    const char* attackSound = "";
    const char* hitSound = "";
    // Only goblinChieftain and orcChieftain set one.
    const char* deathSound = "";
    // Has no default, so a row that leaves it out would still compile and get 0, putting the HP
    // bar at the feet. Present values run from 55 to 87, inside the 128 pixel frame.
    float characterHeight;
    bool undead = false;
    // ShortAttack rows keep this default although it only matters for LongAttack. The LongAttack
    // skins with range 7, the mushrooms and wizards, override it with ArrowNone.
    EffectID arrow = Arrow;
};

// To add a skin, give it the next SkinID before SkinCount, raise SkinCount and put its row at the
// matching position.
constexpr SkinRow SKINS[] = {
    {.skinID = SkinUser, .name = "user", .attackType = ShortAttack, .range = 1, .attackDelay = 0.17f,
     .moveDelay = 0.22f, .attackSound = "Sounds/attack_1.mp3", .hitSound = "Sounds/hitted_11.mp3",
     .characterHeight = 68.f},
    {.skinID = SkinGoblin, .name = "goblin", .attackType = ShortAttack, .range = 1, .attackDelay = 0.3f,
     .moveDelay = 0.5f, .attackSound = "Sounds/attack_3.mp3", .hitSound = "Sounds/hitted_1.mp3",
     .characterHeight = 55.f},
    {.skinID = SkinGoblinArrow, .name = "goblinArrow", .attackType = LongAttack, .range = 5,
     .attackDelay = 0.3f, .moveDelay = 0.5f, .attackSound = "Sounds/attack_7.mp3",
     .hitSound = "Sounds/hitted_15.mp3", .characterHeight = 55.f},
    {.skinID = SkinGoblinChieftain, .name = "goblinChieftain", .attackType = ShortAttack, .range = 1,
     .attackDelay = 0.3f, .moveDelay = 0.5f, .attackSound = "Sounds/attack_4.mp3",
     .hitSound = "Sounds/hitted_2.mp3", .deathSound = "Sounds/dead_1.mp3", .characterHeight = 55.f},
    {.skinID = SkinOrc, .name = "orc", .attackType = ShortAttack, .range = 1, .attackDelay = 0.17f,
     .moveDelay = 0.22f, .attackSound = "Sounds/attack_6.mp3", .hitSound = "Sounds/hitted_4.mp3",
     .characterHeight = 70.f},
    {.skinID = SkinOrcArrow, .name = "orcArrow", .attackType = LongAttack, .range = 5, .attackDelay = 0.17f,
     .moveDelay = 0.22f, .attackSound = "Sounds/attack_5.mp3", .hitSound = "Sounds/hitted_8.mp3",
     .characterHeight = 75.f},
    {.skinID = SkinOrcChieftain, .name = "orcChieftain", .attackType = ShortAttack, .range = 1,
     .attackDelay = 0.25f, .moveDelay = 0.3f, .attackSound = "Sounds/attack_10.mp3",
     .hitSound = "Sounds/hitted_9.mp3", .deathSound = "Sounds/dead_2.mp3", .characterHeight = 70.f},
    {.skinID = SkinSkeleton, .name = "skeleton", .attackType = ShortAttack, .range = 1, .attackDelay = 0.23f,
     .moveDelay = 0.4f, .attackSound = "Sounds/attack_9.mp3", .hitSound = "Sounds/hitted_16.mp3",
     .characterHeight = 70.f, .undead = true},
    {.skinID = SkinSkeletonArrow, .name = "skeletonArrow", .attackType = LongAttack, .range = 5,
     .attackDelay = 0.23f, .moveDelay = 0.4f, .attackSound = "Sounds/attack_7.mp3",
     .hitSound = "Sounds/hitted_14.mp3", .characterHeight = 70.f, .undead = true},
    {.skinID = SkinSkeletonWarrior, .name = "skeletonWarrior", .attackType = ShortAttack, .range = 1,
     .attackDelay = 0.23f, .moveDelay = 0.4f, .attackSound = "Sounds/attack_9.mp3",
     .hitSound = "Sounds/hitted_13.mp3", .characterHeight = 75.f, .undead = true},
    {.skinID = SkinSkeletonChieftain, .name = "skeletonChieftain", .attackType = ShortAttack, .range = 1,
     .attackDelay = 0.23f, .moveDelay = 0.4f, .attackSound = "Sounds/attack_11.mp3",
     .hitSound = "Sounds/hitted_12.mp3", .characterHeight = 70.f, .undead = true},
    {.skinID = SkinSlimeYellow, .name = "slimeYellow", .attackType = ShortAttack, .range = 1,
     .attackDelay = 0.2f, .moveDelay = 0.4f, .attackSound = "Sounds/attack_1.mp3",
     .hitSound = "Sounds/hitted_6.mp3", .characterHeight = 60.f},
    {.skinID = SkinSlimeBlue, .name = "slimeBlue", .attackType = ShortAttack, .range = 1, .attackDelay = 0.2f,
     .moveDelay = 0.4f, .attackSound = "Sounds/attack_1.mp3", .hitSound = "Sounds/hitted_5.mp3",
     .characterHeight = 60.f},
    {.skinID = SkinTempleKnight, .name = "templeKnight", .attackType = ShortAttack, .range = 1,
     .attackDelay = 0.155f, .moveDelay = 0.22f, .attackSound = "Sounds/attack_1.mp3",
     .hitSound = "Sounds/hitted_11.mp3", .characterHeight = 70.f},
    {.skinID = SkinTempleArrow, .name = "templeArrow", .attackType = LongAttack, .range = 5,
     .attackDelay = 0.155f, .moveDelay = 0.22f, .attackSound = "Sounds/attack_1.mp3",
     .hitSound = "Sounds/hitted_11.mp3", .characterHeight = 70.f},
    {.skinID = SkinSlimeRed, .name = "slimeRed", .attackType = ShortAttack, .range = 1, .attackDelay = 0.3f,
     .moveDelay = 0.4f, .attackSound = "Sounds/attack_2.mp3", .hitSound = "Sounds/hitted_7.mp3",
     .characterHeight = 60.f},
    {.skinID = SkinMushroom, .name = "mushroom", .attackType = LongAttack, .range = 7, .attackDelay = 0.3f,
     .moveDelay = 0.5f, .attackSound = "Sounds/attack_7.mp3", .hitSound = "Sounds/hitted_28.mp3",
     .characterHeight = 60.f, .arrow = ArrowNone},
    {.skinID = SkinPoisonousMushroom, .name = "poisonousMushroom", .attackType = LongAttack, .range = 7,
     .attackDelay = 0.3f, .moveDelay = 0.5f, .attackSound = "Sounds/attack_9.mp3",
     .hitSound = "Sounds/hitted_28.mp3", .characterHeight = 60.f, .arrow = ArrowNone},
    {.skinID = SkinMushroomChieftain, .name = "mushroomChieftain", .attackType = LongAttack, .range = 7,
     .attackDelay = 0.3f, .moveDelay = 0.4f, .attackSound = "Sounds/attack_7.mp3",
     .hitSound = "Sounds/hitted_28.mp3", .characterHeight = 65.f, .arrow = ArrowNone},
    {.skinID = SkinFallenWizard, .name = "fallenWizard", .attackType = LongAttack, .range = 7,
     .attackDelay = 0.155f, .moveDelay = 0.22f, .attackSound = "Sounds/attack_11.mp3",
     .hitSound = "Sounds/hitted_24.mp3", .characterHeight = 65.f, .arrow = ArrowNone},
    {.skinID = SkinWerewolf, .name = "werewolf", .attackType = ShortAttack, .range = 1, .attackDelay = 0.17f,
     .moveDelay = 0.22f, .attackSound = "Sounds/attack_5.mp3", .hitSound = "Sounds/hitted_26.mp3",
     .characterHeight = 73.f},
    {.skinID = SkinLycan, .name = "lycan", .attackType = ShortAttack, .range = 1, .attackDelay = 0.145f,
     .moveDelay = 0.2f, .attackSound = "Sounds/attack_1.mp3", .hitSound = "Sounds/hitted_26.mp3",
     .characterHeight = 75.f},
    {.skinID = SkinGolem, .name = "golem", .attackType = ShortAttack, .range = 1, .attackDelay = 0.3f,
     .moveDelay = 0.7f, .attackSound = "Sounds/attack_4.mp3", .hitSound = "Sounds/hitted_19.mp3",
     .characterHeight = 87.f},
    {.skinID = SkinIceGolem, .name = "iceGolem", .attackType = ShortAttack, .range = 1, .attackDelay = 0.3f,
     .moveDelay = 0.7f, .attackSound = "Sounds/attack_6.mp3", .hitSound = "Sounds/hitted_23.mp3",
     .characterHeight = 87.f},
    {.skinID = SkinGolemChieftain, .name = "golemChieftain", .attackType = ShortAttack, .range = 3,
     .attackDelay = 0.3f, .moveDelay = 0.6f, .attackSound = "Sounds/attack_4.mp3",
     .hitSound = "Sounds/hitted_22.mp3", .characterHeight = 87.f},
    {.skinID = SkinDarkWizard, .name = "darkWizard", .attackType = LongAttack, .range = 7,
     .attackDelay = 0.155f, .moveDelay = 0.22f, .attackSound = "Sounds/attack_11.mp3",
     .hitSound = "Sounds/hitted_24.mp3", .characterHeight = 65.f, .arrow = ArrowNone},
    {.skinID = SkinStoneSlime, .name = "stoneSlime", .attackType = ShortAttack, .range = 1,
     .attackDelay = 0.22f, .moveDelay = 0.5f, .attackSound = "Sounds/attack_7.mp3",
     .hitSound = "Sounds/hitted_23.mp3", .characterHeight = 60.f, .undead = true},
    {.skinID = SkinZombieShooter, .name = "zombieShooter", .attackType = LongAttack, .range = 5,
     .attackDelay = 0.22f, .moveDelay = 0.5f, .attackSound = "Sounds/attack_3.mp3",
     .hitSound = "Sounds/hitted_8.mp3", .characterHeight = 75.f, .undead = true},
    {.skinID = SkinZombie, .name = "zombie", .attackType = ShortAttack, .range = 1, .attackDelay = 0.2f,
     .moveDelay = 0.4f, .attackSound = "Sounds/attack_12.mp3", .hitSound = "Sounds/hitted_4.mp3",
     .characterHeight = 70.f, .undead = true},
    {.skinID = SkinHostZombie, .name = "hostZombie", .attackType = ShortAttack, .range = 1,
     .attackDelay = 0.2f, .moveDelay = 0.35f, .attackSound = "Sounds/attack_5.mp3",
     .hitSound = "Sounds/hitted_21.mp3", .characterHeight = 70.f, .undead = true},
    {.skinID = SkinVampireWerewolf, .name = "vampireWerewolf", .attackType = ShortAttack, .range = 1,
     .attackDelay = 0.17f, .moveDelay = 0.22f, .attackSound = "Sounds/attack_5.mp3",
     .hitSound = "Sounds/hitted_26.mp3", .characterHeight = 73.f},
    {.skinID = SkinMerchant, .name = "merchant", .attackType = ShortAttack, .range = 1, .attackDelay = 0.3f,
     .moveDelay = 0.4f, .characterHeight = 70.f},
};
// Stops the build when the table and the enum drift apart. Lookup uses the id as an index, so
// SkinOrc, which is 4, has to be the fifth row; with two rows swapped, each id would silently
// return the other skin's looks and delays.
static_assert(std::size(SKINS) == SkinCount && rowsFollowIds(SKINS, &SkinRow::skinID));

// Every skin has a 128 × 128 frame and stands on one tile.
TSkinData record(const SkinRow& row)
{
    // The arguments go by position, and several neighbours share a type: exchanging the two delays
    // or two of the sounds would still compile. Keep the order in step with the constructor.
    return TSkinData(row.skinID, row.name, eng::Size(128.f, 128.f), row.attackType, row.range, row.attackDelay,
                     row.moveDelay, Ground1x1, row.attackSound, row.hitSound, row.deathSound,
                     row.characterHeight, row.undead, row.arrow);
}
} // namespace

// Has to run before anything stores a skin pointer, since a lookup made earlier yields null.
void CSkinManager::InitSkins()
{
    // Without this check a second call would append another 32 records, and the reallocation could
    // leave the pointers held by monster records dangling.
    if (!s_skinDatas.empty())
        return;
    // Appending in row order makes position equal id. The vector may move its records while it
    // grows, so addresses are stable only after the loop.
    for (const SkinRow& row : SKINS)
        s_skinDatas.push_back(record(row));
}

const TSkinData* CSkinManager::getSkinData(SkinID id)
{
    // Compares with the actual size, not SkinCount, so an unfilled table rejects each id as well.
    // When filled, 31 passes, while 32 and -1 give null.
    if (id < 0 || static_cast<size_t>(id) >= s_skinDatas.size())
        return nullptr;
    return &s_skinDatas[static_cast<size_t>(id)];
}

// Gives the table itself, not a copy, in id order: the user skin comes first and the merchant
// last.
const std::vector<TSkinData>& CSkinManager::getSkinDatas() { return s_skinDatas; }
