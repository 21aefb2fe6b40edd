/*
 * Holds the catalog of effect rows and turns an effect id into a running effect on a unit or in
 * the world. addEffect looks up the row, asks spawnOf what to build, and hands the result to
 * place, which positions, parents and tags it and starts its ticks. Arrows, beams and floor pieces
 * also have entry points of their own. existEnemyInEffectRect tells whether a skill would reach an
 * enemy and which way to turn. World effects and enemy searches go through s_scene, so init has to
 * run before them.
 */
#include "effects/CEffectDataManager.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "core/GameRandom.h"
#include "core/ZOrder.h"
#include "effects/ArrowEffect.h"
#include "effects/AttributeAdditionalEffect.h"
#include "effects/AttributeAttackedEffect.h"
#include "effects/BasicEffect1.h"
#include "effects/EffectRules.h"
#include "effects/FeverEffect.h"
#include "effects/FeverFire1Effect.h"
#include "effects/FeverFire2Effect.h"
#include "effects/FlooringEffect.h"
#include "effects/FlooringNode.h"
#include "effects/HealCastEffect.h"
#include "effects/InvincibilityEffect.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {

// Arguments in the order the catalog is read: id, attribute, event type, interval, life,
// image, sound, frame size, frames, columns, MP.
TEffectData row(EffectID id, Attribute attribute, int eventType, float interval, int life,
                const char* image, const char* sound, float frameSize, int frames, int columns,
                int requireMp)
{
    TEffectData data;
    data.id = id;
    data.attribute = attribute;
    data.eventType = static_cast<EffectEventType>(eventType);
    data.interval = interval;
    data.life = life;
    data.image = image;
    data.frameSize = frameSize;
    data.frames = frames;
    data.columns = columns;
    data.requireMp = requireMp;
    data.sound = sound;
    return data;
}

