#pragma once
#include <cstddef>

#include "core/TStat.h"

/// Whether row k of a table looked up by id carries id k. Each such table asserts it at
/// compile time, so a row inserted or moved out of place fails the build.
template <class Rows, class Row, class Id>
consteval bool rowsFollowIds(const Rows& rows, Id Row::*id)
{
    std::size_t k = 0;
    for (const Row& row : rows) {
        if (static_cast<std::size_t>(row.*id) != k++)
            return false;
    }
    return true;
}

/// A stat as a catalog row writes it: by field name, every field left out 0 (a default TStat
/// holds a fresh unit's values instead).
struct StatRow {
    int strength = 0;
    int vitality = 0;
    int mana = 0;
    int fire = 0;
    int water = 0;
    int wind = 0;
    int defence = 0;
    int hpRecover = 0;
    int hpAbsorb = 0;
    int mpRecover = 0;

    operator TStat() const
    {
        return {strength, vitality, mana, fire, water, wind, defence, hpRecover, hpAbsorb, mpRecover};
    }
};
