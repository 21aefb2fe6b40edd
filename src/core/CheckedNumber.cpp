/*
 * Turns words into range-checked numbers and numbers back into short text. Both parsers share one
 * template, which succeeds only when reading reaches the end of the word: as an integer, "12x"
 * stops at the x and gives nothing.
 */
#include "core/CheckedNumber.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "engine/base/NumberText.h"

namespace {

template <class Number>
std::optional<Number> parseWhole(std::string_view text, Number minimum, Number maximum)
{
    Number value{};
    const char* end = text.data() + text.size();
    std::from_chars_result read{};
    if constexpr (std::is_floating_point_v<Number>)
        read = eng::readNumber(text.data(), end, value);
    else
        read = std::from_chars(text.data(), end, value);
    const auto [stop, failure] = read;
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
    // Infinity passes the range check when a bound is itself infinite, so it has to be refused
    // here.
    if (value && !std::isfinite(*value))
        return std::nullopt;
    return value;
}

std::string formatNumber(double number)
{
    // %g keeps six significant digits, so 1234567 becomes "1.23457e+06" and even "-1.23457e-308"
    // fits.
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}
