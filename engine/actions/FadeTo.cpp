/*
 * Blends opacity linearly from the value read at each start, so a restarted fade begins at the
 * target's current opacity.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/core/StepTiming.h"
#include "engine/scene/Node.h"

namespace eng {

FadeTo* FadeTo::create(float seconds, uint8_t opacity) { return createRef<FadeTo>(secondsFromFloat(seconds), opacity); }

bool FadeTo::init(double seconds, uint8_t opacity)
{
    setDuration(seconds);
    m_to = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(double t)
{
    // The difference is a signed int, so fading down works: 255 to 0 at 0.25 gives 191.25, rounded
    // to 191.
    if (Node* target = getTarget())
        target->setOpacity(static_cast<uint8_t>(std::lround(m_from + (m_to - m_from) * t)));
}

FadeTo* FadeTo::clone() const { return createRef<FadeTo>(getDuration(), m_to); }

} // namespace eng
