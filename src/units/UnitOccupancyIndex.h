#pragma once
#include <array>
#include <vector>

#include "engine/base/Types.h"

class UnitSprite;

/// Which units' ground rectangles touch each 32-pixel cell of the map, so a collision test
/// reads the few units near a point instead of a whole set. Cells hash into a fixed number of
/// buckets; a bucket may also hold units of other cells, so a caller still tests each unit it
/// gets. Holds raw pointers to units the scene graph owns; the set that fills it keeps it in
/// step with its own list.
class UnitOccupancyIndex {
public:
    UnitOccupancyIndex() = default;
    // Units point back at the index that holds them, so it stays where it was made.
    UnitOccupancyIndex(const UnitOccupancyIndex&) = delete;
    UnitOccupancyIndex& operator=(const UnitOccupancyIndex&) = delete;

    /// Files the unit under its current ground rectangle and tells it to report its moves here.
    void add(UnitSprite* unit);
    /// Takes the unit out (it must still stand where it was filed) and stops its reports.
    void remove(UnitSprite* unit);
    /// Refiles a unit whose ground rectangle was `from` before its last move.
    void onUnitMoved(UnitSprite* unit, const eng::Rect& from);
    /// Every unit whose ground rectangle may contain `point`, and maybe a few others.
    [[nodiscard]] const std::vector<UnitSprite*>& getUnitsNear(const eng::Vec2& point) const;

private:
    static constexpr unsigned BUCKET_BITS = 9;

    static size_t bucketOf(int cellX, int cellY);
    /// Calls `visit` with the bucket of every cell the rectangle touches, edges included.
    template <typename Visit> void forEachBucket(const eng::Rect& rect, Visit visit);
    void erase(std::vector<UnitSprite*>& bucket, const UnitSprite* unit);

    std::array<std::vector<UnitSprite*>, size_t{1} << BUCKET_BITS> m_buckets;
};
