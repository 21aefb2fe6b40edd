/*
 * Reads a TMX map, with the tilesets and templates it names, into one TmxMapData, or logs one
 * error line. Tilesets are read before layers because every tile id is checked against them.
 * Layers and groups are then walked in file order, with visibility, opacity and offset passed
 * down. An infinite map's chunks wait until all layers are read and are then laid out on one
 * common grid. Objects are converted last, since turning y upward needs the final map height and
 * origin. Every step returns false on failure, and the shared failure record keeps the reason.
 */
#include "engine/tmx/TmxLoader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/tmx/TmxDocument.h"
#include "engine/tmx/TmxGid.h"
#include "engine/tmx/TmxImageSize.h"
#include "engine/tmx/TmxTileDecoder.h"
#include "engine/tmx/TmxTilesetCache.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

namespace eng {
namespace {

// Bounds tile sizes, spacing and margin at 65536, so int sums such as twice the margin cannot
// overflow.
constexpr int MaxTileSize = 1 << 16;
// Deeper nesting than this is not a map anyone drew; it only exhausts the stack.
constexpr int MaxGroupDepth = 64;
// The largest id that leaves the four flag bits clear: 0x0FFFFFFF.
constexpr uint32_t MaxGid = ~TmxGid::FlagMask;

/// One chunk of an infinite map's layer, kept until the bounding box of all chunks is known.
struct Chunk {
    // Position in tiles; it may be negative, since an infinite map grows in every direction.
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Row by row from the top, width * height entries, with the flip flags still set.
    std::vector<uint32_t> gids;
};

/// What enclosing <group>s pass on to the layers inside them.
struct GroupContext {
    // Names of the enclosing groups, outermost first.
    std::vector<std::string> path;
    // False as soon as one enclosing group is hidden.
    bool visible = true;
    // Product of the enclosing groups' opacities.
    float opacity = 1.f;
    // Sum of the enclosing groups' offsets, already with y up.
    Vec2 offset;
    // Number of groups entered so far; readLayers() uses it to stop the recursion.
    int depth = 0;
};

/// The attributes every kind of layer shares, composed with the enclosing groups.
struct LayerAttributes {
    int id = 0;
    std::string name;
    bool visible = true;
    float opacity = 1.f;
    Vec2 offset;
};

bool isNamed(const pugi::xml_node& node, const char* name)
{
    return std::strcmp(node.name(), name) == 0;
}

/// An <image>'s source and size. Tiled may leave the size out and take it from the picture, so
/// then the picture's own header gives it. The picture itself is read when the layer is drawn; a
/// missing one is reported then, but one outside the scope or not a fit file is refused now.
bool readImage(TmxDocument& doc, const pugi::xml_node& image, const std::string& tilesetName,
               std::string& source, int& width, int& height, std::vector<TmxTilesetCache::Image>& seen)
{
    // `source` is resolved against the directory of `doc`, so an image named in a .tsx is looked
    // up beside the .tsx and not beside the map.
    if (!doc.resolveFile(image, image.attribute("source").value(), source) ||
        !doc.readInt(image, "width", width, 0, INT_MAX) || !doc.readInt(image, "height", height, 0, INT_MAX))
        return false;
    const auto failImage = [&](const std::string& reason) {
        return doc.fail(image, "tileset " + TmxDocument::quote(tilesetName) + ": image " +
                                   TmxDocument::quote(source) + " " + reason);
    };
    std::string reason;
    FileUtils::FileIdentity identity;
    if (!FileUtils::checkFile(source, FileUtils::FileKind::Image, true, reason, identity))
        return failImage(reason);
    // Noted even when the size is stated, because readExternalTileset() hands this list to the
    // cache along with the tileset.
    seen.push_back({source, identity});
    // Both sizes must be stated to skip the picture's header. With just one given, the header
    // supplies both and replaces the stated one.
    if (image.attribute("width") && image.attribute("height"))
        return true;
    if (!readImageSize(source, width, height, reason))
        return failImage("has no size given and its own cannot be read: " + reason);
    return true;
}

/// Fails at a file's root element when it is not the one expected.
bool checkRoot(TmxDocument& doc, const pugi::xml_node& root, const char* expected)
{
    if (isNamed(root, expected))
        return true;
    return doc.fail(root, "root element is <" + TmxDocument::shorten(root.name()) + ">, expected <" +
                              expected + ">");
}

// Without a shape child the object keeps the shape it came with, so an instance inherits its
// template's outline. A polygon or polyline of its own replaces the points, as readPoints() clears
// the list first.
bool readShape(TmxDocument& doc, const pugi::xml_node& node, TmxObject& object)
{
    if (node.child("ellipse")) {
        object.shape = TmxShape::Ellipse;
    } else if (node.child("point")) {
        object.shape = TmxShape::Point;
    } else if (const pugi::xml_node text = node.child("text")) {
        object.shape = TmxShape::Text;
        object.text = text.text().get();
    } else if (const pugi::xml_node polygon = node.child("polygon")) {
        object.shape = TmxShape::Polygon;
        return doc.readPoints(polygon, object.points);
    } else if (const pugi::xml_node polyline = node.child("polyline")) {
        object.shape = TmxShape::Polyline;
        return doc.readPoints(polyline, object.points);
    }
    return true;
}

/// Applies only what the element states, so that an instance overrides its template.
bool readObject(TmxDocument& doc, const pugi::xml_node& node, TmxObject& object)
{
    if (const pugi::xml_attribute name = node.attribute("name"))
        object.name = name.value();
    // Tiled has written this value under both names; "class" wins when both are present.
    if (const pugi::xml_attribute className = node.attribute("class"))
        object.className = className.value();
    else if (const pugi::xml_attribute type = node.attribute("type"))
        object.className = type.value();
    // Absent attributes leave the fields alone, which is what keeps a template's values.
    // Properties are merged by name, so an instance replaces just those it repeats.
    return doc.readInt(node, "id", object.id, 0, INT_MAX) && doc.readFloat(node, "x", object.x) &&
           doc.readFloat(node, "y", object.y) && doc.readFloat(node, "width", object.width) &&
           doc.readFloat(node, "height", object.height) && doc.readFloat(node, "rotation", object.rotation) &&
           doc.readUnsigned(node, "gid", object.gid) && doc.readFlag(node, "visible", object.visible) &&
           readShape(doc, node, object) && doc.readProperties(node, object.properties);
}

// Serves one load: the read steps append to m_data, and read() moves it out at the end, so a
// second map needs a new reader. All of them stop at the first failure, after which m_data may be
// half filled and is not returned.
class MapReader {
  public:
    MapReader(const std::string& path, TmxFileScope scope) : m_path(path), m_scope(scope) {}

