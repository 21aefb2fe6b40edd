#include "units/CAiManager.h"

void CAiManager::run(UnitSprite* /*unit*/) {}
