#pragma once
#include "effects/TEffectData.h"

class UnitSprite;

/// The catalog of the 65 effect rows, indexed by EffectID, and the effect tags of the scene
/// graph. Only static members; the rows live for the whole run.
class CEffectDataManager {
public:
    /// Scene-graph tag of the first effect row; an effect node is tagged with this plus its id.
    static constexpr int FIRST_EFFECT_TAG = 1000;

    /// The row, or null for an id outside the table.
    static const TEffectData* getEffectData(EffectID id);
    /// The row's MP cost, 0 for an id outside the table.
    static int getRequireMp(EffectID id);
    static int EffectTag(int id);
    /// True for the tags of the 65 effect rows, 1000 … 1064.
    static bool isEffectTag(int tag);
    /// The identifier of the row as written in code ("ArrowFire"), "NoEffect" outside the table.
    static const char* getEffectName(EffectID id);
    /// Spawns effect `id` for `unit`; `arg` is what the row needs (the attacker's damage as an
    /// int for hit sparks). For now it spawns nothing: the effect objects come with the effects.
    static void addEffect(UnitSprite* unit, EffectID id, void* arg);
};
