/*
 * Checks the path from the content of a TMX data element to a vector of 32-bit tile ids, first in
 * stages and then as a whole. The base64 and decompression steps are called directly, while the
 * CSV, XML and base64 tile tests go through the local decode(), which parses a snippet and hands
 * its root element to decodeTiles. Compressed input is produced at run time with zlib and zstd, so
 * each expected result is simply the text that was packed. An error string shared by several calls
 * is emptied where a leftover message could pass for a new one.
 */
#include "engine/tmx/TmxTileDecoder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <zlib.h>
#include <zstd.h>

using namespace eng;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Compression = TmxTileDecoder::Compression;

namespace {

// For an invalid case `bytes` is a placeholder: the output is compared only when decoding should
// succeed.
struct Base64Case {
    const char* text;
    bool valid;
    const char* bytes;
};

// SCOPED_TRACE prints the case through this; the quotes keep empty text and outer spaces visible
// in a failure message.
std::ostream& operator<<(std::ostream& os, const Base64Case& c)
{
    return os << '"' << c.text << '"';
}

TEST(TmxTileDecoderTest, Base64AcceptsWhitespaceAndMissingPaddingOnly)
{
    // Two characters carry 12 bits, enough for one byte: "QQ" is 010000 010000, giving 01000001
    // ('A') and four spare bits. A lone "Q" has only 6 bits and cannot form a byte. Padding may be
    // left out, but if present it must be complete and end the text, and the URL-safe '-' and '_'
    // are refused.
    const Base64Case cases[] = {
        {"", true, ""},
        {"QUJD", true, "ABC"},
        {"QQ==", true, "A"},
        {"QUI=", true, "AB"},
        {"QQ", true, "A"},
        {"  QU\n\tJD\r\n ", true, "ABC"},
        {"QUJDRA==", true, "ABCD"},
        {"Q", false, ""},
        {"QQ=", false, ""},
        {"QQ===", false, ""},
        {"QQ==QQ==", false, ""},
        {"QU*D", false, ""},
        {"QUJD-_", false, ""},
    };
    for (const Base64Case& c : cases) {
        SCOPED_TRACE(c);
        std::string bytes;
        EXPECT_EQ(TmxTileDecoder::decodeBase64(c.text, bytes), c.valid);
        if (c.valid) {
            EXPECT_EQ(bytes, c.bytes);
        }
    }
}

// Packs `raw` in one piece. `windowBits` also picks the wrapper: 15 writes a zlib header, 15 + 16
// a gzip one.
std::string deflated(const std::string& raw, int windowBits)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The buffer is at least deflateBound long, so the single Z_FINISH call below can complete the
    // stream. The bound depends on the settings, hence its place after deflateInit2.
    std::string out(deflateBound(&stream, raw.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string zstdCompressed(const std::string& raw)
{
    std::string out(ZSTD_compressBound(raw.size()), '\0');
    // ZSTD_compress fills the full-sized buffer first; its return value, the packed length, then
    // trims the unused tail.
    out.resize(ZSTD_compress(out.data(), out.size(), raw.data(), raw.size(), 3));
    return out;
}

struct CompressionCase {
    const char* name;
    Compression compression;
    std::string packed;
};

std::ostream& operator<<(std::ostream& os, const CompressionCase& c)
{
    return os << c.name;
}

TEST(TmxTileDecoderTest, DecompressionMustGiveExactlyTheExpectedSize)
{
    const std::string raw = "0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijklmnopqrstu";
    // Gzip bytes passed as Zlib must still unpack, so the wrapper is recognised from the data and
    // not from the declared name.
    const CompressionCase cases[] = {
        {"zlib", Compression::Zlib, deflated(raw, 15)},
        {"gzip", Compression::Gzip, deflated(raw, 15 + 16)},
        {"gzip data named zlib", Compression::Zlib, deflated(raw, 15 + 16)},
        {"zstd", Compression::Zstd, zstdCompressed(raw)},
    };
    for (const CompressionCase& c : cases) {
        SCOPED_TRACE(c);
        std::string out;
        std::string error;
        EXPECT_TRUE(TmxTileDecoder::decompress(c.compression, c.packed, raw.size(), out, error)) << error;
        EXPECT_EQ(out, raw);

        // `raw` is 67 characters, so 66, 68 and 0 are tried: output that is too long and output
        // that is too short must both be refused, even though the stream itself is intact.
        for (const size_t wrongSize : {raw.size() - 1, raw.size() + 1, size_t(0)}) {
            error.clear();
            EXPECT_FALSE(TmxTileDecoder::decompress(c.compression, c.packed, wrongSize, out, error));
            EXPECT_THAT(error, HasSubstr("decompressed size wrong")) << wrongSize;
        }
        // Half a stream, plain text and no input at all must fail too. Only the result is checked
        // here, not the wording of the error.
        EXPECT_FALSE(TmxTileDecoder::decompress(c.compression, c.packed.substr(0, c.packed.size() / 2),
                                                raw.size(), out, error));
        EXPECT_FALSE(
            TmxTileDecoder::decompress(c.compression, "not compressed at all", raw.size(), out, error));
        EXPECT_FALSE(TmxTileDecoder::decompress(c.compression, "", raw.size(), out, error));
    }
}

TEST(TmxTileDecoderTest, TruncatedAndCorruptZlibAreToldApart)
{
    const std::string raw(400, 'x');
    const std::string packed = deflated(raw, 15);
    std::string out;
    std::string error;
    // A zlib stream ends in a 4-byte checksum, so cutting 6 bytes also removes the end of the
    // compressed data itself.
    EXPECT_FALSE(TmxTileDecoder::decompress(Compression::Zlib, packed.substr(0, packed.size() - 6),
                                            raw.size(), out, error));
    EXPECT_EQ(error, "truncated compressed data");
    // 78 9c is a valid zlib header, but the low three bits of the following ff announce a last
    // block of the reserved type 3. The fault is therefore in the data and not in its length.
    // `error = ""` empties the string and passes it on by reference.
    EXPECT_FALSE(TmxTileDecoder::decompress(Compression::Zlib, "\x78\x9c\xff\xff\xff\xff", raw.size(), out,
                                            error = ""));
    EXPECT_EQ(error, "corrupt compressed data");
}

/// Parses `xml` and decodes its root element's tiles.
bool decode(const char* xml, const char* encoding, const char* compression, size_t count,
            std::vector<uint32_t>& gids, std::string& error)
{
    // The element passed on is a handle into `doc`, which must therefore live until decodeTiles
    // returns; the ids end up in the caller's vector and do not depend on it.
    pugi::xml_document doc;
    doc.load_string(xml);
    return TmxTileDecoder::decodeTiles(doc.document_element(), encoding, compression, count, gids, error);
}

TEST(TmxTileDecoderTest, CsvToleratesLineBreaksAndOneTrailingComma)
{
    std::vector<uint32_t> gids;
    std::string error;
    EXPECT_TRUE(decode("<data>\n1, 2,\n3,4294967295,\n</data>", "csv", "", 4, gids, error)) << error;
    EXPECT_THAT(gids, ElementsAre(1u, 2u, 3u, 4294967295u));

    // Several of these would yield four values to a lenient reader, for example by taking the
    // empty field as 0 or the space as a separator, so the count alone would not expose them.
    for (const char* bad : {"<data>1,,2,3</data>", "<data>1,2,3,-4</data>", "<data>1 2,3,4</data>",
                            "<data>1,2,3,4x</data>", "<data>1,2,3,+4</data>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(decode(bad, "csv", "", 4, gids, error = ""));
        EXPECT_FALSE(error.empty());
    }
}

/// Short ids are read by a quicker path than long ones; a long row mixing every length, line
/// breaks and spaces must read as the numbers written, and a fault anywhere in it must be found.
TEST(TmxTileDecoderTest, CsvRowsMixingIdsOfEveryLengthReadAsWritten)
{
    // Below these, ids of up to 1 … 10 digits.
    const uint32_t bounds[] = {10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u,
                               1000000000u, 4294967295u};
    std::vector<uint32_t> written;
    std::string text = "<data>\n";
    uint32_t id = 7;
    for (int i = 0; i < 300; ++i) {
        // Unsigned arithmetic wraps, so the sequence is the same on every run. In the first round
        // id becomes 1401193488, its remainder by 10 is 8, and the text gets "008 , ": leading
        // zeros and spaces around the comma at once.
        id = id * 2654435761u + 12345u;
        const uint32_t value = id % bounds[i % 10];
        written.push_back(value);
        text += (i % 17 == 0 ? "00" : "") + std::to_string(value) + (i % 23 == 0 ? " , " : ",");
        if (i % 32 == 31)
            text += "\n";
    }
    std::vector<uint32_t> gids;
    std::string error;
    EXPECT_TRUE(decode((text + "\n</data>").c_str(), "csv", "", written.size(), gids, error)) << error;
    EXPECT_EQ(gids, written);

    // Just behind a comma, so the inserted fault starts a field of its own in the middle of the
    // row.
    const size_t middle = text.find(',', text.size() / 2) + 1;
    for (const char* fault : {"12a,", ",", "1 2,", "-3,", "4294967296,"}) {
        SCOPED_TRACE(fault);
        const std::string broken = text.substr(0, middle) + fault + text.substr(middle) + "</data>";
        // Each fault adds one field, so one more id is expected; otherwise the wrong count could
        // cause the failure by itself. 4294967296 is one more than 32 bits can hold.
        EXPECT_FALSE(decode(broken.c_str(), "csv", "", written.size() + 1, gids, error = ""));
        EXPECT_FALSE(error.empty());
    }
}

TEST(TmxTileDecoderTest, XmlTilesWithoutGidAreEmpty)
{
    std::vector<uint32_t> gids;
    std::string error;
    EXPECT_TRUE(
        decode("<data><tile gid=\"7\"/><tile/><tile gid=\"2147483649\"/></data>", "", "", 3, gids, error));
    // A missing gid reads as 0. 2147483649 is 0x80000001, tile 1 with its top bit set, which would
    // not fit a signed 32-bit integer.
    EXPECT_THAT(gids, ElementsAre(7u, 0u, 2147483649u));
    EXPECT_FALSE(decode("<data><tile gid=\"seven\"/></data>", "", "", 1, gids, error));
    EXPECT_THAT(error, HasSubstr("bad tile id 'seven'"));
}

TEST(TmxTileDecoderTest, CompressionNeedsBase64)
{
    std::vector<uint32_t> gids;
    std::string error;
    // The content is valid for its encoding here and in the XML case below, so the refusal comes
    // from the compression name alone.
    EXPECT_FALSE(decode("<data>1</data>", "csv", "zlib", 1, gids, error));
    EXPECT_THAT(error, HasSubstr("needs base64"));
    EXPECT_FALSE(decode("<data><tile/></data>", "", "gzip", 1, gids, error = ""));
    EXPECT_THAT(error, HasSubstr("needs base64"));
}

TEST(TmxTileDecoderTest, Base64TilesAreLittleEndian)
{
    std::vector<uint32_t> gids;
    std::string error;
    // 01 00 00 00 | 02 00 00 80: gid 1, then gid 2 flipped horizontally.
    EXPECT_TRUE(decode("<data>AQAAAAIAAIA=</data>", "base64", "", 2, gids, error)) << error;
    // Read with the high byte first, the same eight bytes would give 0x01000000 and 0x02000080.
    EXPECT_THAT(gids, ElementsAre(1u, 0x80000002u));
}

} // namespace
