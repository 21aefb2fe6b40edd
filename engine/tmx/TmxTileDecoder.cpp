/*
 * Decodes the tile ids of one XML element from child elements, comma-separated text or base64
 * text, the last optionally compressed. decodeTiles is the entry: it checks that encoding and
 * compression fit together, gathers the text and passes it to one decoder. The base64 path runs
 * from text to bytes, through zlib or zstd if asked, and then to 32-bit ids. No state is kept
 * between calls; failure travels back as false, and the reason goes into the caller's error
 * string. The expected count bounds how many ids are stored, and a result of any other length is
 * refused.
 */
#include "engine/tmx/TmxTileDecoder.h"

#include "engine/tmx/TmxDocument.h"

#include <zlib.h>
#include <zstd.h>
#include <zstd_errors.h>

#include <climits>

namespace eng::TmxTileDecoder {
namespace {

bool isSpace(char c)
{
    // Digits and commas, nearly all of tile data, leave at the first test.
    return c <= ' ' && (c == ' ' || c == '\n' || c == '\r' || c == '\t');
}

// Gives the 6-bit value of a base64 character: 'A' is 0, 'a' 26, '0' 52. Anything else gives -1,
// including '=', which decodeBase64 handles before calling this.
int sextetOf(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

std::string sizeMismatch(size_t got, size_t expected)
{
    return "decompressed size wrong (" + std::to_string(got) + " bytes, expected " +
           std::to_string(expected) + ")";
}

bool inflateExactly(std::string_view input, size_t expectedSize, std::string& output, std::string& error)
{
    // zlib counts its input in a 32-bit field, so a longer input would be cut by the cast below.
    if (input.size() > UINT_MAX) {
        error = "compressed data too large";
        return false;
    }
    z_stream stream{};
    // 15 window bits + 32: accept a zlib or a gzip header, whichever it is.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "zlib could not start";
        return false;
    }
    // One byte of room beyond what we want tells "too long" apart from "exactly right".
    output.assign(expectedSize + 1, '\0');
    // The cast is needed because next_in may be declared without const; inflate does not write to
    // its input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    // The whole input and the whole output buffer are given at once, so a single call has to reach
    // the end of the stream; any other outcome is an error.
    const int rc = inflate(&stream, Z_FINISH);
    const size_t produced = stream.total_out;
    const bool outputFull = stream.avail_out == 0;
    inflateEnd(&stream);

    // With 400 bytes expected the buffer holds 401. A stream of 401 bytes can still end and is
    // reported with its real size; a longer one fills the buffer without ending and is reported as
    // more than 400. Running out of input with room left means truncation.
    if (rc == Z_STREAM_END && produced == expectedSize) {
        output.resize(expectedSize);
        return true;
    }
    if (rc == Z_STREAM_END)
        error = sizeMismatch(produced, expectedSize);
    else if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT)
        error = "corrupt compressed data";
    else if (outputFull)
        error = "decompressed size wrong (more than " + std::to_string(expectedSize) + " bytes)";
    else
        error = "truncated compressed data";
    return false;
}

bool unzstdExactly(std::string_view input, size_t expectedSize, std::string& output, std::string& error)
{
    // The spare byte works as in inflateExactly: one byte too many comes back as a size, more than
    // that as a dstSize_tooSmall error.
    output.assign(expectedSize + 1, '\0');
    const size_t rc = ZSTD_decompress(output.data(), output.size(), input.data(), input.size());
    if (ZSTD_isError(rc)) {
        if (ZSTD_getErrorCode(rc) == ZSTD_error_dstSize_tooSmall)
            error = "decompressed size wrong (more than " + std::to_string(expectedSize) + " bytes)";
        else
            error = std::string("bad zstd data: ") + ZSTD_getErrorName(rc);
        return false;
    }
    if (rc != expectedSize) {
        error = sizeMismatch(rc, expectedSize);
        return false;
    }
    output.resize(expectedSize);
    return true;
}

/// The element's text. Tiled writes it as one run, which is viewed in place; only text split
/// into several runs (comments, CDATA) is joined into `joined`.
std::string_view textOf(const pugi::xml_node& element, std::string& joined)
{
    // The result points either into the XML document or into joined, so both must outlive it. An
    // element without text gives an empty view.
    std::string_view single;
    size_t runs = 0;
    for (const pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (runs++ == 0)
                single = child.value();
            else
                break;
        }
    if (runs <= 1)
        return single;
    for (const pugi::xml_node child : element.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            joined += child.value();
    return joined;
}

std::string countMismatch(size_t got, size_t expected)
{
    return "tile count wrong (" + std::to_string(got) + " tiles, expected " + std::to_string(expected) + ")";
}

/// Reads decimal digits from p; stops at the first other character, or once the value is past 32
/// bits (then the caller refuses it). Returns where it stopped.
const char* readDigits(const char* p, const char* end, uint64_t& value)
{
    value = 0;
    // Subtracting '0' as unsigned turns characters below it into huge numbers, so one comparison
    // rejects both sides of the digit range. Checking value before it grows keeps it within 64
    // bits: at worst 4294967295 * 10 + 9.
    for (unsigned digit = 0; p != end && (digit = unsigned(*p) - '0') <= 9 && value <= UINT32_MAX; ++p)
        value = value * 10 + digit;
    return p;
}

/// Digits only, no sign, no more than fits 32 bits.
bool parseGid(std::string_view token, uint32_t& gid)
{
    uint64_t value = 0;
    const char* const end = token.data() + token.size();
    // Reaching the end is not enough: 4294967296 is read to its last digit and refused for its
    // value, while "12a" is refused because reading stops at the letter.
    if (token.empty() || readDigits(token.data(), end, value) != end || value > UINT32_MAX)
        return false;
    gid = static_cast<uint32_t>(value);
    return true;
}

bool decodeCsv(std::string_view text, size_t expectedCount, std::vector<uint32_t>& gids, std::string& error)
{
    // Filled by index: the count is checked only at the end, so extra values are counted, not kept.
    gids.resize(expectedCount);
    size_t count = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto skipSpace = [&] {
        while (p != end && isSpace(*p))
            ++p;
    };
    const auto keep = [&](uint32_t gid) {
        if (count < expectedCount)
            gids[count] = gid;
        ++count;
    };
    // Values separated by commas; whitespace and one trailing comma are fine.
    for (skipSpace(); p != end; skipSpace()) {
        // Nearly every id of a map is one to three digits and a comma (a tileset has fewer than a
        // thousand tiles): taken in one step, without the general path's loop and branches.
        if (end - p >= 4) {
            const unsigned first = unsigned(*p) - '0';
            const unsigned second = unsigned(p[1]) - '0';
            const unsigned third = unsigned(p[2]) - '0';
            if (first <= 9 && p[1] == ',') {
                keep(first);
                p += 2;
                continue;
            }
            if (first <= 9 && second <= 9 && p[2] == ',') {
                keep(first * 10 + second);
                p += 3;
                continue;
            }
            if (first <= 9 && second <= 9 && third <= 9 && p[3] == ',') {
                keep(first * 100 + second * 10 + third);
                p += 4;
                continue;
            }
        }
        const char* const start = p;
        uint64_t value = 0;
        p = readDigits(p, end, value);
        // Refuses a missing number, as between the commas of "1,,2", a value past 32 bits, and a
        // number that runs into another character.
        if (p == start || value > UINT32_MAX || (p != end && *p != ',' && !isSpace(*p))) {
            // Moves on to the end of the token so the message quotes it whole: "12x4", not just
            // "12".
            while (p != end && *p != ',' && !isSpace(*p))
                ++p;
            error = "bad tile id " + TmxDocument::quote(std::string_view(start, size_t(p - start))) +
                    " in csv data";
            // gids was sized up front, so it is emptied to keep unfilled entries from looking like
            // tiles.
            gids.clear();
            return false;
        }
        keep(static_cast<uint32_t>(value));
        skipSpace();
        // Steps over the comma while testing it. "1 2" fails here, as the next character is a
        // digit; "1," passes, and the loop then ends at the end of the text.
        if (p != end && *p++ != ',') {
            error = "csv values must be separated by commas";
            gids.clear();
            return false;
        }
    }
    if (count != expectedCount) {
        error = countMismatch(count, expectedCount);
        gids.clear();
        return false;
    }
    return true;
}

// A tile without a gid attribute counts as id 0, but one with an empty or malformed gid is an
// error. After a failure gids may still hold the ids read so far, so the return value decides.
bool decodeXmlTiles(const pugi::xml_node& element, size_t expectedCount, std::vector<uint32_t>& gids,
                    std::string& error)
{
    size_t count = 0;
    for (const pugi::xml_node tile : element.children("tile")) {
        uint32_t gid = 0;
        const pugi::xml_attribute attribute = tile.attribute("gid");
        if (attribute && !parseGid(attribute.value(), gid)) {
            error = "bad tile id " + TmxDocument::quote(attribute.value());
            return false;
        }
        // Surplus tiles are counted for the message but not stored.
        if (++count <= expectedCount)
            gids.push_back(gid);
    }
    if (count != expectedCount) {
        error = countMismatch(count, expectedCount);
        return false;
    }
    return true;
}

// Names are matched exactly, case included; an empty name means no compression.
bool parseCompression(std::string_view name, Compression& compression)
{
    if (name.empty())
        compression = Compression::None;
    else if (name == "zlib")
        compression = Compression::Zlib;
    else if (name == "gzip")
        compression = Compression::Gzip;
    else if (name == "zstd")
        compression = Compression::Zstd;
    else
        return false;
    return true;
}

bool decodeBase64Tiles(std::string_view text, Compression compression, size_t expectedCount,
                       std::vector<uint32_t>& gids, std::string& error)
{
    std::string bytes;
    if (!decodeBase64(text, bytes)) {
        error = "bad base64 data";
        return false;
    }
    const size_t expectedSize = expectedCount * 4;
    if (compression != Compression::None) {
        std::string raw;
        if (!decompress(compression, bytes, expectedSize, raw, error))
            return false;
        bytes.swap(raw);
    }
    // Decompressed data already has this size, so the check matters for uncompressed data, whose
    // length nothing has tested yet.
    if (bytes.size() != expectedSize) {
        error = "tile data size wrong (" + std::to_string(bytes.size()) + " bytes, expected " +
                std::to_string(expectedSize) + ")";
        return false;
    }
    gids.reserve(expectedCount);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // Ids are stored low byte first, and shifting them together gives the same result on any host:
    // 01 00 00 80 becomes 0x80000001. Reading through unsigned char avoids sign extension.
    for (size_t i = 0; i < expectedCount; ++i, p += 4)
        gids.push_back(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
    return true;
}

} // namespace

bool decodeBase64(std::string_view text, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    uint32_t accumulator = 0;
    int bits = 0;
    size_t sextets = 0;
    size_t padding = 0;
    for (const char c : text) {
        if (isSpace(c))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int value = sextetOf(c);
        // Once padding has begun, only more padding or whitespace may follow.
        if (value < 0 || padding > 0)
            return false;
        // Sextets enter from the right, and a byte leaves once 8 bits are waiting. "TWFu" gives 77
        // after the second character with 4 bits left over, then 97 with 2 left, then 110 with
        // none. The mask drops bits already written out.
        accumulator = ((accumulator << 6) | static_cast<uint32_t>(value)) & 0xFFFFFFu;
        bits += 6;
        ++sextets;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<char>((accumulator >> bits) & 0xFFu));
        }
    }
    // A single leftover sextet carries 6 bits, too few for a byte. Padding may be missing, but if
    // present it must complete the group: "TQ" and "TQ==" pass, "TQ=" does not.
    if (sextets % 4 == 1 || padding > 2)
        return false;
    return padding == 0 || (sextets + padding) % 4 == 0;
}

