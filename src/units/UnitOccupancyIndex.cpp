/*
 * Files each unit in the bucket of every cell its ground rectangle touches, so a point lookup
 * reads a single bucket. add, onUnitMoved and remove walk the same cells for the same rectangle,
 * which is what lets every filed entry be found again. A move must therefore be reported with the
 * rectangle the unit was last filed under.
 */
#include "units/UnitOccupancyIndex.h"

#include <algorithm>
#include <cmath>

#include "units/UnitSprite.h"

namespace {
constexpr float CELL = 32.f;
/// Far beyond any map; clamping keeps the cast defined and, being monotonic, keeps a point
/// inside a rectangle inside its cells.
constexpr float CELL_LIMIT = 1.0e6f;

int cellOf(float coordinate)
{
    // floor puts -1 in cell -1; plain truncation would merge it into cell 0.
    const float cell = std::floor(coordinate / CELL);
    // The negated test also catches NaN, whose cast to int would be undefined.
    if (!(cell > -CELL_LIMIT))
        return static_cast<int>(-CELL_LIMIT);
    return static_cast<int>(std::min(cell, CELL_LIMIT));
}
} // namespace

size_t UnitOccupancyIndex::bucketOf(int cellX, int cellY)
{
    // Unsigned arithmetic lets negative cells and overflow wrap in a defined way. The top 9 bits
    // then give a bucket from 0 to 511.
    const unsigned mixed = static_cast<unsigned>(cellX) * 0x9E3779B1u ^ static_cast<unsigned>(cellY) * 0x85EBCA77u;
    return mixed >> (32 - BUCKET_BITS);
}

template <typename Visit> void UnitOccupancyIndex::forEachBucket(const eng::Rect& rect, Visit visit)
{
    // A rectangle from 32 to 64 covers cells 1 and 2, so a point right on its far edge still finds
    // the unit.
    const int maxX = cellOf(rect.getMaxX());
    const int maxY = cellOf(rect.getMaxY());
    for (int x = cellOf(rect.getMinX()); x <= maxX; ++x) {
        for (int y = cellOf(rect.getMinY()); y <= maxY; ++y)
            visit(m_buckets[bucketOf(x, y)]);
    }
}

void UnitOccupancyIndex::add(UnitSprite* unit)
{
    forEachBucket(unit->getGroundRect(), [unit](std::vector<UnitSprite*>& bucket) { bucket.push_back(unit); });
    unit->setOccupancyIndex(this);
}

void UnitOccupancyIndex::remove(UnitSprite* unit)
{
    forEachBucket(unit->getGroundRect(), [this, unit](std::vector<UnitSprite*>& bucket) { erase(bucket, unit); });
    unit->setOccupancyIndex(nullptr);
}

void UnitOccupancyIndex::onUnitMoved(UnitSprite* unit, const eng::Rect& from)
{
    forEachBucket(from, [this, unit](std::vector<UnitSprite*>& bucket) { erase(bucket, unit); });
    forEachBucket(unit->getGroundRect(), [unit](std::vector<UnitSprite*>& bucket) { bucket.push_back(unit); });
}

const std::vector<UnitSprite*>& UnitOccupancyIndex::getUnitsNear(const eng::Vec2& point) const
{
    return m_buckets[bucketOf(cellOf(point.x), cellOf(point.y))];
}

void UnitOccupancyIndex::erase(std::vector<UnitSprite*>& bucket, const UnitSprite* unit)
{
    // One entry per cell filed: a unit whose cells share a bucket is there more than once.
    const auto it = std::find(bucket.begin(), bucket.end(), unit);
    if (it == bucket.end())
        return;
    *it = bucket.back();
    // Filling the gap with the last entry avoids shifting the rest, at the price of the bucket's
    // order.
    bucket.pop_back();
}
