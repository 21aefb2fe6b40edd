/*
 * Writes a loaded map as JSON text and prints it for a command-line run. The map writer nests the
 * layer and group writers, and the group writer the object writer, all appending to one shared
 * JsonWriter. Braces and commas between fields are written by hand, so the order of calls is the
 * order of the output and a field added after the first needs its own leading comma.
 */
#include "engine/tmx/TmxJson.h"

#include "engine/base/JsonWriter.h"
#include "engine/tmx/TmxGid.h"
#include "engine/tmx/TmxLoader.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace eng {
namespace {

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
        // Rows lie one after another in gids, which must hold width x height entries: with a width
        // of 3, row 2 starts at index 6.
        const auto row = layer.gids.begin() + static_cast<ptrdiff_t>(y) * layer.width;
        // idOf() clears the flag bits, so 0x80000005 is written as 5.
        json.list(std::vector<uint32_t>(row, row + layer.width), [&](uint32_t gid) { json.number(TmxGid::idOf(gid)); });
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
    json.raw(",").key("gid").number(TmxGid::idOf(object.gid));
    json.raw(",").key("properties").raw("{");
    // Keeps a comma from going before the first property; an object without properties gets {}.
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
    // With the error code, a path that cannot be examined counts as not found here instead of
    // throwing.
    const bool fromWorkingDirectory = std::filesystem::is_regular_file(path, ec);
    // If absolute() fails it returns an empty path, and the load below then falls back to the path
    // as given.
    const std::string resolved =
        fromWorkingDirectory ? std::filesystem::absolute(path, ec).lexically_normal().string() : path;
    // The user's own map: what it names is followed as the editor follows it, not kept to the
    // asset root.
    const std::optional<TmxMapData> map = TmxLoader::load(resolved.empty() ? path : resolved, TmxFileScope::Anywhere);
    if (!map)
        return 1;
    std::fputs(dumpTmxAsJson(*map).c_str(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

} // namespace eng
