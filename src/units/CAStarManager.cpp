#include "units/CAStarManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameRandom.h"
#include "engine/base/Log.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
int manhattan(const eng::Vec2& a, const eng::Vec2& b)
{
    return static_cast<int>(std::fabs(a.x - b.x) + std::fabs(a.y - b.y));
}

AStarNode* findAt(const std::vector<AStarNode*>& list, const eng::Vec2& position)
{
    const auto atPosition = [&position](const AStarNode* node) { return node->position == position; };
    const auto found = std::find_if(list.begin(), list.end(), atPosition);
    return found == list.end() ? nullptr : *found;
}
} // namespace

void AStarNode::Init() { *this = AStarNode(); }

void AStarNode::Set(AStarNode* parent_, const eng::Vec2& start, const eng::Vec2& goal,
                    const eng::Vec2& position_, Direction direction_)
{
    parent = parent_;
    direction = direction_;
    position = position_;
    g = manhattan(position, start);
    h = manhattan(position, goal);
    f = g + h;
}

void CAStarManager::init(ICallToScene* scene)
{
    m_scene = scene;
    m_pool.assign(POOL_SIZE, AStarNode());
    m_openList.reserve(POOL_SIZE);
    m_closeList.reserve(POOL_SIZE);
}

Direction CAStarManager::getNextDir(UnitSprite* unit, UnitSprite* target)
{
    if (!unit || !target)
        return NoDirection;
    if (!m_scene) {
        eng::Log::error("CAStarManager: path search asked before init; no step given");
        return NoDirection;
    }
    Start();
    m_start = unit->getCoordPosition();
    m_goal = target->getCoordPosition();
    m_groundType = unit->getGroundType();
    AStarNode* first = getNextNode();
    first->Set(nullptr, m_start, m_goal, m_start, NoDirection);
    m_current = first;
    m_openList.push_back(first);
    while (Next()) {
    }
    End();
    return m_result;
}

void CAStarManager::Start()
{
    m_openList.clear();
    m_closeList.clear();
    m_current = nullptr;
    m_iterations = 0;
    m_poolIndex = 0;
    m_result = NoDirection;
    m_start = eng::Vec2();
    m_goal = eng::Vec2();
    for (AStarNode& node : m_pool)
        node.Init();
}

bool CAStarManager::Next()
{
    // The first direction examined is drawn, so ties between equally good steps go either way.
    const int first = std::min(static_cast<int>(drawGameRandom() * 4.0), 3);
    for (int i = 0; i < 4; ++i) {
        const auto direction = static_cast<Direction>((first + i) % 4);
        const eng::Vec2 position = m_current->position + s_vtDirections[direction];
        if (position == m_goal) {
            // The goal's own tile is never tested: the target stands on it.
            m_result = firstStepToCurrent();
            return false;
        }
        if (getNodeInOpenList(position) || getNodeInCloseList(position))
            continue;
        AStarNode* node = getNextNode();
        if (!node) {
            m_result = NoDirection;
            return false;
        }
        node->Set(m_current, m_start, m_goal, position, direction);
        if (m_scene->isMovableToPoint(nullptr, position, m_groundType))
            m_openList.push_back(node);
        else
            m_closeList.push_back(node);
    }
    m_openList.erase(std::find(m_openList.begin(), m_openList.end(), m_current));
    m_closeList.push_back(m_current);
    sortOpenList();
    if (!m_openList.empty())
        m_current = m_openList.front();
    ++m_iterations;
    // The bound is a count of expansions: the 150th is the last.
    return m_iterations < MAX_ITERATIONS && !m_openList.empty();
}

void CAStarManager::sortOpenList()
{
    // Insertion sort: the list is sorted but for the few nodes just appended, it allocates
    // nothing, and it is stable, so equal costs keep their order of discovery and a seeded run
    // repeats exactly.
    for (size_t i = 1; i < m_openList.size(); ++i) {
        AStarNode* node = m_openList[i];
        size_t j = i;
        for (; j > 0 && m_openList[j - 1]->f > node->f; --j)
            m_openList[j] = m_openList[j - 1];
        m_openList[j] = node;
    }
}

Direction CAStarManager::firstStepToCurrent() const
{
    if (!m_current->parent)
        return NoDirection; // the goal is a neighbour of the start: no step to take
    const AStarNode* node = m_current;
    while (node->parent->parent)
        node = node->parent;
    return node->direction;
}

AStarNode* CAStarManager::getNextNode()
{
    if (m_poolIndex >= static_cast<int>(m_pool.size()))
        return nullptr;
    return &m_pool[static_cast<size_t>(m_poolIndex++)];
}

AStarNode* CAStarManager::getNodeInOpenList(const eng::Vec2& position)
{
    return findAt(m_openList, position);
}

AStarNode* CAStarManager::getNodeInCloseList(const eng::Vec2& position)
{
    return findAt(m_closeList, position);
}
