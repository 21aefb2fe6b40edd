/*
 * Turns an attribute, a tile count or a direction into the values the effect classes need. The
 * three row lookups share one table through effectsOf, so a new spark, arrow or floor tile is
 * entered once. The functions keep no state and can be called in any order.
 */
#include "effects/EffectRules.h"

#include <array>

namespace {

constexpr float TILE = 32.f;

struct ElementEffects {
    EffectID hitSpark;
    EffectID arrow;
    EffectID floorTile;
};

/// Indexed by Attribute: Fire, Water, Wind, NoAttribute.
constexpr std::array<ElementEffects, 4> ELEMENT_EFFECTS = {{
    {HitFire, ArrowFire, FloorTileFire},
    {HitWater, ArrowWater, FloorTileWater},
    {HitWind, ArrowWind, FloorTileWind},
    {Hit, Arrow, FloorTile},
}};

const ElementEffects& effectsOf(Attribute element)
{
    // Any value outside Fire to Wind takes the NoAttribute entry, which keeps the index inside the
    // table.
    const bool known = element >= Fire && element <= Wind;
    return ELEMENT_EFFECTS[static_cast<size_t>(known ? element : NoAttribute)];
}

} // namespace

eng::Rect squareOfTiles(const eng::Vec2& centre, int tiles)
{
    // For 3 tiles centred on x = 100, half is 48 and side 94, so the square spans 53 to 147.
    const float half = static_cast<float>(tiles) * TILE * 0.5f;
    const float side = static_cast<float>(tiles) * TILE - 2.f;
    return {centre.x - half + 1.f, centre.y - half + 1.f, side, side};
}

int damageFromStat(const TStat& stat, Attribute element, float elementFactor, float strengthFactor)
{
    switch (element) {
    case Fire: return static_cast<int>(static_cast<float>(stat.fire) * elementFactor);
    case Water: return static_cast<int>(static_cast<float>(stat.water) * elementFactor);
    case Wind: return static_cast<int>(static_cast<float>(stat.wind) * elementFactor);
    default: return static_cast<int>(static_cast<float>(stat.strength) * strengthFactor);
    }
}

EffectID hitSparkOf(Attribute element) { return effectsOf(element).hitSpark; }

EffectID arrowOf(Attribute element) { return effectsOf(element).arrow; }

EffectID floorTileOf(Attribute element) { return effectsOf(element).floorTile; }

float rotationTowards(Direction direction)
{
    // East and NoDirection both leave the sheet unturned.
    switch (direction) {
    case South: return 90.f;
    case North: return -90.f;
    case West: return 180.f;
    default: return 0.f;
    }
}
