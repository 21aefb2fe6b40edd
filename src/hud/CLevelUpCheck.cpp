/*
 * Judges a rise against the last pair seen: (A, 3), (A, 4), (B, 9) give false, true, false.
 */
#include "hud/CLevelUpCheck.h"

void CLevelUpCheck::init()
{
    m_mobID = NoMob;
    m_lv = 1;
}

bool CLevelUpCheck::isLevelUp(MobID mob, int lv)
{
    if (mob != m_mobID) {
        m_mobID = mob;
        m_lv = lv;
        return false;
    }
    const bool risen = m_lv < lv;
    m_lv = lv;
    return risen;
}
