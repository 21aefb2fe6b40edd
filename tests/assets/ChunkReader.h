#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

/// One object of a chunk's "Objects" group, its y already turned to the game's bottom-left
/// origin (1024 − file y − height), its properties as text.
struct ChunkObject {
    std::string name;
    double x = 0, y = 0;
    std::map<std::string, std::string> properties;
};

/// What a test needs of one TMX chunk, read directly with pugixml: layer gids row by row from the
/// top, the gids whose tile says "Wall" = "YES", the objects.
struct Chunk {
    int width = 0, height = 0;
    std::map<std::string, std::vector<int>> layers;
    std::map<std::string, bool> layerVisible;
    std::set<int> wallGids;
    std::vector<ChunkObject> objects;

    /// Whether tile (column, row from the top) of the "Walls" layer blocks, as the game decides.
    [[nodiscard]] bool isWall(int column, int row) const;
    /// The objects named prefix0, prefix1, … up to the first missing number, as the game reads them.
    [[nodiscard]] std::vector<const ChunkObject*> numbered(const std::string& prefix) const;
};

class ChunkReader {
public:
    /// Reads the chunk and its external tilesets (CSV or base64+zlib data); on failure `error`
    /// says what is wrong.
    static std::optional<Chunk> read(const std::filesystem::path& path, std::string& error);
};
