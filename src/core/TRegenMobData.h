#pragma once
#include <ostream>

#include "engine/base/Types.h"

/// One spawn point of a map chunk: which group to draw from, how many rolls, the chance of
/// each roll, and where (chunk-local until the scene adds the chunk's position). Copied by value.
struct TRegenMobData {
    int mobGroupID = 0;
    int mobCount = 0;
    float regenProbability = 0.f;
    eng::Vec2 position;

    bool operator==(const TRegenMobData&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TRegenMobData& d)
{
    return os << "{group " << d.mobGroupID << ", count " << d.mobCount << ", chance " << d.regenProbability
              << ", at " << d.position << '}';
}
