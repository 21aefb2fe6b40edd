/*
 * Blends two scenes by splitting one opacity between them as step time adds up. `init` captures
 * the running scene and schedules the update, `update` advances the clock, and `visit` turns the
 * elapsed share into two draw factors. Once the duration is reached, control passes to the
 * incoming scene.
 */
#include "engine/core/TransitionCrossFade.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/StepTiming.h"

namespace eng {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming)
{
    return createRef<TransitionCrossFade>(secondsFromFloat(duration), incoming);
}

bool TransitionCrossFade::init(double duration, Scene* incoming)
{
    if (!incoming) {
        Log::error("TransitionCrossFade: no scene to fade to");
        return false;
    }
    if (!Scene::init())
        return false;
    // Null when no scene is running; `visit` then draws only the incoming one.
    m_outgoing = Director::getInstance()->getRunningScene();
    m_incoming = incoming;
    m_duration = std::max(0.0, duration);
    scheduleUpdate(); // held until the transition enters the stage
    return true;
}

void TransitionCrossFade::update(float dt)
{
    m_elapsed += dt;
    if (!hasReached(m_elapsed, m_duration))
        return;
    unscheduleUpdate();
    Director::getInstance()->replaceScene(m_incoming.get());
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity)
{
    if (!isVisible())
        return;
    // A zero duration would divide by zero, so it counts as fully faded in.
    const double progress = m_duration > 0.0 ? std::clamp(m_elapsed / m_duration, 0.0, 1.0) : 1.0;
    const auto incomingFactor = static_cast<uint8_t>(std::lround(parentOpacity * progress));
    // Subtracting keeps the sum at parentOpacity: 255 at a quarter gives lround(63.75) = 64 in and
    // 191 out.
    const auto outgoingFactor = static_cast<uint8_t>(parentOpacity - incomingFactor);
    if (m_outgoing && outgoingFactor > 0)
        m_outgoing->visit(renderer, parentTransform, outgoingFactor);
    if (incomingFactor > 0)
        m_incoming->visit(renderer, parentTransform, incomingFactor);
}

} // namespace eng
