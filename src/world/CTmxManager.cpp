#include "world/CTmxManager.h"

#include "playerdata/CUserDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

#include "core/TableRows.h"
#include "engine/base/Log.h"
#include "menus/CPopupManager.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"
#include "world/TmxObjectReader.h"

std::vector<TWorldData> CTmxManager::s_worldDatas;

namespace {
constexpr const char* WALLS_LAYER = "Walls";
/// A chunk's tiles are this many pixels on each side.
constexpr int TILE_PIXELS = 32;
constexpr int LAST_TILE = CTmxManager::CHUNK_TILES - 1;
constexpr float TILE_SCALE = 0.03125f; // 1 / 32 pixels
/// A point this close outside a chunk is still tested against the chunk's edge tiles.
constexpr float CHUNK_MARGIN = 16.f;
/// A chunk on which more live wild units than this stand gets no new ones.
constexpr long MAX_WILD_UNITS_TO_REGEN = 3;
/// Where a hero comes back when the world table cannot say.
constexpr eng::Vec2 FALLBACK_POSITION(16.f, 16.f);

/// One world as the table writes it; TWorldData derives the chunk range and width from the size.
struct WorldRow {
    WorldID id;
    int act;
    const char* nameKR;
    const char* nameEN;
    const char* tmxName;
    eng::Size size;
    TResurrectionPositionData resurrection;
    TRegenMiddleBoss regenMiddleBoss = {};
    bool isSavable = true;
    int classLvToEnter = 0;
};

// A world that sends its dead to another world uses that world's point; the (0, 0) points are
// never read.
constexpr WorldRow WORLDS[] = {
    {.id = WorldPrairie, .act = 0, .nameKR = "초원", .nameEN = "Prairie", .tmxName = "epi1_town",
     .size = {5120.f, 1024.f}, .resurrection = {.world = WorldPrairie, .position = {336.f, 528.f}}},
    {.id = WorldDungeon1, .act = 0, .nameKR = "던전 1층", .nameEN = "Dungeon 1 floor",
     .tmxName = "epi1_dungeon_1", .size = {2048.f, 2048.f},
     .resurrection = {.world = WorldPrairie, .position = {0.f, 0.f}}, .classLvToEnter = 10},
    {.id = WorldDungeon2, .act = 0, .nameKR = "던전 2층", .nameEN = "Dungeon 2 floor",
     .tmxName = "epi1_dungeon_2", .size = {2048.f, 2048.f},
     .resurrection = {.world = WorldPrairie, .position = {0.f, 0.f}},
     .regenMiddleBoss = {.probability = 1.0f, .ratio = 2.0f}, .classLvToEnter = 10},
    {.id = WorldTemple, .act = 0, .nameKR = "신전", .nameEN = "Temple", .tmxName = "epi1_temple",
     .size = {1024.f, 1024.f}, .resurrection = {.world = WorldPrairie, .position = {0.f, 0.f}},
     .classLvToEnter = 20},
    {.id = WorldForest, .act = 1, .nameKR = "숲", .nameEN = "Forest", .tmxName = "epi2_forest",
     .size = {3072.f, 2048.f}, .resurrection = {.world = WorldForest, .position = {400.f, 368.f}}},
    {.id = WorldOldTempleEntrance, .act = 1, .nameKR = "오래된 사원 입구", .nameEN = "Old temple entrance",
     .tmxName = "epi2_oldTempleEntrance", .size = {1024.f, 3072.f},
     .resurrection = {.world = WorldForest, .position = {0.f, 0.f}}, .classLvToEnter = 30},
    {.id = WorldOldTemple, .act = 1, .nameKR = "오래된 사원", .nameEN = "old temple", .tmxName = "epi2_oldTemple",
     .size = {2048.f, 2048.f}, .resurrection = {.world = WorldForest, .position = {0.f, 0.f}},
     .regenMiddleBoss = {.probability = 1.0f, .ratio = 1.3f}, .classLvToEnter = 35},
    {.id = WorldCemetery, .act = 1, .nameKR = "묘지", .nameEN = "Cemetery", .tmxName = "epi2_cemetery",
     .size = {2048.f, 2048.f}, .resurrection = {.world = WorldForest, .position = {0.f, 0.f}},
     .classLvToEnter = 40},
    {.id = WorldDeepCemetery, .act = 1, .nameKR = "깊숙한 묘지", .nameEN = "Deep cemetery",
     .tmxName = "epi2_deepCemetery", .size = {2048.f, 2048.f},
     .resurrection = {.world = WorldForest, .position = {0.f, 0.f}},
     .regenMiddleBoss = {.probability = 1.0f, .ratio = 2.0f}, .classLvToEnter = 50},
};
static_assert(std::size(WORLDS) == WorldCount && rowsFollowIds(WORLDS, &WorldRow::id));

// Touching edges count as inside, so a view flush with the border of the loaded block does not
// cause a new load.
bool isInside(const eng::Rect& inner, const eng::Rect& outer)
{
    return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
           inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
}

/// The block's chunks in the order (i0, j0), (i1, j0), (i0, j1), (i1, j1), each once.
std::vector<CTmxManager::ChunkIndex> getBlockChunks(int i0, int j0, int i1, int j1)
{
    // At the last column or row the caller passes i1 equal to i0 or j1 equal to j0. For (0, 0, 0,
    // 1) the four candidates shrink to (0, 0) and (0, 1); without the check a chunk would be
    // loaded twice.
    std::vector<CTmxManager::ChunkIndex> chunks;
    for (const CTmxManager::ChunkIndex& chunk :
         {CTmxManager::ChunkIndex{i0, j0}, CTmxManager::ChunkIndex{i1, j0}, CTmxManager::ChunkIndex{i0, j1},
          CTmxManager::ChunkIndex{i1, j1}}) {
        if (std::find(chunks.begin(), chunks.end(), chunk) == chunks.end())
            chunks.push_back(chunk);
    }
    return chunks;
}

// Relies on the node's position being the chunk's corner in world pixels, as loadChunk sets it.
eng::Rect chunkArea(const eng::Node& chunk)
{
    return {chunk.getPosition(), eng::Size(CTmxManager::CHUNK_SIZE, CTmxManager::CHUNK_SIZE)};
}

/// What keeps a chunk's grid from fitting its world's, or "" when it fits: tiles of another size
/// would be drawn and walled in the wrong places.
std::string describeGridMismatch(const eng::TmxMapData& map)
{
    const auto pair = [](int a, int b) { return std::to_string(a) + " x " + std::to_string(b); };
    if (map.tileWidth != TILE_PIXELS || map.tileHeight != TILE_PIXELS)
        return "has tiles of " + pair(map.tileWidth, map.tileHeight) + " pixels, not " +
               pair(TILE_PIXELS, TILE_PIXELS);
    if (map.width != CTmxManager::CHUNK_TILES || map.height != CTmxManager::CHUNK_TILES)
        return "is " + pair(map.width, map.height) + " tiles, not " +
               pair(CTmxManager::CHUNK_TILES, CTmxManager::CHUNK_TILES);
    return "";
}

/// The dialog that tells the player why has been opened; the step onto the warp is undone.
int refuseWarp(const TWarpObject& warp, const std::string& reason)
{
    eng::Log::debug("warp " + std::to_string(warp.warpID) + " refused: " + reason);
    return CTmxManager::WARP_REFUSED;
}
} // namespace

