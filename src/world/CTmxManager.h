#pragma once
#include <bitset>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/TRegenMobData.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/tmx/TmxMapNode.h"
#include "world/CNpcObjects.h"
#include "world/CWarpObjects.h"
#include "world/TWorldData.h"

class ICallToScene;
class UnitSprite;

/// The map manager: the static table of the nine worlds, the current world, and the map chunks
/// loaded around the hero (a block of at most 2 × 2 chunks of 1024 × 1024 pixels) with the wall
/// test over them; the warps and NPCs the chunks carry, and the chunks' spawn points.
///
/// The scene owns it by value. It reaches the scene only through ICallToScene (not owned); the
/// world node owns the chunks, which the manager keeps retained while they are loaded.
class CTmxManager {
public:
    static constexpr float CHUNK_SIZE = 1024.f;
    /// Every chunk is this many tiles on each side.
    static constexpr int CHUNK_TILES = 32;
    /// Scene-graph tag of a loaded chunk under the world node.
    static constexpr int CHUNK_TAG = 1;
    /// Spare chunk-picture pieces kept for the next chunks (a chunk has 16).
    static constexpr size_t PIECES_KEPT_SPARE = 24;
    /// What tryToGoWarpIfContainFromRect reports.
    static constexpr int NO_WARP = 0;
    static constexpr int WARPED = 1;
    static constexpr int WARP_REFUSED = 2;
    /// Chunk column and row.
    using ChunkIndex = std::pair<int, int>;

    // --- the world table (static, built once per run) ---------------------------------------
    /// Fills the world table; later calls keep it, so pointers into it stay valid.
    static void initWorldData();
    /// The row, or null for an id outside the table.
    static const TWorldData* getWorldData(WorldID id);
    static const std::vector<TWorldData>& getWorldDatas();
    /// "TileMaps/<tmxName>_<iii><jjj>.tmx" for chunk (i, j); the coordinates are truncated.
    static std::string makeTmxFileName(const std::string& tmxName, const eng::Vec2& chunk);

    // --- the current world ------------------------------------------------------------------
    /// Stores the scene and starts in the saved world's resurrection world (world 0 or 4).
    void init(ICallToScene* scene);
    [[nodiscard]] WorldID getNowWorldID() const { return m_nowWorldID; }
    /// Only the id; nothing is loaded or dropped.
    void setNowWorldId(WorldID id) { m_nowWorldID = id; }
    /// The zero size for a world without a row.
    [[nodiscard]] eng::Size getWorldSize() const;
    [[nodiscard]] eng::Size getTmxFileMaxIndex() const;
    /// The area the loaded block covers, world pixels; empty when nothing is loaded.
    [[nodiscard]] const eng::Rect& getloadedTmxRect() const { return m_loadedTmxRect; }
    [[nodiscard]] WorldID getResurrectionWorldID() const;
    /// The resurrection world's own point; (16, 16) when a row is missing.
    [[nodiscard]] eng::Vec2 getResurrectionPosition() const;
    [[nodiscard]] TRegenMiddleBoss getInfoOfRegenMiddleBossInNowWorld() const;
    [[nodiscard]] bool isSavableInNowWorld() const;

    // --- chunks and walls -------------------------------------------------------------------
    /// Loads the 2 × 2 block around the view on the hero and drops the chunks that left it; does
    /// nothing while the view stays inside the loaded block. A chunk file that cannot be loaded
    /// is logged and left absent: its area stays blocked.
    void loadTmxIfNeed();
    /// The wall rule for tile (column, row from the top) of a chunk; outside 0 … 31 never a wall.
    [[nodiscard]] static bool isWallAtPoint(const eng::TmxMapNode* chunk, const eng::Vec2& tile);
    /// No point of the footprint (world pixels) is outside the loaded chunks or on a wall.
    [[nodiscard]] bool isMovableToPoint(const std::vector<eng::Vec2>& points) const;
    /// The loaded chunks, in loading order.
    [[nodiscard]] std::vector<eng::TmxMapNode*> getLoadedChunks() const;

