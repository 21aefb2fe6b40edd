#pragma once
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/NumberText.h"
#include "engine/base/Value.h"

namespace eng {

/// Builds compact JSON text by appending: the caller writes the commas and braces it wants
/// with `raw` and lets the writer quote strings and print numbers exactly (shortest round-trip).
class JsonWriter {
public:
    const std::string& str() const { return m_out; }

    JsonWriter& raw(std::string_view text)
    {
        m_out += text;
        return *this;
    }
    JsonWriter& key(std::string_view name)
    {
        string(name);
        m_out += ':';
        return *this;
    }
    /// A quoted string. The text is taken as UTF-8; a byte that starts no valid sequence is
    /// written as U+FFFD, so the output is valid JSON whatever the input.
    JsonWriter& string(std::string_view text);
    template <typename Number> JsonWriter& number(Number value)
    {
        char buffer[32];
        // 32 characters hold any int or shortest float; the bound keeps the length provably small.
        size_t length = 0;
        if constexpr (std::is_floating_point_v<Number>) {
            length = std::min(size_t(writeShortest(buffer, buffer + sizeof buffer, value) - buffer),
                              sizeof buffer);
        } else {
            const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
            length = ec == std::errc() ? std::min(size_t(end - buffer), sizeof buffer) : 0;
        }
        m_out.append(buffer, length);
        return *this;
    }
    JsonWriter& boolean(bool value) { return raw(value ? "true" : "false"); }
    JsonWriter& value(const Value& v)
    {
        switch (v.getType()) {
        case Value::Type::Null:
            return raw("null");
        case Value::Type::Bool:
            return boolean(v.asBool());
        case Value::Type::Int:
            return number(v.asInt());
        case Value::Type::Float:
            return std::isfinite(v.asFloat()) ? number(v.asFloat()) : raw("null");
        case Value::Type::String:
            return string(v.asString());
        }
        return raw("null");
    }
    /// Writes items between `separator`s (a comma unless told), each by the given function.
    template <typename Range, typename Write>
    JsonWriter& list(const Range& items, Write write, std::string_view separator = ",")
    {
        m_out += '[';
        bool first = true;
        for (const auto& item : items) {
            if (!first)
                m_out += separator;
            first = false;
            write(item);
        }
        m_out += ']';
        return *this;
    }

  private:
    std::string m_out;
};

} // namespace eng
