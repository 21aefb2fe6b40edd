/*
 * Screens PNG bytes before a decoder sees them, using only the header and the chunk framing. The
 * full check runs in order of cost: signature and IHDR fields, then the side and memory limits,
 * then a walk over the chunks. Each stage relies on the one before, since the walk does not itself
 * check that the signature's bytes are there. The functions share no state; the first failure puts
 * its message in `reason` and ends the check.
 */
#include "engine/platform/PngHeader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <initializer_list>

namespace eng {
namespace {

constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t IhdrDataBytes = 13;

uint32_t readBigEndian(const unsigned char* bytes)
{
    // Each byte is widened before its shift, so a top byte of 0x80 or more cannot reach a sign
    // bit. Bytes 0, 0, 1, 0 give 256.
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

bool isAllowedDepth(uint8_t colourType, uint8_t bitDepth)
{
    const auto isOneOf = [bitDepth](std::initializer_list<int> depths) {
        return std::find(depths.begin(), depths.end(), bitDepth) != depths.end();
    };
    // Grey, truecolour, palette, grey with alpha, truecolour with alpha.
    switch (colourType) {
    case 0:
        return isOneOf({1, 2, 4, 8, 16});
    case 3:
        return isOneOf({1, 2, 4, 8});
    case 2:
    case 4:
    case 6:
        return isOneOf({8, 16});
    default:
        return false;
    }
}

bool isChunkType(const unsigned char* type)
{
    return std::all_of(type, type + 4,
                       [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

/// Empty when every chunk from the header on lies within the bytes, up to the closing IEND; else
/// what is wrong. The decoder ignores a short read and would go on parsing stale bytes for ever,
/// so nothing it reads may run past the end.
std::string checkChunks(std::string_view file)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    constexpr size_t FramingBytes = 12; // length, type, CRC
    // The caller must have shown that the file holds at least the signature, or the unsigned
    // subtraction below would wrap.
    size_t at = sizeof PngSignature;
    while (file.size() - at >= FramingBytes) {
        const uint32_t length = readBigEndian(bytes + at);
        const unsigned char* type = bytes + at + 4;
        if (!isChunkType(type) || length > uint32_t(INT_MAX))
            return "is a damaged PNG (a malformed chunk at byte " + std::to_string(at) + ")";
        const std::string name(reinterpret_cast<const char*>(type), 4);
        // Comparing with what is left, instead of adding to `at`, avoids overflow and keeps `at`
        // within the file for the next round.
        if (length > file.size() - at - FramingBytes)
            return "is a truncated PNG (its " + name + " chunk runs past the end of the file)";
        // IEND has passed the length test too; bytes after it are not looked at.
        if (name == "IEND")
            return {};
        // A 13-byte IHDR at byte 8 takes 25 bytes in all, so the next chunk starts at 33.
        at += FramingBytes + length;
    }
    return "is a truncated PNG (it ends before its IEND chunk)";
}

} // namespace

bool hasPngSignature(std::string_view start)
{
    return start.size() >= sizeof PngSignature &&
           std::memcmp(start.data(), PngSignature, sizeof PngSignature) == 0;
}

bool readPngHeader(std::string_view start, PngHeader& header, std::string& reason)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(start.data());
    // The size test comes first because the later ones read fixed offsets.
    if (start.size() < PngHeaderBytes || !hasPngSignature(start) ||
        readBigEndian(bytes + 8) != IhdrDataBytes || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        reason = "not a PNG image";
        return false;
    }
    // The fields are stored before they are judged, so after a failure `header` may hold refused
    // values.
    header.width = readBigEndian(bytes + 16);
    header.height = readBigEndian(bytes + 20);
    header.bitDepth = bytes[24];
    header.colourType = bytes[25];
    // PNG limits both sides to 2^31 - 1; zero is not a picture.
    if (header.width == 0 || header.height == 0 || header.width > uint32_t(INT_MAX) ||
        header.height > uint32_t(INT_MAX)) {
        reason = "bad PNG size " + std::to_string(header.width) + " x " + std::to_string(header.height);
        return false;
    }
    if (!isAllowedDepth(header.colourType, header.bitDepth)) {
        reason = "bad PNG header (colour type " + std::to_string(header.colourType) + " with bit depth " +
                 std::to_string(header.bitDepth) + ")";
        return false;
    }
    return true;
}

bool checkPngForDecoding(std::string_view file, PngHeader& header, std::string& reason)
{
    if (!readPngHeader(file, header, reason))
        return false;
    const std::string size = std::to_string(header.width) + " x " + std::to_string(header.height) + " pixels";
    if (header.width > MaxImageSide || header.height > MaxImageSide) {
        reason = "is " + size + ", larger than the " + std::to_string(MaxImageSide) + " x " +
                 std::to_string(MaxImageSide) + " limit for images";
        return false;
    }
    // Needed besides the side limit: 4096 x 4096 passes that but decodes to 64 MiB. Exactly 32 MiB
    // is accepted.
    if (header.getDecodedBytes() > MaxDecodedImageBytes) {
        reason = "is " + size + ", which decodes to " + std::to_string(header.getDecodedBytes() >> 20) +
                 " MiB, over the " + std::to_string(MaxDecodedImageBytes >> 20) + " MiB limit for images";
        return false;
    }
    // Success leaves `reason` empty, clearing any earlier text.
    reason = checkChunks(file);
    return reason.empty();
}

} // namespace eng
