/*
 * Writes floating-point numbers as the shortest decimal text that reads back unchanged, and parses
 * such text. With libc++ before 14 the public functions go through the printf and strtod versions
 * here; otherwise they call the standard to_chars and from_chars. On the portable path
 * writePortable deals with the sign, nan, inf and zero, shortestDigits finds the digits, and spell
 * picks their layout.
 */
#include "engine/base/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// libc++ before 14 has to_chars and from_chars for integers only.
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#define TB_PORTABLE_FLOAT_TEXT 1
#endif

namespace eng {
namespace detail {
namespace {

/// The decimal digits (no trailing zeros) and the exponent of the leading one, at the fewest
/// digits whose printf rounding reads back as the value.
template <typename Number> void shortestDigits(Number value, std::string& digits, int& exponent)
{
    // Nine significant digits identify any float and 17 any double, so the last pass of the loop
    // is sure to round-trip.
    constexpr int MAX_DIGITS = sizeof(Number) == 4 ? 9 : 17;
    char text[48];
    for (int precision = 1; precision <= MAX_DIGITS; ++precision) {
        std::snprintf(text, sizeof text, "%.*e", precision - 1, double(value));
        // Read back in the number's own type: 0.1f matches at one digit as a float, but compared
        // as a double it would need 0.10000000149011612.
        const Number back =
            sizeof(Number) == 4 ? Number(std::strtof(text, nullptr)) : Number(std::strtod(text, nullptr));
        if (back == value || precision == MAX_DIGITS)
            break;
    }
    // For 1200 the text is "1.2e+03", which splits into digits "12" and exponent 3.
    const char* mark = std::strchr(text, 'e');
    digits.clear();
    for (const char* c = text; c != mark; ++c)
        if (*c >= '0' && *c <= '9')
            digits += *c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    exponent = std::atoi(mark + 1);
}

/// Fixed or scientific, whichever is shorter (fixed on a tie), as to_chars chooses. A whole
/// number in fixed form is written exactly, as printf would, not padded with zeros.
std::string spell(double value, const std::string& digits, int exponent)
{
    const int count = int(digits.size());
    std::string scientific = digits.substr(0, 1);
    if (count > 1)
        scientific += "." + digits.substr(1);
    char tail[8];
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += tail;
    std::string fixed;
    // The digits end at or before the units place, so there is no fraction: "12" with exponent 3
    // gives "1200". The 400-byte buffer holds the 309 digits of the largest double.
    if (exponent >= count - 1) {
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", value);
        fixed = whole;
    } else if (exponent >= 0)
        fixed = digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
    else
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + digits;
    // 0.001 ties with "1e-03" at five characters and stays fixed; 0.0001 has six against five and
    // becomes "1e-04".
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <typename Number> char* writePortable(char* first, char* last, Number value)
{
    std::string text;
    // signbit also catches negative zero, which comes out as "-0". The sign is settled here, so
    // the later steps take absolute values.
    if (std::signbit(value) && !std::isnan(value))
        text = "-";
    if (std::isnan(value)) {
        text += "nan";
    } else if (std::isinf(value)) {
        text += "inf";
    } else if (value == 0) {
        text += "0";
    } else {
        std::string digits;
        int exponent = 0;
        shortestDigits(std::fabs(value), digits, exponent);
        text += spell(std::fabs(double(value)), digits, exponent);
    }
    const size_t length = std::min(text.size(), size_t(last - first));
    return std::copy_n(text.data(), length, first);
}

} // namespace

char* writeShortestPortable(char* first, char* last, float value)
{
    return writePortable(first, last, value);
}
char* writeShortestPortable(char* first, char* last, double value)
{
    return writePortable(first, last, value);
}

std::from_chars_result readNumberPortable(const char* first, const char* last, double& value)
{
    // strtod would accept leading blanks and a '+', so the first character after an optional minus
    // is checked by hand.
    const char* start = first != last && *first == '-' ? first + 1 : first;
    const bool digitFirst = start != last && ((*start >= '0' && *start <= '9') || *start == '.');
    // Lets "inf" and "nan" through to strtod; other words with these initials, such as "no", are
    // turned down below when it consumes nothing.
    const bool word = start != last && std::strchr("iInN", *start) != nullptr;
    if (!digitFirst && !word)
        return {first, std::errc::invalid_argument};
    // strtod would read "0x1p3" as hexadecimal; from_chars stops after the 0.
    const bool hexPrefix = last - start >= 2 && start[0] == '0' && (start[1] == 'x' || start[1] == 'X');
    // strtod needs a terminated string, which the range need not be. For "0x1p3" the copy is just
    // "0", so parsing stops one character in.
    const std::string text(first, hexPrefix ? start + 1 : last);
    char* end = nullptr;
    // strtod leaves errno alone on success, so an old ERANGE would look like a failure of this
    // call.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
        return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

} // namespace detail

#ifdef TB_PORTABLE_FLOAT_TEXT
char* writeShortest(char* first, char* last, float value)
{
    return detail::writeShortestPortable(first, last, value);
}
char* writeShortest(char* first, char* last, double value)
{
    return detail::writeShortestPortable(first, last, value);
}
std::from_chars_result readNumber(const char* first, const char* last, double& value)
{
    return detail::readNumberPortable(first, last, value);
}
#else
// float and double need separate overloads, because the shortest text depends on which type must
// read it back.
char* writeShortest(char* first, char* last, float value)
{
    return std::to_chars(first, last, value).ptr;
}
char* writeShortest(char* first, char* last, double value)
{
    return std::to_chars(first, last, value).ptr;
}
std::from_chars_result readNumber(const char* first, const char* last, double& value)
{
    return std::from_chars(first, last, value);
}
#endif

} // namespace eng
