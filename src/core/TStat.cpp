/*
 * Implements the arithmetic on a ten-field stat record and the values derived from it. The
 * compound operators run a small function over a table of member pointers, and the binary ones
 * copy the left side and reuse them. Maximum points, recovery, absorption and the dominant element
 * are computed from the fields on each call, so nothing has to be refreshed after a change. The
 * table's order is also the order of the array and of the printed form.
 */
#include "core/TStat.h"

#include "core/TextLanguage.h"

namespace {
// Pointer-to-member table so that the field-by-field operators are written once.
constexpr std::array<int TStat::*, TStat::FIELD_COUNT> FIELDS = {
    &TStat::strength, &TStat::vitality, &TStat::mana,      &TStat::fire,     &TStat::water,
    &TStat::wind,     &TStat::defence,  &TStat::hpRecover, &TStat::hpAbsorb, &TStat::mpRecover,
};

template <typename Op>
TStat& applyEach(TStat& stat, Op op)
{
    for (int TStat::*member : FIELDS)
        stat.*member = op(stat.*member);
    return stat;
}

template <typename Op>
TStat& applyPairwise(TStat& stat, const TStat& other, Op op)
{
    // Each field is read before it is written and no field depends on another, so adding a record
    // to itself works.
    for (int TStat::*member : FIELDS)
        stat.*member = op(stat.*member, other.*member);
    return stat;
}

// The recovery formulas: trunc(float(base) × factor + float(bonus)), raised to 1 when not positive.
int recoverPerSecond(int base, float factor, int bonus)
{
    // The sum is truncated once, after the bonus is added: base 12, factor 0.2 and bonus 3 give
    // 5.4, so 5. Base 4 without a bonus gives 0.8, which truncates to 0 and is raised to 1.
    const int value = static_cast<int>(static_cast<float>(base) * factor + static_cast<float>(bonus));
    return value <= 0 ? 1 : value;
}
} // namespace

// A default record holds 5 in its first six fields, so a sum that should start empty starts from
// this one.
const TStat TStat::ZERO(0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

TStat::TStat(int strength_, int vitality_, int mana_, int fire_, int water_, int wind_,
             int defence_, int hpRecover_, int hpAbsorb_, int mpRecover_)
    : strength(strength_), vitality(vitality_), mana(mana_), fire(fire_), water(water_),
      wind(wind_), defence(defence_), hpRecover(hpRecover_), hpAbsorb(hpAbsorb_),
      mpRecover(mpRecover_)
{
}

TStat TStat::operator+(const TStat& o) const { return TStat(*this) += o; }
TStat TStat::operator-(const TStat& o) const { return TStat(*this) -= o; }
TStat TStat::operator*(const TStat& o) const { return TStat(*this) *= o; }

TStat TStat::operator+(int v) const
{
    TStat result = *this;
    return applyEach(result, [v](int x) { return x + v; });
}

TStat TStat::operator*(int v) const { return TStat(*this) *= v; }

TStat TStat::operator/(int v) const
{
    TStat result = *this;
    if (v == 0)
        return result; // no caller divides by zero; keep the record rather than trap
    return applyEach(result, [v](int x) { return x / v; });
}

TStat& TStat::operator+=(const TStat& o) { return applyPairwise(*this, o, [](int a, int b) { return a + b; }); }
TStat& TStat::operator-=(const TStat& o) { return applyPairwise(*this, o, [](int a, int b) { return a - b; }); }
TStat& TStat::operator*=(const TStat& o) { return applyPairwise(*this, o, [](int a, int b) { return a * b; }); }
TStat& TStat::operator*=(int v) { return applyEach(*this, [v](int x) { return x * v; }); }

TStat& TStat::operator*=(float f)
{
    // Every field loses its fraction at once, so scaling does not undo itself: 5 × 0.5 gives 2,
    // and 2 × 2 gives 4.
    return applyEach(*this, [f](int x) { return static_cast<int>(static_cast<float>(x) * f); });
}

Attribute TStat::getAttribute() const
{
    if (fire == water) {
        // With fire and water level, only wind can break the tie: 7, 7, 3 gives Water and 7, 7, 9
        // gives Wind.
        if (water == wind)
            return NoAttribute;
        return wind >= water ? Wind : Water;
    }
    // Fire is out here, and wind takes a tie with water.
    if (fire < water)
        return wind >= water ? Wind : Water;
    // Fire beats water here, so wind must be strictly greater to win: fire 8, water 2, wind 8
    // gives Fire.
    return wind > fire ? Wind : Fire;
}

int TStat::getMaxHP() const { return vitality * 30; }
int TStat::getMaxMP() const { return mana * 10; }
int TStat::getRecoverHP() const { return recoverPerSecond(vitality, 0.2f, hpRecover); }
int TStat::getRecoverMP() const { return recoverPerSecond(mana, 0.1f, mpRecover); }

float TStat::getAbsorpHP() const
{
    // Negative values count as 0 and anything above 99 as 100, so 250 gives the full fraction and
    // 45 gives 0.45.
    int percent = hpAbsorb;
    if (percent < 1)
        percent = 0;
    else if (percent > 99)
        percent = 100;
    return static_cast<float>(percent) * 0.01f;
}

int TStat::getSumStat() const { return strength + vitality + mana + fire + water + wind + defence; }

std::string TStat::getAndStatString() const
{
    std::string text;
    // Zero values leave no trace, not even a comma, while negative ones are shown with their sign.
    const auto append = [&text](int value, const char* en, const char* kr, const char* suffix) {
        if (value == 0)
            return;
        if (!text.empty())
            text += ", ";
        text += TextLanguage::Loc(en, kr) + std::to_string(value) + suffix;
    };
    append(hpRecover, "HP recov. ", "HP 회복 ", "");
    append(mpRecover, "MP recov. ", "MP 회복 ", "");
    append(hpAbsorb, "HP Absob. ", "HP 흡수 ", "%");
    return text;
}

std::array<int, TStat::FIELD_COUNT> TStat::toArray() const
{
    std::array<int, FIELD_COUNT> values{};
    for (size_t i = 0; i < FIELDS.size(); ++i)
        values[i] = this->*FIELDS[i];
    return values;
}

std::ostream& operator<<(std::ostream& os, const TStat& stat)
{
    // The opening bracket serves as the first separator, so no comma precedes the first value.
    const char* separator = "(";
    for (int value : stat.toArray()) {
        os << separator << value;
        separator = ", ";
    }
    return os << ')';
}
