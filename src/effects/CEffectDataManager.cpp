/*
 * Holds the table of effect rows and turns a row id into nodes in the scene. addEffect reads the
 * row, plays its sound, removes the unit's earlier copy where only one may stay, then builds what
 * the row's Spawn value names and hands it to place. Some effects become children of the unit;
 * arrows, beams, bursts and floor effects go under the world node of the scene kept in s_scene, so
 * init has to come before them. existEnemyInEffectRect tells beforehand whether a skill would
 * reach an enemy, with sizes written in the code and not taken from the rows.
 */
#include "effects/CEffectDataManager.h"

#include <array>
#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "core/GameRandom.h"
#include "core/TableRows.h"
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

/// What addEffect builds for a row, and where. Floor tiles and blazes build Nothing here: a floor
/// field lays them itself.
enum class Spawn {
    Nothing,
    Arrow,
    FeverAura,
    FeverBurst,
    FeverBeam,
    // Spark and HitSpark build the same class. Without a damage argument a Spark is not built at
    // all, while a HitSpark is built with damage 0. A new Spark replaces the unit's earlier one;
    // HitSparks pile up.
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

/// One effect as the table writes it: the record's fields, the identifier it is written with (for
/// logs and dumps) and what addEffect builds for it.
struct EffectRow {
    EffectID id;
    const char* name;
    Spawn spawn;
    // The rows from Hit to Explosion leave this at NoAttribute, so code that needs their element
    // has to go by id, as AttributeAttackedEffect does.
    Attribute attribute = NoAttribute;
    EffectEventType eventType = EffectEventOther;
    float interval;
    int life;
    const char* image;
    float frameSize;
    int frames = 4;
    int columns = 2;
    // In the table the fire and water variants of a skill cost 1.4 times the plain one and the
    // wind variant 1.2 times: 10 gives 14 and 12, 70 gives 98 and 84. Nothing enforces this, so a
    // changed base cost means changing its variants by hand.
    int requireMp = 0;
    const char* sound = "";
};

// The position of a row is its EffectID, so a new effect goes where its id stands in the enum.
// Designated initialisers must follow the order in which EffectRow declares its fields; a field
// left out takes its default, or zero where none is given, as with .interval or .life.
constexpr EffectRow EFFECTS[] = {
    {.id = Arrow, .name = "Arrow", .spawn = Spawn::Arrow, .eventType = EffectEventArrow, .interval = 0.05f,
     .life = 14, .image = "Images/effects/ArrowEffect.png", .frameSize = 32.f, .frames = 1, .columns = 1},
    {.id = ArrowNone, .name = "ArrowNone", .spawn = Spawn::Arrow, .eventType = EffectEventArrow,
     .interval = 0.05f, .life = 14, .image = "Images/effects/ArrowEffect_none.png", .frameSize = 32.f,
     .frames = 1, .columns = 1},
    {.id = ArrowFire, .name = "ArrowFire", .spawn = Spawn::Arrow, .attribute = Fire,
     .eventType = EffectEventArrow, .interval = 0.05f, .life = 10,
     .image = "Images/effects/ArrowEffect_fire.png", .frameSize = 32.f, .sound = "Sounds/effect_6.mp3"},
    {.id = ArrowWater, .name = "ArrowWater", .spawn = Spawn::Arrow, .attribute = Water,
     .eventType = EffectEventArrow, .interval = 0.05f, .life = 10,
     .image = "Images/effects/ArrowEffect_water.png", .frameSize = 32.f},
    {.id = ArrowWind, .name = "ArrowWind", .spawn = Spawn::Arrow, .attribute = Wind,
     .eventType = EffectEventArrow, .interval = 0.05f, .life = 10,
     .image = "Images/effects/ArrowEffect_wind.png", .frameSize = 32.f},
    {.id = Fever, .name = "Fever", .spawn = Spawn::FeverAura, .eventType = EffectEventFever,
     .interval = 0.25f, .life = 240, .image = "Images/effects/FeverEffect.png", .frameSize = 64.f,
     .sound = "Sounds/effect_3.mp3"},
    {.id = FeverFire1, .name = "FeverFire1", .spawn = Spawn::FeverBurst, .interval = 0.15f, .life = 4,
     .image = "Images/effects/FeverFire1.png", .frameSize = 96.f, .requireMp = 10},
    {.id = FeverFire1Fire, .name = "FeverFire1Fire", .spawn = Spawn::FeverBurst, .attribute = Fire,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire1_fire.png", .frameSize = 96.f,
     .requireMp = 14, .sound = "Sounds/effect_2.mp3"},
    {.id = FeverFire1Water, .name = "FeverFire1Water", .spawn = Spawn::FeverBurst, .attribute = Water,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire1_water.png", .frameSize = 96.f,
     .requireMp = 14},
    {.id = FeverFire1Wind, .name = "FeverFire1Wind", .spawn = Spawn::FeverBurst, .attribute = Wind,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire1_wind.png", .frameSize = 96.f,
     .requireMp = 12},
    {.id = FeverFire1Big, .name = "FeverFire1Big", .spawn = Spawn::FeverBurst, .interval = 0.25f, .life = 4,
     .image = "Images/effects/FeverFire1_2.png", .frameSize = 160.f, .requireMp = 30},
    {.id = FeverFire1BigFire, .name = "FeverFire1BigFire", .spawn = Spawn::FeverBurst, .attribute = Fire,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire1_2_fire.png", .frameSize = 160.f,
     .requireMp = 42, .sound = "Sounds/effect_2.mp3"},
    {.id = FeverFire1BigWater, .name = "FeverFire1BigWater", .spawn = Spawn::FeverBurst, .attribute = Water,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire1_2_water.png", .frameSize = 160.f,
     .requireMp = 42},
    {.id = FeverFire1BigWind, .name = "FeverFire1BigWind", .spawn = Spawn::FeverBurst, .attribute = Wind,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire1_2_wind.png", .frameSize = 160.f,
     .requireMp = 36},
    {.id = FeverFire2, .name = "FeverFire2", .spawn = Spawn::FeverBeam, .interval = 0.25f, .life = 4,
     .image = "Images/effects/FeverFire2.png", .frameSize = 96.f, .requireMp = 10},
    {.id = FeverFire2Fire, .name = "FeverFire2Fire", .spawn = Spawn::FeverBeam, .attribute = Fire,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire2_fire.png", .frameSize = 96.f,
     .requireMp = 14},
    {.id = FeverFire2Water, .name = "FeverFire2Water", .spawn = Spawn::FeverBeam, .attribute = Water,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire2_water.png", .frameSize = 96.f,
     .requireMp = 14},
    {.id = FeverFire2Wind, .name = "FeverFire2Wind", .spawn = Spawn::FeverBeam, .attribute = Wind,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire2_wind.png", .frameSize = 96.f,
     .requireMp = 12},
    {.id = FeverFire2Big, .name = "FeverFire2Big", .spawn = Spawn::FeverBeam, .interval = 0.25f, .life = 4,
     .image = "Images/effects/FeverFire2_2.png", .frameSize = 96.f, .requireMp = 30},
    {.id = FeverFire2BigFire, .name = "FeverFire2BigFire", .spawn = Spawn::FeverBeam, .attribute = Fire,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire2_2_fire.png", .frameSize = 96.f,
     .requireMp = 42},
    {.id = FeverFire2BigWater, .name = "FeverFire2BigWater", .spawn = Spawn::FeverBeam, .attribute = Water,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire2_2_water.png", .frameSize = 96.f,
     .requireMp = 42},
    {.id = FeverFire2BigWind, .name = "FeverFire2BigWind", .spawn = Spawn::FeverBeam, .attribute = Wind,
     .interval = 0.25f, .life = 4, .image = "Images/effects/FeverFire2_2_wind.png", .frameSize = 96.f,
     .requireMp = 36},
    {.id = AttackSpark, .name = "AttackSpark", .spawn = Spawn::Spark, .interval = 0.05f, .life = 4,
     .image = "Images/effects/AttackEffect1.png", .frameSize = 64.f},
    {.id = AttackSparkFire, .name = "AttackSparkFire", .spawn = Spawn::Spark, .attribute = Fire,
     .interval = 0.05f, .life = 4, .image = "Images/effects/AttackEffect1_fire.png", .frameSize = 64.f},
    {.id = AttackSparkWater, .name = "AttackSparkWater", .spawn = Spawn::Spark, .attribute = Water,
     .interval = 0.05f, .life = 4, .image = "Images/effects/AttackEffect1_water.png", .frameSize = 64.f},
    {.id = AttackSparkWind, .name = "AttackSparkWind", .spawn = Spawn::Spark, .attribute = Wind,
     .interval = 0.05f, .life = 4, .image = "Images/effects/AttackEffect1_wind.png", .frameSize = 64.f},
    {.id = Teleport, .name = "Teleport", .spawn = Spawn::BodyMark, .interval = 0.25f, .life = 4,
     .image = "Images/effects/TeleportEffect.png", .frameSize = 64.f},
    {.id = Hit, .name = "Hit", .spawn = Spawn::HitSpark, .interval = 0.05f, .life = 4,
     .image = "Images/effects/AttackEffect1.png", .frameSize = 64.f},
    {.id = HitFire, .name = "HitFire", .spawn = Spawn::HitSpark, .interval = 0.05f, .life = 4,
     .image = "Images/effects/AttackEffect1_fire.png", .frameSize = 64.f},
    {.id = HitWater, .name = "HitWater", .spawn = Spawn::HitSpark, .interval = 0.05f, .life = 4,
     .image = "Images/effects/AttackEffect1_water.png", .frameSize = 64.f},
    {.id = HitWind, .name = "HitWind", .spawn = Spawn::HitSpark, .interval = 0.05f, .life = 4,
     .image = "Images/effects/AttackEffect1_wind.png", .frameSize = 64.f},
    {.id = Explosion, .name = "Explosion", .spawn = Spawn::HitSpark, .interval = 0.15f, .life = 4,
     .image = "Images/effects/AttackEffect2_fire.png", .frameSize = 64.f},
    {.id = Invincibility, .name = "Invincibility", .spawn = Spawn::Shield, .interval = 0.25f, .life = 20,
     .image = "Images/effects/InvincibilityEffect.png", .frameSize = 64.f},
    {.id = ElementHitFire, .name = "ElementHitFire", .spawn = Spawn::Spark, .attribute = Fire,
     .interval = 0.05f, .life = 4, .image = "Images/effects/AttackEffect1_fire.png", .frameSize = 64.f},
    {.id = ElementHitWater, .name = "ElementHitWater", .spawn = Spawn::Spark, .attribute = Water,
     .interval = 0.05f, .life = 4, .image = "Images/effects/AttackEffect1_water.png", .frameSize = 64.f},
    {.id = ElementHitWind, .name = "ElementHitWind", .spawn = Spawn::Spark, .attribute = Wind,
     .interval = 0.05f, .life = 4, .image = "Images/effects/AttackEffect1_wind.png", .frameSize = 64.f},
    {.id = Burning, .name = "Burning", .spawn = Spawn::Ailment, .attribute = Fire, .interval = 0.2f,
     .life = 40, .image = "Images/effects/addionalEffect_fire.png", .frameSize = 32.f},
    {.id = Chill, .name = "Chill", .spawn = Spawn::Ailment, .attribute = Water, .interval = 0.2f, .life = 40,
     .image = "Images/effects/addionalEffect_water.png", .frameSize = 32.f},
    {.id = Range1x1, .name = "Range1x1", .spawn = Spawn::RangeMarker, .interval = 0.1f, .life = 4,
     .image = "Images/effects/attack11Range.png", .frameSize = 64.f},
    {.id = Range3x3, .name = "Range3x3", .spawn = Spawn::RangeMarker, .interval = 0.15f, .life = 4,
     .image = "Images/effects/attack33Range.png", .frameSize = 96.f},
    {.id = BossMark, .name = "BossMark", .spawn = Spawn::BodyMark, .interval = 0.25f, .life = 0,
     .image = "Images/effects/BossEffect.png", .frameSize = 64.f},
    {.id = HealCast, .name = "HealCast", .spawn = Spawn::HealCast, .attribute = Wind, .interval = 0.25f,
     .life = 4, .image = "Images/effects/HealCastEffect.png", .frameSize = 64.f, .requireMp = 20},
    {.id = Heal, .name = "Heal", .spawn = Spawn::Sparkle, .attribute = Wind, .interval = 0.25f, .life = 4,
     .image = "Images/effects/HealEffect.png", .frameSize = 64.f},
    {.id = CrossBeam, .name = "CrossBeam", .spawn = Spawn::CrossBeams, .interval = 0.25f, .life = 4,
     .image = "Images/effects/empty128.png", .frameSize = 64.f, .requireMp = 20},
    {.id = CrossBeamFire, .name = "CrossBeamFire", .spawn = Spawn::CrossBeams, .attribute = Fire,
     .interval = 0.25f, .life = 4, .image = "Images/effects/empty128.png", .frameSize = 64.f,
     .requireMp = 28},
    {.id = CrossBeamWater, .name = "CrossBeamWater", .spawn = Spawn::CrossBeams, .attribute = Water,
     .interval = 0.25f, .life = 4, .image = "Images/effects/empty128.png", .frameSize = 64.f,
     .requireMp = 28},
    {.id = CrossBeamWind, .name = "CrossBeamWind", .spawn = Spawn::CrossBeams, .attribute = Wind,
     .interval = 0.25f, .life = 4, .image = "Images/effects/empty128.png", .frameSize = 64.f,
     .requireMp = 24},
    {.id = CrossBeamBig, .name = "CrossBeamBig", .spawn = Spawn::CrossBeams, .interval = 0.25f, .life = 4,
     .image = "Images/effects/empty128.png", .frameSize = 64.f, .requireMp = 50},
    {.id = CrossBeamBigFire, .name = "CrossBeamBigFire", .spawn = Spawn::CrossBeams, .attribute = Fire,
     .interval = 0.25f, .life = 4, .image = "Images/effects/empty128.png", .frameSize = 64.f,
     .requireMp = 70},
    {.id = CrossBeamBigWater, .name = "CrossBeamBigWater", .spawn = Spawn::CrossBeams, .attribute = Water,
     .interval = 0.25f, .life = 4, .image = "Images/effects/empty128.png", .frameSize = 64.f,
     .requireMp = 70},
    {.id = CrossBeamBigWind, .name = "CrossBeamBigWind", .spawn = Spawn::CrossBeams, .attribute = Wind,
     .interval = 0.25f, .life = 4, .image = "Images/effects/empty128.png", .frameSize = 64.f,
     .requireMp = 60},
    {.id = FloorTile, .name = "FloorTile", .spawn = Spawn::Nothing, .interval = 0.25f, .life = 4,
     .image = "Images/effects/flooringNode.png", .frameSize = 64.f, .frames = 8},
    {.id = FloorTileFire, .name = "FloorTileFire", .spawn = Spawn::Nothing, .attribute = Fire,
     .interval = 0.25f, .life = 8, .image = "Images/effects/flooringNode_fire.png", .frameSize = 64.f},
    {.id = FloorTileWater, .name = "FloorTileWater", .spawn = Spawn::Nothing, .attribute = Water,
     .interval = 0.25f, .life = 8, .image = "Images/effects/flooringNode_water.png", .frameSize = 64.f},
    {.id = FloorTileWind, .name = "FloorTileWind", .spawn = Spawn::Nothing, .attribute = Wind,
     .interval = 0.25f, .life = 8, .image = "Images/effects/flooringNode_wind.png", .frameSize = 64.f},
    {.id = FloorBlaze, .name = "FloorBlaze", .spawn = Spawn::Nothing, .interval = 0.25f, .life = 4,
     .image = "Images/effects/flooringFireNode.png", .frameSize = 64.f},
    {.id = FloorBlazeFire, .name = "FloorBlazeFire", .spawn = Spawn::Nothing, .attribute = Fire,
     .interval = 0.25f, .life = 4, .image = "Images/effects/flooringFireNode_fire.png", .frameSize = 64.f},
    {.id = FloorBlazeWater, .name = "FloorBlazeWater", .spawn = Spawn::Nothing, .attribute = Water,
     .interval = 0.25f, .life = 4, .image = "Images/effects/flooringFireNode_water.png", .frameSize = 64.f},
    {.id = FloorBlazeWind, .name = "FloorBlazeWind", .spawn = Spawn::Nothing, .attribute = Wind,
     .interval = 0.25f, .life = 4, .image = "Images/effects/flooringFireNode_wind.png", .frameSize = 64.f},
    {.id = FloorField, .name = "FloorField", .spawn = Spawn::FloorField, .interval = 0.25f, .life = 11,
     .image = "Images/effects/empty128.png", .frameSize = 64.f, .requireMp = 70},
    {.id = FloorFieldFire, .name = "FloorFieldFire", .spawn = Spawn::FloorField, .attribute = Fire,
     .interval = 0.25f, .life = 11, .image = "Images/effects/empty128.png", .frameSize = 64.f,
     .requireMp = 98},
    {.id = FloorFieldWater, .name = "FloorFieldWater", .spawn = Spawn::FloorField, .attribute = Water,
     .interval = 0.25f, .life = 11, .image = "Images/effects/empty128.png", .frameSize = 64.f,
     .requireMp = 98},
    {.id = FloorFieldWind, .name = "FloorFieldWind", .spawn = Spawn::FloorField, .attribute = Wind,
     .interval = 0.25f, .life = 11, .image = "Images/effects/empty128.png", .frameSize = 64.f,
     .requireMp = 84},
    {.id = Summon, .name = "Summon", .spawn = Spawn::Summon, .interval = 0.25f, .life = 4,
     .image = "Images/effects/ArrowEffect_wind.png", .frameSize = 64.f, .requireMp = 20},
    {.id = AbsorbHp, .name = "AbsorbHp", .spawn = Spawn::Sparkle, .interval = 0.2f, .life = 4,
     .image = "Images/effects/absorbHP.png", .frameSize = 64.f},
};
// NoEffect equals the number of rows, so 65 rows end at id 64. An id added without a row, or a row
// out of order, stops the build here; otherwise lookups by index would read a neighbour's data.
static_assert(std::size(EFFECTS) == NoEffect && rowsFollowIds(EFFECTS, &EffectRow::id));

// Carries the row over field by field, leaving out name and spawn, which getEffectName and
// addEffect read from EFFECTS directly. A field added to both structs has to be added here as
// well, or the table's value never reaches the record.
TEffectData record(const EffectRow& row)
{
    return {.id = row.id,
            .attribute = row.attribute,
            .eventType = row.eventType,
            .interval = row.interval,
            .life = row.life,
            .image = row.image,
            .frameSize = row.frameSize,
            .frames = row.frames,
            .columns = row.columns,
            .requireMp = row.requireMp,
            .sound = row.sound};
}

// Built on first use: every lookup may come before the scene exists.
const std::vector<TEffectData>& effectDatas()
{
    // The lambda runs once, and nothing changes the vector afterwards. That matters because
    // getEffectData hands out pointers to its elements, from which effects are built; a later
    // push_back could move the storage and leave those pointers dangling.
    static const std::vector<TEffectData> table = [] {
        std::vector<TEffectData> records;
        for (const EffectRow& row : EFFECTS)
            records.push_back(record(row));
        return records;
    }();
    return table;
}

// Takes an int so that a value cast into EffectID is tested on both sides: -1 and 65 (NoEffect)
// fail, 0 and 64 pass.
bool isInTable(int id) { return id >= 0 && id < NoEffect; }

} // namespace

