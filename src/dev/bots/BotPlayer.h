#pragma once
#include "dev/StepDriver.h"

/// A player the program plays itself (--bot). It sends each frame's inputs the way a player's
/// would arrive: keys and touches through the event dispatcher, so the game cannot tell it from
/// a person. It finds the game through getRunningLayer(), which is null while the logo shows.
class BotPlayer : public StepDriver {};