void CTmxManager::initWorldData()
{
    if (!s_worldDatas.empty())
        return;
    for (const WorldRow& row : WORLDS) {
        s_worldDatas.emplace_back(row.act, row.nameKR, row.nameEN, row.tmxName, row.size, row.resurrection,
                                  row.regenMiddleBoss, row.isSavable, row.classLvToEnter);
    }
}

const TWorldData* CTmxManager::getWorldData(WorldID id)
{
    // While the table is still empty every id ends here, so callers have to handle null.
    if (id < 0 || static_cast<size_t>(id) >= s_worldDatas.size())
        return nullptr;
    return &s_worldDatas[static_cast<size_t>(id)];
}

const std::vector<TWorldData>& CTmxManager::getWorldDatas()
{
    return s_worldDatas;
}

std::string CTmxManager::makeTmxFileName(const std::string& tmxName, const eng::Vec2& chunk)
{
    // Chunk (1, 0) of "epi1_temple" would give "TileMaps/epi1_temple_001000.tmx". Numbers above
    // 999 simply get longer; even two ints of eleven characters make 26 characters plus the
    // extension's remainder, within the buffer.
    char indices[32];
    std::snprintf(indices, sizeof indices, "_%03d%03d.tmx", static_cast<int>(chunk.x),
                  static_cast<int>(chunk.y));
    return "TileMaps/" + tmxName + indices;
}

