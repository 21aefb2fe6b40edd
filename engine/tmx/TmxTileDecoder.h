#pragma once
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Turns the content of a TMX <data> or <chunk> element into global tile ids, in every encoding
/// Tiled writes. Each function returns false with a short reason on bad input and never reads
/// or writes out of bounds, whatever the input.
namespace TmxTileDecoder {
enum class Compression { None, Zlib, Gzip, Zstd };

/// Standard base64; whitespace is skipped, padding may be left out.
[[nodiscard]] bool decodeBase64(std::string_view text, std::string& bytes);
/// zlib or gzip (either accepted for both: the header tells) or zstd data that must decompress
/// to exactly expectedSize bytes.
[[nodiscard]] bool decompress(Compression compression, std::string_view input, size_t expectedSize,
                              std::string& output, std::string& error);
/// The tiles of one element: exactly expectedCount ids or false. An empty encoding means
/// <tile gid=".."/> children; "csv" and "base64" read the element's text.
[[nodiscard]] bool decodeTiles(const pugi::xml_node& element, std::string_view encoding,
                               std::string_view compression, size_t expectedCount,
                               std::vector<uint32_t>& gids, std::string& error);
} // namespace TmxTileDecoder

} // namespace eng
