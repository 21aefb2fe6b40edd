#pragma once
#include "hud/CounterTextDisplay.h"

/// "Great" in magenta beside the combo when one of the hero's blows hits more than two units.
class DisplayNumberOfMultiShot : public CounterTextDisplay {
public:
    DisplayNumberOfMultiShot();
    /// The text is the same whatever the count.
    void display(int count);
};