// --- the current world ------------------------------------------------------------------------

void CTmxManager::init(ICallToScene* scene)
{
    m_scene = scene;
    const CUserDataManager* userData = scene ? scene->getUserDataManager() : nullptr;
    m_nowWorldID = userData ? userData->getUserWorldId() : WorldPrairie;
    // getResurrectionWorldID reads m_nowWorldID, so the saved id has to be stored first: a saved 6
    // becomes 4 here. Chunks are not loaded yet.
    m_nowWorldID = getResurrectionWorldID();
    m_warps.init(scene);
    m_npcs.init(scene);
}

eng::Size CTmxManager::getWorldSize() const
{
    const TWorldData* world = getNowWorldData();
    return world ? world->worldSize : eng::Size();
}

eng::Size CTmxManager::getTmxFileMaxIndex() const
{
    const TWorldData* world = getNowWorldData();
    return world ? world->tmxMaxIndex : eng::Size();
}

WorldID CTmxManager::getResurrectionWorldID() const
{
    const TWorldData* world = getNowWorldData();
    return world ? world->resurrection.world : WorldPrairie;
}

eng::Vec2 CTmxManager::getResurrectionPosition() const
{
    const TWorldData* world = getNowWorldData();
    if (!world)
        return FALLBACK_POSITION;
    // A redirect is followed just one step, so the world it names must carry a real point. World 2
    // names world 0 and gets (336, 528); world 7 names world 4 and gets (400, 368).
    if (world->resurrection.world == m_nowWorldID)
        return world->resurrection.position;
    const TWorldData* target = getWorldData(world->resurrection.world);
    return target ? target->resurrection.position : FALLBACK_POSITION;
}

TRegenMiddleBoss CTmxManager::getInfoOfRegenMiddleBossInNowWorld() const
{
    const TWorldData* world = getNowWorldData();
    return world ? world->regenMiddleBoss : TRegenMiddleBoss{};
}

bool CTmxManager::isSavableInNowWorld() const
{
    const TWorldData* world = getNowWorldData();
    // A world without a row counts as savable.
    return world ? world->isSavable : true;
}

// --- chunks and walls -------------------------------------------------------------------------

void CTmxManager::loadTmxIfNeed()
{
    const TWorldData* world = getNowWorldData();
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (!world || !hero)
        return;

    // The view's origin, kept at least one chunk away from the far edges, so that a world two
    // chunks wide or more always has two chunks per axis around it.
    const eng::Size view = m_scene->getWinSize();
    const eng::Vec2 centre = hero->getCoordPosition();
    const float x = std::min(std::max(centre.x - view.width * 0.5f, 0.f),
                             std::trunc(world->worldSize.width) - CHUNK_SIZE);
    const float y = std::min(std::max(centre.y - view.height * 0.5f, 0.f),
                             std::trunc(world->worldSize.height) - CHUNK_SIZE);
    if (!m_loadedChunks.empty() && isInside(eng::Rect(x, y, view.width, view.height), m_loadedTmxRect))
        return;

    const int i0 = std::max(0, static_cast<int>(x / CHUNK_SIZE));
    const int j0 = std::max(0, static_cast<int>(y / CHUNK_SIZE));
    const int i1 = std::min(i0 + 1, static_cast<int>(world->tmxMaxIndex.width));
    const int j1 = std::min(j0 + 1, static_cast<int>(world->tmxMaxIndex.height));
    m_loadedTmxRect = eng::Rect(CHUNK_SIZE * float(i0), CHUNK_SIZE * float(j0),
                                CHUNK_SIZE * float(i1 - i0 + 1), CHUNK_SIZE * float(j1 - j0 + 1));

    swapInChunks(*world, getBlockChunks(i0, j0, i1, j1));
}

