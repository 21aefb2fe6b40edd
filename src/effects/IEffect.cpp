#include "effects/IEffect.h"

#include "engine/base/Log.h"

bool IEffect::initOptions(const TEffectData* data, int ownerTag)
{
    if (!data) {
        eng::Log::error("IEffect::initOptions: no catalog row for the effect of unit " +
                        std::to_string(ownerTag));
        return false;
    }
    m_data = data;
    m_ownerTag = ownerTag;
    m_tickCount = 0;
    return true;
}
