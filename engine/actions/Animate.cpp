/*
 * Turns progress into a frame index and sets that frame's rectangle on the target, only when the
 * index changes. The rectangle from before the start is kept so that stop() can put it back if the
 * animation asks for it.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/StepTiming.h"
#include "engine/scene/Node.h"

namespace eng {

Animate* Animate::create(Animation* animation) { return createRef<Animate>(animation); }

bool Animate::init(Animation* animation)
{
    if (!animation) {
        Log::error("Animate: no animation");
        return false;
    }
    m_animation = animation;
    setDuration(animation->getDuration());
    return true;
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_originalFrame = target->getTextureRectForAnimation();
    m_anyShown = false;
}

void Animate::stop()
{
    // Must come before the base stop(), which clears the target.
    Node* target = getTarget();
    if (target && m_animation->getRestoreOriginalFrame() && m_originalFrame)
        target->setTextureRectForAnimation(*m_originalFrame);
    ActionInterval::stop();
}

void Animate::update(double t)
{
    Node* target = getTarget();
    if (!target)
        return;
    const std::vector<Rect>& frames = m_animation->getFrames();
    const double elapsed = t * getDuration();
    const auto reached = static_cast<size_t>(std::floor((elapsed + kTimeEpsilon) / m_animation->getDelayPerFrame()));
    // With 4 frames of 0.1 s, 0.25 s gives frame 2; at the full 0.4 s the quotient is 4, so the
    // cap holds the last frame, 3.
    const size_t frame = std::min(reached, frames.size() - 1);
    if (m_anyShown && frame == m_shownFrame)
        return;
    m_anyShown = true;
    m_shownFrame = frame;
    target->setTextureRectForAnimation(frames[frame]);
}

Animate* Animate::clone() const { return createRef<Animate>(m_animation.get()); }

} // namespace eng
