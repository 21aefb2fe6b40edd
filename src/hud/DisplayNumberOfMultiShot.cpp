/*
 * Fixes the place and colour, and asks show() to restart one word on each call.
 */
#include "hud/DisplayNumberOfMultiShot.h"

DisplayNumberOfMultiShot::DisplayNumberOfMultiShot()
    : CounterTextDisplay(eng::Vec2(360.f, 347.f), eng::Color3B{255, 0, 255})
{
}

void DisplayNumberOfMultiShot::display(int /*count*/) { show("Great"); }
