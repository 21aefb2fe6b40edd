#pragma once
#include <map>
#include <ostream>
#include <string>
#include <variant>

namespace eng {

/// A loosely typed value as read from data files (TMX properties and the like).
class Value {
public:
    enum class Type { Null, Bool, Int, Float, String };

    Value() = default;
    Value(bool b) : m_data(b) {}
    Value(int i) : m_data(i) {}
    Value(float f) : m_data(f) {}
    Value(double d) : m_data(static_cast<float>(d)) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(const char* s) : m_data(std::string(s)) {}

    [[nodiscard]] Type getType() const { return static_cast<Type>(m_data.index()); }
    /// Conversions follow the usual string/number rules; a Null converts to 0, false or "".
    [[nodiscard]] int asInt() const;
    [[nodiscard]] float asFloat() const;
    [[nodiscard]] bool asBool() const;
    [[nodiscard]] std::string asString() const;
    bool operator==(const Value& o) const { return m_data == o.m_data; }

private:
    std::variant<std::monostate, bool, int, float, std::string> m_data;
};

using ValueMap = std::map<std::string, Value>;

std::ostream& operator<<(std::ostream& os, const Value& v);

} // namespace eng