const TEffectData* CEffectDataManager::getEffectData(EffectID id)
{
    return isInTable(id) ? &effectDatas()[static_cast<size_t>(id)] : nullptr;
}

int CEffectDataManager::getRequireMp(EffectID id)
{
    const TEffectData* data = getEffectData(id);
    return data ? data->requireMp : 0;
}

int CEffectDataManager::EffectTag(int id) { return FIRST_EFFECT_TAG + id; }

bool CEffectDataManager::isEffectTag(int tag)
{
    return tag >= FIRST_EFFECT_TAG && tag < FIRST_EFFECT_TAG + NoEffect;
}

const char* CEffectDataManager::getEffectName(EffectID id)
{
    return isInTable(id) ? EFFECTS[id].name : "NoEffect";
}

// Null until init is called. In that state existEnemyInEffectRect finds nobody, a summon is
// skipped, and worldNode logs an error and returns null, while effects parented to the unit itself
// are still added.
ICallToScene* CEffectDataManager::s_scene = nullptr;

// The pointer is tested for null and nothing more, so the scene has to outlive later calls or be
// replaced here first; passing null returns to the starting state.
void CEffectDataManager::init(ICallToScene* scene) { s_scene = scene; }

void CEffectDataManager::playSound(const TEffectData* data)
{
    if (data && !data->sound.empty())
        eng::AudioEngine::getShared()->playEffect(data->sound, false, 1.f, 0.f, 1.f);
}

