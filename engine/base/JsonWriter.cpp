/*
 * Writes text as a quoted JSON string in one pass over its bytes: ASCII is escaped where JSON
 * demands it, and higher bytes are copied only as whole sequences that wellFormedLength has
 * accepted.
 */
#include "engine/base/JsonWriter.h"

#include <cstdio>

namespace eng {
namespace {

constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

/// Length of the well-formed UTF-8 sequence starting at `at` (a byte of 0x80 or more), or 0.
/// Overlong forms, surrogates and code points past U+10FFFF are not well formed.
size_t wellFormedLength(std::string_view text, size_t at)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    // Leads from 0x80 to 0xC1 and from 0xF5 up match no branch, so length stays 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // After 0xE0 a second byte below 0xA0 would be overlong; after 0xED one above 0x9F would
        // be a surrogate.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // The size is tested before byte(at + 1) is read, so a sequence cut off by the end gives 0.
    if (length == 0 || text.size() - at < length || byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

} // namespace

JsonWriter& JsonWriter::string(std::string_view text)
{
    m_out += '"';
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = wellFormedLength(text, i);
            if (length == 0) {
                m_out += ReplacementCharacter;
                // Skips one byte only, so what follows is examined afresh: E2 82 41 gives two
                // replacement characters, then A.
                ++i;
            } else {
                m_out.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
        case '"': m_out += "\\\""; break;
        case '\\': m_out += "\\\\"; break;
        case '\n': m_out += "\\n"; break;
        case '\r': m_out += "\\r"; break;
        case '\t': m_out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
                m_out += escaped;
            } else {
                m_out += char(c);
            }
        }
        ++i;
    }
    m_out += '"';
    return *this;
}

} // namespace eng
