/*
 * Finds a picture's size by reading two fixed fields of the PNG header. The bytes are checked for
 * length, signature and chunk name before the sides are decoded and range-checked, and width and
 * height are written only on success.
 */
#include "engine/tmx/TmxImageSize.h"

#include "engine/platform/FileUtils.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace eng {
namespace {

constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, chunk length, "IHDR", width, height: the header always starts a PNG.
constexpr size_t HeaderBytes = 24;

// Most significant byte first: 00 00 01 40 is 320. Unsigned bytes keep values above 127 from
// turning negative.
uint32_t readBigEndian(const unsigned char* bytes)
{
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

} // namespace

bool readImageSize(const std::string& path, int& width, int& height, std::string& reason)
{
    const std::optional<std::string> start = FileUtils::readFile(path, FileUtils::FileKind::Image, reason, HeaderBytes);
    if (!start)
        return false;
    const auto* header = reinterpret_cast<const unsigned char*>(start->data());
    // The length is tested first so the comparisons stay inside the buffer; offset 12 skips the
    // 8-byte signature and the 4-byte chunk length.
    if (start->size() < HeaderBytes || std::memcmp(header, PngSignature, sizeof PngSignature) != 0 ||
        std::memcmp(header + 12, "IHDR", 4) != 0) {
        reason = "not a PNG image (only a PNG's size can be read; give the <image> a width and height)";
        return false;
    }
    const uint32_t w = readBigEndian(header + 16);
    const uint32_t h = readBigEndian(header + 20);
    // PNG limits both sides to 2^31 - 1; zero is not a picture.
    if (w == 0 || h == 0 || w > uint32_t(INT_MAX) || h > uint32_t(INT_MAX)) {
        reason = "bad PNG size " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

} // namespace eng
