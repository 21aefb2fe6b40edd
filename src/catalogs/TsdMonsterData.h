#pragma once
#include <ostream>

#include "catalogs/TMobData.h"

/// One monster kind as owned by the player (a totem): its experience inside the level, its
/// level (0: not owned) and the experience that completes the level.
struct TsdMonsterData {
    MobID mobID = NoMob;
    int exp = 0;
    int lv = 1;
    int nextExp = 0;

    TsdMonsterData() = default;
    TsdMonsterData(MobID mobID_, int exp_, int lv_, int nextExp_)
        : mobID(mobID_), exp(exp_), lv(lv_), nextExp(nextExp_)
    {
    }

    /// Owned: a known kind with a level and no negative experience.
    [[nodiscard]] bool isValid() const { return mobID >= 0 && mobID < NoMob && lv > 0 && exp >= 0; }
    bool operator==(const TsdMonsterData&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TsdMonsterData& d)
{
    return os << "(mob " << static_cast<int>(d.mobID) << ", exp " << d.exp << ", lv " << d.lv
              << ", nextExp " << d.nextExp << ')';
}
