/*
 * Bends progress before passing it to the inner action's update(); the inner step() is not used,
 * so the inner action is started and stopped along with this one.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>

#include "engine/base/Log.h"

namespace eng {

EaseOut* EaseOut::create(ActionInterval* inner, float rate) { return createRef<EaseOut>(inner, rate); }

bool EaseOut::init(ActionInterval* inner, float rate)
{
    if (!inner || !(rate > 0.f)) {
        Log::error("EaseOut: needs an action and a positive rate");
        return false;
    }
    m_inner = inner;
    m_rate = rate;
    setDuration(inner->getDuration());
    return true;
}

void EaseOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void EaseOut::stop()
{
    m_inner->stop();
    ActionInterval::stop();
}

// With rate 2, a quarter of the time gives 0.25^(1/2) = 0.5, half of the inner progress.
void EaseOut::update(double t) { m_inner->update(std::pow(t, 1.0 / m_rate)); }

EaseOut* EaseOut::clone() const { return createRef<EaseOut>(m_inner->clone(), static_cast<float>(m_rate)); }

} // namespace eng