// Built on first use: the rows never change and every lookup may come before the scene exists.
const std::vector<TEffectData>& effectDatas()
{
    // A row's place in this list is its id: getEffectData indexes by the enum value, so a new row
    // must go in at the same position as its enumerator and its name in getEffectName. Fire and
    // water versions of a skill cost 1.4 times the plain MP and wind versions 1.2 times, for
    // example 10, 14, 14 and 12.
    static const std::vector<TEffectData> table = {
        row(Arrow, NoAttribute, 1, 0.05f, 14, "Images/effects/ArrowEffect.png", "", 32.f, 1, 1, 0),
        row(ArrowNone, NoAttribute, 1, 0.05f, 14, "Images/effects/ArrowEffect_none.png", "", 32.f, 1, 1, 0),
        row(ArrowFire, Fire, 1, 0.05f, 10, "Images/effects/ArrowEffect_fire.png", "Sounds/effect_6.mp3", 32.f, 4, 2, 0),
        row(ArrowWater, Water, 1, 0.05f, 10, "Images/effects/ArrowEffect_water.png", "", 32.f, 4, 2, 0),
        row(ArrowWind, Wind, 1, 0.05f, 10, "Images/effects/ArrowEffect_wind.png", "", 32.f, 4, 2, 0),
        row(Fever, NoAttribute, 0, 0.25f, 240, "Images/effects/FeverEffect.png", "Sounds/effect_3.mp3", 64.f, 4, 2, 0),
        row(FeverFire1, NoAttribute, 2, 0.15f, 4, "Images/effects/FeverFire1.png", "", 96.f, 4, 2, 10),
        row(FeverFire1Fire, Fire, 2, 0.25f, 4, "Images/effects/FeverFire1_fire.png", "Sounds/effect_2.mp3", 96.f, 4, 2, 14),
        row(FeverFire1Water, Water, 2, 0.25f, 4, "Images/effects/FeverFire1_water.png", "", 96.f, 4, 2, 14),
        row(FeverFire1Wind, Wind, 2, 0.25f, 4, "Images/effects/FeverFire1_wind.png", "", 96.f, 4, 2, 12),
        row(FeverFire1Big, NoAttribute, 2, 0.25f, 4, "Images/effects/FeverFire1_2.png", "", 160.f, 4, 2, 30),
        row(FeverFire1BigFire, Fire, 2, 0.25f, 4, "Images/effects/FeverFire1_2_fire.png", "Sounds/effect_2.mp3", 160.f, 4, 2, 42),
        row(FeverFire1BigWater, Water, 2, 0.25f, 4, "Images/effects/FeverFire1_2_water.png", "", 160.f, 4, 2, 42),
        row(FeverFire1BigWind, Wind, 2, 0.25f, 4, "Images/effects/FeverFire1_2_wind.png", "", 160.f, 4, 2, 36),
        row(FeverFire2, NoAttribute, 2, 0.25f, 4, "Images/effects/FeverFire2.png", "", 96.f, 4, 2, 10),
        row(FeverFire2Fire, Fire, 2, 0.25f, 4, "Images/effects/FeverFire2_fire.png", "", 96.f, 4, 2, 14),
        row(FeverFire2Water, Water, 2, 0.25f, 4, "Images/effects/FeverFire2_water.png", "", 96.f, 4, 2, 14),
        row(FeverFire2Wind, Wind, 2, 0.25f, 4, "Images/effects/FeverFire2_wind.png", "", 96.f, 4, 2, 12),
        row(FeverFire2Big, NoAttribute, 2, 0.25f, 4, "Images/effects/FeverFire2_2.png", "", 96.f, 4, 2, 30),
        row(FeverFire2BigFire, Fire, 2, 0.25f, 4, "Images/effects/FeverFire2_2_fire.png", "", 96.f, 4, 2, 42),
        row(FeverFire2BigWater, Water, 2, 0.25f, 4, "Images/effects/FeverFire2_2_water.png", "", 96.f, 4, 2, 42),
        row(FeverFire2BigWind, Wind, 2, 0.25f, 4, "Images/effects/FeverFire2_2_wind.png", "", 96.f, 4, 2, 36),
        row(AttackSpark, NoAttribute, 2, 0.05f, 4, "Images/effects/AttackEffect1.png", "", 64.f, 4, 2, 0),
        row(AttackSparkFire, Fire, 2, 0.05f, 4, "Images/effects/AttackEffect1_fire.png", "", 64.f, 4, 2, 0),
        row(AttackSparkWater, Water, 2, 0.05f, 4, "Images/effects/AttackEffect1_water.png", "", 64.f, 4, 2, 0),
        row(AttackSparkWind, Wind, 2, 0.05f, 4, "Images/effects/AttackEffect1_wind.png", "", 64.f, 4, 2, 0),
        row(Teleport, NoAttribute, 2, 0.25f, 4, "Images/effects/TeleportEffect.png", "", 64.f, 4, 2, 0),
        row(Hit, NoAttribute, 2, 0.05f, 4, "Images/effects/AttackEffect1.png", "", 64.f, 4, 2, 0),
        row(HitFire, NoAttribute, 2, 0.05f, 4, "Images/effects/AttackEffect1_fire.png", "", 64.f, 4, 2, 0),
        row(HitWater, NoAttribute, 2, 0.05f, 4, "Images/effects/AttackEffect1_water.png", "", 64.f, 4, 2, 0),
        row(HitWind, NoAttribute, 2, 0.05f, 4, "Images/effects/AttackEffect1_wind.png", "", 64.f, 4, 2, 0),
        row(Explosion, NoAttribute, 2, 0.15f, 4, "Images/effects/AttackEffect2_fire.png", "", 64.f, 4, 2, 0),
        row(Invincibility, NoAttribute, 2, 0.25f, 20, "Images/effects/InvincibilityEffect.png", "", 64.f, 4, 2, 0),
        row(ElementHitFire, Fire, 2, 0.05f, 4, "Images/effects/AttackEffect1_fire.png", "", 64.f, 4, 2, 0),
        row(ElementHitWater, Water, 2, 0.05f, 4, "Images/effects/AttackEffect1_water.png", "", 64.f, 4, 2, 0),
        row(ElementHitWind, Wind, 2, 0.05f, 4, "Images/effects/AttackEffect1_wind.png", "", 64.f, 4, 2, 0),
        row(Burning, Fire, 2, 0.2f, 40, "Images/effects/addionalEffect_fire.png", "", 32.f, 4, 2, 0),
        row(Chill, Water, 2, 0.2f, 40, "Images/effects/addionalEffect_water.png", "", 32.f, 4, 2, 0),
        row(Range1x1, NoAttribute, 2, 0.1f, 4, "Images/effects/attack11Range.png", "", 64.f, 4, 2, 0),
        row(Range3x3, NoAttribute, 2, 0.15f, 4, "Images/effects/attack33Range.png", "", 96.f, 4, 2, 0),
        row(BossMark, NoAttribute, 2, 0.25f, 0, "Images/effects/BossEffect.png", "", 64.f, 4, 2, 0),
        row(HealCast, Wind, 2, 0.25f, 4, "Images/effects/HealCastEffect.png", "", 64.f, 4, 2, 20),
        row(Heal, Wind, 2, 0.25f, 4, "Images/effects/HealEffect.png", "", 64.f, 4, 2, 0),
        row(CrossBeam, NoAttribute, 2, 0.25f, 4, "Images/effects/empty128.png", "", 64.f, 4, 2, 20),
        row(CrossBeamFire, Fire, 2, 0.25f, 4, "Images/effects/empty128.png", "", 64.f, 4, 2, 28),
        row(CrossBeamWater, Water, 2, 0.25f, 4, "Images/effects/empty128.png", "", 64.f, 4, 2, 28),
        row(CrossBeamWind, Wind, 2, 0.25f, 4, "Images/effects/empty128.png", "", 64.f, 4, 2, 24),
        row(CrossBeamBig, NoAttribute, 2, 0.25f, 4, "Images/effects/empty128.png", "", 64.f, 4, 2, 50),
        row(CrossBeamBigFire, Fire, 2, 0.25f, 4, "Images/effects/empty128.png", "", 64.f, 4, 2, 70),
        row(CrossBeamBigWater, Water, 2, 0.25f, 4, "Images/effects/empty128.png", "", 64.f, 4, 2, 70),
        row(CrossBeamBigWind, Wind, 2, 0.25f, 4, "Images/effects/empty128.png", "", 64.f, 4, 2, 60),
        row(FloorTile, NoAttribute, 2, 0.25f, 4, "Images/effects/flooringNode.png", "", 64.f, 8, 2, 0),
        row(FloorTileFire, Fire, 2, 0.25f, 8, "Images/effects/flooringNode_fire.png", "", 64.f, 4, 2, 0),
        row(FloorTileWater, Water, 2, 0.25f, 8, "Images/effects/flooringNode_water.png", "", 64.f, 4, 2, 0),
        row(FloorTileWind, Wind, 2, 0.25f, 8, "Images/effects/flooringNode_wind.png", "", 64.f, 4, 2, 0),
        row(FloorBlaze, NoAttribute, 2, 0.25f, 4, "Images/effects/flooringFireNode.png", "", 64.f, 4, 2, 0),
        row(FloorBlazeFire, Fire, 2, 0.25f, 4, "Images/effects/flooringFireNode_fire.png", "", 64.f, 4, 2, 0),
        row(FloorBlazeWater, Water, 2, 0.25f, 4, "Images/effects/flooringFireNode_water.png", "", 64.f, 4, 2, 0),
        row(FloorBlazeWind, Wind, 2, 0.25f, 4, "Images/effects/flooringFireNode_wind.png", "", 64.f, 4, 2, 0),
        row(FloorField, NoAttribute, 2, 0.25f, 11, "Images/effects/empty128.png", "", 64.f, 4, 2, 70),
        row(FloorFieldFire, Fire, 2, 0.25f, 11, "Images/effects/empty128.png", "", 64.f, 4, 2, 98),
        row(FloorFieldWater, Water, 2, 0.25f, 11, "Images/effects/empty128.png", "", 64.f, 4, 2, 98),
        row(FloorFieldWind, Wind, 2, 0.25f, 11, "Images/effects/empty128.png", "", 64.f, 4, 2, 84),
        row(Summon, NoAttribute, 2, 0.25f, 4, "Images/effects/ArrowEffect_wind.png", "", 64.f, 4, 2, 20),
        row(AbsorbHp, NoAttribute, 2, 0.2f, 4, "Images/effects/absorbHP.png", "", 64.f, 4, 2, 0),
    };
    return table;
}

