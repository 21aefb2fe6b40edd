#pragma once
#include "core/GameEnums.h"
#include "core/TStat.h"
#include "effects/TEffectData.h"
#include "engine/base/Types.h"

class ICallToScene;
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
    /// Keeps the scene the spawned effects report to (not owned); the rows need no building.
    static void init(ICallToScene* scene);
    [[nodiscard]] static ICallToScene* getSceneNode() { return s_scene; }
    /// The row's sound, once; nothing for a null row or an empty path.
    static void playSound(const TEffectData* data);

    /// Spawns effect `id` for `unit`; `arg` is what the row needs (a bool* for an arrow's HP
    /// absorption, an int* with the attacker's damage for sparks and burning).
    static void addEffect(UnitSprite* unit, EffectID id, void* arg);
    /// An arrow of row `id` flying `direction` from `start` (or from one tile ahead of it).
    static void addArrowEffect(EffectID id, int ownerTag, Direction direction, UnitTeam team, int damage,
                               eng::Vec2 start, bool piercing, bool startOneTileAhead, bool hpAbsorbable);
    /// A fever beam one tile from the unit towards `direction` (NoDirection: its facing).
    static void addFeverFire2Effect(EffectID id, UnitSprite* unit, Direction direction);
    /// One floor tile of a floor field at `point`.
    static void addFlooringNode(EffectID id, int ownerTag, UnitTeam team, const TStat& stat, eng::Vec2 point);
    /// Whether casting `id` now would reach an enemy of the unit. For a beam whose enemy is not
    /// in front, `turnTo` is the way to face; otherwise NoDirection.
    [[nodiscard]] static bool existEnemyInEffectRect(EffectID id, UnitSprite* unit, Direction& turnTo);

private:
    static ICallToScene* s_scene;
};
