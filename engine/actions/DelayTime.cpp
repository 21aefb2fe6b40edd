/*
 * Lets time pass with an empty update(); the base class's elapsed time alone decides when it ends.
 */
#include "engine/actions/DelayTime.h"

#include "engine/core/StepTiming.h"

namespace eng {

DelayTime* DelayTime::create(float seconds) { return createRef<DelayTime>(secondsFromFloat(seconds)); }

bool DelayTime::init(double seconds)
{
    setDuration(seconds);
    return true;
}

DelayTime* DelayTime::clone() const { return createRef<DelayTime>(getDuration()); }

} // namespace eng