// NoEffect doubles as the row count, so it has to stay right after the id of the final row.
bool isInTable(int id) { return id >= 0 && id < NoEffect; }

} // namespace

// The pointer leads into the static table, which is not altered once built, so effects may keep it
// while they run. Ids outside the table, NoEffect included, give null.
const TEffectData* CEffectDataManager::getEffectData(EffectID id)
{
    return isInTable(id) ? &effectDatas()[static_cast<size_t>(id)] : nullptr;
}

int CEffectDataManager::getRequireMp(EffectID id)
{
    const TEffectData* data = getEffectData(id);
    return data ? data->requireMp : 0;
}

// Shifts row ids into a tag range, so an effect can be found again among a node's children by its
// id.
int CEffectDataManager::EffectTag(int id) { return FIRST_EFFECT_TAG + id; }

bool CEffectDataManager::isEffectTag(int tag)
{
    return tag >= FIRST_EFFECT_TAG && tag < FIRST_EFFECT_TAG + NoEffect;
}

const char* CEffectDataManager::getEffectName(EffectID id)
{
    // Kept in the same order as the table. The array is sized by NoEffect, so one name too many
    // fails to compile, while one too few leaves a null at the end.
    static constexpr std::array<const char*, NoEffect> names = {
        "Arrow",
        "ArrowNone",
        "ArrowFire",
        "ArrowWater",
        "ArrowWind",
        "Fever",
        "FeverFire1",
        "FeverFire1Fire",
        "FeverFire1Water",
        "FeverFire1Wind",
        "FeverFire1Big",
        "FeverFire1BigFire",
        "FeverFire1BigWater",
        "FeverFire1BigWind",
        "FeverFire2",
        "FeverFire2Fire",
        "FeverFire2Water",
        "FeverFire2Wind",
        "FeverFire2Big",
        "FeverFire2BigFire",
        "FeverFire2BigWater",
        "FeverFire2BigWind",
        "AttackSpark",
        "AttackSparkFire",
        "AttackSparkWater",
        "AttackSparkWind",
        "Teleport",
        "Hit",
        "HitFire",
        "HitWater",
        "HitWind",
        "Explosion",
        "Invincibility",
        "ElementHitFire",
        "ElementHitWater",
        "ElementHitWind",
        "Burning",
        "Chill",
        "Range1x1",
        "Range3x3",
        "BossMark",
        "HealCast",
        "Heal",
        "CrossBeam",
        "CrossBeamFire",
        "CrossBeamWater",
        "CrossBeamWind",
        "CrossBeamBig",
        "CrossBeamBigFire",
        "CrossBeamBigWater",
        "CrossBeamBigWind",
        "FloorTile",
        "FloorTileFire",
        "FloorTileWater",
        "FloorTileWind",
        "FloorBlaze",
        "FloorBlazeFire",
        "FloorBlazeWater",
        "FloorBlazeWind",
        "FloorField",
        "FloorFieldFire",
        "FloorFieldWater",
        "FloorFieldWind",
        "Summon",
        "AbsorbHp",
    };
    return isInTable(id) ? names[static_cast<size_t>(id)] : "NoEffect";
}


