#pragma once
#include "engine/backend/sdl/GamepadInput.h"

/// What a game pad needs to know of the running game: when the menu or a dialog waits to be
/// pointed at, and where the on-screen controls without a key (menu, fever, pickup) are.
eng::GamepadInput::Hooks gamepadHooksForGame();
