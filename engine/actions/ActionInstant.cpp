/*
 * Routes step() and a composite's update() into a single execute() per start; m_done is set first,
 * so re-entry cannot repeat it.
 */
#include "engine/actions/ActionInstant.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(double /*dt*/) { update(1.0); }

void ActionInstant::update(double /*t*/)
{
    if (m_done || !getTarget())
        return;
    m_done = true;
    execute();
}

} // namespace eng