namespace {

// Five tiles of 32 less one pixel at either end: 5 * 32 - 2 = 158.
constexpr float BEAM_REACH = 158.f;

/// Side in tiles of the square an area skill covers around its caster; 0 for other ids.
int areaSkillTiles(EffectID id)
{
    // These tests read EffectID as blocks of neighbours: 6 to 9 here, then 10 to 13. An id
    // inserted into a block would silently join it, so the bounds here and in beamWidth need
    // checking whenever the enum changes.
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
    // One tile less a pixel on both sides is 30; three tiles give 3 * 32 - 2 = 94. A cross beam
    // shares the width of the fever beam it casts.
    if ((id >= FeverFire2 && id <= FeverFire2Wind) || (id >= CrossBeam && id <= CrossBeamWind))
        return 30.f;
    if ((id >= FeverFire2Big && id <= FeverFire2BigWind) || (id >= CrossBeamBig && id <= CrossBeamBigWind))
        return 94.f;
    return 0.f;
}

/// The strip a beam sweeps from a unit at `at`, starting one pixel beyond the unit's tile.
eng::Rect beamStrip(const eng::Vec2& at, Direction d, float width)
{
    // `at` is taken as the centre of a 32-pixel tile, so 17 is half a tile plus one pixel. A
    // rectangle starts at its low corner, hence West and South subtract the reach too: from x =
    // 200, West spans 25 to 183 and East 217 to 375.
    const float half = width / 2.f;
    switch (d) {
    case West: return {at.x - 17.f - BEAM_REACH, at.y - half, BEAM_REACH, width};
    case East: return {at.x + 17.f, at.y - half, BEAM_REACH, width};
    case South: return {at.x - half, at.y - 17.f - BEAM_REACH, width, BEAM_REACH};
    default: return {at.x - half, at.y + 17.f, width, BEAM_REACH};
    }
}

} // namespace

