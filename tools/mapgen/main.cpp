// mapgen: builds the worlds from their descriptions and writes the TMX chunks and tileset.
//   mapgen WORLDS_DIR ASSETS_DIR      (writes ASSETS_DIR/TileMaps/)
#include "TmxWriter.h"
#include "WorldChecks.h"
#include "WorldReader.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace fs = std::filesystem;

// Returns 2 for a wrong argument count, 1 when reading, checking or writing fails, and 0 once all
// worlds are written.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: mapgen WORLDS_DIR ASSETS_DIR\n");
        return 2;
    }
    std::vector<fs::path> files;
    std::error_code ec;
    // With ec, a directory that cannot be opened yields no entries instead of throwing, so the
    // check below covers it together with an empty one.
    for (const auto& entry : fs::directory_iterator(argv[1], ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec || files.empty()) {
        std::fprintf(stderr, "mapgen: no world descriptions (*.txt) in %s\n", argv[1]);
        return 1;
    }
    // Directory order is unspecified; sorting fixes the order of reading and thus which fault is
    // reported first.
    std::sort(files.begin(), files.end());

    // Read twice: the first pass finds where warps land, so scattering keeps those tiles free.
    std::map<int, std::vector<std::pair<int, int>>> landings;
    std::map<fs::path, int> idOf;
    std::map<int, WorldMap> worlds;
    std::map<int, std::string> names;
    for (int pass = 0; pass < 2; ++pass) {
        // Without this the second pass would find the ids of the first and report each world as
        // described twice.
        worlds.clear();
        for (const fs::path& file : files) {
            std::string error;
            // The landings are complete only after every file was read once, so the first pass
            // hands over an empty list and its maps are thrown away.
            std::optional<WorldMap> world =
                WorldReader::load(file, pass == 0 ? std::vector<std::pair<int, int>>{} : landings[idOf[file]], error);
            if (!world) {
                std::fprintf(stderr, "mapgen: %s\n", error.c_str());
                return 1;
            }
            if (worlds.count(world->id())) {
                std::fprintf(stderr, "mapgen: %s: world %d is described twice\n", file.c_str(), world->id());
                return 1;
            }
            idOf[file] = world->id();
            names[world->id()] = file.filename().string();
            // Filed under the target world: a warp from world 1 to tile (5, 6) of world 2 adds (5,
            // 6) to the list of world 2.
            if (pass == 0)
                for (const WarpPoint& w : world->warps) landings[w.toWorld].emplace_back(w.toX, w.toY);
            const int id = world->id();
            worlds.emplace(id, std::move(*world));
        }
    }
    const std::vector<std::string> faults = checkWorlds(worlds, names);
    for (const std::string& f : faults) std::fprintf(stderr, "mapgen: %s\n", f.c_str());
    // Stops only after all faults are printed, so one run shows them together.
    if (!faults.empty()) return 1;

    const Tileset tileset;
    const TmxWriter writer(tileset, fs::path(argv[2]) / "TileMaps");
    if (!writer.writeTileset()) return 1;
    int chunks = 0;
    for (const auto& [id, world] : worlds) {
        if (!writer.writeWorld(world)) return 1;
        chunks += (world.width() / TmxWriter::kChunk) * (world.height() / TmxWriter::kChunk);
    }
    std::printf("mapgen: %zu worlds, %d chunks, %d tiles in the tileset\n", worlds.size(), chunks, tileset.count());
    return 0;
}
