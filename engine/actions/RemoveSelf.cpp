/*
 * Detaches the target through removeFromParent(true) in a single execute() call.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace eng {

RemoveSelf* RemoveSelf::create() { return createRef<RemoveSelf>(); }

void RemoveSelf::execute() { getTarget()->removeFromParent(true); }

} // namespace eng
