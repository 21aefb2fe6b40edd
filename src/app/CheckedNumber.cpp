/*
 * Wraps std::from_chars so that a word gives a number only if it parses to its last character and
 * lies in range; formatNumber turns numbers back into text.
 */
#include "app/CheckedNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

template <class Number>
std::optional<Number> parseWhole(std::string_view text, Number minimum, Number maximum)
{
    Number value{};
    const char* end = text.data() + text.size();
    // Reading stops at the first character that does not fit: "12x" leaves `stop` at the x, and
    // the check below refuses it.
    const auto [stop, failure] = std::from_chars(text.data(), end, value);
    // The comparisons are false for nan, so it falls out with everything out of range.
    if (failure != std::errc() || stop != end || !(value >= minimum && value <= maximum))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<long long> parseIntInRange(std::string_view text, long long minimum, long long maximum)
{
    return parseWhole(text, minimum, maximum);
}

std::optional<double> parseFloatInRange(std::string_view text, double minimum, double maximum)
{
    const auto value = parseWhole(text, minimum, maximum);
    // Matters only when a bound is itself infinite and lets inf through.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::string formatNumber(double number)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}