// A plain pointer that is not deleted here; the functions that use it test it for null first.
ICallToScene* CEffectDataManager::s_scene = nullptr;

void CEffectDataManager::init(ICallToScene* scene) { s_scene = scene; }

void CEffectDataManager::playSound(const TEffectData* data)
{
    if (data && !data->sound.empty())
        eng::AudioEngine::getShared()->playEffect(data->sound, false, 1.f, 0.f, 1.f);
}

namespace {

// Five tiles of 32 pixels, less one pixel at either end: 5 x 32 - 2.
constexpr float BEAM_REACH = 158.f;

/// Side in tiles of the square an area skill covers around its caster; 0 for other ids.
int areaSkillTiles(EffectID id)
{
    // The range tests rely on the plain, fire, water and wind ids standing next to each other in
    // the enum.
    if (id >= FeverFire1 && id <= FeverFire1Wind)
        return 3;
    if (id >= FeverFire1Big && id <= FeverFire1BigWind)
        return 5;
    if (id == HealCast || (id >= FloorField && id <= Summon))
        return 7;
    return 0;
}

/// Width of a beam skill's strip (one or three tiles); 0 for other ids.
float beamWidth(EffectID id)
{
    // 30 is one tile less 2 pixels and 94 is three tiles less 2, so a strip stays clear of the
    // neighbouring rows.
    if ((id >= FeverFire2 && id <= FeverFire2Wind) || (id >= CrossBeam && id <= CrossBeamWind))
        return 30.f;
    if ((id >= FeverFire2Big && id <= FeverFire2BigWind) || (id >= CrossBeamBig && id <= CrossBeamBigWind))
        return 94.f;
    return 0.f;
}

/// The strip a beam sweeps from a unit at `at`, starting one pixel beyond the unit's tile.
eng::Rect beamStrip(const eng::Vec2& at, Direction d, float width)
{
    // The offset 17 is half a tile plus the one-pixel gap. From x 100 the east strip runs from 117
    // to 275 and the west strip from -75 to 83. A rectangle starts at its lowest x and y, so west
    // and south subtract the reach too.
    const float half = width / 2.f;
    switch (d) {
    case West: return {at.x - 17.f - BEAM_REACH, at.y - half, BEAM_REACH, width};
    case East: return {at.x + 17.f, at.y - half, BEAM_REACH, width};
    case South: return {at.x - half, at.y - 17.f - BEAM_REACH, width, BEAM_REACH};
    default: return {at.x - half, at.y + 17.f, width, BEAM_REACH};
    }
}

} // namespace

