#pragma once
#include <array>
#include <vector>

#include "core/GameEnums.h"
#include "engine/base/Types.h"

class ICallToScene;
class UnitSprite;

/// One tile of a path search: its costs, the node it was reached from and the step that led
/// here. Nodes live in the search's pool; `parent` points into the same pool (not owned).
struct AStarNode {
    int f = 0; ///< g + h, the sort key
    int g = 0; ///< Manhattan pixels from the search's start (straight, not the path walked)
    int h = 0; ///< Manhattan pixels to the goal
    AStarNode* parent = nullptr;
    Direction direction = NoDirection;
    eng::Vec2 position;

    void Set(AStarNode* parent, const eng::Vec2& start, const eng::Vec2& goal, const eng::Vec2& position,
             Direction direction);
};

/// Answers which way a unit should step to approach another: a bounded best-first search over
/// the 32-pixel tile grid that returns only the first step. Everything a search uses (the node
/// pool, the open heap, the table of tiles seen) is sized once by `init` and reused, so a search
/// allocates nothing. Does not own the scene. A search that needs more nodes than the pool
/// holds stops at once with NoDirection. Every unit on screen searches on the same frame, so
/// each expansion is kept to one walkability test and one table probe per neighbour.
class CAStarManager {
public:
    static constexpr int POOL_SIZE = 400;
    static constexpr int MAX_ITERATIONS = 150;
    /// The four steps in Direction order.
    static constexpr std::array<eng::Vec2, 4> s_vtDirections = {
        eng::Vec2(-32.f, 0.f), eng::Vec2(32.f, 0.f), eng::Vec2(0.f, -32.f), eng::Vec2(0.f, 32.f)};

    /// Keeps the scene for the walkability test and allocates the pool, heap and tile table.
    void init(ICallToScene* scene);
    /// The first step from `unit` towards `target`, or NoDirection when either is null, the
    /// target is already next to the unit, or no way was found within the bounds.
    Direction getNextDir(UnitSprite* unit, UnitSprite* target);

    /// Expansions done by the last search.
    [[nodiscard]] int getIterations() const { return m_iterations; }
    /// Pool nodes taken by the last search.
    [[nodiscard]] int getUsedNodeCount() const { return m_poolIndex; }

private:
    /// Slots of the tile table: a power of two, well above the pool so probes stay short.
  static constexpr unsigned TABLE_BITS = 10;
  static constexpr size_t TABLE_SIZE = size_t{1} << TABLE_BITS;
  /// One tile seen by the current search, walkable or not: it is never taken again.
  struct SeenTile {
      unsigned stamp = 0; ///< the search that wrote the slot; older slots read as empty
      eng::Vec2 position;
    };
    /// An open node as the heap orders it: f in the high bits, the pool index (the order of
    /// discovery) in the low ones, so equal f come out in the order a stable sort of an open
    /// list would give them.
    using OpenKey = long long;

    /// Resets the heap, the counters and the answer, and empties the tile table.
    void start();
    /// One expansion of the current node; true while the search should go on.
    bool expand();
    /// The next free pool node, or null when the pool is used up.
    AStarNode* takeNode();
    /// The slot of `position` in the tile table: its own when seen by this search, else the
    /// empty slot where it would go.
    SeenTile& findSlot(const eng::Vec2& position);
    /// Marks the tile of the newest pool node seen, and puts the node on the open heap when its
    /// tile is walkable.
    void addSeen(SeenTile& slot, bool walkable);
    /// Takes the best open node off the heap.
    void popBestOpen();
    /// Walks up from the current node to the first step after the start.
    [[nodiscard]] Direction firstStepToCurrent() const;

    ICallToScene* m_scene = nullptr;
    AStarNode* m_current = nullptr;
    int m_iterations = 0;
    int m_poolIndex = 0;
    Direction m_result = NoDirection;
    std::vector<AStarNode> m_pool;
    std::vector<OpenKey> m_openHeap; ///< a binary heap, smallest key on top
    std::vector<SeenTile> m_seen;
    unsigned m_stamp = 0;
    eng::Vec2 m_start;
    eng::Vec2 m_goal;
    GroundType m_groundType = Ground1x1;
};
