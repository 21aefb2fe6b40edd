/*
 * Turns the target's visibility on in a single execute() call.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() { return createRef<Show>(); }

void Show::execute() { getTarget()->setVisible(true); }

} // namespace eng
