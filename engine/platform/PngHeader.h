#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

/// What a PNG says of its picture in its first chunk (IHDR), before anything is decoded: enough
/// to refuse a picture that would take more memory than any image of the game, or than a GPU
/// texture may hold, without decoding a byte of it.
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t bitDepth = 0;
    uint8_t colourType = 0;

    /// Bytes of the 32-bit pixels it decodes to.
    [[nodiscard]] uint64_t getDecodedBytes() const { return uint64_t(width) * height * 4; }
};

// The game's largest picture is a 512 x 512 sheet (1 MiB of pixels). 4096 is the side every GPU
// takes as a texture; 32 MiB is a 4096 x 2048 picture.
inline constexpr uint32_t MaxImageSide = 4096;
inline constexpr uint64_t MaxDecodedImageBytes = uint64_t(32) << 20;
/// Signature, chunk length and type, and the IHDR fields up to the colour type.
inline constexpr size_t PngHeaderBytes = 26;

/// Whether the bytes start as a PNG file does.
[[nodiscard]] bool hasPngSignature(std::string_view start);
/// Reads the header from the start of a file; false with `reason` set when the bytes are not a
/// PNG or its header is malformed ("not a PNG image", "bad PNG size 0 x 5", ...).
[[nodiscard]] bool readPngHeader(std::string_view start, PngHeader& header, std::string& reason);
/// readPngHeader on a whole file, then the limits above, then that its chunks lie within it up
/// to the closing IEND; `reason` names what is wrong ("is 30000 x 30000 pixels, larger than the
/// 4096 x 4096 limit for images", "is a truncated PNG (its IDAT chunk runs past the end of the
/// file)").
[[nodiscard]] bool checkPngForDecoding(std::string_view file, PngHeader& header, std::string& reason);

} // namespace eng
