#include "units/CFeverManager.h"

#include "units/UnitSprite.h"

float CFeverManager::getAttackCountRatioToFever() const
{
    return static_cast<float>(ATTACKS_TO_FEVER - m_remainAtkCount) / static_cast<float>(ATTACKS_TO_FEVER);
}

bool CFeverManager::attacked()
{
    if (!m_enabled)
        return false;
    if (isFever())
        return true;
    if (m_remainAtkCount > 0)
        --m_remainAtkCount;
    return false;
}

void CFeverManager::update(float dt)
{
    if (!isFever())
        return;
    m_remainTime -= dt;
    if (m_remainTime <= 0.f) {
        m_remainTime = 0.f;
        m_remainAtkCount = ATTACKS_TO_FEVER;
    }
    if (m_owner)
        m_owner->updateFeverBarToParentScene();
}
