#pragma once
#include "catalogs/TMobData.h"

/// Remembers the last (kind, level) a totem button showed, so a rise of the level reads as a
/// level-up while putting on another kind never does.
class CLevelUpCheck {
public:
    CLevelUpCheck() { init(); }
    void init();
    /// True only when `mob` is the kind seen last and `lv` is above its last level; either way
    /// (mob, lv) becomes the last seen.
    bool isLevelUp(MobID mob, int lv);

private:
    MobID m_mobID = NoMob;
    int m_lv = 1;
};
