#pragma once
#include <charconv>

namespace eng {

/// Writes the shortest decimal spelling that reads back as `value`, in the form std::to_chars
/// gives it ("0.1", "1200", "1e+20"), into [first, last); returns the end of what was written.
/// One helper for every number the game prints, so every build prints them alike, including
/// those whose C++ library has no floating-point to_chars.
char* writeShortest(char* first, char* last, float value);
char* writeShortest(char* first, char* last, double value);

/// Reads a decimal number from [first, last) as std::from_chars does: no leading blanks, no
/// '+', no hexadecimal; an out-of-range value leaves `value` as it was.
std::from_chars_result readNumber(const char* first, const char* last, double& value);

namespace detail {
/// The printf-based spellings the two functions above fall back on; tested against the
/// standard library's on every build.
char* writeShortestPortable(char* first, char* last, float value);
char* writeShortestPortable(char* first, char* last, double value);
std::from_chars_result readNumberPortable(const char* first, const char* last, double& value);
} // namespace detail

} // namespace eng
