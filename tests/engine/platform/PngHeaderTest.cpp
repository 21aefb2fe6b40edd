/*
 * Runs a table of hand-built PNG byte strings through two checks: reading the header, and the
 * stricter one that decides whether the picture may be decoded. A row holds the answer expected
 * from each and a piece of the refusal text. The helpers overwrite one byte or append a chunk, so
 * a row can break a single spot in otherwise ordinary bytes.
 */
#include "engine/platform/PngHeader.h"

#include <gtest/gtest.h>

#include <ostream>

#include "support/TestImages.h"

using eng::PngHeader;

namespace {

struct HeaderCase {
    const char* name;
    std::string bytes;
    bool readable;      ///< readPngHeader accepts it
    bool decodable;     ///< checkPngForDecoding accepts it too
    const char* reason; ///< part of the reason given, when refused
};

// Lets gtest print a failing case by name. It has to stay in the namespace of HeaderCase to be
// found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const HeaderCase& c)
{
    return out << c.name;
}

// Works on its own copy. `at` must be below the size, as nothing checks it.
std::string withByte(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

/// The header chunk of an 8 x 8 picture, then a chunk of this type claiming `length` bytes and
/// holding `body`.
std::string withChunk(const std::string& type, uint32_t length, const std::string& body)
{
    // 33 bytes are the 8-byte signature and the whole header chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum.
    std::string bytes = pngHeaderClaiming(8, 8).substr(0, 33);
    // PNG lengths are big-endian, so 47622 is written as 00 00 ba 06. The length is not compared
    // with `body`, which lets a case claim more than it holds.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char(length >> shift & 0xff);
    return bytes + type + body;
}

class PngHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(PngHeaderTest, ReadsTheHeaderAndHoldsThePictureToTheLimits)
{
    const HeaderCase& c = GetParam();
    PngHeader header;
    std::string reason;
    EXPECT_EQ(eng::readPngHeader(c.bytes, header, reason), c.readable) << reason;
    // Drops what the first check may have written, so the assertions below judge the second
    // check's reason alone.
    reason.clear();
    EXPECT_EQ(eng::checkPngForDecoding(c.bytes, header, reason), c.decodable) << reason;
    if (c.decodable)
        EXPECT_TRUE(reason.empty()) << reason;
    else
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
}

// At 4 bytes a pixel, 4096 x 2048 comes to exactly 32 MiB and passes, while 4096 x 4096 comes to
// 64 MiB and fails: both limits include their end value. Byte 11 is the low byte of the header
// chunk's length, turned from 13 into 14, and byte 12 is the first letter of its type. Appended
// chunks start at byte 33, the offset one refusal names. Case names become test names, so they may
// hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Headers, PngHeaderTest,
    ::testing::Values(
        HeaderCase{"SkinSheet", pngHeaderClaiming(512, 512), true, true, ""},
        HeaderCase{"LargestSquareWithinTheSideLimitIsTooManyBytes", pngHeaderClaiming(4096, 4096), true,
                   false, "is 4096 x 4096 pixels, which decodes to 64 MiB, over the 32 MiB limit for images"},
        HeaderCase{"WidestStripWithinBothLimits", pngHeaderClaiming(4096, 2048), true, true, ""},
        HeaderCase{"OnePixelTooWide", pngHeaderClaiming(4097, 1), true, false,
                   "is 4097 x 1 pixels, larger than the 4096 x 4096 limit for images"},
        HeaderCase{"ThirtyThousandSquare", pngHeaderClaiming(30000, 30000), true, false,
                   "larger than the 4096"},
        HeaderCase{"PaletteAtOneBit", pngHeaderClaiming(64, 64, 1, 3), true, true, ""},
        HeaderCase{"ZeroWide", pngHeaderClaiming(0, 5), false, false, "bad PNG size 0 x 5"},
        HeaderCase{"BeyondWhatPngAllows", pngHeaderClaiming(0x80000000u, 1), false, false, "bad PNG size"},
        HeaderCase{"TruecolourAtFourBits", pngHeaderClaiming(8, 8, 4, 2), false, false,
                   "colour type 2 with bit depth 4"},
        HeaderCase{"UnknownColourType", pngHeaderClaiming(8, 8, 8, 5), false, false, "colour type 5"},
        HeaderCase{"CutShort", pngHeaderClaiming(8, 8).substr(0, 25), false, false, "not a PNG image"},
        HeaderCase{"HeaderChunkOfTheWrongLength", withByte(pngHeaderClaiming(8, 8), 11, 14), false, false,
                   "not a PNG image"},
        HeaderCase{"OtherChunkFirst", withByte(pngHeaderClaiming(8, 8), 12, 'i'), false, false,
                   "not a PNG image"},
        HeaderCase{"EndingBeforeItsIend", pngHeaderClaiming(8, 8).substr(0, 33), true, false,
                   "is a truncated PNG (it ends before its IEND chunk)"},
        HeaderCase{"ChunkRunningPastTheEnd", withChunk("bKGD", 47622, std::string(40, 'O')), true, false,
                   "is a truncated PNG (its bKGD chunk runs past the end of the file)"},
        HeaderCase{"ChunkOfNoType", withChunk(std::string("\x01\x02\x03\x04", 4), 0, std::string(4, '\0')),
                   true, false, "is a damaged PNG (a malformed chunk at byte 33)"},
        HeaderCase{"NotAPng", std::string("GIF89a") + std::string(40, '\0'), false, false,
                   "not a PNG image"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
