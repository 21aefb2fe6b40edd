#pragma once
#include "effects/IEffect.h"
#include "hud/CTwinkleWhenNotMuchLeft.h"

/// A buff on its bearer that blinks once little of its life is left, so the player sees it
/// running out.
class TimedBuffEffect : public IEffect {
public:
    bool initOptions(const TEffectData* data, int ownerTag) override;

protected:
    void onTick() override;

private:
    CTwinkleWhenNotMuchLeft m_twinkle;
};
