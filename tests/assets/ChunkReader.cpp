/*
 * Reads a TMX chunk into plain data and answers questions about it. ChunkReader::read() checks the
 * map's geometry, gathers the wall gids from the tilesets, then decodes the tile layers and the
 * objects; the first problem it finds ends the read with a message and no chunk. It accepts a
 * layer only when it holds width × height gids, and Chunk::isWall() relies on that when it indexes
 * without a further size check.
 */
#include "ChunkReader.h"

#include <pugixml.hpp>
#include <zlib.h>

#include <sstream>

bool Chunk::isWall(int column, int row) const {
    const auto it = layers.find("Walls");
    // A chunk without a "Walls" layer and a tile outside the map both count as open, not as
    // errors.
    if (it == layers.end() || column < 0 || row < 0 || column >= width || row >= height) return false;
    // TMX keeps flip and rotation flags in the highest bits of a gid. Clearing them lets a
    // mirrored tile match its plain gid: 0x80000005 becomes 5.
    const int gid = it->second[static_cast<std::size_t>(row * width + column)] & 0x0fffffff;
    return gid != 0 && wallGids.count(gid) > 0;
}

// Searches all objects again for each number, so their order in the file does not matter. With
// prefix0, prefix1 and prefix3 it returns two. The pointers lead into `objects` and last only
// while that vector is unchanged.
std::vector<const ChunkObject*> Chunk::numbered(const std::string& prefix) const {
    std::vector<const ChunkObject*> found;
    for (int n = 0;; ++n) {
        const ChunkObject* match = nullptr;
        // There is no break, so the last of several objects with the same name wins.
        for (const ChunkObject& o : objects)
            if (o.name == prefix + std::to_string(n)) match = &o;
        if (!match) return found;
        found.push_back(match);
    }
}

namespace {

std::vector<int> decodeBase64Zlib(const std::string& text, std::size_t count, std::string& error) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> bytes;
    int bits = 0, value = 0;
    for (char c : text) {
        const auto p = alphabet.find(c);
        // Skips the line breaks and indentation around the data as well as the "=" padding.
        if (p == std::string::npos) continue;
        value = (value << 6) | static_cast<int>(p);
        bits += 6;
        // Four characters give three bytes: the count of waiting bits runs 6, 12 to 4, 10 to 2, 8
        // to 0.
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<unsigned char>((value >> bits) & 0xff));
        }
    }
    std::vector<unsigned char> raw(count * 4);
    uLongf size = static_cast<uLongf>(raw.size());
    // `size` goes in as the room available and comes back as the bytes written, so data that is
    // too long or too short is refused.
    if (uncompress(raw.data(), &size, bytes.data(), static_cast<uLong>(bytes.size())) != Z_OK || size != raw.size()) {
        error = "layer data does not inflate to the layer size";
        return {};
    }
    std::vector<int> gids(count);
    // Gids are stored as four bytes, lowest first: 5, 1, 0, 0 is 5 + 256 = 261.
    for (std::size_t i = 0; i < count; ++i)
        gids[i] = raw[4 * i] | raw[4 * i + 1] << 8 | raw[4 * i + 2] << 16 | raw[4 * i + 3] << 24;
    return gids;
}

} // namespace

std::optional<Chunk> ChunkReader::read(const std::filesystem::path& path, std::string& error) {
    pugi::xml_document doc;
    if (const pugi::xml_parse_result r = doc.load_file(path.c_str()); !r) {
        error = path.string() + ": " + r.description();
        return std::nullopt;
    }
    const pugi::xml_node map = doc.child("map");
    Chunk chunk;
    chunk.width = map.attribute("width").as_int();
    chunk.height = map.attribute("height").as_int();
    if (std::string(map.attribute("orientation").value()) != "orthogonal" || map.attribute("tilewidth").as_int() != 32 ||
        map.attribute("tileheight").as_int() != 32) {
        error = path.string() + ": not an orthogonal map of 32-pixel tiles";
        return std::nullopt;
    }
    for (const pugi::xml_node ts : map.children("tileset")) {
        // Taken from the map's own element, before `tileset` may switch to the external file: the
        // first gid belongs to the map, not to the tileset.
        const int first = ts.attribute("firstgid").as_int();
        // Must outlive `tileset`, which is just a handle into this document once an external file
        // is loaded.
        pugi::xml_document external;
        pugi::xml_node tileset = ts;
        if (ts.attribute("source")) {
            const auto tsx = path.parent_path() / ts.attribute("source").value();
            if (!external.load_file(tsx.c_str())) {
                error = tsx.string() + ": cannot read the tileset";
                return std::nullopt;
            }
            tileset = external.child("tileset");
            const auto image = path.parent_path() / tileset.child("image").attribute("source").value();
            if (!std::filesystem::exists(image)) {
                error = image.string() + ": the tileset's image is missing";
                return std::nullopt;
            }
        }
        // Tile ids count from 0 within their tileset: with a first gid of 101, tile 4 is gid 105.
        for (const pugi::xml_node tile : tileset.children("tile"))
            for (const pugi::xml_node p : tile.child("properties").children("property"))
                if (std::string(p.attribute("name").value()) == "Wall" && std::string(p.attribute("value").value()) == "YES")
                    chunk.wallGids.insert(first + tile.attribute("id").as_int());
    }
    const std::size_t cells = static_cast<std::size_t>(chunk.width * chunk.height);
    for (const pugi::xml_node layer : map.children("layer")) {
        const std::string name = layer.attribute("name").value();
        const pugi::xml_node data = layer.child("data");
        const std::string encoding = data.attribute("encoding").value();
        std::vector<int> gids;
        if (encoding == "csv") {
            std::stringstream in(data.text().get());
            // std::stoul because a gid with a flip flag, such as 2147483653, is too large for
            // std::stoi. It also skips the line break before a row's first number.
            for (std::string item; std::getline(in, item, ',');) gids.push_back(static_cast<int>(std::stoul(item)));
        } else if (encoding == "base64" && std::string(data.attribute("compression").value()) == "zlib") {
            gids = decodeBase64Zlib(data.text().get(), cells, error);
        } else {
            error = path.string() + ": layer " + name + " has an encoding this reader does not take";
            return std::nullopt;
        }
        // Also catches a failed inflate, which returns no gids; this message then replaces the
        // decoder's.
        if (gids.size() != cells) {
            error = path.string() + ": layer " + name + " does not hold " + std::to_string(cells) + " tiles";
            return std::nullopt;
        }
        chunk.layers[name] = std::move(gids);
        // A layer without the attribute is visible, hence the default of 1.
        chunk.layerVisible[name] = layer.attribute("visible").as_int(1) != 0;
    }
    // Turns y to a bottom-left origin: with 32 rows the map is 1024 high, so an object at file y
    // 96 with height 32 gets 1024 - 96 - 32 = 896.
    const double mapHeight = chunk.height * 32.0;
    for (const pugi::xml_node group : map.children("objectgroup")) {
        if (std::string(group.attribute("name").value()) != "Objects") continue;
        for (const pugi::xml_node o : group.children("object")) {
            ChunkObject object;
            object.name = o.attribute("name").value();
            object.x = o.attribute("x").as_double();
            object.y = mapHeight - o.attribute("y").as_double() - o.attribute("height").as_double();
            for (const pugi::xml_node p : o.child("properties").children("property"))
                object.properties[p.attribute("name").value()] = p.attribute("value").value();
            chunk.objects.push_back(std::move(object));
        }
    }
    return chunk;
}
