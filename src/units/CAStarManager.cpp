#include "units/CAStarManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>

#include "core/GameRandom.h"
#include "engine/base/Log.h"
#include "scene/ICallToScene.h"
#include "units/UnitSprite.h"

namespace {
/// Bits of an open key that hold the pool index.
constexpr int NODE_BITS = 16;
constexpr long long NODE_MASK = (1 << NODE_BITS) - 1;
static_assert(CAStarManager::POOL_SIZE <= NODE_MASK);

int manhattan(const eng::Vec2& a, const eng::Vec2& b)
{
    return static_cast<int>(std::fabs(a.x - b.x) + std::fabs(a.y - b.y));
}

/// Hashes the exact coordinates, so equal positions always meet in one probe chain (adding 0
/// makes −0 and +0, which compare equal, hash alike). Tile centres differ only in the high bits
/// of their floats; a multiplication carries every bit of its input up into the top bits it
/// keeps.
std::uint32_t hashPosition(const eng::Vec2& position)
{
    // memcpy rather than bit_cast, which not every supported C++ library has yet.
    const auto bitsOf = [](float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    const auto x = bitsOf(position.x + 0.f);
    const auto y = bitsOf(position.y + 0.f);
    return x * 0x9E3779B1u ^ y * 0x85EBCA77u;
}
} // namespace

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
    m_openHeap.clear();
    m_openHeap.reserve(POOL_SIZE);
    m_seen.assign(TABLE_SIZE, SeenTile());
    m_stamp = 0;
    m_poolIndex = 0;
}

Direction CAStarManager::getNextDir(UnitSprite* unit, UnitSprite* target)
{
    if (!unit || !target)
        return NoDirection;
    if (!m_scene) {
        eng::Log::error("CAStarManager: path search asked before init; no step given");
        return NoDirection;
    }
    start();
    m_start = unit->getCoordPosition();
    m_goal = target->getCoordPosition();
    m_groundType = unit->getGroundType();
    m_current = takeNode();
    m_current->Set(nullptr, m_start, m_goal, m_start, NoDirection);
    addSeen(findSlot(m_start), true);
    while (expand()) {
    }
    return m_result;
}

void CAStarManager::start()
{
    m_openHeap.clear();
    m_current = nullptr;
    m_iterations = 0;
    m_result = NoDirection;
    // Every node taken is wholly written by Set before it is read.
    m_poolIndex = 0;
    // A new stamp empties the tile table at once; only a wrapped stamp needs a real clear.
    if (++m_stamp == 0) {
        std::fill(m_seen.begin(), m_seen.end(), SeenTile());
        m_stamp = 1;
    }
}

bool CAStarManager::expand()
{
    // The first direction examined is drawn, so ties between equally good steps go either way.
    const int first = std::min(static_cast<int>(drawGameRandom() * 4.0), 3);
    // The current node is the heap's best; it leaves the heap before its neighbours join, as
    // one of them may come out before it.
    popBestOpen();
    for (int i = 0; i < 4; ++i) {
        const auto direction = static_cast<Direction>((first + i) % 4);
        const eng::Vec2 position = m_current->position + s_vtDirections[direction];
        if (position == m_goal) {
            // The goal's own tile is never tested: the target stands on it.
            m_result = firstStepToCurrent();
            return false;
        }
        SeenTile& slot = findSlot(position);
        if (slot.stamp == m_stamp)
            continue;
        AStarNode* node = takeNode();
        if (!node) {
            m_result = NoDirection;
            return false;
        }
        node->Set(m_current, m_start, m_goal, position, direction);
        addSeen(slot, m_scene->isMovableToPoint(nullptr, position, m_groundType));
    }
    if (!m_openHeap.empty())
        m_current = &m_pool[static_cast<size_t>(m_openHeap.front() & NODE_MASK)];
    ++m_iterations;
    // The bound is a count of expansions: the 150th is the last.
    return m_iterations < MAX_ITERATIONS && !m_openHeap.empty();
}

CAStarManager::SeenTile& CAStarManager::findSlot(const eng::Vec2& position)
{
    // Linear probing; a search writes at most POOL_SIZE slots, well under the table size, so an
    // empty slot always ends the probe.
    size_t index = hashPosition(position) >> (32 - TABLE_BITS);
    while (m_seen[index].stamp == m_stamp && m_seen[index].position != position)
        index = (index + 1) & (TABLE_SIZE - 1);
    return m_seen[index];
}

void CAStarManager::addSeen(SeenTile& slot, bool walkable)
{
    const int node = m_poolIndex - 1;
    const AStarNode& seen = m_pool[static_cast<size_t>(node)];
    slot = SeenTile{m_stamp, seen.position};
    if (!walkable)
        return;
    m_openHeap.push_back((OpenKey{seen.f} << NODE_BITS) | node);
    std::push_heap(m_openHeap.begin(), m_openHeap.end(), std::greater<>());
}

void CAStarManager::popBestOpen()
{
    std::pop_heap(m_openHeap.begin(), m_openHeap.end(), std::greater<>());
    m_openHeap.pop_back();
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

AStarNode* CAStarManager::takeNode()
{
    if (m_poolIndex >= static_cast<int>(m_pool.size()))
        return nullptr;
    return &m_pool[static_cast<size_t>(m_poolIndex++)];
}