bool CEffectDataManager::existEnemyInEffectRect(EffectID id, UnitSprite* unit, Direction& turnTo)
{
    // Set before the early returns, so the caller reads NoDirection after a failed call as well.
    turnTo = NoDirection;
    if (!unit || !s_scene)
        return false;
    const eng::Vec2& at = unit->getCoordPosition();
    if (const int tiles = areaSkillTiles(id)) {
        // A pixel is trimmed from each edge: 3 tiles give 94, so the square runs from 47 left of
        // the unit to 47 right, and 7 tiles give 222. Facing plays no part, so turnTo stays
        // NoDirection for area skills.
        const float side = static_cast<float>(tiles) * 32.f - 2.f;
        const eng::Rect square(at.x - side / 2.f, at.y - side / 2.f, side, side);
        return s_scene->getEnemyUnitInGroundRect(unit->getTeam(), square, nullptr) != nullptr;
    }
    const float width = beamWidth(id);
    if (width == 0.f)
        return false;
    for (int k = 0; k < 4; ++k) {
        // Tries the present facing first, then the others in enum order, wrapping at 4: facing 2
        // gives 2, 3, 0, 1. This needs the four directions to hold the values 0 to 3 and the unit
        // to face one of them.
        const auto d = static_cast<Direction>((unit->getDirection() + k) % 4);
        if (!s_scene->getEnemyUnitInGroundRect(unit->getTeam(), beamStrip(at, d, width), nullptr))
            continue;
        // At k = 0 the enemy is already in front and turnTo keeps NoDirection, so the unit need
        // not turn. The first direction with an enemy wins, even if another holds more of them.
        if (k > 0)
            turnTo = d;
        return true;
    }
    return false;
}

