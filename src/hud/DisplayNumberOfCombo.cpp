/*
 * Fixes the place and colour and sends counts from zero up to show(); a negative one leaves a
 * running text alone.
 */
#include "hud/DisplayNumberOfCombo.h"

#include <string>

DisplayNumberOfCombo::DisplayNumberOfCombo() : CounterTextDisplay(eng::Vec2(300.f, 347.f), eng::Color3B{255, 255, 0})
{
}

void DisplayNumberOfCombo::display(int combo)
{
    if (combo >= 0)
        show("Combo " + std::to_string(combo));
}
