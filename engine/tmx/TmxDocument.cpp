/*
 * Holds one XML file as raw text and as a parsed tree, and turns its attributes into typed values.
 * load() has to succeed before the readers have anything to work on. The raw text is kept after
 * parsing because a failure's line is found by counting newlines up to a byte offset. A reader
 * converts the whole attribute text or fails, and failures end in failAtLine(), which keeps the
 * first one and returns false for callers to pass up.
 */
#include "engine/tmx/TmxDocument.h"

#include "engine/base/NumberText.h"
#include "engine/base/Utf8.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

// Requires the number to use up the whole text, so "12px" and an empty string both fail. A false
// result may still have changed `out`: "12px" leaves 12 in it.
bool parseInt64(const char* text, int64_t& out)
{
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && ptr != text;
}

// Parses as double and then narrows, so the final check also refuses a number too large for a
// float, such as 1e39.
bool parseFloat(const char* text, float& out)
{
    const char* end = text + std::strlen(text);
    double value = 0.0;
    const auto [ptr, ec] = readNumber(text, end, value);
    if (ec != std::errc() || ptr != end || ptr == text)
        return false;
    out = static_cast<float>(value);
    return std::isfinite(out);
}

bool parseBool(const char* text, bool& out)
{
    if (std::strcmp(text, "true") == 0 || std::strcmp(text, "1") == 0)
        out = true;
    else if (std::strcmp(text, "false") == 0 || std::strcmp(text, "0") == 0)
        out = false;
    else
        return false;
    return true;
}

} // namespace

// The dots are added only when utf8Prefix gave back less than the whole text.
std::string TmxDocument::shorten(std::string_view text)
{
    constexpr size_t shown = 40;
    std::string shortened(utf8Prefix(text, shown));
    if (shortened.size() < text.size())
        shortened += "...";
    return shortened;
}

std::string TmxDocument::quote(std::string_view text)
{
    std::string quoted(1, '\'');
    quoted += shorten(text);
    quoted += '\'';
    return quoted;
}

bool TmxDocument::load(const std::string& path, FileUtils::FileKind kind)
{
    // Set before the first check, because failAtLine() names the file by m_path.
    m_path = path;
    std::string reason;
    if (m_scope == TmxFileScope::AssetRoot && !FileUtils::isInsideAssetRoot(path, reason))
        return fail({}, "the path " + reason);
    std::optional<std::string> content = FileUtils::readFile(path, kind, reason, m_identity);
    if (!content)
        return fail({}, reason);
    m_text = std::move(*content);
    if (m_text.empty())
        return fail({}, "file is empty");
    // load_buffer parses a copy of its own, so m_text stays as read and byte offsets into it
    // remain valid for lineOf().
    const pugi::xml_parse_result result = m_xml.load_buffer(m_text.data(), m_text.size());
    if (!result) {
        const auto offset =
            std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), m_text.size());
        const auto line = 1 + std::count(m_text.begin(), m_text.begin() + offset, '\n');
        return failAtLine(static_cast<int>(line),
                          std::string("not valid XML (") + result.description() + ")");
    }
    return true;
}

// References are relative to the file that holds them: "../tiles/b.tsx" in maps/a.tmx becomes
// "tiles/b.tsx". Normalizing gives two spellings of one path the same string, which callers rely
// on when they compare paths or use them as keys.
std::string TmxDocument::resolve(const std::string& reference) const
{
    if (reference.empty())
        return reference;
    const std::string joined =
        reference.front() == '/' ? reference : FileUtils::directoryOf(m_path) + reference;
    return std::filesystem::path(joined).lexically_normal().generic_string();
}

bool TmxDocument::resolveFile(const pugi::xml_node& at, const std::string& reference, std::string& out)
{
    if (reference.size() > MaxReferenceLength)
        return fail(at, "path " + quote(reference) + " is longer than " + std::to_string(MaxReferenceLength) +
                            " bytes");
    out = resolve(reference);
    std::string reason;
    // An empty path is the caller's to judge: some elements may leave it out.
    if (m_scope == TmxFileScope::AssetRoot && !out.empty() && !FileUtils::isInsideAssetRoot(out, reason))
        return fail(at, "path " + quote(reference) + " " + reason);
    return true;
}

bool TmxDocument::fail(const pugi::xml_node& at, const std::string& reason)
{
    return failAtLine(lineOf(at), reason);
}

// The first failure wins, so a caller further up may add a vaguer one without hiding the cause. An
// empty reason would count as no failure, so `reason` must have text.
bool TmxDocument::failAtLine(int line, const std::string& reason)
{
    if (m_failure.reason.empty())
        m_failure = Failure{m_path, line, reason};
    return false;
}

