/*
 * Derives visibility from progress alone, with no count of blinks kept, and restores the starting
 * visibility at the end or on an early stop.
 */
#include "engine/actions/Blink.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/StepTiming.h"
#include "engine/scene/Node.h"

namespace eng {

Blink* Blink::create(float seconds, int times) { return createRef<Blink>(secondsFromFloat(seconds), times); }

bool Blink::init(double seconds, int times)
{
    if (times < 1) {
        Log::error("Blink: needs at least one blink, got " + std::to_string(times));
        return false;
    }
    setDuration(seconds);
    m_times = times;
    return true;
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop()
{
    if (Node* target = getTarget())
        target->setVisible(m_originalVisible);
    ActionInterval::stop();
}

void Blink::update(double t)
{
    Node* target = getTarget();
    if (!target)
        return;
    // Handled apart because the remainder at 1 can be 0, which would leave the target hidden.
    if (t >= 1.0) {
        target->setVisible(m_originalVisible);
        return;
    }
    // With 2 blinks a slice is 0.5: progress 0.1 hides, 0.3 shows, 0.6 hides again.
    const double slice = 1.0 / m_times;
    target->setVisible(std::fmod(t, slice) >= slice / 2);
}

Blink* Blink::clone() const { return createRef<Blink>(getDuration(), m_times); }

} // namespace eng