void CTmxManager::swapInChunks(const TWorldData& world, const std::vector<ChunkIndex>& wanted)
{
    // Chunks that stay in the block are neither reloaded nor respawned.
    std::vector<bool> kept(m_loadedChunks.size(), false);
    std::vector<LoadedChunk> added;
    for (const auto& [i, j] : wanted) {
        const eng::Vec2 position(CHUNK_SIZE * float(i), CHUNK_SIZE * float(j));
        const auto loaded = std::find_if(m_loadedChunks.begin(), m_loadedChunks.end(),
                                         [&](const LoadedChunk& chunk) { return chunk.node->getPosition() == position; });
        if (loaded != m_loadedChunks.end()) {
            kept[static_cast<size_t>(loaded - m_loadedChunks.begin())] = true;
        } else if (eng::TmxMapNode* chunk = loadChunk(world, i, j)) {
            added.push_back(LoadedChunk{chunk, readWalls(chunk)});
        }
    }

    std::vector<LoadedChunk> remaining;
    for (size_t k = 0; k < m_loadedChunks.size(); ++k) {
        if (kept[k])
            remaining.push_back(std::move(m_loadedChunks[k]));
        else
            m_loadedChunks[k].node->removeFromParent(true);
    }
    remaining.insert(remaining.end(), added.begin(), added.end());
    m_loadedChunks = std::move(remaining);
    // Spawning finds free tiles with the wall test, which needs the new chunks in the block.
    for (const LoadedChunk& chunk : added)
        addChunk(chunk.node.get());
}

CTmxManager::WallGrid CTmxManager::readWalls(const eng::TmxMapNode* chunk)
{
    WallGrid walls;
    for (int row = 0; row < CHUNK_TILES; ++row)
        for (int column = 0; column < CHUNK_TILES; ++column)
            walls[size_t(row * CHUNK_TILES + column)] = isWallAtPoint(chunk, eng::Vec2(float(column), float(row)));
    return walls;
}

eng::TmxMapNode* CTmxManager::loadChunk(const TWorldData& world, int i, int j)
{
    const std::string file = makeTmxFileName(world.tmxName, eng::Vec2(float(i), float(j)));
    eng::TmxMapNode* chunk = eng::TmxMapNode::create(file);
    const std::string mismatch = chunk ? describeGridMismatch(chunk->getMapData()) : "";
    if (!chunk || !mismatch.empty()) {
        eng::Log::warning("world " + std::to_string(m_nowWorldID) + ": chunk " + file + " " +
                          (chunk ? mismatch + ", so it is left out" : "could not be loaded") +
                          "; its area stays blocked");
        return nullptr;
    }
    chunk->setPosition(CHUNK_SIZE * float(i), CHUNK_SIZE * float(j));
    chunk->setPiecePool(m_piecePool);
    if (eng::TmxLayerNode* walls = chunk->getLayer(WALLS_LAYER)) {
        walls->setVisible(false);
        // Every walkability test reads this layer; finding it by name each time cost more
        // than the rest of the test. The chunk keeps the layer as long as itself.
        chunk->setUserData(walls);
    }
    return chunk;
}

// Reached only by way of loadTmxIfNeed, which has returned already when there is no scene, so
// m_scene is used here without a test.
void CTmxManager::addChunk(eng::TmxMapNode* chunk)
{
    regenMob(chunk, m_scene->getAutoRemovableUnits());
    m_warps.addFromTMap(chunk);
    m_npcs.addFromTMap(chunk);
    m_scene->getWorldNode()->addChild(chunk, 0, CHUNK_TAG);
}

bool CTmxManager::isWallAtPoint(const eng::TmxMapNode* chunk, const eng::Vec2& tile)
{
    // isMovableToPoint can produce index 32, for example row 32 for a point on the chunk's bottom
    // edge. That is no wall here; the chunk below, if there is one, reads the same point as its
    // row 0.
    if (!chunk || tile.x < 0.f || tile.x > float(LAST_TILE) || tile.y < 0.f || tile.y > float(LAST_TILE))
        return false;
    const auto* walls = static_cast<const eng::TmxLayerNode*>(chunk->getUserData());
    if (!walls)
        walls = chunk->getLayer(WALLS_LAYER); // a chunk not loaded through this manager
    if (!walls)
        return false;
    // Gid 0 marks an empty cell, which has no properties and so is never a wall.
    const uint32_t gid = walls->getLayerData().getGid(static_cast<int>(tile.x), static_cast<int>(tile.y));
    const eng::ValueMap* properties = gid != 0 ? chunk->getPropertiesForGID(gid) : nullptr;
    if (!properties)
        return false;
    const auto wall = properties->find("Wall");
    // Only the exact text "YES" makes a wall; another value or a missing property leaves the tile
    // open.
    return wall != properties->end() && wall->second.asString() == "YES";
}