// Gives 0, meaning no line, for an empty node or an offset outside the text.
int TmxDocument::lineOf(const pugi::xml_node& node) const
{
    const ptrdiff_t offset = node ? node.offset_debug() : -1;
    if (offset < 0 || static_cast<size_t>(offset) > m_text.size())
        return 0;
    return 1 + static_cast<int>(std::count(m_text.begin(), m_text.begin() + offset, '\n'));
}

// An absent attribute succeeds without a range check, so a caller that needs the value must test
// for its default itself. Parsing in 64 bits lets the range test see 3000000000 as written instead
// of a wrapped int.
bool TmxDocument::readInt(const pugi::xml_node& node, const char* name, int& out, int minimum, int maximum)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return true;
    int64_t value = 0;
    if (!parseInt64(attribute.value(), value))
        return fail(node, std::string("bad ") + name + " " + quote(attribute.value()));
    if (value < minimum || value > maximum)
        return fail(node, std::string("bad size: ") + name + " " + quote(attribute.value()) +
                              " out of range " + std::to_string(minimum) + ".." + std::to_string(maximum));
    out = static_cast<int>(value);
    return true;
}

// The full 32 bits are allowed because tile ids carry flags in the top bits: 2147483649 is tile 1
// flipped horizontally.
bool TmxDocument::readUnsigned(const pugi::xml_node& node, const char* name, uint32_t& out)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return true;
    int64_t value = 0;
    if (!parseInt64(attribute.value(), value) || value < 0 || value > UINT32_MAX)
        return fail(node, std::string("bad ") + name + " " + quote(attribute.value()));
    out = static_cast<uint32_t>(value);
    return true;
}

bool TmxDocument::readFloat(const pugi::xml_node& node, const char* name, float& out)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (attribute && !parseFloat(attribute.value(), out))
        return fail(node, std::string("bad ") + name + " " + quote(attribute.value()));
    return true;
}

bool TmxDocument::readFlag(const pugi::xml_node& node, const char* name, bool& out)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (attribute && !parseBool(attribute.value(), out))
        return fail(node, std::string("bad ") + name + " " + quote(attribute.value()));
    return true;
}

// Turns "0,0 16,8" into (0,0) and (16,-8). A missing attribute gives an empty list and succeeds.
bool TmxDocument::readPoints(const pugi::xml_node& node, std::vector<Vec2>& out)
{
    out.clear();
    const std::string points = node.attribute("points").value();
    for (size_t i = 0; i < points.size();) {
        // For the last pair find() returns npos, which min() turns into the text's end; `i` then
        // passes the size and the loop stops. Doubled spaces give empty pairs, which are skipped.
        const size_t end = std::min(points.find(' ', i), points.size());
        const std::string pair = points.substr(i, end - i);
        i = end + 1;
        if (pair.empty())
            continue;
        const size_t comma = pair.find(',');
        Vec2 point;
        if (comma == std::string::npos || !parseFloat(pair.substr(0, comma).c_str(), point.x) ||
            !parseFloat(pair.substr(comma + 1).c_str(), point.y))
            return fail(node, "bad points " + quote(pair.c_str()));
        out.emplace_back(point.x, -point.y);
    }
    return true;
}

// Stops at the first bad property; those merged before it stay in `out`.
bool TmxDocument::readProperties(const pugi::xml_node& node, ValueMap& out)
{
    for (const pugi::xml_node property : node.child("properties").children("property"))
        if (!readProperty(property, out))
            return false;
    return true;
}

bool TmxDocument::readProperty(const pugi::xml_node& property, ValueMap& out)
{
    const std::string name = property.attribute("name").value();
    const std::string type = property.attribute("type").as_string("string");
    // Multi-line strings are written as the element's text instead of the value attribute.
    const pugi::xml_attribute valueAttribute = property.attribute("value");
    const char* text = valueAttribute ? valueAttribute.value() : property.text().get();
    const auto bad = [&] {
        return fail(property, "bad " + type + " value " + quote(text) + " of property " + quote(name));
    };

    // An object reference is stored as its plain integer id. Empty text is accepted here and for
    // float and bool, and gives 0 or false.
    if (type == "int" || type == "object") {
        int64_t value = 0;
        if (*text && (!parseInt64(text, value) || value < INT32_MIN || value > INT32_MAX))
            return bad();
        out[name] = Value(static_cast<int>(value));
    } else if (type == "float") {
        float value = 0.f;
        if (*text && !parseFloat(text, value))
            return bad();
        out[name] = Value(value);
    } else if (type == "bool") {
        bool value = false;
        if (*text && !parseBool(text, value))
            return bad();
        out[name] = Value(value);
    } else if (type == "file") {
        // resolve() returns an empty reference unchanged, so an unset file property stays empty
        // and does not become the file's directory.
        out[name] = Value(resolve(text));
    } else if (type != "class") {
        // string, color ("#AARRGGBB" as written) and any type a later Tiled may add.
        out[name] = Value(std::string(text));
    }
    return true;
}

} // namespace eng
