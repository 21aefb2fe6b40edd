/*
 * Lets input through only while the bound node can take it.
 */
#include "engine/input/EventListener.h"

#include "engine/scene/Node.h"

namespace eng {

bool EventListener::isActive() const { return m_node && m_node->isRunning() && !m_node->isPaused(); }

} // namespace eng