bool CTmxManager::isMovableToPoint(const std::vector<eng::Vec2>& points) const
{
    // Nothing steps out of the loaded block, nor onto a chunk of it that could not be loaded,
    // nor onto a wall. A point just outside a chunk is tested against the chunk's walls too:
    // truncation towards zero makes a point up to 16 pixels left of it (or above it) read its
    // first column (top row). One pass over the chunks per point answers all three.
    for (const eng::Vec2& point : points) {
        if (!m_loadedTmxRect.containsPoint(point))
            return false;
        bool onChunk = false;
        for (const LoadedChunk& chunk : m_loadedChunks) {
            onChunk = onChunk || chunkArea(*chunk.node).containsPoint(point);
            const eng::Vec2 local = point - chunk.node->getPosition();
            if (local.x <= -CHUNK_MARGIN || local.x >= CHUNK_SIZE + CHUNK_MARGIN ||
                local.y <= -CHUNK_MARGIN || local.y >= CHUNK_SIZE + CHUNK_MARGIN)
                continue;
            // The bounds isWallAtPoint applies; its tiles are integers here, so they index.
            const float column = std::trunc(local.x * TILE_SCALE);
            const float row = std::trunc((CHUNK_SIZE - local.y) * TILE_SCALE);
            if (column < 0.f || column > float(LAST_TILE) || row < 0.f || row > float(LAST_TILE))
                continue;
            if (chunk.walls[size_t(row) * CHUNK_TILES + size_t(column)])
                return false;
        }
        if (!onChunk)
            return false;
    }
    return true;
}

std::vector<eng::TmxMapNode*> CTmxManager::getLoadedChunks() const
{
    std::vector<eng::TmxMapNode*> chunks;
    for (const LoadedChunk& chunk : m_loadedChunks)
        chunks.push_back(chunk.node.get());
    return chunks;
}

// --- world changes ----------------------------------------------------------------------------

void CTmxManager::onChangedNowWorldID()
{
    m_loadedTmxRect = eng::Rect();
    for (const LoadedChunk& chunk : m_loadedChunks)
        chunk.node->removeFromParent(true);
    m_loadedChunks.clear();
    if (m_scene)
        m_scene->onChangedNowWorldID();
    m_warps.clear();
    m_npcs.clear();
}

// Makes the change without asking whether the warp is open or the hero's class level is high
// enough; those checks are in tryToGoWarpIfContainFromRect. A warp within the same world also
// drops and reloads everything.
void CTmxManager::onGoWarp(const TWarpObject& warp)
{
    if (!m_scene)
        return;
    // `warp` may be one of the records that the change of world below deletes.
    m_nowWorldID = warp.worldIdToGo;
    const eng::Vec2 target = warp.posToGo;
    onChangedNowWorldID();
    placeHeroOnArrival(target);
    displayNowWorldName();
}

void CTmxManager::placeHeroOnArrival(eng::Vec2 target)
{
    UnitSprite* hero = m_scene ? m_scene->getUserUnit() : nullptr;
    if (!hero)
        return;
    // The free spot is looked for among the new world's walls and units, so the chunks around
    // the target load first; the hero standing there keeps monsters off his tile meanwhile.
    hero->placeAt(target);
    loadTmxIfNeed();
    if (!m_scene->isMovableToPoint(hero, target, hero->getGroundType()))
        m_scene->setUnitPositionAtEmpty(hero, target);
    m_scene->setViewpointCenter(hero->getPosition());
    loadTmxIfNeed();
}

void CTmxManager::changeAct(int act)
{
    // WorldCount serves as "no such act": it has no row in the table, so the test below ends the
    // call.
    const WorldID world = act == 0 ? WorldPrairie : act == 1 ? WorldForest : WorldCount;
    const TWorldData* target = getWorldData(world);
    if (!target)
        return;
    TWarpObject warp;
    warp.worldIdToGo = world;
    // Both act worlds are their own resurrection worlds, so the row's point can be used directly,
    // without getResurrectionPosition.
    warp.posToGo = target->resurrection.position;
    warp.isEnterable = true;
    onGoWarp(warp);
}

void CTmxManager::setWorldIdToResurrectionAndLoadTmxIfNeed()
{
    if (!getNowWorldData())
        return;
    const eng::Vec2 home = getResurrectionPosition();
    // In worlds 0 and 4 the chunks, warps and NPCs stay and the hero is only moved. From world 7,
    // say, the id becomes 4 and everything of the old world is dropped before the hero is placed.
    if (getResurrectionWorldID() != m_nowWorldID) {
        m_nowWorldID = getResurrectionWorldID();
        onChangedNowWorldID();
    }
    placeHeroOnArrival(home);
    displayNowWorldName();
}

