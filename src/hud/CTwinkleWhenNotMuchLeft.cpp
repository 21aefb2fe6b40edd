/*
 * Turns the ticks left into seconds and starts one endless fade when few remain.
 */
#include "hud/CTwinkleWhenNotMuchLeft.h"

#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

void CTwinkleWhenNotMuchLeft::check(float interval, int ticksDone, int life)
{
    if (m_started || !m_node)
        return;
    // With an interval of 0.5 and a life of 20, tick 10 leaves exactly 5 seconds and does not
    // blink; tick 11 leaves 4.5 and does.
    if (static_cast<float>(life - ticksDone) * interval >= SECONDS_LEFT_TO_BLINK)
        return;
    m_started = true;
    m_node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f))));
}
