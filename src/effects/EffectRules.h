#pragma once
#include "core/GameEnums.h"
#include "core/TStat.h"
#include "effects/TEffectData.h"
#include "engine/base/Types.h"

// Rules several effect classes share. What differs between the rows of one class is mostly
// the row's element, so the element picks the spark, the arrow and the floor tile.

/// A square of `tiles` × 32 − 2 pixels centred on `centre`: whole tiles, each edge pulled in
/// by one pixel so that a neighbouring tile is not touched.
[[nodiscard]] eng::Rect squareOfTiles(const eng::Vec2& centre, int tiles);

/// The stat of the element times `elementFactor`, or strength times `strengthFactor` for an
/// effect without element; truncated toward zero.
[[nodiscard]] int damageFromStat(const TStat& stat, Attribute element, float elementFactor, float strengthFactor);

/// The hit spark of a blow of the element (27 for none).
[[nodiscard]] EffectID hitSparkOf(Attribute element);
/// The arrow row of the element (0 for none).
[[nodiscard]] EffectID arrowOf(Attribute element);
/// The floor tile row of the element (51 for none).
[[nodiscard]] EffectID floorTileOf(Attribute element);

/// Rotation of a sheet drawn facing east so that it faces `direction`, in degrees clockwise.
[[nodiscard]] float rotationTowards(Direction direction);