    std::optional<TmxMapData> read();
    [[nodiscard]] std::string describeFailure() const;

  private:
    bool readMap(const pugi::xml_node& root);
    bool readTilesets(const pugi::xml_node& root);
    /// The .tsx a tileset names, from the cache while its files are unchanged.
    bool readExternalTileset(TmxTileset& tileset);
    bool readTilesetBody(TmxDocument& doc, const pugi::xml_node& node, TmxTileset& tileset);
    bool readTilesetTile(TmxDocument& doc, const pugi::xml_node& node, TmxTileset& tileset);
    bool readLayers(const pugi::xml_node& parent, const GroupContext& group);
    bool readLayerAttributes(const pugi::xml_node& node, const GroupContext& group, LayerAttributes& out);
    /// The attributes and properties tile layers and object groups share.
    template <class Layer>
    bool readLayerHeader(const pugi::xml_node& node, const GroupContext& group, Layer& out);
    bool readTileLayer(const pugi::xml_node& node, const GroupContext& group);
    bool readChunks(const pugi::xml_node& data, const std::string& layerName, std::vector<Chunk>& chunks);
    bool readObjectGroup(const pugi::xml_node& node, const GroupContext& group);
    const TmxObject* loadTemplate(const std::string& path);
    bool mapTemplateGid(TmxDocument& doc, const pugi::xml_node& root, TmxObject& object);
    bool checkGid(TmxDocument& doc, const pugi::xml_node& at, const std::string& context, uint32_t rawGid);
    /// checkGid for each of a layer's tiles; a run of one tile (ground, empty) is checked once.
    bool checkGids(TmxDocument& doc, const pugi::xml_node& at, const std::string& context,
                   const std::vector<uint32_t>& rawGids);
    bool countTiles(const pugi::xml_node& at, int64_t tiles);
    bool placeChunks(const pugi::xml_node& root);
    void convertObjects();

