/*
 * Binds the blink helper to itself before the base setup, then feeds it from onTick().
 */
#include "effects/TimedBuffEffect.h"

bool TimedBuffEffect::initOptions(const TEffectData* data, int ownerTag)
{
    m_twinkle.init(this);
    return IEffect::initOptions(data, ownerTag);
}

void TimedBuffEffect::onTick() { m_twinkle.check(m_data->interval, m_tickCount, getLife()); }
