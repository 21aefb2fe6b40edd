/*
 * Turns worlds held in memory into files for the Tiled editor: a shared tileset, a grid of chunk
 * maps per world, and a world file that places them. Chunks store tile numbers taken from the same
 * Tileset object whose picture writeTileset saves, so the two outputs must be regenerated together
 * when tiles change. Only writeTileset creates the output folder, so it runs first when the folder
 * may be missing. World rows count up from the bottom and file rows down from the top; tiles,
 * objects and chunk placement each make that flip themselves.
 */
#include "TmxWriter.h"

#include "Canvas.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr int kPixels = TmxWriter::kChunk * Tileset::kTile;   // 1024

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open shows up here as well, since writing to an unopened stream leaves it in the
    // failed state.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

std::string property(const char* name, int value) {
    return "    <property name=\"" + std::string(name) + "\" type=\"int\" value=\"" + std::to_string(value) + "\"/>\n";
}

std::string property(const char* name, double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return "    <property name=\"" + std::string(name) + "\" type=\"float\" value=\"" + buffer + "\"/>\n";
}

} // namespace

bool TmxWriter::writeTileset() const {
    std::error_code ec;
    // The error code overload keeps this call from throwing; an unusable folder surfaces when the
    // image is saved.
    std::filesystem::create_directories(folder_, ec);
    art::Canvas image(Tileset::kColumns * Tileset::kTile, tileset_.rows() * Tileset::kTile);
    tileset_.paint(image.cr());
    if (!image.savePng(folder_ / "terrain.png")) return false;
    std::ostringstream tsx;
    // Inside the tileset a tile goes by its local id, so the wall marker is written here without
    // the + 1 that writeChunk adds.
    tsx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<tileset version=\"1.10\" tiledversion=\"1.10.1\" name=\"terrain\" tilewidth=\"32\" tileheight=\"32\" tilecount=\""
        << tileset_.count() << "\" columns=\"" << Tileset::kColumns << "\">\n"
        << " <image source=\"terrain.png\" width=\"" << image.width() << "\" height=\"" << image.height() << "\"/>\n"
        << " <tile id=\"" << tileset_.wallMarker() << "\">\n  <properties>\n   <property name=\"Wall\" value=\"YES\"/>\n"
        << "  </properties>\n </tile>\n</tileset>\n";
    return writeText(folder_ / "terrain.tsx", tsx.str());
}

// Covers whole chunks only, as the divisions round down: a map 96 tiles wide gives 3 columns, and
// so would one of 100. The first chunk that fails ends the run before the world file is written,
// leaving the earlier chunks on disk.
bool TmxWriter::writeWorld(const WorldMap& map) const {
    // A Tiled world file beside the chunks, so the editor shows the whole world at once.
    const int columns = map.width() / kChunk, rows = map.height() / kChunk;
    std::ostringstream world;
    world << "{\n    \"maps\": [\n";
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            if (!writeChunk(map, i, j)) return false;
            char file[256];
            // Must match the name built in writeChunk, or the world file points at nothing. Column
            // 2, row 11 gives "_002011".
            std::snprintf(file, sizeof file, "%s_%03d%03d.tmx", map.tmxName().c_str(), i, j);
            // Chunk row 0 is the southernmost, so it gets the largest y: with 3 rows, j = 0 lies
            // at 2048 and j = 2 at 0.
            world << "        {\"fileName\": \"" << file << "\", \"x\": " << i * kPixels << ", \"y\": "
                  << (rows - 1 - j) * kPixels << ", \"width\": " << kPixels << ", \"height\": " << kPixels << "}"
                  << (i == columns - 1 && j == rows - 1 ? "\n" : ",\n");
        }
    }
    world << "    ],\n    \"onlyShowAdjacentMaps\": false,\n    \"type\": \"world\"\n}\n";
    return writeText(folder_ / (map.tmxName() + ".world"), world.str());
}

