#pragma once
#include <array>
#include <string>

#include "core/EffectID.h"
#include "core/GameEnums.h"
#include "engine/base/Types.h"

/// Index of a skin in the skin catalog, 0 … 31.
enum SkinID : int {
    SkinUser = 0,
    SkinGoblin = 1,
    SkinGoblinArrow = 2,
    SkinGoblinChieftain = 3,
    SkinOrc = 4,
    SkinOrcArrow = 5,
    SkinOrcChieftain = 6,
    SkinSkeleton = 7,
    SkinSkeletonArrow = 8,
    SkinSkeletonWarrior = 9,
    SkinSkeletonChieftain = 10,
    SkinSlimeYellow = 11,
    SkinSlimeBlue = 12,
    SkinTempleKnight = 13,
    SkinTempleArrow = 14,
    SkinSlimeRed = 15,
    SkinMushroom = 16,
    SkinPoisonousMushroom = 17,
    SkinMushroomChieftain = 18,
    SkinFallenWizard = 19,
    SkinWerewolf = 20,
    SkinLycan = 21,
    SkinGolem = 22,
    SkinIceGolem = 23,
    SkinGolemChieftain = 24,
    SkinDarkWizard = 25,
    SkinStoneSlime = 26,
    SkinZombieShooter = 27,
    SkinZombie = 28,
    SkinHostZombie = 29,
    SkinVampireWerewolf = 30,
    SkinMerchant = 31,
    SkinCount = 32
};

/// How a creature looks and fights apart from its stats: sheets, frame size, attack type and
/// range, delays, sounds, head height, undead flag and the arrow it shoots.
struct TSkinData {
    /// Every sheet holds four frames a row, one row per facing.
    static constexpr int SHEET_COLUMNS = 4;
    static constexpr int SHEET_ROWS = 4;

    SkinID skinID = SkinUser;
    std::string name;                        ///< base of every file name
    eng::Size characterSize;                 ///< one animation frame
    std::array<std::string, 4> pngFileNames; ///< hold, move, attack, and attack again for skills
    AttackType attackType = ShortAttack;
    int range = 1;                           ///< attack range in tiles
    float attackDelay = 0.f;                 ///< seconds per attack tick
    float moveDelay = 0.f;                   ///< seconds per step
    GroundType groundType = Ground1x1;
    std::string attackSound;                 ///< empty for none
    std::string hitSound;                    ///< empty for none
    std::string deathSound;                  ///< empty for none
    float characterHeight = 0.f;             ///< pixels above the feet where the HP bar sits
    bool undead = false;
    EffectID arrow = Arrow;                  ///< shot by a LongAttack skin

    TSkinData() = default;
    /// Builds the four sheet names from the name.
    TSkinData(SkinID skinID, const std::string& name, eng::Size characterSize,
              AttackType attackType, int range, float attackDelay, float moveDelay,
              GroundType groundType, const std::string& attackSound, const std::string& hitSound,
              const std::string& deathSound, float characterHeight, bool undead, EffectID arrow);

    /// The sheet of a command: Hold, Move, Attack, or Skill (which uses the attack sheet).
    /// Any other command logs a warning and gets the hold sheet.
    [[nodiscard]] const std::string& getPngFileName(Command command) const;
    /// Texture rectangle of one frame: column `frame` (1 … 3, anything else 0), row by direction
    /// counted from the top (North, South, West, East).
    [[nodiscard]] eng::Rect getRect(Direction direction, int frame) const;
    /// The picture of the skin in lists and dialogs.
    [[nodiscard]] std::string getIconPngFileName() const;
};
