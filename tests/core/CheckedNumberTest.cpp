/*
 * Runs the two range-checked number parsers over tables of texts and compares each result with the
 * expected number, or with nullopt where the text must be refused.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/CheckedNumber.h"

namespace {

// Both ends of the range are included: with -5 to 100, "-5" and "100" pass while "-6" and "101"
// don't. The whole text must be the number, so a leading space, a plus sign or trailing letters
// refuse it.
TEST(CheckedNumber, IntegersAreTakenWholeAndWithinTheirRange)
{
    const struct {
        const char* text;
        std::optional<long long> expected;
    } cases[] = {
        // clang-format off
        {"42", 42},   {"0", 0},      {"-5", -5},   {"100", 100}, {"101", std::nullopt}, {"-6", std::nullopt},
        {"", std::nullopt},          {"12x", std::nullopt},      {" 1", std::nullopt},  {"+3", std::nullopt},
        {"1.5", std::nullopt},       {"1e3", std::nullopt},      {"99999999999999999999999", std::nullopt},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseIntInRange(c.text, -5, 100), c.expected) << "'" << c.text << "'";
    EXPECT_EQ(parseIntInRange("9223372036854775807", 0, LLONG_MAX), LLONG_MAX);
}

// Besides values outside 0 to 86400, this refuses texts a double can't hold: "1e400" is too large
// and "1e-400" too small, and the latter must not turn into 0.
TEST(CheckedNumber, NumbersMustBeFiniteAndWithinTheirRange)
{
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        // clang-format off
        {"1.5", 1.5},  {"0", 0.0},     {"86400", 86400.0},     {"2e3", 2000.0},       {"-0.5", std::nullopt},
        {"86400.5", std::nullopt},     {"nan", std::nullopt},  {"inf", std::nullopt}, {"-inf", std::nullopt},
        {"1e300", std::nullopt},       {"1e400", std::nullopt}, {"1e-400", std::nullopt}, {"", std::nullopt},
        {"1.5s", std::nullopt},        {"0x10", std::nullopt},
        // clang-format on
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseFloatInRange(c.text, 0.0, 86400.0), c.expected) << "'" << c.text << "'";
    EXPECT_EQ(parseFloatInRange("inf", 0.0, HUGE_VAL), std::nullopt) << "even when the range has no end";
}

} // namespace