    std::string m_path;
    // Must stay declared ahead of m_map, whose initializer reads it; members are initialized in
    // order of declaration.
    TmxFileScope m_scope;
    // Shared by reference with m_map and with each tileset and template document, so a failure in
    // any of them ends up here under its own file name.
    TmxDocument::Failure m_failure;
    TmxDocument m_map{m_failure, m_scope};
    TmxMapData m_data;
    std::vector<std::vector<Chunk>> m_chunks;     ///< per tile layer, infinite maps only
    std::map<std::string, TmxObject> m_templates; ///< by resolved path, gids in the map's space
    std::vector<TmxTilesetCache::Image> m_tilesetImages; ///< named by the tileset being read
    // Tiles declared so far by all layers, or by all chunks of an infinite map; see countTiles().
    int64_t m_totalTiles = 0;
};

std::optional<TmxMapData> MapReader::read()
{
    const FileUtils::RootCheckScope oneRootCheck;
    if (!m_map.load(m_path, FileUtils::FileKind::Map) || !readMap(m_map.getRoot()))
        return std::nullopt;
    return std::move(m_data);
}

// Names the map first and, when the fault lies in another file, that file too: "Cannot load TMX
// map a.tmx: b.tsx:12: bad columns 'x'". For the map itself the line follows its path directly.
std::string MapReader::describeFailure() const
{
    const std::string place =
        m_failure.line > 0 ? m_failure.file + ":" + std::to_string(m_failure.line) : m_failure.file;
    const std::string reason = m_failure.reason.empty() ? "unknown error" : m_failure.reason;
    if (m_failure.file == m_path)
        return "Cannot load TMX map " + place + ": " + reason;
    return "Cannot load TMX map " + m_path + ": " + place + ": " + reason;
}

// The order matters: layers check their ids against the tilesets, placeChunks() needs every
// layer's chunks, and convertObjects() needs the height and origin that placeChunks() sets.
bool MapReader::readMap(const pugi::xml_node& root)
{
    if (!checkRoot(m_map, root, "map"))
        return false;

    const std::string orientation = root.attribute("orientation").as_string("orthogonal");
    if (orientation == "orthogonal")
        m_data.orientation = TmxOrientation::Orthogonal;
    else if (orientation == "isometric")
        m_data.orientation = TmxOrientation::Isometric;
    else if (orientation == "staggered")
        m_data.orientation = TmxOrientation::Staggered;
    else if (orientation == "hexagonal")
        m_data.orientation = TmxOrientation::Hexagonal;
    else
        return m_map.fail(root, "unknown orientation " + TmxDocument::quote(orientation));

    if (!m_map.readFlag(root, "infinite", m_data.infinite) ||
        !m_map.readInt(root, "tilewidth", m_data.tileWidth, 1, MaxTileSize) ||
        !m_map.readInt(root, "tileheight", m_data.tileHeight, 1, MaxTileSize))
        return false;
    // readInt() refuses a written 0 but lets an absent attribute through, so a missing size is
    // caught here.
    if (m_data.tileWidth == 0 || m_data.tileHeight == 0)
        return m_map.fail(root, "bad size: the map has no tilewidth or tileheight");
    // An infinite map's width and height are only the size it was created with.
    if (!m_data.infinite) {
        if (!m_map.readInt(root, "width", m_data.width, 1, INT_MAX) ||
            !m_map.readInt(root, "height", m_data.height, 1, INT_MAX))
            return false;
        if (m_data.width == 0 || m_data.height == 0)
            return m_map.fail(root, "bad size: the map has no width or height");
        // Widened before multiplying: 65536 x 65536 would overflow an int.
        if (int64_t(m_data.width) * m_data.height > TmxLoader::MaxLayerTiles)
            return m_map.fail(root, "bad size: " + std::to_string(m_data.width) + " x " +
                                        std::to_string(m_data.height) + " tiles is too large");
    }
    // Starts with an empty context: visible, opaque, no offset, depth 0.
    if (!m_map.readProperties(root, m_data.properties) || !readTilesets(root) ||
        !readLayers(root, GroupContext{}))
        return false;
    if (m_data.infinite && !placeChunks(root))
        return false;
    convertObjects();
    return true;
}

bool MapReader::readTilesets(const pugi::xml_node& root)
{
    // Read ahead of the layers so that no layer depends on where a tileset sits in the file.
    for (const pugi::xml_node node : root.children("tileset")) {
        TmxTileset tileset;
        if (!m_map.readUnsigned(node, "firstgid", tileset.firstGid))
            return false;
        // Id 0 stands for an empty cell, and an id above MaxGid would run into the flag bits, so
        // neither can start a tileset.
        if (tileset.firstGid == 0 || tileset.firstGid > MaxGid)
            return m_map.fail(node, "bad firstgid " + TmxDocument::quote(node.attribute("firstgid").value()));
        // A tileset is either a file of its own, named by "source", or written out inside the map;
        // firstgid comes from the map in both cases.
        if (const pugi::xml_attribute source = node.attribute("source")) {
            if (!*source.value())
                return m_map.fail(node, "tileset source is empty");
            if (!m_map.resolveFile(node, source.value(), tileset.source) || !readExternalTileset(tileset))
                return false;
        } else if (!readTilesetBody(m_map, node, tileset)) {
            return false;
        }
        // Keeps the list sorted by firstGid whatever the file order: with 1 and 101 present, 50
        // goes between them. checkGids() depends on this when it takes the next entry's firstGid
        // as the end of a range.
        const auto at =
            std::upper_bound(m_data.tilesets.begin(), m_data.tilesets.end(), tileset.firstGid,
                             [](uint32_t gid, const TmxTileset& other) { return gid < other.firstGid; });
        m_data.tilesets.insert(at, std::move(tileset));
    }
    return true;
}

// Fills `tileset` from the cache or from the .tsx. On entry it must already hold firstGid and the
// resolved source.
bool MapReader::readExternalTileset(TmxTileset& tileset)
{
    // Saved first, because the cached copy replaces the whole struct and firstGid belongs to this
    // map, not to the .tsx.
    const uint32_t firstGid = tileset.firstGid;
    if (std::optional<TmxTileset> kept = TmxTilesetCache::find(tileset.source, m_scope)) {
        tileset = std::move(*kept);
        tileset.firstGid = firstGid;
        return true;
    }
    // Tilesets written inside the map add their images to this list too; without clearing they
    // would be stored as images of this .tsx.
    m_tilesetImages.clear();
    TmxDocument tsx(m_failure, m_scope);
    if (!tsx.load(tileset.source, FileUtils::FileKind::Tileset) || !checkRoot(tsx, tsx.getRoot(), "tileset") ||
        !readTilesetBody(tsx, tsx.getRoot(), tileset))
        return false;
    // The identity is that of the .tsx as it was read, which together with the images' identities
    // ties the entry to those files.
    TmxTilesetCache::store(tileset.source, m_scope, tsx.getIdentity(), std::move(m_tilesetImages), tileset);
    // A moved-from vector has no guaranteed contents, so it is emptied for the next tileset.
    m_tilesetImages.clear();
    return true;
}

// Used for both kinds of tileset: `doc` is the map or the .tsx, and decides where images are
// looked up and which file a failure names.
bool MapReader::readTilesetBody(TmxDocument& doc, const pugi::xml_node& node, TmxTileset& tileset)
{
    tileset.name = node.attribute("name").value();
    if (!doc.readInt(node, "tilewidth", tileset.tileWidth, 0, MaxTileSize) ||
        !doc.readInt(node, "tileheight", tileset.tileHeight, 0, MaxTileSize) ||
        !doc.readInt(node, "spacing", tileset.spacing, 0, MaxTileSize) ||
        !doc.readInt(node, "margin", tileset.margin, 0, MaxTileSize) ||
        !doc.readInt(node, "columns", tileset.columns, 0, INT_MAX) ||
        !doc.readUnsigned(node, "tilecount", tileset.tileCount) ||
        !doc.readProperties(node, tileset.properties))
        return false;

    // Without a <tileoffset> this is an empty node, which has no attributes, so both reads succeed
    // and leave the offset as it was.
    const pugi::xml_node offset = node.child("tileoffset");
    if (!doc.readFloat(offset, "x", tileset.tileOffset.x) ||
        !doc.readFloat(offset, "y", tileset.tileOffset.y))
        return false;
    // The file's y points down; the loaded map's points up.
    tileset.tileOffset.y = -tileset.tileOffset.y;

    if (const pugi::xml_node image = node.child("image")) {
        const std::string source = image.attribute("source").value();
        if (source.empty())
            return doc.fail(image, "tileset " + TmxDocument::quote(tileset.name) +
                                       ": images embedded in the file are not supported");
        if (!readImage(doc, image, tileset.name, tileset.imageSource, tileset.imageWidth,
                       tileset.imageHeight, m_tilesetImages))
            return false;
    }
    for (const pugi::xml_node tile : node.children("tile"))
        if (!readTilesetTile(doc, tile, tileset))
            return false;

    // Returns ahead of the checks below, so an image collection needs no tile size and gets no
    // tile count worked out from an image.
    if (tileset.isImageCollection())
        return true;
    if (tileset.tileWidth == 0 || tileset.tileHeight == 0)
        return doc.fail(node, "bad size: tileset " + TmxDocument::quote(tileset.name) + " has no tile size");
    if (!node.attribute("tilecount")) {
        // Files older than Tiled 0.13 leave the count to be worked out from the image.
        const auto fit = [&](int64_t imageSize, int64_t tileSize) {
            // The last tile has no spacing after it, so one spacing is added before dividing. An
            // image 265 wide with margin 1, spacing 1 and tiles of 32 gives (265 - 2 + 1) / 33 =
            // 8. An image smaller than its margins gives 0 instead of a negative count.
            return std::max<int64_t>(0, (imageSize - 2 * tileset.margin + tileset.spacing) /
                                            (tileSize + tileset.spacing));
        };
        const int64_t columns = fit(tileset.imageWidth, tileset.tileWidth);
        // Capped before the cast, as the product of columns and rows can be larger than 32 bits
        // hold.
        tileset.tileCount = static_cast<uint32_t>(
            std::min<int64_t>(columns * fit(tileset.imageHeight, tileset.tileHeight), MaxGid));
        // A stated column count is kept even when the tile count had to be worked out.
        if (!node.attribute("columns"))
            tileset.columns = static_cast<int>(columns);
    }
    return true;
}

bool MapReader::readTilesetTile(TmxDocument& doc, const pugi::xml_node& node, TmxTileset& tileset)
{
    // Local to the tileset and counted from 0; the map's id for the tile is firstGid plus this. A
    // missing id reads as 0.
    uint32_t id = 0;
    TmxTileset::Tile tile;
    if (!doc.readUnsigned(node, "id", id) || !doc.readProperties(node, tile.properties))
        return false;
    tile.className = node.attribute(node.attribute("class") ? "class" : "type").value();
    if (const pugi::xml_node image = node.child("image"))
        if (!readImage(doc, image, tileset.name, tile.imageSource, tile.imageWidth, tile.imageHeight,
                       m_tilesetImages))
            return false;
    // A second <tile> with the same id replaces the first completely.
    tileset.tiles[id] = std::move(tile);
    return true;
}

// Recurses through groups but adds their layers to one flat list in file order; the nesting
// survives in each layer's group path. Elements of other kinds are skipped.
bool MapReader::readLayers(const pugi::xml_node& parent, const GroupContext& group)
{
    for (const pugi::xml_node node : parent.children()) {
        if (isNamed(node, "layer")) {
            if (!readTileLayer(node, group))
                return false;
        } else if (isNamed(node, "objectgroup")) {
            if (!readObjectGroup(node, group))
                return false;
        } else if (isNamed(node, "group")) {
            // Top-level groups are met at depth 0, so 64 nested groups pass and the 65th fails.
            if (group.depth >= MaxGroupDepth)
                return m_map.fail(node, "groups nested more than " + std::to_string(MaxGroupDepth) + " deep");
            LayerAttributes attributes;
            if (!readLayerAttributes(node, group, attributes))
                return false;
            // The attributes already include the outer groups, so the new context holds totals. It
            // is a copy with its own path, so a sibling group does not inherit this one's name.
            GroupContext inner{group.path, attributes.visible, attributes.opacity, attributes.offset,
                               group.depth + 1};
            inner.path.push_back(attributes.name);
            if (!readLayers(node, inner))
                return false;
        }
    }
    return true;
}

bool MapReader::readLayerAttributes(const pugi::xml_node& node, const GroupContext& group,
                                    LayerAttributes& out)
{
    Vec2 offset;
    out.name = node.attribute("name").value();
    if (!m_map.readInt(node, "id", out.id, 0, INT_MAX) || !m_map.readFlag(node, "visible", out.visible) ||
        !m_map.readFloat(node, "opacity", out.opacity) || !m_map.readFloat(node, "offsetx", offset.x) ||
        !m_map.readFloat(node, "offsety", offset.y))
        return false;
    // A layer cannot show itself inside a hidden group.
    out.visible = out.visible && group.visible;
    // Two levels at 0.5 give 0.25.
    out.opacity *= group.opacity;
    // The group's offset was flipped when it was read, so just this node's y is negated: offsety
    // 16 on the group and 8 on the layer add up to -24.
    out.offset = group.offset + Vec2(offset.x, -offset.y);
    return true;
}

// Works for both TmxTileLayer and TmxObjectGroup because they name these fields alike. The id and
// name are the layer's own, while visibility, opacity and offset are already combined with its
// groups.
template <class Layer>
bool MapReader::readLayerHeader(const pugi::xml_node& node, const GroupContext& group, Layer& out)
{
    LayerAttributes attributes;
    if (!readLayerAttributes(node, group, attributes) || !m_map.readProperties(node, out.properties))
        return false;
    out.id = attributes.id;
    out.name = attributes.name;
    out.groupPath = group.path;
    out.visible = attributes.visible;
    out.opacity = attributes.opacity;
    out.offset = attributes.offset;
    return true;
}

bool MapReader::readTileLayer(const pugi::xml_node& node, const GroupContext& group)
{
    TmxTileLayer layer;
    if (!readLayerHeader(node, group, layer))
        return false;

    const std::string context = "layer " + TmxDocument::quote(layer.name);
    const pugi::xml_node data = node.child("data");
    // The size and gids of an infinite map's layer stay unset here and are filled in by
    // placeChunks().
    if (m_data.infinite) {
        std::vector<Chunk> chunks;
        if (!readChunks(data, layer.name, chunks))
            return false;
        // Added even when the layer has no chunks, so that m_chunks[i] belongs to
        // m_data.layers[i]; placeChunks() relies on the two lists matching.
        m_chunks.push_back(std::move(chunks));
    } else {
        // The map's size is the default for a layer that states none.
        layer.width = m_data.width;
        layer.height = m_data.height;
        if (!m_map.readInt(node, "width", layer.width, 1, INT_MAX) ||
            !m_map.readInt(node, "height", layer.height, 1, INT_MAX))
            return false;
        const int64_t tiles = int64_t(layer.width) * layer.height;
        if (tiles > TmxLoader::MaxLayerTiles)
            return m_map.fail(node, "bad size: " + context + " is too large");
        // Counted before decoding, so a map over the limit is refused before its tiles are
        // unpacked.
        if (!countTiles(node, tiles))
            return false;
        if (!data)
            return m_map.fail(node, context + " has no <data>");
        std::string error;
        if (!TmxTileDecoder::decodeTiles(data, data.attribute("encoding").value(),
                                         data.attribute("compression").value(), static_cast<size_t>(tiles),
                                         layer.gids, error))
            return m_map.fail(data, context + ": " + error);
        // Compares ids with tilesets already read; the stored gids keep their flags.
        if (!checkGids(m_map, data, context, layer.gids))
            return false;
    }
    m_data.layers.push_back(std::move(layer));
    return true;
}

// Encoding and compression are stated once on <data> and apply to all its chunks. A layer without
// <data> has no chunks and is accepted as empty.
bool MapReader::readChunks(const pugi::xml_node& data, const std::string& layerName,
                           std::vector<Chunk>& chunks)
{
    const std::string context = "layer " + TmxDocument::quote(layerName);
    const char* encoding = data.attribute("encoding").value();
    const char* compression = data.attribute("compression").value();
    int64_t layerTiles = 0;
    for (const pugi::xml_node node : data.children("chunk")) {
        Chunk chunk;
        if (!m_map.readInt(node, "x", chunk.x, INT_MIN, INT_MAX) ||
            !m_map.readInt(node, "y", chunk.y, INT_MIN, INT_MAX) ||
            !m_map.readInt(node, "width", chunk.width, 1, INT_MAX) ||
            !m_map.readInt(node, "height", chunk.height, 1, INT_MAX))
            return false;
        const int64_t tiles = int64_t(chunk.width) * chunk.height;
        // Cannot overflow: the earlier sum is within MaxLayerTiles, or the read would have ended,
        // and the product of two ints leaves ample room in 64 bits.
        layerTiles += tiles;
        // Zero tiles means that width or height was left out, since readInt() refuses a written 0.
        if (tiles == 0 || layerTiles > TmxLoader::MaxLayerTiles)
            return m_map.fail(node, "bad size: " + context + " chunk size " + std::to_string(chunk.width) +
                                        " x " + std::to_string(chunk.height));
        if (!countTiles(node, tiles))
            return false;
        std::string error;
        if (!TmxTileDecoder::decodeTiles(node, encoding, compression, static_cast<size_t>(tiles), chunk.gids,
                                         error))
            return m_map.fail(node, context + " chunk: " + error);
        if (!checkGids(m_map, node, context, chunk.gids))
            return false;
        chunks.push_back(std::move(chunk));
    }
    return true;
}

// Adds to a total for the whole map, so many layers that are each within their own limit can still
// fail together. The failure is placed at the layer or chunk that crossed the limit.
bool MapReader::countTiles(const pugi::xml_node& at, int64_t tiles)
{
    m_totalTiles += tiles;
    if (m_totalTiles > TmxLoader::MaxMapTiles)
        return m_map.fail(at, "bad size: the map's layers hold more than " +
                                  std::to_string(TmxLoader::MaxMapTiles) + " tiles");
    return true;
}

// Flags are ignored: 0x80000005 is checked as tile 5, and 0 passes as no tile. An id can fail
// because no tileset covers it, because a collection has a gap there, or because it lies past the
// end of an atlas.
bool MapReader::checkGid(TmxDocument& doc, const pugi::xml_node& at, const std::string& context,
                         uint32_t rawGid)
{
    const uint32_t gid = TmxGid::idOf(rawGid);
    if (gid == 0)
        return true;
    const TmxTileset* tileset = m_data.getTilesetForGid(gid);
    if (!tileset)
        return doc.fail(at, context + ": GID " + std::to_string(gid) + " has no tileset");
    if (tileset->hasTile(gid - tileset->firstGid))
        return true;
    if (tileset->isImageCollection())
        return doc.fail(at, context + ": GID " + std::to_string(gid) + " names no tile of image collection " +
                                TmxDocument::quote(tileset->name));
    return doc.fail(at, context + ": GID " + std::to_string(gid) + " is beyond tileset " +
                            TmxDocument::quote(tileset->name) + " (" + std::to_string(tileset->tileCount) +
                            " tiles)");
}

// Remembers the last range of ids that passed, so checkGid() runs mainly when tiles switch to
// another tileset. `at` is the element a failure is reported on.
bool MapReader::checkGids(TmxDocument& doc, const pugi::xml_node& at, const std::string& context,
                          const std::vector<uint32_t>& rawGids)
{
    // The tilesets do not change within one layer, so every id of an atlas that one tile passed
    // in passes too: ids in [passedFrom, passedTo) need no further look.
    uint32_t passedFrom = 0;
    uint32_t passedTo = 0;
    const auto passed = [&](uint32_t rawGid) {
        const uint32_t gid = TmxGid::idOf(rawGid);
        // One unsigned comparison tests both ends. For the range [101, 201), id 150 gives 49 < 100
        // and passes, while id 5 wraps to 4294967200 and fails. With both bounds at 0, as at the
        // start, just the empty cell passes.
        return gid == 0 || gid - passedFrom < passedTo - passedFrom;
    };
    // Nearly every block of tiles passes whole once its atlas has; a block is tested without a
    // branch per tile (the compiler makes one vector test of it), and only a block that does not
    // pass is walked tile by tile.
    constexpr size_t Block = 16;
    for (size_t first = 0; first < rawGids.size(); first += Block) {
        // The last block may hold fewer than 16 tiles.
        const size_t end = std::min(first + Block, rawGids.size());
        unsigned failing = 0;
        for (size_t i = first; i < end; ++i)
            failing |= passed(rawGids[i]) ? 0u : 1u;
        if (failing == 0)
            continue;
        for (size_t i = first; i < end; ++i) {
            // Tested again because an earlier tile of this block may have moved the range.
            if (passed(rawGids[i]))
                continue;
            const uint32_t gid = TmxGid::idOf(rawGids[i]);
            if (!checkGid(doc, at, context, gid))
                return false;
            const TmxTileset* tileset = m_data.getTilesetForGid(gid);
            // A collection's ids may have gaps, so one passing tile vouches for itself alone.
            passedFrom = gid;
            passedTo = gid + 1;
            if (!tileset->isImageCollection()) {
                const size_t next = size_t(tileset - m_data.tilesets.data()) + 1;
                // The last tileset has no successor, so its range may run up to the end of the id
                // space, one past MaxGid.
                const uint64_t nextFirst =
                    next < m_data.tilesets.size() ? m_data.tilesets[next].firstGid : uint64_t(MaxGid) + 1;
                passedFrom = tileset->firstGid;
                // The range ends at the tile count or at the next tileset, whichever comes first:
                // firstGid 1 with 200 tiles and a successor at 101 gives [1, 101). Id 150 then
                // belongs to the successor and needs its own check.
                passedTo = uint32_t(std::min<uint64_t>(uint64_t(tileset->firstGid) + tileset->tileCount, nextFirst));
            }
        }
    }
    return true;
}

// Finds the box around all chunks of all layers and gives every layer that size and origin, so
// cells at the same index lie on top of each other.
bool MapReader::placeChunks(const pugi::xml_node& root)
{
    // Start values that any chunk replaces; if none does, left stays greater than right.
    int64_t left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const auto& chunks : m_chunks)
        for (const Chunk& c : chunks) {
            left = std::min<int64_t>(left, c.x);
            top = std::min<int64_t>(top, c.y);
            // Added in 64 bits, as a chunk near the end of the int range may reach past it.
            right = std::max<int64_t>(right, int64_t(c.x) + c.width);
            bottom = std::max<int64_t>(bottom, int64_t(c.y) + c.height);
        }
    if (left > right)
        return true; // no chunk at all: an empty 0 x 0 map
    const int64_t width = right - left;
    const int64_t height = bottom - top;
    if (width * height > TmxLoader::MaxLayerTiles)
        return m_map.fail(root, "bad size: the chunks span " + std::to_string(width) + " x " +
                                    std::to_string(height) + " tiles");
    // countTiles() saw the chunks alone, but each layer now takes up the whole box. Two layers
    // with one 16 x 16 chunk each, at x 0 and x 984, declare 512 tiles yet need 2 x 16000.
    if (width * height * static_cast<int64_t>(m_chunks.size()) > TmxLoader::MaxMapTiles)
        return m_map.fail(root, "bad size: the map's layers hold more than " +
                                    std::to_string(TmxLoader::MaxMapTiles) + " tiles");
    // Every coordinate lies in int range: it is a chunk corner or a span below 2^24.
    m_data.width = static_cast<int>(width);
    m_data.height = static_cast<int>(height);
    m_data.originX = static_cast<int>(left);
    m_data.originY = static_cast<int>(top);

