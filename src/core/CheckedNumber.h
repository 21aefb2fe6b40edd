#pragma once
#include <optional>
#include <string>
#include <string_view>

// Numbers read from the command line, scripts and developer commands. A word is taken whole or
// not at all, and never throws: out-of-range, non-finite and malformed text all give nothing.

/// `text` as an integer within [minimum, maximum], or nothing.
[[nodiscard]] std::optional<long long> parseIntInRange(std::string_view text, long long minimum,
                                                       long long maximum);

/// `text` as a finite number within [minimum, maximum], or nothing (nan and inf never are).
[[nodiscard]] std::optional<double> parseFloatInRange(std::string_view text, double minimum, double maximum);

/// A number as messages show it, shortest first: "86400", "0.01", "0.0166667".
[[nodiscard]] std::string formatNumber(double number);
