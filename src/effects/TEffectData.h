#pragma once
#include <string>

#include "core/EffectID.h"
#include "core/GameEnums.h"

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
