/*
 * Creates keyboard listeners through the shared `createRef` helper.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace eng {

EventListenerKeyboard* EventListenerKeyboard::create() { return createRef<EventListenerKeyboard>(); }

} // namespace eng
