/*
 * Converts a loosely typed value to the type the caller asks for by switching on what it holds.
 * Numbers and booleans convert directly, while strings are parsed on each call and nothing is
 * cached. Text without a number gives 0 rather than an error.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cstdlib>

#include "engine/base/NumberText.h"

namespace eng {

int Value::asInt() const
{
    switch (getType()) {
    case Type::Null: return 0;
    case Type::Bool: return std::get<bool>(m_data) ? 1 : 0;
    case Type::Int: return std::get<int>(m_data);
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    case Type::Float: return static_cast<int>(std::get<float>(m_data));
    case Type::String: {
        const std::string& s = std::get<std::string>(m_data);
        int out = 0;
        // Stops at the first character that does not fit an integer, so "12px" gives 12 and "3.7"
        // gives 3.
        auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc())
            return out;
        // Reached by text from_chars rejects but strtof can read, such as "+7" or ".5", which give
        // 7 and 0.
        return static_cast<int>(std::strtof(s.c_str(), nullptr));
    }
    }
    return 0;
}

float Value::asFloat() const
{
    switch (getType()) {
    case Type::Null: return 0.f;
    case Type::Bool: return std::get<bool>(m_data) ? 1.f : 0.f;
    case Type::Int: return static_cast<float>(std::get<int>(m_data));
    case Type::Float: return std::get<float>(m_data);
    case Type::String: return std::strtof(std::get<std::string>(m_data).c_str(), nullptr);
    }
    return 0.f;
}

bool Value::asBool() const
{
    switch (getType()) {
    case Type::Null: return false;
    case Type::Bool: return std::get<bool>(m_data);
    case Type::Int: return std::get<int>(m_data) != 0;
    case Type::Float: return std::get<float>(m_data) != 0.f;
    case Type::String: {
        const std::string& s = std::get<std::string>(m_data);
        // Compared as text, not as a number: "0.0" and "False" both count as true.
        return !(s.empty() || s == "0" || s == "false");
    }
    }
    return false;
}

std::string Value::asString() const
{
    switch (getType()) {
    case Type::Null: return {};
    case Type::Bool: return std::get<bool>(m_data) ? "true" : "false";
    case Type::Int: return std::to_string(std::get<int>(m_data));
    case Type::Float: {
        char buffer[32];
        // writeShortest adds no terminator, so the string is built from the start and the returned
        // end.
        return std::string(buffer, writeShortest(buffer, buffer + sizeof buffer, std::get<float>(m_data)));
    }
    case Type::String: return std::get<std::string>(m_data);
    }
    return {};
}

std::ostream& operator<<(std::ostream& os, const Value& v) { return os << v.asString(); }

} // namespace eng