void CTmxManager::displayNowWorldName()
{
    const TWorldData* world = getNowWorldData();
    if (world && m_scene)
        m_scene->displayWorldName(world->getName());
}

// --- warps, NPCs, spawn points ----------------------------------------------------------------

int CTmxManager::tryToGoWarpIfContainFromRect(const eng::Rect& rect)
{
    const TWarpObject* found = m_warps.getWarpObjectByRect(rect);
    if (!found || !m_scene)
        return NO_WARP;
    const TWarpObject warp = *found; // going through drops the records
    // A warp to a world without a row is treated as if no warp were there, so the step onto it
    // stands.
    const TWorldData* target = getWorldData(warp.worldIdToGo);
    if (!target)
        return NO_WARP;
    // Tested before isEnterable, so an act warp offers the choice even when it is marked closed.
    if (warp.type == TWarpObject::ACT_WARP) {
        CPopupManager::showChangeAct();
        return refuseWarp(warp, "it offers the choice of act");
    }
    if (!warp.isEnterable) {
        CPopupManager::showInfoOfCanNotEnterToWarpBecauseOfUnknown();
        return refuseWarp(warp, "it is closed");
    }
    const CUserDataManager* userData = m_scene->getUserDataManager();
    // A class level equal to the required one is enough. Without user data this check is skipped.
    if (userData && userData->getClassLv() < target->classLvToEnter) {
        CPopupManager::showNotEnoughClassLvToEnterWarp(target->classLvToEnter);
        return refuseWarp(warp, "the hero's class level is below " + std::to_string(target->classLvToEnter));
    }
    // Stops only the step from a savable world into one that is not; between two unsavable worlds
    // the hero passes without the popup.
    if (isSavableInNowWorld() && !target->isSavable) {
        CPopupManager::showInfoOfNotSaveNextWorld(warp);
        return refuseWarp(warp, "the next world cannot be saved in");
    }
    m_scene->onGoWarp(warp);
    return WARPED;
}

bool CTmxManager::tryToNpcCommunication(const eng::Rect& rect)
{
    const TNpcObject* npc = m_npcs.getNpcObjectByRect(rect);
    if (!npc || !m_scene)
        return false;
    // The scene gets a pointer to a record that m_npcs still owns; it dies with the next change of
    // world.
    m_scene->onNpcCommunication(npc);
    return true;
}

void CTmxManager::setEnterableWarpByWarpID(int warpID)
{
    // An id that matches no loaded warp is ignored.
    if (eng::Sprite* sprite = m_warps.getWarpByIdx(warpID))
        m_warps.setEnterableOfWarpSprite(sprite, true);
}

void CTmxManager::regenMob(const eng::TmxMapNode* chunk, const std::vector<UnitSprite*>& autoUnits)
{
    // A chunk without an object group has no spawn points, so the units are not even counted.
    if (!chunk || !m_scene || !TmxObjectReader::getObjectGroup(*chunk))
        return;
    const eng::Rect area = chunkArea(*chunk);
    // Units count by their ground rectangle, so one standing across a border counts for both
    // chunks. Dead units and null entries do not count.
    const long wildOnChunk = std::count_if(autoUnits.begin(), autoUnits.end(), [&](const UnitSprite* unit) {
        return unit && unit->isAlive() && unit->getGroundRect().intersectsRect(area);
    });
    // This is a threshold, not a cap: with three live units the chunk still runs all its spawn
    // points, with four it runs none.
    if (wildOnChunk > MAX_WILD_UNITS_TO_REGEN)
        return;
    std::vector<TRegenMobData> spawns;
    for (const eng::TmxObject* object :
         TmxObjectReader::getNumberedObjects(*chunk, TmxObjectReader::SPAWN_PREFIX))
        spawns.push_back(TmxObjectReader::readSpawnPoint(*chunk, *object));
    // Called even when the group holds no spawn points; the list is then empty.
    m_scene->regenMob(chunk->getPosition(), spawns);
}

void CTmxManager::regenMobAll(const std::vector<UnitSprite*>& autoUnits)
{
    // Each chunk is judged by itself, so a crowded one does not keep the others from getting new
    // monsters.
    for (eng::TmxMapNode* chunk : getLoadedChunks())
        regenMob(chunk, autoUnits);
}