    // --- world changes ----------------------------------------------------------------------
    /// Drops the chunks, the wild units and dropped items (through the scene), warps and NPCs.
    void onChangedNowWorldID();
    /// Goes to the warp's world, puts the hero on the nearest free spot of its target point and
    /// loads around him.
    void onGoWarp(const TWarpObject& warp);
    /// Act 0: world 0, act 1: world 4, each on its own resurrection point; other values nothing.
    void changeAct(int act);
    /// Goes to the current world's resurrection world if it differs, puts the hero on its
    /// resurrection point (or the nearest free spot), loads around him and shows its name.
    void setWorldIdToResurrectionAndLoadTmxIfNeed();
    void displayNowWorldName();

    // --- warps, NPCs, spawn points ----------------------------------------------------------
    /// The warp under the hero's ground rectangle: NO_WARP, WARPED, or WARP_REFUSED (the step
    /// that led onto it is undone by the caller).
    int tryToGoWarpIfContainFromRect(const eng::Rect& rect);
    /// Talks to the NPC standing in the rectangle, if any; true when there was one.
    bool tryToNpcCommunication(const eng::Rect& rect);
    /// Opens the loaded warp with that warpID until the world changes.
    void setEnterableWarpByWarpID(int warpID);
    /// Runs the chunk's spawn points through the scene, unless four or more live units of
    /// `autoUnits` already stand on the chunk.
    void regenMob(const eng::TmxMapNode* chunk, const std::vector<UnitSprite*>& autoUnits);
    /// regenMob for every loaded chunk, in loading order.
    void regenMobAll(const std::vector<UnitSprite*>& autoUnits);
    [[nodiscard]] const CWarpObjects& getWarps() const { return m_warps; }

private:
    /// isWallAtPoint of a chunk's tile (column, row) at bit row * CHUNK_TILES + column.
    using WallGrid = std::bitset<size_t(CHUNK_TILES) * CHUNK_TILES>;
    /// A chunk of the block with its walls read out once: every walkability test of every path
    /// search asks them, and the wall rule through the tile properties costs several lookups.
    struct LoadedChunk {
        eng::RefPtr<eng::TmxMapNode> node;
        WallGrid walls;
    };

    /// Keeps the loaded chunks that are wanted, loads the others and drops the rest.
    void swapInChunks(const TWorldData& world, const std::vector<ChunkIndex>& wanted);
    /// The chunk (i, j) freshly loaded and placed, with its walls hidden; null when its file
    /// cannot be loaded.
    eng::TmxMapNode* loadChunk(const TWorldData& world, int i, int j);
    [[nodiscard]] static WallGrid readWalls(const eng::TmxMapNode* chunk);
    /// Spawns, reads warps and NPCs, and puts a freshly loaded chunk into the world node.
    void addChunk(eng::TmxMapNode* chunk);
    [[nodiscard]] const TWorldData* getNowWorldData() const { return getWorldData(m_nowWorldID); }
    /// The hero at `target` of the current world, or the nearest free spot once its chunks are
    /// loaded; the camera follows.
    void placeHeroOnArrival(eng::Vec2 target);

    static std::vector<TWorldData> s_worldDatas;

    ICallToScene* m_scene = nullptr;
    std::vector<LoadedChunk> m_loadedChunks;
    /// Pieces of chunk pictures passed from the chunks that leave to the ones that come.
    std::shared_ptr<eng::TmxPiecePool> m_piecePool =
        std::make_shared<eng::TmxPiecePool>(eng::TmxMapNode::PIECE_SIZE, PIECES_KEPT_SPARE);
    eng::Rect m_loadedTmxRect;
    WorldID m_nowWorldID = WorldPrairie;
    CWarpObjects m_warps;
    CNpcObjects m_npcs;
};
