#pragma once
#include <cstddef>
#include <string_view>

namespace eng {

/// The longest start of `text` of at most `maxBytes` bytes that does not split a UTF-8 character.
[[nodiscard]] inline std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes)
{
    std::size_t cut = text.size() < maxBytes ? text.size() : maxBytes;
    // Back off over continuation bytes to the start of the character that would be cut.
    while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut);
}

} // namespace eng
