#pragma once
#include <string>

#include "core/GameEnums.h"

/// Index of a row of the effect catalog. NoEffect means no effect wherever one is optional.
enum EffectID : int {
    Arrow = 0,
    ArrowNone = 1,
    ArrowFire = 2,
    ArrowWater = 3,
    ArrowWind = 4,
    Fever = 5,
    FeverFire1 = 6,
    FeverFire1Fire = 7,
    FeverFire1Water = 8,
    FeverFire1Wind = 9,
    FeverFire1Big = 10,
    FeverFire1BigFire = 11,
    FeverFire1BigWater = 12,
    FeverFire1BigWind = 13,
    FeverFire2 = 14,
    FeverFire2Fire = 15,
    FeverFire2Water = 16,
    FeverFire2Wind = 17,
    FeverFire2Big = 18,
    FeverFire2BigFire = 19,
    FeverFire2BigWater = 20,
    FeverFire2BigWind = 21,
    AttackSpark = 22,
    AttackSparkFire = 23,
    AttackSparkWater = 24,
    AttackSparkWind = 25,
    Teleport = 26,
    Hit = 27,
    HitFire = 28,
    HitWater = 29,
    HitWind = 30,
    Explosion = 31,
    Invincibility = 32,
    ElementHitFire = 33,
    ElementHitWater = 34,
    ElementHitWind = 35,
    Burning = 36,
    Chill = 37,
    Range1x1 = 38,
    Range3x3 = 39,
    BossMark = 40,
    HealCast = 41,
    Heal = 42,
    CrossBeam = 43,
    CrossBeamFire = 44,
    CrossBeamWater = 45,
    CrossBeamWind = 46,
    CrossBeamBig = 47,
    CrossBeamBigFire = 48,
    CrossBeamBigWater = 49,
    CrossBeamBigWind = 50,
    FloorTile = 51,
    FloorTileFire = 52,
    FloorTileWater = 53,
    FloorTileWind = 54,
    FloorBlaze = 55,
    FloorBlazeFire = 56,
    FloorBlazeWater = 57,
    FloorBlazeWind = 58,
    FloorField = 59,
    FloorFieldFire = 60,
    FloorFieldWater = 61,
    FloorFieldWind = 62,
    Summon = 63,
    AbsorbHp = 64,
    NoEffect = 65
};

/// The single kind of effect this game has; the monster AI only casts skills of this type.
enum EffectType : int { EffectTypeNormal = 0 };

/// 0 the fever aura, 1 arrows, 2 everything else; kept with the rows, read by nothing.
enum EffectEventType : int { EffectEventFever = 0, EffectEventArrow = 1, EffectEventOther = 2 };

/// One row of the effect catalog: how an effect looks, how long it lives and what it costs.
struct TEffectData {
    EffectID id = NoEffect;
    Attribute attribute = NoAttribute;
    EffectType effectType = EffectTypeNormal;
    EffectEventType eventType = EffectEventOther;
    float interval = 0.f;   ///< seconds per effect tick
    int life = 0;           ///< ticks until the effect ends; 0 never ends
    std::string image;      ///< sprite sheet path
    float frameSize = 0.f;  ///< side of one square frame in the sheet, pixels
    int frames = 6;         ///< animation frames, cycled
    int columns = 4;        ///< frames per row of the sheet
    int requireMp = 0;      ///< MP a skill casting this effect costs
    std::string sound;      ///< played when spawned; empty for none
};