bool decompress(Compression compression, std::string_view input, size_t expectedSize, std::string& output,
                std::string& error)
{
    switch (compression) {
    case Compression::None:
        // Copied as it is, without comparing against expectedSize; decodeBase64Tiles checks the
        // length itself.
        output.assign(input);
        return true;
    case Compression::Zlib:
    case Compression::Gzip:
        return inflateExactly(input, expectedSize, output, error);
    case Compression::Zstd:
        return unzstdExactly(input, expectedSize, output, error);
    }
    return false;
}

bool decodeTiles(const pugi::xml_node& element, std::string_view encoding, std::string_view compressionName,
                 size_t expectedCount, std::vector<uint32_t>& gids, std::string& error)
{
    gids.clear();
    Compression compression = Compression::None;
    if (!parseCompression(compressionName, compression)) {
        error = "unknown compression " + TmxDocument::quote(compressionName);
        return false;
    }
    // Compressed bytes can be carried only as base64 here, so a compression named alongside csv or
    // child elements is refused rather than ignored.
    if (compression != Compression::None && encoding != "base64") {
        error = "compression " + TmxDocument::quote(compressionName) + " needs base64 encoding";
        return false;
    }
    if (encoding.empty())
        return decodeXmlTiles(element, expectedCount, gids, error);
    // Declared out here because the view returned by textOf may point into it while the decoder
    // runs.
    std::string joined;
    if (encoding == "csv")
        return decodeCsv(textOf(element, joined), expectedCount, gids, error);
    if (encoding == "base64")
        return decodeBase64Tiles(textOf(element, joined), compression, expectedCount, gids, error);
    error = "unknown encoding " + TmxDocument::quote(encoding);
    return false;
}

} // namespace eng::TmxTileDecoder
