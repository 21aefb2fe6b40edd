/*
 * Joins the chunks of one world into a single wall grid and gathers their warps, NPCs and spawn
 * points, so that tests can ask where a unit can stand and walk. The constructor loads chunk after
 * chunk and passes each to addChunk(), which fills the grid and the object lists. The queries then
 * turn world pixels into a tile index and look it up; reachability is a flood fill over the same
 * grid.
 */
#include "WorldAtlas.h"

#include <cmath>

#include "support/LogCapture.h"
#include "world/CTmxManager.h"
#include "world/TmxObjectReader.h"

namespace {

constexpr float TILE = 32.f;
// With 32-pixel tiles, a chunk spans 32 × 32 = 1024 pixels each way.
constexpr int TILES_PER_CHUNK = 32;

} // namespace

std::ostream& operator<<(std::ostream& os, const PlacedWarp& w)
{
    return os << "warp " << w.warp.warpID << " at " << w.position << " to world " << w.warp.worldIdToGo << ' '
              << w.warp.posToGo << " (type " << w.warp.type << (w.warp.isEnterable ? ", open)" : ", closed)");
}

std::ostream& operator<<(std::ostream& os, const WorldAtlas& atlas)
{
    return os << "world " << atlas.getId() << ' ' << atlas.getData().tmxName;
}

// The grid's size is computed from m_data, so m_data must stay declared before m_walls in the
// class. Starting with true leaves the tiles of a chunk that fails to load blocked.
WorldAtlas::WorldAtlas(WorldID id, const TWorldData& data)
    : m_id(id), m_data(data), m_walls(static_cast<size_t>(getColumns() * getRows()), true)
{
    // Must exist before the first chunk loads, or early warnings would be missed.
    const LogCapture log(eng::LogLevel::Warning);
    // The maximum index is inclusive: a maximum of (1, 1) means four chunks.
    for (int j = 0; j <= int(data.tmxMaxIndex.height); ++j) {
        for (int i = 0; i <= int(data.tmxMaxIndex.width); ++i) {
            // Loaded and placed as CTmxManager loads a chunk.
            const std::string file =
                CTmxManager::makeTmxFileName(data.tmxName, eng::Vec2(float(i), float(j)));
            eng::TmxMapNode* chunk = eng::TmxMapNode::create(file);
            if (!chunk)
                continue; // the loader has logged why
            // The position has to be set before addChunk(), which adds it to warps and spawns.
            chunk->setPosition(CTmxManager::CHUNK_SIZE * float(i), CTmxManager::CHUNK_SIZE * float(j));
            addChunk(chunk, i, j);
        }
    }
    // addChunk() writes its own complaints straight into errors, so the captured log lines follow
    // them.
    for (std::string& line : log.texts())
        errors.push_back(std::move(line));
}

void WorldAtlas::addChunk(eng::TmxMapNode* chunk, int i, int j)
{
    m_chunks.emplace_back(chunk);
    // In the chunk row j = 1, row 0 of the file lands on world row 2 × 32 - 1 - 0 = 63 and row 31
    // on world row 32. Tiles that fall outside the world get index -1 and are skipped.
    for (int row = 0; row < TILES_PER_CHUNK; ++row) {
        for (int column = 0; column < TILES_PER_CHUNK; ++column) {
            // The wall rule counts rows from the chunk's top, the grid from the world's bottom.
            const int index = getTileIndex(i * TILES_PER_CHUNK + column, (j + 1) * TILES_PER_CHUNK - 1 - row);
            if (index >= 0)
                m_walls[size_t(index)] =
                    CTmxManager::isWallAtPoint(chunk, eng::Vec2(float(column), float(row)));
        }
    }

    const auto warpPoints = TmxObjectReader::getNumberedObjects(*chunk, TmxObjectReader::WARP_PREFIX);
    const auto npcPoints = TmxObjectReader::getNumberedObjects(*chunk, TmxObjectReader::NPC_PREFIX);
    const auto spawnPoints = TmxObjectReader::getNumberedObjects(*chunk, TmxObjectReader::SPAWN_PREFIX);
    for (const eng::TmxObject* object : warpPoints)
        warps.push_back({chunk->getPosition() + eng::Vec2(object->x, object->y),
                         TmxObjectReader::readWarp(*chunk, *object)});
    // The reader's result is stored as it comes; no chunk position is added here, unlike for warps
    // and spawns.
    for (const eng::TmxObject* object : npcPoints)
        npcs.push_back(TmxObjectReader::readNpc(*chunk, *object));
    for (const eng::TmxObject* object : spawnPoints) {
        TRegenMobData spawn = TmxObjectReader::readSpawnPoint(*chunk, *object);
        spawn.position += chunk->getPosition();
        spawns.push_back(spawn);
    }
    // A group of 10 objects of which the three readers found 9 reports 1 unread.
    const size_t read = warpPoints.size() + npcPoints.size() + spawnPoints.size();
    const eng::TmxObjectGroup* group = TmxObjectReader::getObjectGroup(*chunk);
    if (group && group->objects.size() != read)
        errors.push_back(chunk->getFileName() + ": " + std::to_string(group->objects.size() - read) +
                         " objects the game never reads (a gap in the numbering, or an unknown name)");
}

int WorldAtlas::getRows() const
{
    return static_cast<int>(m_data.worldSize.height / TILE);
}

int WorldAtlas::getTileIndex(int column, int row) const
{
    // The column needs its own check: in a world 64 tiles wide, column 64 of row 0 would otherwise
    // give index 64, the first tile of row 1.
    if (column < 0 || row < 0 || column >= getColumns() || row >= getRows())
        return -1;
    return row * getColumns() + column;
}

bool WorldAtlas::isWalkable(const eng::Vec2& point) const
{
    // The floor matters just outside the world: -5 / 32 cast directly would become tile 0, whereas
    // floor gives -1 and the point is rejected.
    const int index = getTileIndex(int(std::floor(point.x / TILE)), int(std::floor(point.y / TILE)));
    return index >= 0 && !m_walls[size_t(index)];
}

std::vector<bool> WorldAtlas::getReachableFrom(const eng::Vec2& point) const
{
    std::vector<bool> reached(m_walls.size(), false);
    if (!isWalkable(point))
        return reached;
    // Plain casts are enough here, since isWalkable() has already ruled out negative coordinates.
    std::vector<std::pair<int, int>> todo{{int(point.x / TILE), int(point.y / TILE)}};
    reached[size_t(getTileIndex(todo[0].first, todo[0].second))] = true;
    while (!todo.empty()) {
        const auto [column, row] = todo.back();
        todo.pop_back();
        for (const auto& [dc, dr] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
            const int index = getTileIndex(column + dc, row + dr);
            if (index < 0 || m_walls[size_t(index)] || reached[size_t(index)])
                continue;
            // Marked when queued rather than when taken out, so no tile enters the list twice and
            // the loop ends.
            reached[size_t(index)] = true;
            todo.emplace_back(column + dc, row + dr);
        }
    }
    return reached;
}

// The flags must come from getReachableFrom() of this same atlas, as they are indexed by its grid.
bool WorldAtlas::isReachable(const std::vector<bool>& reach, const eng::Vec2& point) const
{
    const int index = getTileIndex(int(std::floor(point.x / TILE)), int(std::floor(point.y / TILE)));
    return index >= 0 && reach[size_t(index)];
}