namespace {

// Depths among the children of the world node: bursts, heal casts and floor effects at 101, beams
// and range markers at 10001. Effects parented to a unit use -1, 0 or 1 instead, which order them
// within that unit only.
constexpr int FLOOR_DEPTH = 101;
constexpr int OVERLAY_DEPTH = 10001;
constexpr float FRAME_HALF = UnitSprite::FRAME_SIZE / 2.f;
const eng::Vec2 FRAME_CENTRE(FRAME_HALF, FRAME_HALF);
/// Where sparkles and the explosion sit: a little below the frame centre, on the body.
const eng::Vec2 BODY_POINT(FRAME_HALF, FRAME_HALF - 10.f);
// In the aura's 64-pixel frame 0.5625 is 36 pixels up, so the picture hangs 4 pixels lower on the
// unit's frame centre than a centred anchor would put it.
const eng::Vec2 FEVER_AURA_ANCHOR(0.5f, 0.5625f);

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
    // Takes null for either argument, so that addEffect can hand over the results of worldNode and
    // create without testing them first.
    if (!parent || !effect)
        return;
    effect->setPosition(position);
    // The tag is built from the effect's own record, the same value addEffect searches for when it
    // removes an earlier copy. Ticks start last, once position, parent and tag are set.
    parent->addChild(effect, depth, CEffectDataManager::EffectTag(effect->getEffectData()->id));
    effect->startTicks();
}

