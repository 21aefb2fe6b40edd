/*
 * Turns the target's visibility off in a single execute() call.
 */
#include "engine/actions/Hide.h"

#include "engine/scene/Node.h"

namespace eng {

Hide* Hide::create() { return createRef<Hide>(); }

void Hide::execute() { getTarget()->setVisible(false); }

} // namespace eng