// Tells whether a skill would reach an enemy from where the unit stands. Area skills test one
// square; beams test up to four strips, starting with the current facing, so a turn is suggested
// only when no enemy stands ahead. Ids with neither shape, such as arrows, give false.
bool CEffectDataManager::existEnemyInEffectRect(EffectID id, UnitSprite* unit, Direction& turnTo)
{
    // Reset first, so the caller reads NoDirection on a miss as well as when no turn is needed;
    // the return value tells the two apart.
    turnTo = NoDirection;
    if (!unit || !s_scene)
        return false;
    const eng::Vec2& at = unit->getCoordPosition();
    if (const int tiles = areaSkillTiles(id)) {
        // Three tiles give a side of 94, five give 158 and seven give 222. The pixel shaved off
        // each edge keeps the square clear of the surrounding tiles.
        const float side = static_cast<float>(tiles) * 32.f - 2.f;
        const eng::Rect square(at.x - side / 2.f, at.y - side / 2.f, side, side);
        return s_scene->getEnemyUnitInGroundRect(unit->getTeam(), square, nullptr) != nullptr;
    }
    const float width = beamWidth(id);
    if (width == 0.f)
        return false;
    for (int k = 0; k < 4; ++k) {
        // Relies on the four directions having the values 0 to 3. A unit with direction 2 is tried
        // in the order 2, 3, 0, 1.
        const auto d = static_cast<Direction>((unit->getDirection() + k) % 4);
        if (!s_scene->getEnemyUnitInGroundRect(unit->getTeam(), beamStrip(at, d, width), nullptr))
            continue;
        if (k > 0)
            turnTo = d;
        return true;
    }
    return false;
}

