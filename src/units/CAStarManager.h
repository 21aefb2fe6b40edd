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

    void Init();
    void Set(AStarNode* parent, const eng::Vec2& start, const eng::Vec2& goal, const eng::Vec2& position,
             Direction direction);
};

/// Answers which way a unit should step to approach another: a bounded best-first search over
/// the 32-pixel tile grid that returns only the first step. The node pool is allocated once by
/// `init` and reused by every search; the lists hold pointers into it. Does not own the scene.
/// A search that needs more nodes than the pool holds stops at once with NoDirection.
class CAStarManager {
public:
    static constexpr int POOL_SIZE = 400;
    static constexpr int MAX_ITERATIONS = 150;
    /// The four steps in Direction order.
    static constexpr std::array<eng::Vec2, 4> s_vtDirections = {
        eng::Vec2(-32.f, 0.f), eng::Vec2(32.f, 0.f), eng::Vec2(0.f, -32.f), eng::Vec2(0.f, 32.f)};

    /// Keeps the scene for the walkability test and allocates the pool and the lists.
    void init(ICallToScene* scene);
    /// The first step from `unit` towards `target`, or NoDirection when either is null, the
    /// target is already next to the unit, or no way was found within the bounds.
    Direction getNextDir(UnitSprite* unit, UnitSprite* target);

    /// Resets the lists, the counters, the answer and every pool node.
    void Start();
    /// One expansion of the current node; true while the search should go on.
    bool Next();
    void End() {}
    /// The next free pool node, or null when the pool is used up.
    AStarNode* getNextNode();
    /// The node at exactly `position` in that list, or null.
    AStarNode* getNodeInOpenList(const eng::Vec2& position);
    AStarNode* getNodeInCloseList(const eng::Vec2& position);

    /// Expansions done by the last search.
    [[nodiscard]] int getIterations() const { return m_iterations; }
    /// Pool nodes taken by the last search.
    [[nodiscard]] int getUsedNodeCount() const { return m_poolIndex; }

private:
    /// Sorts the open list by f ascending, keeping the order of equal f.
    void sortOpenList();
    /// Walks up from the current node to the first step after the start.
    [[nodiscard]] Direction firstStepToCurrent() const;

    ICallToScene* m_scene = nullptr;
    std::vector<AStarNode*> m_openList;
    std::vector<AStarNode*> m_closeList;
    AStarNode* m_current = nullptr;
    int m_iterations = 0;
    int m_poolIndex = 0;
    Direction m_result = NoDirection;
    std::vector<AStarNode> m_pool;
    eng::Vec2 m_start;
    eng::Vec2 m_goal;
    GroundType m_groundType = Ground1x1;
};
