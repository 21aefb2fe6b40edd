/*
 * Presets the FadeTo end value to 255; the start value is read from the target.
 */
#include "engine/actions/FadeIn.h"

#include "engine/core/StepTiming.h"

namespace eng {

FadeIn* FadeIn::create(float seconds) { return createRef<FadeIn>(secondsFromFloat(seconds), uint8_t{255}); }

FadeIn* FadeIn::clone() const { return createRef<FadeIn>(getDuration(), uint8_t{255}); }

} // namespace eng
