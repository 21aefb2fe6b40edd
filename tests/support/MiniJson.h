/*
 * Reads JSON by recursive descent: parseValue looks at the first character and hands over to the
 * object, array or string reader, and the first two call it back for their contents. The methods
 * share one position in the text, which moves forward as input is accepted. A failure travels up
 * as nullopt through each caller, so a document is returned whole or not at all.
 */
#pragma once
#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// A small JSON reader for tests that check the game's JSON output. Numbers are doubles;
/// object members are looked up by key. `parse` gives nullopt for malformed text.
namespace minijson {

// Only the field that matches `type` carries data; the others keep their defaults.
struct Value {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0.0;
    std::string string;
    std::vector<Value> array;
    std::map<std::string, Value> object;

    [[nodiscard]] bool has(const std::string& key) const { return object.count(key) != 0; }
    /// The member, or a null value when absent.
    [[nodiscard]] const Value& operator[](const std::string& key) const
    {
        // Static, so the returned reference stays valid and lookups can be chained: v["a"]["b"] on
        // an empty object gives a null value, whose asInt() is 0.
        static const Value null;
        const auto it = object.find(key);
        return it == object.end() ? null : it->second;
    }
    // Unlike the lookup by key, an index out of range throws std::out_of_range.
    [[nodiscard]] const Value& operator[](size_t index) const { return array.at(index); }
    // Drops the fraction, so 2.9 gives 2; a value that is not a number gives 0.
    [[nodiscard]] int asInt() const { return static_cast<int>(number); }
};

class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    std::optional<Value> parseDocument()
    {
        auto value = parseValue();
        skipSpace();
        // Anything but space after the value is an error, so "1 2" is refused.
        if (!value || m_pos != m_text.size())
            return std::nullopt;
        return value;
    }

private:
    void skipSpace()
    {
        // The cast matters: std::isspace is undefined for negative values, which a plain char may
        // hold.
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }
    // Skips space even when the character does not match, but moves past a character only on a
    // match, so callers can use it to test for an optional comma or bracket.
    bool consume(char c)
    {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool consumeWord(const char* word)
    {
        const std::string w(word);
        // Near the end compare sees only what is left, so "tr" simply does not equal "true".
        if (m_text.compare(m_pos, w.size(), w) != 0)
            return false;
        m_pos += w.size();
        return true;
    }

    std::optional<Value> parseValue()
    {
        skipSpace();
        if (m_pos >= m_text.size())
            return std::nullopt;
        Value v;
        const char c = m_text[m_pos];
        if (c == '{')
            return parseObject();
        if (c == '[')
            return parseArray();
        if (c == '"') {
            auto s = parseString();
            if (!s)
                return std::nullopt;
            v.type = Value::Type::String;
            v.string = *s;
            return v;
        }
        if (consumeWord("true")) {
            v.type = Value::Type::Bool;
            v.boolean = true;
            return v;
        }
        if (consumeWord("false")) {
            v.type = Value::Type::Bool;
            return v;
        }
        if (consumeWord("null"))
            return v;
        // Whatever is left must be a number. strtod stops at the first character it cannot use:
        // "12]" gives 12 and moves the position by 2.
        const char* begin = m_text.c_str() + m_pos;
        char* end = nullptr;
        v.number = std::strtod(begin, &end);
        if (end == begin)
            return std::nullopt;
        m_pos += static_cast<size_t>(end - begin);
        v.type = Value::Type::Number;
        return v;
    }

    std::optional<std::string> parseString()
    {
        if (!consume('"'))
            return std::nullopt;
        std::string out;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"')
                return out;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size())
                return std::nullopt;
            const char e = m_text[m_pos++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'u': { // control characters only: the game writes no other escapes
                if (m_pos + 4 > m_text.size())
                    return std::nullopt;
                out += static_cast<char>(std::strtol(m_text.substr(m_pos, 4).c_str(), nullptr, 16));
                m_pos += 4;
                break;
            }
            default: out += e; break;
            }
        }
        // The text ended before the closing quote.
        return std::nullopt;
    }

    std::optional<Value> parseArray()
    {
        consume('[');
        Value v;
        v.type = Value::Type::Array;
        // Tested before the loop, which demands a value on each pass; for the same reason "[1,]"
        // fails, as no value starts at the bracket.
        if (consume(']'))
            return v;
        do {
            auto item = parseValue();
            if (!item)
                return std::nullopt;
            v.array.push_back(std::move(*item));
        } while (consume(','));
        return consume(']') ? std::optional<Value>(v) : std::nullopt;
    }

    std::optional<Value> parseObject()
    {
        consume('{');
        Value v;
        v.type = Value::Type::Object;
        if (consume('}'))
            return v;
        do {
            skipSpace();
            auto key = parseString();
            if (!key || !consume(':'))
                return std::nullopt;
            auto member = parseValue();
            if (!member)
                return std::nullopt;
            // When a key is repeated, the later member replaces the earlier one.
            v.object[*key] = std::move(*member);
        } while (consume(','));
        return consume('}') ? std::optional<Value>(v) : std::nullopt;
    }

    // Held by reference, so the text must outlive the parser; parse() meets this by finishing
    // within one expression.
    const std::string& m_text;
    size_t m_pos = 0;
};

inline std::optional<Value> parse(const std::string& text) { return Parser(text).parseDocument(); }

} // namespace minijson
