#pragma once
#include "hud/CounterTextDisplay.h"

/// "Combo N" in yellow at the top of the screen while the combo grows.
class DisplayNumberOfCombo : public CounterTextDisplay {
public:
    DisplayNumberOfCombo();
    /// Negative counts show nothing.
    void display(int combo);
};
