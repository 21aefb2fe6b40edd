/*
 * Compares the text JsonWriter builds for strings and lists with the exact JSON expected, using a
 * fresh writer for each case so that no output carries over.
 */
#include "engine/base/JsonWriter.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using eng::JsonWriter;

namespace {

std::string written(std::string_view text)
{
    JsonWriter json;
    json.string(text);
    return json.str();
}

TEST(JsonWriterTest, StringsAreEscapedAndAlwaysValidUtf8)
{
    // U+FFFD, the replacement character, in UTF-8. The cases expect one for each bad byte, not one
    // for each broken sequence: the four bytes F4 90 80 80 give four.
    const std::string fffd = "\xEF\xBF\xBD";
    // The literal with \xFF is split before "b" because b is a hex digit and would be read as part
    // of the escape.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "\"plain\""},
        {"a\"b\\c\n\r\t", R"("a\"b\\c\n\r\t")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001f")"},
        {"\xED\x95\x9C \xF0\x9F\x90\x89 \xC3\xA9", "\"\xED\x95\x9C \xF0\x9F\x90\x89 \xC3\xA9\""}, // kept as written
        {"a\xFF" "b", "\"a" + fffd + "b\""},                               // never a UTF-8 byte
        {"\x80", "\"" + fffd + "\""},                                      // lone continuation
        {"\xC3", "\"" + fffd + "\""},                                      // cut off at the end
        {"\xE2\x82" "x", "\"" + fffd + fffd + "x\""},                      // cut off before a letter
        {"\xC0\xAF", "\"" + fffd + fffd + "\""},                           // overlong '/'
        {"\xE0\x80\xAF", "\"" + fffd + fffd + fffd + "\""},                // overlong, three bytes
        {"\xED\xA0\x80", "\"" + fffd + fffd + fffd + "\""},                // a surrogate
        {"\xF4\x90\x80\x80", "\"" + fffd + fffd + fffd + fffd + "\""},     // past U+10FFFF
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(written(text), expected) << text;
}

TEST(JsonWriterTest, ListsPutTheSeparatorOnlyBetweenItems)
{
    struct Case {
        std::vector<int> items;
        std::string_view separator;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{}, ",", "[]"}, {{7}, ", ", "[7]"}, {{1, 2, 3}, ",", "[1,2,3]"}, {{1, -2, 3}, ", ", "[1, -2, 3]"}};
    for (const Case& c : cases) {
        JsonWriter json;
        // The callback writes each item into the same writer, while list() adds the brackets and
        // separators. One item gives "[7]" with no separator, and an empty list just "[]".
        json.list(c.items, [&](int v) { json.number(v); }, c.separator);
        EXPECT_EQ(json.str(), c.expected);
    }
}

} // namespace