namespace {

// Units sort by ZORDER_BY_POSITION_Y, which starts at 9999 on row 0 and loses 1 per 32 pixels, so
// 101 lies under them until y reaches 316736.
constexpr int FLOOR_DEPTH = 101;
// Above 9999, the highest depth ZORDER_BY_POSITION_Y gives for a y of 0 or more.
constexpr int OVERLAY_DEPTH = 10001;
constexpr float FRAME_HALF = UnitSprite::FRAME_SIZE / 2.f;
const eng::Vec2 FRAME_CENTRE(FRAME_HALF, FRAME_HALF);
/// Where sparkles and the explosion sit: a little below the frame centre, on the body.
const eng::Vec2 BODY_POINT(FRAME_HALF, FRAME_HALF - 10.f);
// On the 64-pixel aura frame 0.5625 is 36 pixels up, so the picture hangs 4 pixels lower than it
// would with a centred anchor.
const eng::Vec2 FEVER_AURA_ANCHOR(0.5f, 0.5625f);

/// What addEffect builds for a row, and where.
enum class Spawn {
    // The result for ids in no range, such as FloorTile and FloorBlaze, so addEffect builds
    // nothing for them.
    Nothing,
    Arrow,
    FeverAura,
    FeverBurst,
    FeverBeam,
    Spark,
    BodyMark,
    HitSpark,
    Shield,
    Ailment,
    RangeMarker,
    HealCast,
    Sparkle,
    CrossBeams,
    FloorField,
    Summon,
};

// Walks the inclusive id ranges and returns the first match. The ranges do not overlap, so their
// order has no effect on the result; a new id outside them gives Nothing until a range covers it.
Spawn spawnOf(EffectID id)
{
    struct Range {
        EffectID first, last;
        Spawn spawn;
    };
    static constexpr Range RANGES[] = {
        {Arrow, ArrowWind, Spawn::Arrow},
        {Fever, Fever, Spawn::FeverAura},
        {FeverFire1, FeverFire1BigWind, Spawn::FeverBurst},
        {FeverFire2, FeverFire2BigWind, Spawn::FeverBeam},
        {AttackSpark, AttackSparkWind, Spawn::Spark},
        {Teleport, Teleport, Spawn::BodyMark},
        {Hit, Explosion, Spawn::HitSpark},
        {Invincibility, Invincibility, Spawn::Shield},
        {ElementHitFire, ElementHitWind, Spawn::Spark},
        {Burning, Chill, Spawn::Ailment},
        {Range1x1, Range3x3, Spawn::RangeMarker},
        {BossMark, BossMark, Spawn::BodyMark},
        {HealCast, HealCast, Spawn::HealCast},
        {Heal, Heal, Spawn::Sparkle},
        {CrossBeam, CrossBeamBigWind, Spawn::CrossBeams},
        {FloorField, FloorFieldWind, Spawn::FloorField},
        {Summon, Summon, Spawn::Summon},
        {AbsorbHp, AbsorbHp, Spawn::Sparkle},
    };
    for (const Range& range : RANGES) {
        if (id >= range.first && id <= range.last)
            return range.spawn;
    }
    return Spawn::Nothing;
}

// Logs an error when the scene or its world node is absent and still returns null, which place and
// the spawners below accept by doing nothing.
eng::Node* worldNode(ICallToScene* scene, EffectID id)
{
    eng::Node* world = scene ? scene->getWorldNode() : nullptr;
    if (!world)
        eng::Log::error(std::string("CEffectDataManager: no world node to put effect ") +
                        CEffectDataManager::getEffectName(id) + " on");
    return world;
}

/// Places a built effect under `parent`, tags it with its row and starts its ticks.
void place(eng::Node* parent, IEffect* effect, const eng::Vec2& position, int depth)
{
    if (!parent || !effect)
        return;
    effect->setPosition(position);
    parent->addChild(effect, depth, CEffectDataManager::EffectTag(effect->getEffectData()->id));
    // Ticks start last, because a tick may read the position, as an arrow's wall check does.
    effect->startTicks();
}

/// The integer an optional `int*` argument points at.
std::optional<int> intArg(void* arg)
{
    if (!arg)
        return std::nullopt;
    // The argument must really point at an int; the cast from a void pointer cannot check it.
    return *static_cast<int*>(arg);
}

/// A range marker's sheet points east; it turns to the unit's facing.
float rangeMarkerRotation(Direction facing) { return std::fmod(rotationTowards(facing) + 360.f, 360.f); }

constexpr std::array<Direction, 4> CROSS_DIRECTIONS = {West, East, South, North};

} // namespace