    for (size_t i = 0; i < m_data.layers.size(); ++i) {
        TmxTileLayer& layer = m_data.layers[i];
        layer.width = m_data.width;
        layer.height = m_data.height;
        layer.originX = m_data.originX;
        layer.originY = m_data.originY;
        // Cells that no chunk covers stay 0, which means empty.
        layer.gids.assign(static_cast<size_t>(width * height), 0);
        // Later chunks overwrite earlier ones where they overlap, as in Tiled.
        for (const Chunk& c : m_chunks[i])
            for (int row = 0; row < c.height; ++row) {
                // Index of the row's first cell in the box. With left -32, top -16 and width 48,
                // row 2 of a chunk at (-16, 0) starts at (0 + 16 + 2) * 48 + 16 = 880.
                const int64_t start = (c.y - top + row) * width + (c.x - left);
                std::copy_n(c.gids.begin() + int64_t(row) * c.width, c.width, layer.gids.begin() + start);
            }
    }
    return true;
}

// An object starts as a copy of its template, if it names one, and its own element is then applied
// on top.
bool MapReader::readObjectGroup(const pugi::xml_node& node, const GroupContext& group)
{
    TmxObjectGroup objectGroup;
    if (!readLayerHeader(node, group, objectGroup))
        return false;

    for (const pugi::xml_node objectNode : node.children("object")) {
        TmxObject object;
        if (const pugi::xml_attribute templatePath = objectNode.attribute("template")) {
            if (!*templatePath.value())
                return m_map.fail(objectNode, "template path is empty");
            std::string path;
            if (!m_map.resolveFile(objectNode, templatePath.value(), path))
                return false;
            const TmxObject* base = loadTemplate(path);
            if (!base)
                return false;
            object = *base;
        }
        // The gid is in the map's numbering whether it came from the instance or the template.
        // Checking it here lets convertObjects() use the tileset found for a gid without a null
        // test.
        if (!readObject(m_map, objectNode, object) ||
            !checkGid(m_map, objectNode, "object " + TmxDocument::quote(object.name), object.gid))
            return false;
        objectGroup.objects.push_back(std::move(object));
    }
    m_data.objectGroups.push_back(std::move(objectGroup));
    return true;
}

// Each template file is read once per map. The pointer belongs to m_templates; callers copy the
// object before changing it. Null means the failure is already recorded.
const TmxObject* MapReader::loadTemplate(const std::string& path)
{
    if (const auto cached = m_templates.find(path); cached != m_templates.end())
        return &cached->second;
    TmxDocument doc(m_failure, m_scope);
    if (!doc.load(path, FileUtils::FileKind::Template) || !checkRoot(doc, doc.getRoot(), "template"))
        return nullptr;
    const pugi::xml_node root = doc.getRoot();
    const pugi::xml_node objectNode = root.child("object");
    if (!objectNode) {
        doc.fail(root, "template has no <object>");
        return nullptr;
    }
    TmxObject object;
    // The gid is converted before the object is stored, so every instance gets an id that fits
    // this map.
    if (!readObject(doc, objectNode, object) || !mapTemplateGid(doc, root, object))
        return nullptr;
    // Map entries do not move when others are added, so pointers handed out earlier stay valid.
    return &m_templates.emplace(path, std::move(object)).first->second;
}

bool MapReader::mapTemplateGid(TmxDocument& doc, const pugi::xml_node& root, TmxObject& object)
{
    if (object.gid == 0)
        return true;
    // A template's gid counts from its own <tileset>; the map holds that tileset too, under a
    // firstgid of its own.
    const pugi::xml_node tilesetNode = root.child("tileset");
    // Checked as a file the map may name, which also keeps the path short enough to show whole.
    std::string source;
    // Stays 0 when there is no <tileset>, and `source` stays empty; both cases are refused below.
    uint32_t firstGid = 0;
    if (!doc.resolveFile(tilesetNode, tilesetNode.attribute("source").value(), source) ||
        !doc.readUnsigned(tilesetNode, "firstgid", firstGid))
        return false;
    if (source.empty() || firstGid == 0)
        return doc.fail(root, "template tile object needs an external <tileset> with a firstgid");
    // Both paths were resolved from the file that names them and normalized, so the same .tsx
    // matches even if the map and the template lie in different directories.
    const auto mapTileset = std::find_if(m_data.tilesets.begin(), m_data.tilesets.end(),
                                         [&](const TmxTileset& tileset) { return tileset.source == source; });
    if (mapTileset == m_data.tilesets.end())
        return doc.fail(tilesetNode, "template tileset '" + source + "' is not used by the map");
    const uint32_t id = TmxGid::idOf(object.gid);
    // The first test keeps the unsigned subtraction below from wrapping; the second keeps the
    // result clear of the flag bits.
    if (id < firstGid || int64_t(id) - firstGid + mapTileset->firstGid > MaxGid)
        return doc.fail(root.child("object"), "bad template gid " + std::to_string(id));
    // Moves the id from the template's numbering to the map's and puts the flags back: gid 5 with
    // firstgid 1 becomes 105 when the map has the tileset at 101.
    object.gid = (id - firstGid + mapTileset->firstGid) | TmxGid::flagsOf(object.gid);
    return true;
}

// Changes objects from file pixels, y down, to the bottom-left corner measured from the map's
// bottom-left, y up. Must run once, as it overwrites the coordinates it reads.
void MapReader::convertObjects()
{
    const double mapHeight = double(m_data.height) * m_data.tileHeight;
    // An infinite map may start at a negative tile; subtracting its origin in pixels moves the
    // top-left tile to the map's corner.
    const double left = double(m_data.originX) * m_data.tileWidth;
    const double top = double(m_data.originY) * m_data.tileHeight;
    for (TmxObjectGroup& group : m_data.objectGroups)
        for (TmxObject& object : group.objects) {
            if (object.gid != 0) {
                object.shape = TmxShape::Tile;
                // Both must be 0; a single missing dimension is left as it is.
                if (object.width == 0.f && object.height == 0.f) {
                    // Very old files leave a tile object's size to its tile.
                    const TmxTileset* tileset = m_data.getTilesetForGid(object.gid);
                    const TmxTileset::Tile* tile =
                        tileset->getTile(TmxGid::idOf(object.gid) - tileset->firstGid);
                    // A tile with a picture of its own takes that picture's size, others the
                    // tileset's tile size.
                    const bool ownImage = tile && tile->imageWidth > 0;
                    object.width = float(ownImage ? tile->imageWidth : tileset->tileWidth);
                    object.height = float(ownImage ? tile->imageHeight : tileset->tileHeight);
                }
            }
            // A tile object's file y is its bottom edge; an outline hangs off its y.
            const bool yIsBottom = object.shape == TmxShape::Tile || object.shape == TmxShape::Polygon ||
                                   object.shape == TmxShape::Polyline;
            // Other shapes hang down from their y, so the height is added to reach the bottom
            // edge.
            const double bottom = yIsBottom ? object.y : double(object.y) + object.height;
            object.x = static_cast<float>(object.x - left);
            // In a map 160 pixels high with its origin at 0, a rectangle at y 32 with height 16
            // has its bottom at 48 and ends up at y 112.
            object.y = static_cast<float>(mapHeight - (bottom - top));
        }
}

} // namespace

// The steps above just record their failure; the error line is logged here, once, before returning
// nothing.
std::optional<TmxMapData> TmxLoader::load(const std::string& path, TmxFileScope scope)
{
    MapReader reader(path, scope);
    std::optional<TmxMapData> map = reader.read();
    if (!map)
        Log::error(reader.describeFailure());
    return map;
}

} // namespace eng