bool TmxWriter::writeChunk(const WorldMap& map, int i, int j) const {
    // Tile rows run from the top in the file; world rows from the bottom.
    std::string layers[5];
    for (int row = 0; row < kChunk; ++row) {
        // For j = 1 the first file row is world row 63 and the last is 32.
        const int y = j * kChunk + (kChunk - 1 - row);
        for (int col = 0; col < kChunk; ++col) {
            const int x = i * kChunk + col;
            const Tileset::CellTiles t = tileset_.tilesAt(map, x, y);
            // The tileset starts at gid 1, so + 1 also turns the "empty" id -1 into 0, which Tiled
            // reads as no tile.
            const int gids[5] = {t.ground + 1, t.overlay + 1, t.scenery + 1, t.crown + 1,
                                 map.isWalkable(x, y) ? 0 : tileset_.wallMarker() + 1};
            const bool last = row == kChunk - 1 && col == kChunk - 1;
            for (int l = 0; l < 5; ++l) layers[l] += std::to_string(gids[l]) + (last ? "" : ",");
        }
        for (auto& layer : layers) layer += "\n";
    }
    std::ostringstream objects;
    // One counter serves all three kinds of object, keeping ids unique within the chunk; its final
    // value becomes the map's nextobjectid.
    int nextObject = 1;
    auto inChunk = [&](int x, int y) { return x / kChunk == i && y / kChunk == j; };
    auto open = [&](const std::string& name, double px, double py) {
        objects << "  <object id=\"" << nextObject++ << "\" name=\"" << name << "\" x=\"" << px << "\" y=\"" << py
                << "\">\n   <properties>\n";
    };
    auto close = [&] { objects << "   </properties>\n   <point/>\n  </object>\n"; };
    // Warps and spawn points carry chunk coordinates, NPCs world coordinates (the game reads them so).
    auto localX = [&](int x) { return (x - i * kChunk) * Tileset::kTile + Tileset::kTile / 2; };
    // Measures down from the chunk's top edge to the tile's centre: y = 33 in chunk row 1 is local
    // row 1, giving 1024 - 48 = 976.
    auto localFileY = [&](int y) { return kPixels - ((y - j * kChunk) * Tileset::kTile + Tileset::kTile / 2); };
    int warpIndex = 0;
    for (const WarpPoint& w : map.warps) {
        if (!inChunk(w.x, w.y)) continue;
        open("WarpPoint" + std::to_string(warpIndex++), localX(w.x), localFileY(w.y));
        // The destination is a tile centre in pixels of the target world, with y still counted
        // from the bottom: tile 10 becomes 336.
        objects << property("WarpID", w.id) << property("WorldIdToGo", w.toWorld)
                << property("xToGo", w.toX * Tileset::kTile + Tileset::kTile / 2)
                << property("yToGo", w.toY * Tileset::kTile + Tileset::kTile / 2) << property("type", w.type)
                << property("visible", w.open ? 1 : 0);
        close();
    }
    int npcIndex = 0;
    for (const NpcPoint& n : map.npcs) {
        if (!inChunk(n.x, n.y)) continue;
        // No chunk offset is subtracted, so y goes negative above the first chunk row: tile row 40
        // gives 1024 - 1296 = -272.
        open("NPC" + std::to_string(npcIndex++), n.x * Tileset::kTile + Tileset::kTile / 2,
             kPixels - (n.y * Tileset::kTile + Tileset::kTile / 2));
        objects << property("NpcID", n.id);
        close();
    }
    int spawnIndex = 0;
    for (const SpawnPoint& s : map.spawns) {
        if (!inChunk(s.x, s.y)) continue;
        open("SpawnPoint" + std::to_string(spawnIndex++), localX(s.x), localFileY(s.y));
        objects << property("MobGroupID", s.group) << property("MobCount", s.count)
                << property("MobRegenProbability", s.probability);
        close();
    }
    static const char* const names[5] = {"Ground", "Paths", "Scenery", "Crowns", "Walls"};
    std::ostringstream tmx;
    // Layers take ids 1 to 5 and the object group 6, hence nextlayerid 7; adding a layer shifts
    // all of these.
    tmx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" tiledversion=\"1.10.1\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\""
        << kChunk << "\" height=\"" << kChunk << "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"7\""
        << " nextobjectid=\"" << nextObject << "\">\n"
        << " <tileset firstgid=\"1\" source=\"terrain.tsx\"/>\n";
    for (int l = 0; l < 5; ++l) {
        tmx << " <layer id=\"" << l + 1 << "\" name=\"" << names[l] << "\" width=\"" << kChunk << "\" height=\"" << kChunk
            << "\"" << (l == 4 ? " visible=\"0\"" : "") << ">\n  <data encoding=\"csv\">\n"
            << layers[l] << "</data>\n </layer>\n";
    }
    tmx << " <objectgroup id=\"6\" name=\"Objects\">\n" << objects.str() << " </objectgroup>\n</map>\n";
    char file[256];
    std::snprintf(file, sizeof file, "%s_%03d%03d.tmx", map.tmxName().c_str(), i, j);
    return writeText(folder_ / file, tmx.str());
}
