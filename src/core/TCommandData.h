#pragma once
#include <ostream>

#include "core/GameEnums.h"

/// A command with its argument: the EffectID to cast for Skill, otherwise 0. Passed by value.
struct TCommandData {
    Command command = Hold;
    int value = 0;

    TCommandData() = default;
    TCommandData(Command command_, int value_) : command(command_), value(value_) {}

    /// Compares the command only, whatever the value.
    bool operator==(Command other) const { return command == other; }
    bool operator!=(Command other) const { return command != other; }
    /// Compares command and value.
    bool operator==(const TCommandData& other) const
    {
        return command == other.command && value == other.value;
    }
    bool operator!=(const TCommandData& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& os, const TCommandData& data);
