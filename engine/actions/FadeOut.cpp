/*
 * Presets the FadeTo end value to 0; the start value is read from the target.
 */
#include "engine/actions/FadeOut.h"

#include "engine/core/StepTiming.h"

namespace eng {

FadeOut* FadeOut::create(float seconds) { return createRef<FadeOut>(secondsFromFloat(seconds), uint8_t{0}); }

FadeOut* FadeOut::clone() const { return createRef<FadeOut>(getDuration(), uint8_t{0}); }

} // namespace eng