// Builds the effect for id on or around the unit. What arg points at depends on the kind: a bool
// for arrows (whether the shot absorbs HP), an int with the damage for sparks, hit sparks and
// ailments; the other kinds ignore it. It is read during the call and not kept, so a local
// variable will do. An unknown id or a null unit does nothing.
void CEffectDataManager::addEffect(UnitSprite* unit, EffectID id, void* arg)
{
    const TEffectData* data = getEffectData(id);
    if (!data || !unit)
        return;
    const Spawn spawn = spawnOf(id);
    // An arrow's own spawner plays its sound.
    if (spawn != Spawn::Arrow)
        playSound(data);
    // Hit sparks may overlap; of every other effect a unit carries one at a time.
    if (spawn != Spawn::HitSpark) {
        // Looks among the unit's own children, so effects placed on the world node are left alone.
        // A new burning replaces the old one here and starts over with its own damage.
        while (eng::Node* previous = unit->getChildByTag(EffectTag(id)))
            previous->removeFromParent(true);
    }

    const int owner = unit->getUnitTag();
    const eng::Vec2& at = unit->getCoordPosition();
    const TStat& stat = unit->getStatManager().getFinalStat();
    switch (spawn) {
    case Spawn::Arrow: {
        const bool absorbs = arg && *static_cast<bool*>(arg);
        // The two literal flags mean not piercing and starting one tile ahead of the unit.
        addArrowEffect(id, owner, unit->getDirection(), unit->getTeam(), unit->getDamage(), at, false, true, absorbs);
        break;
    }
    case Spawn::FeverAura:
        if (FeverEffect* aura = FeverEffect::create(data, owner)) {
            aura->setAnchorPoint(FEVER_AURA_ANCHOR);
            place(unit, aura, FRAME_CENTRE, -1);
        }
        break;
    case Spawn::FeverBurst:
        // Parented to the world, so the unit's own movement does not carry the burst along.
        place(worldNode(s_scene, id), FeverFire1Effect::create(data, owner, unit->getTeam(), stat), at, FLOOR_DEPTH);
        break;
    case Spawn::FeverBeam: addFeverFire2Effect(id, unit, NoDirection); break;
    case Spawn::Spark:
        // Without a damage argument no spark appears at all.
        if (const std::optional<int> damage = intArg(arg))
            place(unit, AttributeAttackedEffect::create(data, owner, *damage), FRAME_CENTRE, 0);
        break;
    case Spawn::BodyMark:
        if (BasicEffect1* mark = BasicEffect1::create(data, owner)) {
            mark->setAnchorPoint(unit->getAnchorPoint());
            place(unit, mark, {FRAME_HALF, 32.f}, -1);
        }
        break;
    case Spawn::HitSpark:
        // Missing damage becomes 0, which AttributeAttackedEffect takes as unknown, so such a
        // spark causes no ailment.
        if (AttributeAttackedEffect* spark = AttributeAttackedEffect::create(data, owner, intArg(arg).value_or(0))) {
            // The explosion keeps its upright picture on the body; other hit sparks get a random
            // angle and mirroring, so that overlapping ones look different.
            if (id == Explosion) {
                place(unit, spark, BODY_POINT, 0);
                break;
            }
            spark->setRotation(static_cast<float>(drawGameRandom() * 360.0));
            spark->setFlippedX(rollGameRandom(0.5));
            place(unit, spark, FRAME_CENTRE, 0);
        }
        break;
    case Spawn::Shield: place(unit, InvincibilityEffect::create(data, owner), FRAME_CENTRE, 1); break;
    case Spawn::Ailment: {
        const std::optional<int> damage = intArg(arg);
        // The dead take no ailment, and without a damage there would be nothing to derive the burn
        // from.
        if (!damage || !unit->isAlive())
            break;
        if (AttributeAdditionalEffect* ailment = AttributeAdditionalEffect::create(data, owner, *damage)) {
            // Anchored at its bottom centre and set at the character's height, so the picture
            // stands on top of the unit.
            ailment->setAnchorPoint(eng::Vec2(0.5f, 0.f));
            place(unit, ailment, {FRAME_HALF, unit->getCharacterHeight()}, 0);
        }
        break;
    }
    case Spawn::RangeMarker:
        if (BasicEffect1* marker = BasicEffect1::create(data, owner)) {
            marker->setRotation(rangeMarkerRotation(unit->getDirection()));
            marker->setFlippedY(rollGameRandom(0.5));
            place(worldNode(s_scene, id), marker, at + getNextDeltaPositionByDirection(unit->getDirection()),
                  OVERLAY_DEPTH);
        }
        break;
    case Spawn::HealCast:
        place(worldNode(s_scene, id), HealCastEffect::create(data, owner, unit->getTeam(), stat), at, FLOOR_DEPTH);
        break;
    case Spawn::Sparkle: place(unit, BasicEffect1::create(data, owner), BODY_POINT, 0); break;
    case Spawn::CrossBeams: {
        // 43 … 50 cast the four beams of 14 … 21.
        const auto beam = static_cast<EffectID>(FeverFire2 + (id - CrossBeam));
        // CrossBeamFire is 44 and so becomes 15, FeverFire2Fire. That row supplies the picture and
        // attribute of the four beams, while the MP cost of the cast stands in the cross row.
        for (const Direction d : CROSS_DIRECTIONS)
            addFeverFire2Effect(beam, unit, d);
        break;
    }
    case Spawn::FloorField:
        place(worldNode(s_scene, id), FlooringEffect::create(data, owner, unit->getTeam(), stat), at, FLOOR_DEPTH);
        break;
    case Spawn::Summon:
        if (s_scene)
            s_scene->summonMonster(unit, Summon);
        break;
    case Spawn::Nothing: break;
    }
}

