#include "engine/tmx/TmxJson.h"

#include "engine/tmx/TmxLoader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace eng {
namespace {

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
    JsonWriter& string(std::string_view text)
    {
        m_out += '"';
        for (const char c : text) {
            switch (c) {
            case '"':
                m_out += "\\\"";
                break;
            case '\\':
                m_out += "\\\\";
                break;
            case '\n':
                m_out += "\\n";
                break;
            case '\r':
                m_out += "\\r";
                break;
            case '\t':
                m_out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    m_out += escaped;
                } else {
                    m_out += c;
                }
            }
        }
        m_out += '"';
        return *this;
    }
    template <typename Number> JsonWriter& number(Number value)
    {
        char buffer[32];
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_out.append(buffer, end);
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
    /// Writes items separated by commas, each by the given function.
    template <typename Range, typename Write> JsonWriter& list(const Range& items, Write write)
    {
        m_out += '[';
        bool first = true;
        for (const auto& item : items) {
            if (!first)
                m_out += ',';
            first = false;
            write(item);
        }
        m_out += ']';
        return *this;
    }

  private:
    std::string m_out;
};

void writeLayer(JsonWriter& json, const TmxTileLayer& layer)
{
    json.raw("{").key("name").string(layer.name);
    json.raw(",").key("visible").boolean(layer.visible);
    json.raw(",").key("width").number(layer.width);
    json.raw(",").key("height").number(layer.height);
    json.raw(",").key("gids").raw("[");
    for (int y = 0; y < layer.height; ++y) {
        if (y > 0)
            json.raw(",");
        const auto row = layer.gids.begin() + static_cast<ptrdiff_t>(y) * layer.width;
        json.list(std::vector<uint32_t>(row, row + layer.width), [&](uint32_t gid) { json.number(gid); });
    }
    json.raw("]}");
}

void writeObject(JsonWriter& json, const TmxObject& object)
{
    json.raw("{").key("id").number(object.id);
    json.raw(",").key("name").string(object.name);
    json.raw(",").key("class").string(object.className);
    json.raw(",").key("x").number(object.x);
    json.raw(",").key("y").number(object.y);
    json.raw(",").key("width").number(object.width);
    json.raw(",").key("height").number(object.height);
    json.raw(",").key("gid").number(object.gid);
    json.raw(",").key("properties").raw("{");
    bool first = true;
    for (const auto& [name, value] : object.properties) {
        if (!first)
            json.raw(",");
        first = false;
        json.key(name).value(value);
    }
    json.raw("}}");
}

void writeObjectGroup(JsonWriter& json, const TmxObjectGroup& group)
{
    json.raw("{").key("name").string(group.name);
    json.raw(",").key("objects").list(group.objects, [&](const TmxObject& o) { writeObject(json, o); });
    json.raw("}");
}

} // namespace

std::string dumpTmxAsJson(const TmxMapData& map)
{
    JsonWriter json;
    json.raw("{").key("width").number(map.width);
    json.raw(",").key("height").number(map.height);
    json.raw(",").key("tileWidth").number(map.tileWidth);
    json.raw(",").key("tileHeight").number(map.tileHeight);
    json.raw(",").key("infinite").boolean(map.infinite);
    json.raw(",").key("originX").number(map.originX);
    json.raw(",").key("originY").number(map.originY);
    json.raw(",").key("layers").list(map.layers, [&](const TmxTileLayer& l) { writeLayer(json, l); });
    json.raw(",").key("objectGroups").list(map.objectGroups, [&](const TmxObjectGroup& g) {
        writeObjectGroup(json, g);
    });
    json.raw("}");
    return json.str();
}

int runDumpTmx(const std::string& path)
{
    std::error_code ec;
    const bool fromWorkingDirectory = std::filesystem::is_regular_file(path, ec);
    const std::string resolved =
        fromWorkingDirectory ? std::filesystem::absolute(path, ec).lexically_normal().string() : path;
    const std::optional<TmxMapData> map = TmxLoader::load(resolved.empty() ? path : resolved);
    if (!map)
        return 1;
    std::fputs(dumpTmxAsJson(*map).c_str(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

} // namespace eng