/// The integer an optional `int*` argument points at.
std::optional<int> intArg(void* arg)
{
    // An empty result keeps a missing damage apart from a damage of 0: Spark and Ailment build
    // nothing when it is missing.
    if (!arg)
        return std::nullopt;
    // The pointer carries no type, so the caller must pass an int* for these rows; the bool* meant
    // for arrows would be misread.
    return *static_cast<int*>(arg);
}

/// A range marker's sheet points east; it turns to the unit's facing.
float rangeMarkerRotation(Direction facing) { return std::fmod(rotationTowards(facing) + 360.f, 360.f); }

constexpr std::array<Direction, 4> CROSS_DIRECTIONS = {West, East, South, North};

} // namespace

void CEffectDataManager::addEffect(UnitSprite* unit, EffectID id, void* arg)
{
    const TEffectData* data = getEffectData(id);
    if (!data || !unit)
        return;
    // Indexing EFFECTS is valid only because a non-null record has shown the id to lie within the
    // table.
    const Spawn spawn = EFFECTS[id].spawn;
    // An arrow's own spawner plays its sound.
    if (spawn != Spawn::Arrow)
        playSound(data);
    // Hit sparks may overlap; of every other effect a unit carries one at a time.
    if (spawn != Spawn::HitSpark) {
        // The search starts anew after each removal, until no child has the tag. So a second
        // Burning replaces the first and does not stack. This runs before the case is chosen: an
        // ailment request without damage also ends the old one. Only the unit's children are
        // searched, so bursts and beams under the world node stay.
        while (eng::Node* previous = unit->getChildByTag(EffectTag(id)))
            previous->removeFromParent(true);
    }

    const int owner = unit->getUnitTag();
    const eng::Vec2& at = unit->getCoordPosition();
    const TStat& stat = unit->getStatManager().getFinalStat();
    switch (spawn) {
    case Spawn::Arrow: {
        const bool absorbs = arg && *static_cast<bool*>(arg);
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
        place(worldNode(s_scene, id), FeverFire1Effect::create(data, owner, unit->getTeam(), stat), at, FLOOR_DEPTH);
        break;
    case Spawn::FeverBeam: addFeverFire2Effect(id, unit, NoDirection); break;
    case Spawn::Spark:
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
        if (AttributeAttackedEffect* spark = AttributeAttackedEffect::create(data, owner, intArg(arg).value_or(0))) {
            // This break leaves the switch, so an explosion keeps its upright picture and takes no
            // random draws. The other hit sparks draw twice, for an angle (0.25 gives 90 degrees)
            // and for the mirroring.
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
        // A dead unit takes no ailment, and without damage there is nothing to give the effect.
        // AttributeAttackedEffect::onTick passes a pointer to its own member; intArg has copied
        // the number by now, so the spark need not outlive this call.
        if (!damage || !unit->isAlive())
            break;
        if (AttributeAdditionalEffect* ailment = AttributeAdditionalEffect::create(data, owner, *damage)) {
            // With its anchor at the bottom centre, the effect stands on the point at the
            // character's height, so taller characters carry it higher.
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
    // Both flags are set before place, which starts the ticks, so the first tick already finds
    // them.
    arrow->setPiercing(piercing);
    arrow->setHpAbsorbable(hpAbsorbable);
    const eng::Vec2 from = startOneTileAhead ? start + getNextDeltaPositionByDirection(direction) : start;
    // The depth comes from start.y, not from the shifted point. An arrow shot north from y = 160
    // appears a tile further up but is sorted as if it were still at 160.
    place(world, arrow, from, ZORDER_BY_POSITION_Y(start.y));
    playSound(data);
}

void CEffectDataManager::addFeverFire2Effect(EffectID id, UnitSprite* unit, Direction direction)
{
    const TEffectData* data = getEffectData(id);
    eng::Node* world = worldNode(s_scene, id);
    if (!data || !unit || !world)
        return;
    const Direction d = direction == NoDirection ? unit->getDirection() : direction;
    FeverFire2Effect* beam = FeverFire2Effect::create(data, unit->getUnitTag(), d, unit->getTeam(),
                                                      unit->getStatManager().getFinalStat());
    // The offset uses the resolved d, so the beam's position agrees with the direction given to
    // create, even when the unit faces elsewhere.
    place(world, beam, unit->getCoordPosition() + getNextDeltaPositionByDirection(d), OVERLAY_DEPTH);
}

// Takes tag, team and stats in place of a unit, so tiles can be laid without a UnitSprite to hand.
// FloorTile and FloorBlaze rows come in through here, as addEffect builds nothing for them. An
// earlier tile at the same point is not removed.
void CEffectDataManager::addFlooringNode(EffectID id, int ownerTag, UnitTeam team, const TStat& stat, eng::Vec2 point)
{
    const TEffectData* data = getEffectData(id);
    eng::Node* world = worldNode(s_scene, id);
    if (!data || !world)
        return;
    place(world, FlooringNode::create(data, ownerTag, team, stat), point, FLOOR_DEPTH);
}