// Shoots an arrow into the world. The owner is given by tag, and position, team and damage are
// passed as values, so no unit object is needed. The sound plays once the arrow exists, so a
// failed create stays silent.
void CEffectDataManager::addArrowEffect(EffectID id, int ownerTag, Direction direction, UnitTeam team, int damage,
                                        eng::Vec2 start, bool piercing, bool startOneTileAhead, bool hpAbsorbable)
{
    const TEffectData* data = getEffectData(id);
    eng::Node* world = worldNode(s_scene, id);
    if (!data || !world)
        return;
    ArrowEffect* arrow = ArrowEffect::create(data, ownerTag, direction, team, damage);
    if (!arrow)
        return;
    // Set before place starts the ticks, so the first tick already knows whether the arrow
    // pierces.
    arrow->setPiercing(piercing);
    arrow->setHpAbsorbable(hpAbsorbable);
    const eng::Vec2 from = startOneTileAhead ? start + getNextDeltaPositionByDirection(direction) : start;
    // The depth comes from the start point and not from the shifted one, so an arrow launched one
    // tile north or south is still drawn at the shooter's row.
    place(world, arrow, from, ZORDER_BY_POSITION_Y(start.y));
    playSound(data);
}

// Sends one beam from the unit; NoDirection means its current facing. It plays no sound, since
// addEffect has done so for the skill, which keeps a cross of four beams from sounding four times.
void CEffectDataManager::addFeverFire2Effect(EffectID id, UnitSprite* unit, Direction direction)
{
    const TEffectData* data = getEffectData(id);
    eng::Node* world = worldNode(s_scene, id);
    if (!data || !unit || !world)
        return;
    const Direction d = direction == NoDirection ? unit->getDirection() : direction;
    FeverFire2Effect* beam = FeverFire2Effect::create(data, unit->getUnitTag(), d, unit->getTeam(),
                                                      unit->getStatManager().getFinalStat());
    // The beam sits on the tile next to the unit in direction d, above the depth range of the
    // units.
    place(world, beam, unit->getCoordPosition() + getNextDeltaPositionByDirection(d), OVERLAY_DEPTH);
}

// Places one floor piece at a point, with the owner's tag, team and stats passed in directly.
// Unlike addEffect it plays no sound and removes no earlier piece, so pieces may overlap.
void CEffectDataManager::addFlooringNode(EffectID id, int ownerTag, UnitTeam team, const TStat& stat, eng::Vec2 point)
{
    const TEffectData* data = getEffectData(id);
    eng::Node* world = worldNode(s_scene, id);
    if (!data || !world)
        return;
    place(world, FlooringNode::create(data, ownerTag, team, stat), point, FLOOR_DEPTH);
}
