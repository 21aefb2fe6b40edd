#pragma once
#include <array>
#include <ostream>
#include <string>

#include "core/GameEnums.h"

/// The ten fighting values of a unit, an item, a totem or a buff. Every operator works field
/// by field; float arithmetic is single precision and truncates toward zero.
struct TStat {
    int strength = 5;
    int vitality = 5;
    int mana = 5;
    int fire = 5;
    int water = 5;
    int wind = 5;
    int defence = 0;
    int hpRecover = 0;
    int hpAbsorb = 0;
    int mpRecover = 0;

    static const TStat ZERO;
    static constexpr int FIELD_COUNT = 10;

    TStat() = default;
    TStat(int strength, int vitality, int mana, int fire, int water, int wind, int defence,
          int hpRecover, int hpAbsorb, int mpRecover);

    TStat operator+(const TStat& o) const;
    TStat operator-(const TStat& o) const;
    TStat operator*(const TStat& o) const;
    /// Adds / multiplies the integer into every field.
    TStat operator+(int v) const;
    TStat operator*(int v) const;
    /// Integer division of every field, truncating toward zero.
    TStat operator/(int v) const;
    TStat& operator+=(const TStat& o);
    TStat& operator-=(const TStat& o);
    TStat& operator*=(const TStat& o);
    TStat& operator*=(int v);
    /// Each field becomes trunc(float(field) × f).
    TStat& operator*=(float f);
    bool operator==(const TStat& o) const = default;

    /// The strongest of fire, water and wind; NoAttribute when all three are equal.
    /// Two-way ties: fire = water gives Water, water = wind gives Wind, fire = wind gives Fire.
    [[nodiscard]] Attribute getAttribute() const;
    [[nodiscard]] int getMaxHP() const;
    [[nodiscard]] int getMaxMP() const;
    /// HP per second; never below 1.
    [[nodiscard]] int getRecoverHP() const;
    /// MP per second; never below 1.
    [[nodiscard]] int getRecoverMP() const;
    /// Fraction 0 … 1 of dealt normal damage healed back.
    [[nodiscard]] float getAbsorpHP() const;
    /// The seven shown stats added up (the recovery and absorption fields are not counted).
    [[nodiscard]] int getSumStat() const;
    /// The non-zero extra stats as text in the current language, e.g. "HP recov. 3, HP Absob. 10%".
    [[nodiscard]] std::string getAndStatString() const;

    /// The ten fields in declaration order (strength first).
    [[nodiscard]] std::array<int, FIELD_COUNT> toArray() const;
};

std::ostream& operator<<(std::ostream& os, const TStat& stat);
