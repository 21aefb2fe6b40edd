/*
 * Builds the shared frame list and delay that Animate reads, refusing values it could not play.
 */
#include "engine/actions/Animation.h"

#include "engine/base/Log.h"
#include "engine/core/StepTiming.h"

namespace eng {

Animation* Animation::create(const std::vector<Rect>& frames, float delayPerFrame, bool restoreOriginalFrame)
{
    return createRef<Animation>(frames, secondsFromFloat(delayPerFrame), restoreOriginalFrame);
}

bool Animation::init(const std::vector<Rect>& frames, double delayPerFrame, bool restoreOriginalFrame)
{
    // Animate divides by the delay and subtracts 1 from the frame count, so neither may be zero;
    // the negated test also rejects NaN.
    if (frames.empty() || !(delayPerFrame > 0.0)) {
        Log::error("Animation: needs at least one frame and a positive delay per frame");
        return false;
    }
    m_frames = frames;
    m_delayPerFrame = delayPerFrame;
    m_restoreOriginalFrame = restoreOriginalFrame;
    return true;
}

} // namespace eng
