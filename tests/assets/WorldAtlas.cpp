#include "WorldAtlas.h"

#include <cmath>
#include <cstdio>

namespace {

const std::filesystem::path kAssets = TB_TEST_ASSETS;

int intProperty(const ChunkObject& o, const char* name) {
    const auto it = o.properties.find(name);
    return it == o.properties.end() ? -9999 : std::stoi(it->second);
}

double floatProperty(const ChunkObject& o, const char* name) {
    const auto it = o.properties.find(name);
    return it == o.properties.end() ? -9999 : std::stod(it->second);
}

} // namespace

const std::vector<WorldInfo>& worldTable() {
    static const std::vector<WorldInfo> table = {
        {0, 0, "epi1_town", 5120, 1024, 336, 528},
        {1, 0, "epi1_dungeon_1", 2048, 2048, 0, 0},
        {2, 0, "epi1_dungeon_2", 2048, 2048, 0, 0},
        {3, 0, "epi1_temple", 1024, 1024, 0, 0},
        {4, 1, "epi2_forest", 3072, 2048, 400, 368},
        {5, 1, "epi2_oldTempleEntrance", 1024, 3072, 0, 0},
        {6, 1, "epi2_oldTemple", 2048, 2048, 0, 0},
        {7, 1, "epi2_cemetery", 2048, 2048, 0, 0},
        {8, 1, "epi2_deepCemetery", 2048, 2048, 0, 0},
    };
    return table;
}

WorldAtlas::WorldAtlas(const WorldInfo& info) : info_(info), walls_(static_cast<std::size_t>(columns() * rows()), true) {
    for (int j = 0; j < info.height / 1024; ++j) {
        for (int i = 0; i < info.width / 1024; ++i) {
            char name[256];
            std::snprintf(name, sizeof name, "TileMaps/%s_%03d%03d.tmx", info.tmxName.c_str(), i, j);
            std::string error;
            std::optional<Chunk> chunk = ChunkReader::read(kAssets / name, error);
            if (!chunk) {
                errors.push_back(error);
                continue;
            }
            if (chunk->width != 32 || chunk->height != 32) errors.push_back(std::string(name) + ": not 32 × 32 tiles");
            for (int row = 0; row < 32; ++row)
                for (int col = 0; col < 32; ++col)
                    walls_[static_cast<std::size_t>((j * 32 + 31 - row) * columns() + i * 32 + col)] = chunk->isWall(col, row);
            const double ox = 1024.0 * i, oy = 1024.0 * j;
            for (const ChunkObject* o : chunk->numbered("WarpPoint"))
                warps.push_back({ox + o->x, oy + o->y, intProperty(*o, "WarpID"), intProperty(*o, "WorldIdToGo"),
                                 intProperty(*o, "type"), intProperty(*o, "visible"),
                                 static_cast<double>(intProperty(*o, "xToGo")), static_cast<double>(intProperty(*o, "yToGo"))});
            // NPCs carry world coordinates already.
            for (const ChunkObject* o : chunk->numbered("NPC")) npcs.push_back({o->x, o->y, intProperty(*o, "NpcID")});
            for (const ChunkObject* o : chunk->numbered("SpawnPoint"))
                spawns.push_back({ox + o->x, oy + o->y, intProperty(*o, "MobGroupID"), intProperty(*o, "MobCount"),
                                  floatProperty(*o, "MobRegenProbability")});
            std::size_t named = chunk->numbered("WarpPoint").size() + chunk->numbered("NPC").size() +
                                chunk->numbered("SpawnPoint").size();
            if (named != chunk->objects.size())
                errors.push_back(std::string(name) + ": objects that the game would never read (gaps in the numbering?)");
            chunks_.push_back(std::move(*chunk));
        }
    }
}

std::vector<const Chunk*> WorldAtlas::chunks() const {
    std::vector<const Chunk*> v;
    for (const Chunk& c : chunks_) v.push_back(&c);
    return v;
}

bool WorldAtlas::isWalkable(double x, double y) const {
    const int col = static_cast<int>(std::floor(x / 32)), row = static_cast<int>(std::floor(y / 32));
    if (col < 0 || row < 0 || col >= columns() || row >= rows()) return false;
    return !walls_[static_cast<std::size_t>(row * columns() + col)];
}

std::vector<bool> WorldAtlas::reachableFrom(double x, double y) const {
    std::vector<bool> seen(walls_.size(), false);
    if (!isWalkable(x, y)) return seen;
    std::vector<std::pair<int, int>> stack{{static_cast<int>(x / 32), static_cast<int>(y / 32)}};
    seen[static_cast<std::size_t>(stack[0].second * columns() + stack[0].first)] = true;
    while (!stack.empty()) {
        const auto [c, r] = stack.back();
        stack.pop_back();
        for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int nc = c + dc, nr = r + dr;
            if (!isWalkable(nc * 32 + 16, nr * 32 + 16)) continue;
            const std::size_t k = static_cast<std::size_t>(nr * columns() + nc);
            if (seen[k]) continue;
            seen[k] = true;
            stack.emplace_back(nc, nr);
        }
    }
    return seen;
}

bool WorldAtlas::isIn(const std::vector<bool>& reach, double x, double y) const {
    if (!isWalkable(x, y)) return false;
    return reach[static_cast<std::size_t>(static_cast<int>(y / 32) * columns() + static_cast<int>(x / 32))];
}
